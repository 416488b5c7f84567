/*
 * Keeps the INAIL profiles and the catalogue of INAIL offices they refer to, working on the
 * database held by the shared context. The lists narrow from region to province to office, and the
 * id of the chosen office ends up in the profile. Saving runs the form checks first, then writes
 * the profile and its log line in one transaction, confirmed last; adding an office follows the
 * same pattern. Names are converted on the way in and back on the way out, so lookups must use the
 * stored spelling. Deleting only marks the row, and is refused while LibroUnico has rows for the
 * profile.
 */
#include "inail_profili.h"

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "log_operazioni.h"
#include "orologio.h"

namespace brivanto {

namespace {

// Blank text is refused explicitly; blanks around the digits are allowed, so callers must trim
// again before converting.
bool numero(const QString& testo) { return !testo.trimmed().isEmpty() && soloCifre(testo.trimmed()); }

}  // namespace

ProfiliINAIL::ProfiliINAIL(const Contesto& contesto) : c_(contesto) {}

Elenco ProfiliINAIL::profili(bool conNuovo) {
  QuerySlot s(c_.db, QStringLiteral("profiliINAIL"));
  Elenco e = nomiMostrati(elencoQuery(s, QStringLiteral("select id, nome from INAILprofili where deleted = 0 order by id")));
  // The two added entries use ids that are not rows: -1 for the empty choice and 0 for a new
  // profile. salva likewise treats an id that is not above 0 as a profile to insert.
  e.voci << VoceElenco{QString(), -1};
  if (conNuovo) e.voci << VoceElenco{QStringLiteral("<< Crea nuovo profilo >>"), 0};
  return e;
}

Elenco ProfiliINAIL::stati() { return vociFisse({{"Attivato", 'A'}, {"Disattivato", 'D'}}); }

// The catalogue of offices starts empty, so the regions and provinces come
// from the territorial catalogue too; those the offices already name stay
// listed even where the catalogue spells them otherwise. Region and
// province are given and shown as the user reads them ("Valle d'Aosta"),
// and looked up and stored as the catalogues keep them ("Valle d`Aosta").
Elenco ProfiliINAIL::regioni() {
  // Both halves select 0 as the id, so union can merge a region found in both tables into one
  // entry. An id taken from either table would make the rows differ and list the name twice. The
  // entries are therefore told apart by name only.
  QuerySlot s(c_.db, QStringLiteral("regioniINAIL"));
  return nomiMostrati(elencoQuery(s, QStringLiteral("select 0, nome from regions where deleted = 0 and nome <> '' "
                                                    "union select 0, regione from INAILsedi where deleted = 0 and "
                                                    "regione <> '' order by 2")));
}

// Each name is given a leading space, so a choice comes back as " Roma"; sedi and aggiungiSede
// trim it before comparing or storing. As with the regions, the constant id lets union drop
// duplicates. Deleting a region in the catalogue hides its districts, but not the provinces named
// by live offices.
Elenco ProfiliINAIL::province(const QString& regione) {
  QuerySlot s(c_.db, QStringLiteral("provinceINAIL"));
  // One converted value serves both placeholders, the catalogue's region and the offices' region.
  const QString r = testoSalvato(regione.trimmed());
  return nomiMostrati(elencoQuery(
      s,
      QStringLiteral("select 0, ' ' || d.nome from districts d inner join regions r on r.id = d.regionID where "
                     "r.nome = ? and r.deleted = 0 and d.deleted = 0 and d.nome <> '' union select 0, ' ' || "
                     "provincia from INAILsedi where regione = ? and deleted = 0 and provincia <> '' order by 2"),
      {r, r}));
}

// Unlike the regions and provinces, these entries carry the real row id, the value a profile keeps
// as IDsedeINAIL. The unit code is part of the label, which tells apart offices of the same name.
Elenco ProfiliINAIL::sedi(const QString& regione, const QString& provincia) {
  QuerySlot s(c_.db, QStringLiteral("sediINAIL"));
  return nomiMostrati(elencoQuery(s,
                                  QStringLiteral("select id, nome || ' - Cod. unità ' || codiceUnita from INAILsedi "
                                                 "where regione = ? and provincia = ? and deleted = 0 order by id"),
                                  {testoSalvato(regione.trimmed()), testoSalvato(provincia.trimmed())}));
}

// Adds an office and returns its id. Missing fields are refused in the order region, province,
// name, code, each refusal naming the field to focus; a failed write gives an empty Rifiuto, while
// a failed search for the code has its own message.
EsitoAzione<qint64> ProfiliINAIL::aggiungiSede(const QString& regione, const QString& provincia, const QString& nome,
                                               const QString& codiceUnita) {
  const auto rifiuto = [](const char* messaggio, const char* focus) {
    return Rifiuto{QString::fromUtf8(messaggio), QString::fromLatin1(focus), titoloAttenzione, Icona::errore};
  };
  // The values are converted before the tests, so a region or province of blanks alone counts as
  // missing, and what is tested is exactly what is stored.
  const QString r = testoSalvato(regione.trimmed()), p = testoSalvato(provincia.trimmed()), n = pulisciTesto(nome),
                codice = pulisciTesto(codiceUnita);
  if (r.isEmpty()) return rifiuto("Specificare la regione della sede INAIL", "cRegioni");
  if (p.isEmpty()) return rifiuto("Specificare la provincia della sede INAIL", "cProvince");
  if (n.isEmpty()) return rifiuto("Indicare il nome della sede INAIL", "tNomeSede");
  if (codice.isEmpty()) return rifiuto("Indicare il codice unità della sede INAIL", "tCodiceUnita");
  // Opened before the search for the code, so that the search and the insert belong to the same
  // transaction.
  Transazione t(c_.db);
  if (!t.attiva()) return Rifiuto{};
  QuerySlot s(c_.db, QStringLiteral("codiceSedeINAIL"));
  // The code must be unique among live offices whatever their region. Blanks around a stored code
  // are ignored, and a deleted office does not keep its code reserved.
  if (!s.esegui(QStringLiteral("select nome, provincia from INAILsedi where deleted = 0 and trim(codiceUnita) = ?"),
                {codice}))
    return Rifiuto{QStringLiteral("Non è stato possibile leggere le sedi INAIL: la sede non è stata aggiunta."),
                   QString(), titoloAttenzione, Icona::errore};
  if (!s.rs().fine())
    return Rifiuto{QStringLiteral("Il codice unità %1 è già nell'elenco, per la sede %2 (%3).")
                       .arg(codice, testoMostrato(s.rs().testo(QStringLiteral("nome"))),
                            testoMostrato(s.rs().testo(QStringLiteral("provincia")))),
                   QStringLiteral("tCodiceUnita"), titoloAttenzione, Icona::errore};
  // Ends the reading of INAILsedi before the same table is written.
  s.rs().chiudi();
  SlotScrittura scrittura(c_.db, QStringLiteral("aggiungiSedeINAIL"));
  if (!scrittura.esegui(QStringLiteral("insert into INAILsedi (regione, provincia, nome, codiceUnita) values "
                                       "(?, ?, ?, ?)"),
                        {r, p, n, codice}))
    return Rifiuto{};
  const qint64 id = c_.db.ultimoID(QStringLiteral("INAILsedi"));
  QString log = QStringLiteral("Inserita sede INAIL %1 - Cod. unità %2 [id: %3]").arg(n, codice).arg(id);
  // conferma is reached only if the log line was written, so an office is never confirmed without
  // its trace in the log.
  if (!LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(sezioneINAIL, log, QStringLiteral("+")) ||
      !t.conferma())
    return Rifiuto{};
  return id;
}

Elenco ProfiliINAIL::centri(qint64 idProfilo) {
  return elencoCentriSenzaProfilo(c_.db, c_.impostazioni.centriAuth, c_.orologio.adesso().date(), idProfilo);
}

// Gives none both when the query fails and when the id does not exist. Deleted profiles are not
// filtered out, so they can still be read by id. The last number used is taken from the highest
// NumeroLUL in LibroUnico, not from the ultimoProgr column that salva writes.
std::optional<DatiProfiloINAIL> ProfiliINAIL::leggi(qint64 idProfilo) {
  QuerySlot s(c_.db, QStringLiteral("profiloINAIL"));
  if (!s.esegui(QStringLiteral("select INAILprofili.*, (select max(NumeroLUL) from LibroUnico where "
                               "LibroUnico.idINAILprofilo = INAILprofili.id) as massimo from INAILprofili where id = ?"),
                {idProfilo}) ||
      s.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = s.rs();
  DatiProfiloINAIL d;
  // Any stored type other than "C" is read as "S", so the caller sees only these two values.
  d.tipo = rs.testo(QStringLiteral("tipo")) == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("S");
  d.nome = testoMostrato(rs.testo(QStringLiteral("nome")));
  d.stato = rs.testo(QStringLiteral("stato"));
  d.idCentro = rs.intero(QStringLiteral("idCentro"));
  d.ragioneSociale = testoMostrato(rs.testo(QStringLiteral("ragionesociale")));
  d.regione = testoMostrato(rs.testo(QStringLiteral("regione")));
  d.provincia = testoMostrato(rs.testo(QStringLiteral("provincia")));
  d.idSede = rs.intero(QStringLiteral("IDsedeINAIL"));
  d.numAut = testoMostrato(rs.testo(QStringLiteral("NumAut")));
  d.dataAut = testoData(leggiData(rs.campo(QStringLiteral("DataAut"))));
  d.primoProgr = QString::number(rs.intero(QStringLiteral("PrimoProgr")));
  // A null maximum means LibroUnico has no number for the profile. It is given as empty text,
  // distinct from a real 0, and controlla requires digits here before the profile can be saved.
  d.ultimoProgr = rs.campo(QStringLiteral("massimo")).isNull() ? QString() : rs.testo(QStringLiteral("massimo"));
  return d;
}

// The first number may change as long as no LibroUnico row of the profile has a number above 0;
// rows numbered 0 do not block it.
bool ProfiliINAIL::primoModificabile(qint64 idProfilo) {
  QuerySlot s(c_.db, QStringLiteral("numeriINAIL"));
  return !s.esegui(QStringLiteral("select count(*) from LibroUnico where idINAILprofilo = ? and NumeroLUL > 0"),
                   {idProfilo}) ||
         s.rs().campo(0).toLongLong() == 0;
}

// Stops at the first field that fails and names it for the focus. Type "S" needs a sports centre
// and type "C" a company name; the other checks apply to both.
std::optional<Rifiuto> ProfiliINAIL::controlla(const DatiProfiloINAIL& d) {
  const auto rifiuto = [](const char* messaggio, const char* campo) {
    return Rifiuto{QString::fromUtf8(messaggio), QString::fromLatin1(campo), titoloAttenzione};
  };
  if (d.tipo == QLatin1String("S") && d.idCentro <= 0) return rifiuto("Specificare un centro sportivo", "cCentri");
  if (d.tipo == QLatin1String("C") && d.ragioneSociale.trimmed().isEmpty())
    return rifiuto("Specificare la ragione sociale dell'intermediario", "tRagioneSociale");
  if (d.nome.trimmed().isEmpty()) return rifiuto("Indicare un nome al profilo", "tNome");
  if (d.regione.trimmed().isEmpty()) return rifiuto("Specificare la regione della sede INAIL", "cRegioni");
  if (d.provincia.trimmed().isEmpty()) return rifiuto("Specificare la provincia della sede INAIL", "cProvince");
  if (d.idSede <= 0) return rifiuto("Specificare la sede INAIL", "cSedeINAIL");
  // At least three characters are needed after trimming: "12" is refused, "123" passes.
  if (d.numAut.trimmed().size() <= 2) return rifiuto("Il numero di autorizzazione non è valido!", "tNumAut");
  if (!leggiDataTesto(d.dataAut.trimmed()).isValid())
    return rifiuto("La data di autorizzazione non è valida!", "tDataAut");
  if (!numero(d.primoProgr)) return rifiuto("Il 1° progressivo assegnato non è valido", "tProgAssegnato");
  if (!numero(d.ultimoProgr)) return rifiuto("L'ultimo progressivo utilizzato non è valido", "tUltimoProg");
  const qint64 primo = d.primoProgr.trimmed().toLongLong(), ultimo = d.ultimoProgr.trimmed().toLongLong();
  // A last number of 0 means none used yet and passes with any first number. With a first number
  // of 100, a last of 99 is refused and 100 is accepted.
  if (ultimo > 0 && ultimo < primo)
    return rifiuto("Il 1° progressivo assegnato non può essere maggiore dell'ultimo progressivo utilizzato",
                   "tUltimoProg");
  return std::nullopt;
}

// Updates the profile when the id is above 0, otherwise inserts a new one, and returns the id in
// both cases. The checks are repeated here, so a caller cannot skip them; only the reason of a
// refusal is passed on, not the field.
Esito<qint64> ProfiliINAIL::salva(qint64 idProfilo, const DatiProfiloINAIL& d) {
  if (const auto rifiuto = controlla(d)) return Esito<qint64>::fallito(rifiuto->motivo);
  const Esito<qint64> nonScritto = Esito<qint64>::fallito(QStringLiteral("Il profilo INAIL non è stato salvato."));
  const QDate data = leggiDataTesto(d.dataAut.trimmed());
  // The order must match the columns of both statements below, which bind the same list; the
  // update appends the id for its where clause. Only the owner that fits the type is kept: "S"
  // stores the centre and no company name, anything else the company name and centre 0. Changing
  // the type thus clears the other one.
  const QVariantList valori = {d.tipo,
                               pulisciTesto(d.nome),
                               d.stato,
                               d.tipo == QLatin1String("S") ? d.idCentro : 0,
                               d.tipo == QLatin1String("S") ? QString() : pulisciTesto(d.ragioneSociale),
                               testoSalvato(d.regione.trimmed()),
                               testoSalvato(d.provincia.trimmed()),
                               d.idSede,
                               pulisciTesto(d.numAut),
                               valoreData(data),
                               d.primoProgr.trimmed().toLongLong(),
                               d.ultimoProgr.trimmed().toLongLong()};
  SlotScrittura scrittura(c_.db, QStringLiteral("salvaProfiloINAIL"));
  Transazione t(c_.db);
  if (!t.attiva()) return nonScritto;
  qint64 id = idProfilo;
  if (idProfilo > 0) {
    // For type "S" the start date of the link between centre and profile follows the authorisation
    // date. The second update runs only after the first has succeeded, and a failure of either
    // leaves before conferma.
    if (!scrittura.esegui(QStringLiteral("update INAILprofili set tipo = ?, nome = ?, stato = ?, idCentro = ?, "
                                         "ragionesociale = ?, regione = ?, provincia = ?, IDsedeINAIL = ?, NumAut = ?, "
                                         "DataAut = ?, PrimoProgr = ?, ultimoProgr = ? where id = ?"),
                          valori + QVariantList{idProfilo}) ||
        (d.tipo == QLatin1String("S") &&
         !scrittura.esegui(QStringLiteral("update INAILprofiliCentri set inizio = ? where idCentro = ? and "
                                          "idProfilo = ?"),
                           {valoreData(data), d.idCentro, idProfilo})))
      return nonScritto;
  } else {
    if (!scrittura.esegui(QStringLiteral("insert into INAILprofili (tipo, nome, stato, idCentro, ragionesociale, "
                                         "regione, provincia, IDsedeINAIL, NumAut, DataAut, PrimoProgr, ultimoProgr) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          valori))
      return nonScritto;
    id = c_.db.ultimoID(QStringLiteral("INAILprofili"));
  }
  QString log = (idProfilo > 0 ? QStringLiteral("Modificato profilo INAIL ") : QStringLiteral("Inserito nuovo profilo INAIL ")) +
                pulisciTesto(d.nome) + QStringLiteral(" [id: ") + QString::number(id) +
                (idProfilo > 0 ? QStringLiteral("] ") : QStringLiteral("]"));
  // The log line is part of the transaction, marked "!" for a change and "+" for a new profile; if
  // it cannot be written, conferma is not called and the save is reported as failed.
  if (!LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia)
           .scriviLog(sezioneINAIL, log, idProfilo > 0 ? QStringLiteral("!") : QStringLiteral("+")) ||
      !t.conferma())
    return nonScritto;
  return id;
}

// Any LibroUnico row of the profile prevents deletion, even one numbered 0, which
// primoModificabile would ignore. A failed count is reported as not written, so the profile is not
// marked on an unknown answer.
ProfiliINAIL::Eliminazione ProfiliINAIL::elimina(qint64 idProfilo) {
  QuerySlot s(c_.db, QStringLiteral("documentiINAIL"));
  if (!s.esegui(QStringLiteral("select count(*) from LibroUnico where idINAILprofilo = ?"), {idProfilo}))
    return Eliminazione::nonScritto;
  if (s.rs().campo(0).toLongLong() > 0) return Eliminazione::conDocumenti;
  SlotScrittura scrittura(c_.db, QStringLiteral("eliminaProfiloINAIL"));
  // The row stays in the table: profili no longer lists it, while leggi can still find it by id.
  return scrittura.esegui(QStringLiteral("update INAILprofili set deleted = 1 where id = ?"), {idProfilo})
             ? Eliminazione::eliminato
             : Eliminazione::nonScritto;
}

}  // namespace brivanto
