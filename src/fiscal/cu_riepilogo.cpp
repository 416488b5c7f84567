/*
 * Turns the receipts of a tax year into one summary per recipient and reads the centre that stands
 * for the agent. ricevuteDellAnno builds the condition that both verificaPercipienti and somme put
 * into their queries, so the check and the sums see the same receipts. Each row of somme then goes
 * to riepilogo, which joins it to the one card with that tax code. The cards are loaded by
 * leggiSchede and kept in schede_ for one year at a time, while luoghi_ keeps the looked-up places
 * as long as the object lives. Rows must be passed with the request they were summed for, since
 * riepilogo does not compare them.
 */
#include "cu_riepilogo.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <map>
#include <stdexcept>

#include "ambiente_dati.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "record_documenti.h"
#include "verifica_codice_fiscale.h"
#include "ricerche.h"

namespace brivanto {

namespace {

// The tax code of a collaborator row in the form the CU groups it by.
const QString codiceNormalizzato = codiceFiscaleSQL(QStringLiteral("dipendenti.codFiscale"));

// To be called right after the failed statement, while the slot still holds its error. Readings
// that return another kind of Esito take over only the motivo() of this one.
EsitoSemplice letturaFallita(const QuerySlot& slot) {
  return EsitoSemplice::fallito(QStringLiteral("Non è stato possibile leggere i dati della Certificazione Unica: ") +
                                slot.ultimoErrore().text());
}

// The faults of a card, one line each.
QStringList difettiScheda(const Collaboratore& k) {
  QStringList difetti;
  // Only the length is tested: 16 characters pass, while an empty code or a numeric one of 11
  // digits is a fault.
  if (k.codiceFiscale.testo().size() <= 15) difetti << QStringLiteral("- campo CODICE FISCALE errato o mancante");
  // A resident in Italy needs all three ids, where 0 means not set. For a resident abroad they are
  // not looked at; the state, which the card keeps in citta, is required instead.
  if (!k.estero) {
    if (k.idComune == 0) difetti << QStringLiteral("- campo COMUNE DI RESIDENZA errato o mancante");
    if (k.idProvincia == 0) difetti << QStringLiteral("- campo PROVINCIA DI RESIDENZA errata o mancante");
    if (k.idRegione == 0) difetti << QStringLiteral("- campo REGIONE DI RESIDENZA errata o mancante");
  } else if (k.citta.trimmed().isEmpty()) {
    difetti << QStringLiteral("- campo PAESE ESTERO DI RESIDENZA errato o mancante");
  }
  if (k.sesso.trimmed().isEmpty()) difetti << QStringLiteral("- campo SESSO mancante");
  return difetti;
}

}  // namespace

// The cards by tax code, each code's cards in id order; what other payers
// gave each collaborator in the year, as known at its end.
struct RaccoltaCU::Schede {
  // The year the extra compensations were read for; leggiSchede compares it to decide whether to
  // read again.
  int anno = 0;
  QHash<QString, std::vector<Collaboratore>> perCodice;
  // Keyed by the collaborator's id, unlike the cards, which are keyed by tax code.
  QHash<qint64, Money> compensoExtra;
};

CondizioneRicevuteCU ricevuteDellAnno(const Impostazioni& impostazioni, const QList<qint64>& idCentri, int anno,
                                      qint64 idDip) {
  // An empty list would produce "in ()", a condition that names no centre, so it is treated as a
  // mistake of the caller.
  if (idCentri.isEmpty()) throw std::invalid_argument("sostituto della CU senza centri");
  CondizioneRicevuteCU c;
  QStringList segnaposto;
  // One placeholder and one value per centre, in the same order: ids 4 and 9 give "in (?,?)" with
  // the values 4, 9.
  for (qint64 id : idCentri) {
    segnaposto << QStringLiteral("?");
    c.valori << id;
  }
  // The text starts with a blank because callers append it directly after "and". Columns carry
  // their table's name, as the queries also involve dipendenti, which has a deleted column too.
  c.sql = QStringLiteral(" ricevute.deleted = 0 and ricevute.idContratto in (select id from contratti where idCentro "
                         "in (") +
          segnaposto.join(u',') + QStringLiteral("))");
  // Values are bound by position, so they must be appended in the order of their conditions:
  // centres, then year, then collaborator.
  const Filtro delAnno = filtroAnnoRicevute(impostazioni.opzCalcolo == 1, anno);
  c.sql += QStringLiteral(" and ") + delAnno.sql;
  c.valori += delAnno.valori;
  if (idDip > 0) {
    c.sql += QStringLiteral(" and ricevute.idDip = ?");
    c.valori << idDip;
  }
  return c;
}

QString codiceAltreSomme(int anno, const QString& sceltaCampo6) {
  if (anno <= 2015) return QStringLiteral("3");
  if (anno == 2016) return QStringLiteral("6");
  // The choice on the screen counts for 2019 alone, and only its first character: " 8 " gives "8".
  // A blank choice falls through to "7".
  if (anno == 2019 && !sceltaCampo6.trimmed().isEmpty()) return sceltaCampo6.trimmed().left(1);
  return QStringLiteral("7");
}

QString capCU(const QString& cap) {
  const QString t = cap.trimmed();
  // "184" becomes "00184". Codes with letters, as foreign ones may have, and those of five or more
  // characters are returned merely trimmed.
  return soloCifre(t) && t.size() < 5 ? t.rightJustified(5, u'0') : t;
}

// Reads nothing yet. The three objects are held by reference and must outlive this one.
RaccoltaCU::RaccoltaCU(AmbienteDati& db, const Impostazioni& impostazioni, Ricerche& ricerche)
    : db_(db), imp_(impostazioni), ricerche_(ricerche) {}

// Defined here because destroying the unique_ptr needs the complete Schede, which the header only
// declares.
RaccoltaCU::~RaccoltaCU() = default;

EsitoSemplice RaccoltaCU::leggiSchede(int anno) {
  // Cards already read for this year are used again, so changes made to them in the meantime do
  // not show in this object. Another year reads everything anew.
  if (schede_ && schede_->anno == anno) return riuscito();
  // Filled apart and moved into schede_ only at the end, so a failed reading never leaves half a
  // set behind.
  auto schede = std::make_unique<Schede>();
  schede->anno = anno;
  // The code is normalised by the same expression the sums are grouped by,
  // so a recipient finds his cards whatever the engine's idea of capitals.
  QuerySlot slot(db_, QStringLiteral("percipientiCU"));
  if (!slot.esegui(QStringLiteral("select ") + codiceNormalizzato + QStringLiteral(" as codiceCU, ") +
                   colonneCollaboratore +
                   QStringLiteral(" from dipendenti where deleted = 0 and escludiCU = 0 order by id")))
    return letturaFallita(slot);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    schede->perCodice[rs.testo(QStringLiteral("codiceCU"))].push_back(leggiCollaboratore(rs));
  // The latest figure of each collaborator known by the year's end: the
  // first row of each in this order.
  if (!slot.esegui(QStringLiteral("select idDip, compenso from compensiExtra where anno = ? and deleted = 0 and "
                                  "lastUPD <= ? order by idDip, lastUPD desc, id desc"),
                   {anno, valoreData(QDate(anno, 12, 31))}))
    return letturaFallita(slot);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    // Rows come newest first for each collaborator, and insert would replace an earlier value,
    // hence the test. With figures of March and November, November's is kept and March's skipped.
    const qint64 idDip = rs.intero(QStringLiteral("idDip"));
    if (!schede->compensoExtra.contains(idDip)) schede->compensoExtra.insert(idDip, rs.importo(QStringLiteral("compenso")));
  }
  schede_ = std::move(schede);
  return riuscito();
}

