/*
 * Gathers from the database what a contract document prints and turns it into phrases and table
 * cells. The loading functions fill plain structs for the centre, the collaborator and the
 * contract, and leave trovato false when the record cannot be read, so callers test it before
 * using the rest. The structs keep raw text, and escaping happens once, when a phrase is built.
 * The pay rows take two steps: righeStampabili reads them raw, then vociCompenso looks up the
 * names behind their ids and formats the amounts.
 */
#include "parti_contratto.h"

#include <cmath>

#include "ambiente_dati.h"
#include "date.h"
#include "documento_contratto.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "record_documenti.h"
#include "ricerche.h"

namespace brivanto {

namespace {

// The row of a statement that reads one row; false when there is none (or
// the statement failed, which the document notices by itself).
bool leggiRiga(QuerySlot& slot, const QString& sql, qint64 id) { return slot.esegui(sql, {id}) && !slot.rs().fine(); }

// A blank tax code drops its label too: "Rossi" with " abc " gives "Rossi, C.F. ABC", with "" just
// "Rossi". The name is not tested, so a blank one still lets the code through.
QString conCodice(const QString& nome, const QString& codice) {
  const QString cf = codice.trimmed();
  return html(nome) + (cf.isEmpty() ? QString() : QStringLiteral(", C.F. ") + html(cf.toUpper()));
}

}  // namespace

// Pads on the left only when every character is a digit: "1234567890" becomes "01234567890", which
// restores a lost leading zero. Text holding anything else, such as "IT123", comes back trimmed
// but otherwise unchanged, and more than eleven digits are not cut.
QString CentroDocumento::partitaIva() const {
  const QString t = piva.trimmed();
  bool cifre = !t.isEmpty();
  for (QChar ch : t) cifre = cifre && ch.isDigit();
  return cifre ? t.rightJustified(11, u'0') : t;
}

// Each part brings its own leading comma, so the result can follow an address directly and is
// empty when both numbers are blank.
QString CentroDocumento::numeriFiscali() const {
  QString t;
  if (!partitaIva().isEmpty()) t += QStringLiteral(", P.I. ") + html(partitaIva());
  if (!codFiscale.trimmed().isEmpty()) t += QStringLiteral(", C.F. ") + html(codFiscale);
  return t;
}

// The two phrases are inserted without escaping and with no blank added after them, so the caller
// passes them ready for the page, final blank included. Only names and codes are escaped here.
QString CentroDocumento::rappresentanti(const QString& singolare, const QString& plurale) const {
  if (!dueRappresentanti) return singolare + conCodice(rappLegale, cfRappresentante);
  return plurale + conCodice(rappLegale, cfRappresentante) + QStringLiteral(" e ") +
         conCodice(rappLegale2, cfRappresentante2);
}

// Nothing is put between the tax numbers and the representatives' phrase, so singolare and plurale
// must begin with their own separator.
QString CentroDocumento::sede(const QString& singolare, const QString& plurale) const {
  return html(indirizzo) + numeriFiscali() + rappresentanti(singolare, plurale);
}

QString CollaboratoreDocumento::domicilio() const {
  return QStringLiteral("nato/a a ") + html(lnascita) + QStringLiteral(" il ") + dnascita +
         QStringLiteral(" e domiciliato in ") + html(indirizzo) + QStringLiteral(" - Codice Fiscale ") + html(codFiscale);
}

QString CollaboratoreDocumento::residenza() const {
  return QStringLiteral("nato/a a ") + html(lnascita) + QStringLiteral(" il ") + dnascita +
         QStringLiteral(", residente in ") + html(indirizzo) + QStringLiteral(" - C.F. ") + html(codFiscale);
}

// Rounds to the nearest unit of Money instead of truncating: a real such as 0.29 may come out of
// the multiplication just below the whole number, and cutting it would lose one unit. A NULL or
// non-numeric value reads as 0.
Money percentualeLetta(const QVariant& valore) {
  return Money::daDecimillesimi(std::llround(valore.toDouble() * Money::scala));
}

int ContrattoDocumento::mesi() const { return mesiTraDate(inizio, fine); }

// A missing centre or a failed query returns the struct untouched, with empty texts and trovato
// false. The address is stored unescaped, because sede() escapes it when it builds the phrase.
CentroDocumento centroDocumento(Contesto c, qint64 idCentro) {
  CentroDocumento centro;
  QuerySlot s(c.db, QStringLiteral("centroDocumento"));
  if (!leggiRiga(s, QStringLiteral("select * from centriSportivi where id = ?"), idCentro)) return centro;
  const RisultatoSQL& r = s.rs();
  centro.trovato = true;
  centro.id = idCentro;
  centro.ragioneSociale = r.testo(QStringLiteral("ragionesociale"));
  centro.piva = r.testo(QStringLiteral("piva"));
  centro.codFiscale = r.testo(QStringLiteral("codfiscale"));
  centro.rappLegale = r.testo(QStringLiteral("rappLegale"));
  centro.cfRappresentante = r.testo(QStringLiteral("cfRappresentante"));
  centro.rappLegale2 = r.testo(QStringLiteral("rappLegale2"));
  centro.cfRappresentante2 = r.testo(QStringLiteral("cfRappresentante2"));
  centro.federazioni = r.testo(QStringLiteral("federazioni"));
  centro.entiProm = r.testo(QStringLiteral("entiProm"));
  centro.disciplina = r.testo(QStringLiteral("disciplina"));
  centro.via = r.testo(QStringLiteral("indirizzo"));
  centro.cap = r.testo(QStringLiteral("cap"));
  centro.idComune = r.intero(QStringLiteral("idComune"));
  centro.email = r.testo(QStringLiteral("email")).trimmed();
  centro.emailPEC = r.testo(QStringLiteral("emailPEC")).trimmed();
  const QString forma = r.testo(QStringLiteral("formaGiuridica")).trimmed().toUpper();
  // The form was trimmed and put in capitals above, so " ssd " counts as "SSD". Any other
  // non-blank form falls to the association wording.
  const bool societa = forma.isEmpty() || forma == QLatin1String("SSD");
  centro.tipoEnte = societa ? QStringLiteral("Società") : QStringLiteral("Associazione");
  centro.soggettoEnte = societa ? QStringLiteral("La Società") : QStringLiteral("L'Associazione");
  // Only the second name decides: a second tax code without a name does not switch the documents
  // to the plural phrase.
  centro.dueRappresentanti = !centro.rappLegale2.trimmed().isEmpty();
  centro.indirizzo = Ricerche(c.db, c.impostazioni).indirizzoStampa(idCentro, Ricerche::Soggetto::centro, {});
  return centro;
}

CollaboratoreDocumento collaboratoreDocumento(Contesto c, qint64 idDip) {
  CollaboratoreDocumento dip;
  QuerySlot s(c.db, QStringLiteral("collaboratoreDocumento"));
  const std::optional<QHash<qint64, Collaboratore>> letti = leggiCollaboratori(s, {idDip});
  // An empty optional and a hash without this id end the same way, with trovato false.
  if (!letti || !letti->contains(idDip)) return dip;
  // k refers to an entry inside letti, so letti has to stay alive and unchanged while the fields
  // are copied.
  const Collaboratore& k = *letti->constFind(idDip);
  dip.trovato = true;
  dip.nominativo = k.cognome.toUpper() + u' ' + k.nome;
  dip.lnascita = k.luogoNascita;
  dip.dnascita = testoData(k.dataNascita);
  dip.codFiscale = k.codiceFiscale.testo();
  dip.iban = k.iban;
  dip.intestatarioIBAN = k.intestatarioIBAN;
  dip.indirizzo = Ricerche(c.db, c.impostazioni).indirizzoStampa(idDip, Ricerche::Soggetto::collaboratore, {});
  return dip;
}

ContrattoDocumento contrattoDocumento(Contesto c, qint64 idContratto) {
  ContrattoDocumento k;
  QuerySlot s(c.db, QStringLiteral("contrattoDocumento"));
  const std::optional<std::optional<Contratto>> letto = leggiContratto(s, idContratto);
  // Two levels of optional: both must hold a value before the contract can be copied, and either
  // one empty means not found.
  if (!letto || !*letto) return k;
  // Assigns the Contratto part alone; trovato belongs to the derived struct and is set separately.
  static_cast<Contratto&>(k) = **letto;
  k.trovato = true;
  return k;
}

// In the order the rows were entered.
QList<RigaCompenso> righeStampabili(Contesto c, qint64 idContratto) {
  QList<RigaCompenso> righe;
  QuerySlot s(c.db, QStringLiteral("righeDocumento"));
  // The inner join with qualifiche leaves out a row whose qualification no longer exists. The
  // discipline is only carried as an id, so a row without one is still listed, unlike in
  // elenchiContratto. A failed query gives an empty list, the same as a contract with no printable
  // rows.
  if (!s.esegui(QStringLiteral("select qualifiche.descrizione, qualContr.idDisciplina, qualContr.idCcosti, "
                               "qualContr.idUMcompenso, qualContr.compenso, qualContr.percentuale "
                               "from qualContr, qualifiche where qualContr.idQualifica = qualifiche.id "
                               "and qualContr.idContratto = ? and qualContr.deleted = 0 and qualContr.stampaQual = 1 "
                               "order by qualContr.id"),
                {idContratto}))
    return righe;
  for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti())
    righe << RigaCompenso{r.testo(QStringLiteral("descrizione")), r.intero(QStringLiteral("idDisciplina")),
                          r.intero(QStringLiteral("idCcosti")), r.intero(QStringLiteral("idUMcompenso")),
                          r.importo(QStringLiteral("compenso")), percentualeLetta(r.campo(QStringLiteral("percentuale")))};
  return righe;
}