CondizioneRicevuteCU RaccoltaCU::ricevute(const RichiestaCU& r) const {
  return ricevuteDellAnno(imp_, r.idCentri, r.anno, r.idDip);
}

// Calls leggi only when the key is new, and keeps empty answers too, so a place that is not found
// is not searched for again. All catalogues share one table, so each kind of lookup needs its own
// prefix in the key.
QString RaccoltaCU::luogo(const QString& chiave, const std::function<QString()>& leggi) {
  auto trovato = luoghi_.constFind(chiave);
  if (trovato == luoghi_.cend()) trovato = luoghi_.insert(chiave, leggi());
  return *trovato;
}

// The two levels of the result differ: a failure means the data could not be read, an empty
// optional that no fault was found.
Esito<std::optional<PercipienteIncompleto>> RaccoltaCU::verificaPercipienti(const RichiestaCU& r) {
  const CondizioneRicevuteCU condizione = ricevute(r);
  // Each collaborator's receipts of the year are looked for through the
  // index of his receipts.
  const QString sql = QStringLiteral("select ") + colonneCollaboratore +
                      QStringLiteral(" from dipendenti where dipendenti.escludiCU = 0 and exists (select 1 from "
                                     "ricevute where ricevute.idDip = dipendenti.id and") +
                      condizione.sql + QStringLiteral(") order by dipendenti.cognome, dipendenti.nome");
  QuerySlot slot(db_, QStringLiteral("verificaPercipientiCU"));
  if (!slot.esegui(sql, condizione.valori)) return Esito<std::optional<PercipienteIncompleto>>::fallito(letturaFallita(slot).motivo());
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const Collaboratore k = leggiCollaboratore(rs);
    const QStringList difetti = difettiScheda(k);
    // Stops at the first card with faults and lists all of that card's faults together; those of
    // later cards come to light only at the next check.
    if (difetti.isEmpty()) continue;
    return std::optional<PercipienteIncompleto>(PercipienteIncompleto{
        k.id,
        QStringLiteral("L'esportazione non può essere effettuata perché sono stati evidenziati i seguenti errori nella "
                       "scheda di ") +
            k.cognome + u' ' + k.nome + QStringLiteral("\r\n") + difetti.join(QStringLiteral("\r\n"))});
  }
  return std::optional<PercipienteIncompleto>();
}