QString VociCompenso::attivita() const { return unisciParti({mansione, disciplina, centroCosto}); }

// Runs its lookups for each row it is given. The names are escaped here, so the strings go into
// the page as they are and must not pass through html() again.
VociCompenso vociCompenso(Contesto c, const RigaCompenso& riga) {
  Ricerche ricerche(c.db, c.impostazioni);
  VociCompenso v;
  v.mansione = html(riga.mansione);
  v.disciplina = html(ricerche.descrizioneDisciplina(riga.idDisciplina, -1, false, true));
  // Ids 0 and 1 leave the cost centre empty even with the option on. The blanks and parentheses
  // are added outside html(), around the escaped description.
  if (c.impostazioni.opzPrintCDC && riga.idCcosti > 1)
    v.centroCosto = QStringLiteral(" (") + html(ricerche.descrizioneCDC(riga.idCcosti, false)) + QStringLiteral(") ");
  v.unita = html(ricerche.descrizioneUM(riga.idUM));
  v.importo = formatEuro(riga.compenso);
  v.quota = formatEuro(riga.percentuale);
  return v;
}

// The first spelling wins: with Qt::CaseInsensitive, "Istruttore" followed by "ISTRUTTORE" leaves
// only "Istruttore"; with Qt::CaseSensitive both stay.
void aggiungiDistinto(QStringList& elenco, const QString& nome, Qt::CaseSensitivity maiuscole) {
  if (!elenco.contains(nome, maiuscole)) elenco << nome;
}