// Each collaborator's receipts are summed through the index of his
// receipts (CROSS JOIN keeps SQLite to the collaborators first), with no
// sort of the receipts; the collaborators of one tax code are then added
// together here, in tax-code order.
Esito<std::vector<SommeCU>> RaccoltaCU::somme(const RichiestaCU& r) {
  const CondizioneRicevuteCU condizione = ricevute(r);
  // The database groups by collaborator, so two cards with one tax code give two rows here, such
  // as 100 and 250 gross, which the loop below merges into a single 350.
  const QString sql =
      QStringLiteral("select ") + codiceNormalizzato +
      QStringLiteral(" as cf, sum(ricevute.totCompenso) as lordo, sum(ricevute.irpef) as irpef, "
                     "sum(ricevute.irpef2) as irpef2, sum(ricevute.imponibile) as impo, "
                     "sum(ricevute.imponibile2) as impo2, sum(ricevute.addReg) as addReg, "
                     "sum(ricevute.addReg2) as addReg2, sum(ricevute.addCom) as addCom, "
                     "sum(ricevute.addCom2) as addCom2, sum(ricevute.TrattFP) as TrattFP, "
                     "sum(ricevute.TrattGA) as TrattGA, sum(ricevute.netto) as netto, "
                     "sum(ricevute.rimborso) as rimborso, sum(ricevute.totRimborsoViaggio) as viaggio "
                     "from dipendenti cross join ricevute where ricevute.idDip = dipendenti.id and "
                     "dipendenti.escludiCU = 0 and") +
      condizione.sql + QStringLiteral(" group by dipendenti.id, dipendenti.codFiscale");
  QuerySlot slot(db_, QStringLiteral("sommeCU"));
  if (!slot.esegui(sql, condizione.valori)) return Esito<std::vector<SommeCU>>::fallito(letturaFallita(slot).motivo());
  // The ordered map is what yields the rows in tax-code order.
  std::map<QString, SommeCU> perCodice;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QString codice = rs.testo(QStringLiteral("cf"));
    // The first row of a code creates its entry with empty sums; further rows add to it.
    SommeCU& s = perCodice[codice];
    s.codiceFiscale = codice;
    // Pairs each column alias of the query with its sum. A new sum needs its alias above, its
    // field in SommeCU and its pair here. The first entry spells out std::pair so that the type of
    // the others follows from it.
    for (const auto& [colonna, somma] :
         {std::pair{"lordo", &s.lordo}, {"irpef", &s.irpef}, {"irpef2", &s.irpef2}, {"impo", &s.imponibile},
          {"impo2", &s.imponibile2}, {"addReg", &s.addReg}, {"addReg2", &s.addReg2}, {"addCom", &s.addCom},
          {"addCom2", &s.addCom2}, {"TrattFP", &s.trattFP}, {"TrattGA", &s.trattGA}, {"netto", &s.netto},
          {"rimborso", &s.rimborso}, {"viaggio", &s.viaggio}})
      *somma += rs.importo(QLatin1String(colonna));
  }
  std::vector<SommeCU> righe;
  righe.reserve(perCodice.size());
  // The sums can be moved out and the keys dropped, since each row carries its own tax code.
  for (auto& [codice, s] : perCodice) righe.push_back(std::move(s));
  return righe;
}

// Joins one row of sums to its card, then completes it with places, codes and the values of the
// request. It is refused if the cards cannot be read or the tax code does not lead to exactly one.
Esito<RiepilogoPercipiente> RaccoltaCU::riepilogo(const RichiestaCU& r, const SommeCU& s) {
  // Must come first: schede_ is null until a reading has succeeded.
  if (const EsitoSemplice lette = leggiSchede(r.anno); !lette) return Esito<RiepilogoPercipiente>::fallito(lette.motivo());
  const auto trovate = schede_->perCodice.constFind(s.codiceFiscale);
  const std::size_t quante = trovate == schede_->perCodice.cend() ? 0 : trovate->size();
  // No card at all is refused like several, since the sums would have no person to go to; the
  // message then lists no names.
  if (quante != 1) {
    QString messaggio = QStringLiteral("E' stata riscontrata un'anomalia nell'elenco dei collaboratori. Il codice "
                                       "fiscale ") +
                        s.codiceFiscale + QStringLiteral(" è associato a più persone: ");
    if (quante > 0)
      for (const Collaboratore& d : *trovate) messaggio += QStringLiteral("\r\n- ") + d.nome + u' ' + d.cognome;
    messaggio += QStringLiteral("\r\n\r\nUtilizzare la ricerca libera nella schermata principale per ricercare e "
                                "correggere i nominativi indicati");
    return Esito<RiepilogoPercipiente>::fallito(messaggio);
  }
  const Collaboratore& d = trovate->front();
  RiepilogoPercipiente p;
  p.anno = QString::number(r.anno);
  p.dataExport = r.dataExport;
  p.oraExport = r.oraExport;
  p.nome = d.nome;
  p.cognome = d.cognome;
  p.dataNascita = testoData(d.dataNascita);
  p.luogoNascita = d.luogoNascita;
  // Searched by the birthplace as stored, so this must stay ahead of the loop below that replaces
  // the backticks.
  p.provinciaNascita =
      luogo(u'N' + p.luogoNascita, [&] { return ricerche_.siglaProvinciaDaComune(p.luogoNascita); });
  p.sesso = d.sesso;
  p.codiceFiscale = d.codiceFiscale.testo();
  p.estero = d.estero;
  p.indirizzo = d.indirizzo;
  // One id serves two lookups, told apart by prefix: comune 12 is kept as "C12" for its name and
  // "K12" for its cadastral code.
  const QString comune = QString::number(d.idComune);
  p.comune = luogo(u'C' + comune, [&] { return ricerche_.nomeComune(d.idComune); });
  p.codiceCatastale = luogo(u'K' + comune, [&] { return ricerche_.codCatastaleComune(d.idComune); });
  p.codiceRegione = luogo(u'R' + QString::number(d.idRegione), [&] { return ricerche_.codiceTerRegione(d.idRegione); });
  p.provincia = luogo(u'P' + QString::number(d.idProvincia), [&] { return ricerche_.siglaProvincia(d.idProvincia); });
  p.cap = capCU(d.cap);
  p.paeseEstero = d.citta;
  // Residents in Italy keep both state codes empty.
  if (p.estero) {
    p.codiceStatoEstero = QString::number(ricerche_.codiceStatoEstero(p.paeseEstero));
    p.codiceTerStato = ricerche_.codiceTerStato(p.paeseEstero);
  }
  p.email = d.email;
  p.lordo = s.lordo;
  // The plain columns are the amounts withheld as final tax, those ending in 2 the amounts on
  // account. Swapping them would leave the totals right but put the withholdings under the wrong
  // title.
  p.imponibileImposta = s.imponibile;
  p.irpefImposta = s.irpef;
  p.addRegImposta = s.addReg;
  p.addComImposta = s.addCom;
  p.imponibileAcconto = s.imponibile2;
  p.irpefAcconto = s.irpef2;
  p.addRegAcconto = s.addReg2;
  p.addComAcconto = s.addCom2;
  p.rimborsi = s.rimborso;
  p.rimborsiViaggio = s.viaggio;
  p.trattFP = s.trattFP;
  p.trattGA = s.trattGA;
  p.netto = s.netto;
  // A collaborator without a figure for the year gets a default Money.
  p.compensoExtra = schede_->compensoExtra.value(d.id);
  p.cfSostituto = r.cfSostituto;
  // Every CU file writes names and places with the apostrophe the stored
  // backtick stands for (the lookups above went by the stored names).
  for (QString* t : {&p.nome, &p.cognome, &p.luogoNascita, &p.indirizzo, &p.comune, &p.paeseEstero})
    *t = testoMostrato(*t);
  // Taken after the backticks were replaced: surname "D`ABC" and name "XYZ" give "D'AXY". Shorter
  // names give a shorter code.
  p.siglaPartitario = p.cognome.left(3) + p.nome.left(2);
  p.codice = r.codice;
  return p;
}