ElenchiContratto elenchiContratto(Contesto c, qint64 idContratto, Qt::CaseSensitivity maiuscole) {
  QStringList qualifiche, discipline;
  QuerySlot s(c.db, QStringLiteral("elenchiDocumento"));
  // The join with discipline filters whole rows: one whose idDisciplina matches nothing adds
  // neither its discipline nor its qualification.
  if (s.esegui(QStringLiteral("select qualifiche.descrizione as qualifica, discipline.descrizione as settore "
                              "from qualifiche, qualContr, discipline where qualContr.deleted = 0 "
                              "and qualContr.idQualifica = qualifiche.id and qualContr.idContratto = ? "
                              "and qualContr.idDisciplina = discipline.id and qualContr.stampaQual = 1 "
                              "order by qualContr.id"),
               {idContratto}))
    for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti()) {
      aggiungiDistinto(qualifiche, r.testo(QStringLiteral("qualifica")), maiuscole);
      aggiungiDistinto(discipline, r.testo(QStringLiteral("settore")), maiuscole);
    }
  // When the query fails both lists are still empty, so two empty strings come back. The names are
  // not escaped yet.
  return {qualifiche.join(QStringLiteral(", ")), discipline.join(QStringLiteral(", "))};
}

// The captions enter the HTML without escaping, so they must arrive escaped. The line breaks
// before each rule leave the room to sign.
QString tabellaFirme(const QString& collaboratore, const QString& centro, bool dueRappresentanti) {
  return QStringLiteral("<table width='100%' border=0><tr><td align=center  width='30%'>Firma<br>") + collaboratore +
         QStringLiteral("<br><br><br><br><hr size=1></td>   <td width='40%'>&nbsp;</td>   <td align=center "
                        "width='30%' valign=top>Firma<br>") +
         centro + QStringLiteral("<br><br><br><br><hr size=1>") +
         (dueRappresentanti ? QStringLiteral("<br><br><hr size=1>") : QString()) + QStringLiteral("</td></tr></table>");
}

}  // namespace brivanto