// Three outcomes: a failure when the reading fails, an empty optional when the ids match no
// centre, otherwise the centre.
Esito<std::optional<CentroCU>> RaccoltaCU::primoCentro(const RichiestaCU& r) {
  if (r.idCentri.isEmpty()) throw std::invalid_argument("sostituto della CU senza centri");
  QuerySlot slot(db_, QStringLiteral("centroCU"));
  const std::optional<QList<Centro>> centri = leggiCentri(slot, r.idCentri);
  // A missing list means that the statement failed, unlike the empty list tested next.
  if (!centri) return Esito<std::optional<CentroCU>>::fallito(letturaFallita(slot).motivo());
  if (centri->isEmpty()) return std::optional<CentroCU>();
  const Centro& c = centri->front();
  // The comune, province and region are looked up directly, without luogo, as they are needed for
  // a single centre. Names and addresses pass through testoMostrato; codes, telephone and e-mail
  // are taken as they are.
  return std::optional<CentroCU>(CentroCU{.codiceFiscale = c.codiceFiscale.testo(),
                                          .ragioneSociale = testoMostrato(c.ragioneSociale),
                                          .indirizzo = testoMostrato(c.indirizzo),
                                          .comune = testoMostrato(ricerche_.nomeComune(c.idComune)),
                                          .cap = capCU(c.cap),
                                          .provincia = ricerche_.siglaProvincia(c.idProvincia),
                                          .regione = testoMostrato(ricerche_.nomeRegione(c.idRegione)),
                                          .telefono = c.telefono,
                                          .email = c.email,
                                          .rappLegale = testoMostrato(c.rappLegale),
                                          .cfRappresentante = c.cfRappresentante.testo()});
}

}  // namespace brivanto
