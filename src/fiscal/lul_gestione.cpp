/*
 * Fills the filters of the screen, lists the documents they select and runs the operations on the
 * ticked rows. The public filter fields and righe_ are the shared state: elenca() rebuilds righe_
 * from the filters, spunta() and spuntaTutte() mark rows in it, and the operations walk the marked
 * ones. The filters must therefore still be those the list was built with when an operation runs,
 * since stampa() tells receipts from pages by tipoDocumento alone. The operations do not refresh
 * righe_; the caller calls elenca() again after them.
 */
#include "lul_gestione.h"

#include <QDir>

#include "ambiente_dati.h"
#include "composizione_ricevuta.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lul_bozze.h"
#include "lul_stampa_pdf.h"
#include "lul_vidimazione.h"
#include "nominativo.h"
#include "orologio.h"
#include "record_documenti.h"
#include "sessione.h"
#include "stampa_ricevute_html.h"
#include "stampa_ricevute_pdf.h"

namespace brivanto {

namespace {

const QString titoloLUL = QStringLiteral("Libro Unico del Lavoro");

// The entries of a filter; the only one is chosen.
Elenco unicaScelta(Elenco e) {
  // With no entry or several, the selection stays as the list came, so the user has to choose.
  if (e.voci.size() == 1) e.selezionata = 0;
  return e;
}

// A state other than these three gives an empty text.
QString statoMostrato(const QString& stato) {
  if (stato == QLatin1String("C")) return QStringLiteral("Da Vidimare");
  if (stato == QLatin1String("V")) return QStringLiteral("* Vidimato *");
  if (stato == QLatin1String("A")) return QStringLiteral("Annullato");
  return {};
}

}  // namespace

GestioneLUL::GestioneLUL(const Contesto& contesto) : c_(contesto) {
  const QDate oggi = c_.orologio.adesso().date();
  anno = oggi.year();
  mese = oggi.month();
}

Elenco GestioneLUL::profili() {
  QuerySlot s(c_.db, QStringLiteral("profiliLUL"));
  return unicaScelta(nomiMostrati(elencoQuery(s,
                                              QStringLiteral("select id, nome from INAILprofili where deleted = 0 and "
                                                             "stato = 'A' and DataAut <= ? order by id"),
                                              {valoreData(c_.orologio.adesso().date())})));
}

// A profile of type C serves the centres that no active profile names; a profile of another type
// serves just its own centre. The centres granted to this installation's settings then narrow
// either set.
Elenco GestioneLUL::centri(qint64 idProfilo) {
  if (idProfilo <= 0) return {};
  QuerySlot s(c_.db, QStringLiteral("centriLUL"));
  QString sql = QStringLiteral("select id, sigla from centriSportivi where deleted = 0 and ");
  QVariantList valori;
  // The type is read before the slot is used again for the list below. A failed read or a missing
  // profile falls to the else branch, whose query checks the profile's state itself and so gives
  // no centre for an inactive one.
  if (s.esegui(QStringLiteral("select tipo from INAILprofili where id = ? and deleted = 0"), {idProfilo}) &&
      !s.rs().fine() && s.rs().testo(QStringLiteral("tipo")) == QLatin1String("C")) {
    sql += QStringLiteral("id not in (select idCentro from INAILprofili where stato = 'A' and deleted = 0)");
  } else {
    sql += QStringLiteral("id in (select idCentro from INAILprofili where id = ? and stato = 'A' and deleted = 0)");
    valori << idProfilo;
  }
  // An empty condition means no restriction. The values are appended after the profile's id
  // because the marks are positional and this condition comes last in the text.
  const Filtro autorizzati = filtroIdIn(QStringLiteral("id"), c_.impostazioni.centriAuth);
  if (!autorizzati.sql.isEmpty()) {
    sql += QStringLiteral(" and ") + autorizzati.sql;
    valori += autorizzati.valori;
  }
  return unicaScelta(elencoQuery(s, sql + QStringLiteral(" order by id"), valori));
}

Elenco GestioneLUL::tipiContratto() {
  QuerySlot s(c_.db, QStringLiteral("tipiContrattoLUL"));
  // Type 3 is left out here and in periodoUltimeRicevute(), and the two must agree, or the latest
  // receipt could select a type that this list does not offer.
  Elenco e = elencoQuery(
      s, QStringLiteral("select id, descrizione from tipiContratto where deleted = 0 and id <> 3 order by id"));
  // The blank entry stands for every type: its -1 makes ricevuteDeiFiltri() add no condition on
  // the type.
  e.voci << VoceElenco{QString(), -1};
  // Type 2, the default of idTipoContratto, is chosen wherever it falls in the list; without it
  // nothing is selected.
  e.selezionata = -1;
  for (qsizetype i = 0; i < e.voci.size(); ++i)
    if (e.voci[i].dato == 2) e.selezionata = int(i);
  return e;
}

bool GestioneLUL::periodoUltimeRicevute() {
  if (idCentro <= 0) return false;
  QuerySlot s(c_.db, QStringLiteral("periodoLUL"));
  // The latest receipt is the one with the highest reference year and month, not the last one
  // paid; the id decides between receipts of the same month. Months outside 1 to 12 are skipped
  // because the month filter could not show them.
  if (!s.esegui(QStringLiteral("select contratti.IDtipoContratto as tipo, ricevute.annoRif as anno, "
                               "ricevute.NumMeseRif as mese from ricevute join contratti on contratti.id = "
                               "ricevute.idContratto where ricevute.deleted = 0 and contratti.deleted = 0 and "
                               "contratti.idCentro = ? and contratti.IDtipoContratto <> 3 and ricevute.NumMeseRif "
                               "between 1 and 12 order by ricevute.annoRif desc, ricevute.NumMeseRif desc, "
                               "ricevute.id desc limit 1"),
                {idCentro}) ||
      s.rs().fine())
    return false;
  const int a = int(s.rs().intero(QStringLiteral("anno")));
  // Checked before the first assignment, so that a year outside the list leaves all three filters
  // untouched.
  if (!anni().contains(a)) return false;
  idTipoContratto = s.rs().intero(QStringLiteral("tipo"));
  anno = a;
  mese = int(s.rs().intero(QStringLiteral("mese")));
  return true;
}

QList<int> GestioneLUL::anni() const {
  const QDate oggi = c_.orologio.adesso().date();
  QList<int> a;
  // In March 2026 this offers 2018 to 2026; in December 2026 it offers 2018 to 2027, so that the
  // coming year can be chosen ahead.
  for (int y = oggi.year() - 8; y <= oggi.year(); ++y) a << y;
  if (oggi.month() == 12) a << oggi.year() + 1;
  return a;
}

Elenco GestioneLUL::tipiDocumento() {
  // The letters C, V and A are also the values of LibroUnico.stato, and elencaPagine() binds them
  // as they are; R and T exist only as choices of this filter.
  Elenco e = vociFisse({{"Ricevute semplici", 'R'},
                        {"Bozze da vidimare", 'C'},
                        {"Cedolini vidimati", 'V'},
                        {"Cedolini annullati", 'A'},
                        {"Tutti i documenti", 'T'}});
  e.selezionata = 0;
  return e;
}

PulsantiLUL GestioneLUL::pulsanti(QChar tipo) {
  PulsantiLUL p;
  // T mixes receipts and pages, which the operations treat differently, so it allows neither
  // ticking nor printing and leaves the print caption empty.
  p.selezione = p.stampa = tipo != u'T';
  p.creaBozze = tipo == u'R';
  p.eliminaBozze = p.convalida = tipo == u'C';
  p.annullaVidimazione = tipo == u'V';
  if (tipo == u'R') p.didascaliaStampa = QStringLiteral("Visualizza");
  if (tipo == u'C') p.didascaliaStampa = QStringLiteral("Anteprima");
  if (tipo == u'V' || tipo == u'A') p.didascaliaStampa = QStringLiteral("Stampa");
  // The send button names what is listed, whatever the type before: the
  // cancelled pages are payslips too, and every document together takes
  // the button's own caption.
  if (tipo == u'R') p.didascaliaInvio = QStringLiteral("Invia ricevute");
  else if (tipo == u'C') p.didascaliaInvio = QStringLiteral("Invia bozze");
  else if (tipo == u'V' || tipo == u'A') p.didascaliaInvio = QStringLiteral("Invia cedolini");
  else p.didascaliaInvio = QStringLiteral("Invia cedolino");
  return p;
}

// Receipts come first and pages after them. Under T a receipt appears once, since elencaRicevute()
// takes only those without a page.
bool GestioneLUL::elenca() {
  righe_.clear();
  AttesaInterazione attesa(c_.interazione);
  bool ok = true;
  if (tipoDocumento == u'R' || tipoDocumento == u'T') ok = elencaRicevute();
  // The call stands before "&& ok" on purpose: the other way round, a failure on the receipts
  // would keep the pages from being read.
  if (tipoDocumento != u'R') ok = elencaPagine() && ok;
  return ok;
}

// The text starts at "from", so the same conditions serve both the list and the count, and the two
// cannot drift apart. The values follow the order of the marks: centre, year, month and, when
// chosen, type.
std::pair<QString, QVariantList> GestioneLUL::ricevuteDeiFiltri(bool conPagina) const {
  QString sql = QStringLiteral(
      " from ricevute inner join dipendenti on dipendenti.id = ricevute.idDip inner join contratti on contratti.id = "
      "ricevute.idContratto where ricevute.deleted = 0 and dipendenti.deleted = 0 and contratti.idCentro = ? and "
      "ricevute.annoRif = ? and ricevute.NumMeseRif = ? and ");
  // A receipt without a page may hold either 0 or null in idLUL. The first branch needs no test
  // for null, because a comparison with null does not select the row.
  sql += conPagina ? QStringLiteral("ricevute.idLUL <> 0") : QStringLiteral("(ricevute.idLUL = 0 or ricevute.idLUL is null)");
  QVariantList valori{idCentro, anno, mese};
  if (idTipoContratto > 0) {
    sql += QStringLiteral(" and contratti.IDtipoContratto = ?");
    valori << idTipoContratto;
  }
  return {sql, valori};
}

int GestioneLUL::ricevuteNelLibro() {
  const auto [sql, valori] = ricevuteDeiFiltri(true);
  QuerySlot s(c_.db, QStringLiteral("ricevuteNelLUL"));
  // A count of 0 is a real answer, so a failed read has to return -1 to be told apart from it.
  if (!s.esegui(QStringLiteral("select count(*) as quante") + sql, valori) || s.rs().fine()) return -1;
  return int(s.rs().intero(QStringLiteral("quante")));
}

bool GestioneLUL::elencaRicevute() {
  QuerySlot s(c_.db, QStringLiteral("ricevuteLUL"));
  const auto [sql, valori] = ricevuteDeiFiltri(false);
  if (!s.esegui(QStringLiteral("select ricevute.*") + sql +
                    QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, ricevute.id"),
                valori))
    return false;
  // All the receipts are read out before leggiCollaboratori() is given the same slot. Calling it
  // inside the loop would run another query on the slot whose rows are still being walked. It also
  // means one lookup for the whole list instead of one for each receipt.
  QList<Ricevuta> ricevute;
  QList<qint64> idCollaboratori;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    ricevute << leggiRicevuta(rs);
    idCollaboratori << ricevute.last().idDip;
  }
  const auto collaboratori = leggiCollaboratori(s, idCollaboratori);
  if (!collaboratori) return false;
  for (const Ricevuta& ricevuta : ricevute) {
    const Collaboratore k = collaboratori->value(ricevuta.idDip);
    RigaLUL r;
    r.idRicevuta = ricevuta.id;
    r.collaboratore = cognomeNome(k.cognome, k.nome);
    r.email = k.email;
    r.lordo = formatEuro(ricevuta.totCompenso);
    r.netto = formatEuro(ricevuta.netto);
    r.dataPagamento = testoData(ricevuta.dataPag);
    r.tipoDocumento = QStringLiteral("Ricevute semplici");
    // Sections count from zero, so this takes the sixth of the fields separated by dashes: from
    // "a-b-c-d-e-f" it would take "f". A change in the order of those fields must be followed
    // here.
    r.progressivo =
        calcolaProgressiviLUL(c_.db, ricevuta.id, ricevuta.idDip, ricevuta.dataPag, idCentro).section(u'-', 5, 5);
    // Reaching the threshold exactly already sets the flag. Rows of pages do not compute it and
    // keep the default false.
    r.soglia = importoOZero(r.progressivo) >= c_.sessione.sogliaEsenzione;
    righe_ << r;
  }
  return true;
}

bool GestioneLUL::elencaPagine() {
  QuerySlot s(c_.db, QStringLiteral("pagineLUL"));
  // The left join keeps a page listed when its collaborator's record is gone: only the email is
  // then missing, since the name shown is the one stored on the page.
  QString sql = QStringLiteral(
      "select LibroUnico.*, dipendenti.email from LibroUnico left join dipendenti on dipendenti.id = "
      "LibroUnico.idDip where LibroUnico.idCentro = ? and LibroUnico.anno = ? and LibroUnico.mese = ?");
  QVariantList valori{idCentro, anno, mese};
  if (tipoDocumento != u'T') {
    sql += QStringLiteral(" and LibroUnico.stato = ?");
    valori << QString(tipoDocumento);
  }
  if (!s.esegui(sql + QStringLiteral(" order by LibroUnico.Nominativo, LibroUnico.id"), valori)) return false;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    RigaLUL r;
    r.idRicevuta = rs.intero(QStringLiteral("idRicevuta"));
    r.idLUL = rs.intero(QStringLiteral("id"));
    const QString stato = rs.testo(QStringLiteral("stato"));
    r.collaboratore = testoMostrato(rs.testo(QStringLiteral("Nominativo")));
    r.email = rs.testo(QStringLiteral("email"));
    r.lordo = formatEuro(rs.testo(QStringLiteral("totLordo")));
    r.netto = formatEuro(rs.testo(QStringLiteral("totNetto")));
    r.dataPagamento = testoData(leggiData(rs.campo(QStringLiteral("dataPag"))));
    r.tipoDocumento = statoMostrato(stato);
    // A draft shows neither number nor date; both columns stay empty until the page leaves state
    // C.
    if (stato != QLatin1String("C")) {
      r.numeroLUL = rs.testo(QStringLiteral("NumeroLUL"));
      r.dataLUL = rs.testo(QStringLiteral("StampaData")) + u' ' + rs.testo(QStringLiteral("StampaOra"));
    }
    // The two amounts are summed before formatting: 1.000,00 paid and 250,00 of extra show as
    // 1.250,00. A text that cannot be read counts as zero.
    r.progressivo = formatEuro(importoOZero(rs.testo(QStringLiteral("ProgCorrisposto"))) +
                               importoOZero(rs.testo(QStringLiteral("CompensiEXTRA"))));
    righe_ << r;
  }
  return true;
}

void GestioneLUL::spunta(int riga, bool spuntata) {
  // A row outside the list is ignored.
  if (riga >= 0 && riga < righe_.size()) righe_[riga].spuntata = spuntata;
}

void GestioneLUL::spuntaTutte(bool spuntata) {
  for (RigaLUL& r : righe_) r.spuntata = spuntata;
}

int GestioneLUL::numSelezionati() const {
  return int(std::count_if(righe_.cbegin(), righe_.cend(), [](const RigaLUL& r) { return r.spuntata; }));
}

QList<qint64> GestioneLUL::pagineSpuntate() const {
  QList<qint64> pagine;
  for (const RigaLUL& r : righe_)
    if (r.spuntata && r.idLUL > 0) pagine << r.idLUL;
  return pagine;
}

// The tick check comes first, so nobody is asked to confirm an operation on nothing. The questions
// follow in order and the first No ends them; an empty list of questions makes ticked rows enough.
bool GestioneLUL::confermaOperazione(const QString& nessunaRiga, std::initializer_list<QString> domande) {
  if (numSelezionati() == 0) {
    c_.interazione.messaggio(nessunaRiga, titoloAttenzione, Icona::informazione);
    return false;
  }
  for (const QString& domanda : domande)
    if (!c_.interazione.domanda(domanda, titoloAttenzione, Icona::domanda, true)) return false;
  return true;
}

QString GestioneLUL::messaggioRigaVidimata(const RigaLUL& r) const {
  return QStringLiteral("Non è stato possibile effettuare l'operazione per il documento di ") + r.collaboratore +
         QStringLiteral("\n\r perché risulta già presente un cedolino paga vidimato");
}

bool GestioneLUL::creaBozze() {
  if (!confermaOperazione(QStringLiteral("Per poter procedere alla creazione delle bozze dei cedolini è necessario "
                                         "selezionare almeno una ricevuta"),
                          {QStringLiteral("Sei sicuro di voler creare le bozze dei cedolini con le ricevute "
                                          "selezionate?")}))
    return false;
  AttesaInterazione attesa(c_.interazione);
  // Rows are handled one at a time in list order, and the first that fails ends the run with the
  // rows after it untried. The closing message is reached only when every ticked row got its
  // draft.
  for (const RigaLUL& r : righe_) {
    if (!r.spuntata) continue;
    // Each "continue" moves on to the next row, not out of the switch. There is no default case,
    // so the compiler can warn when a new outcome is added without being handled.
    switch (creaBozzaLUL(c_, r.idRicevuta, QStringLiteral("C"), idProfilo, 0)) {
      case EsitoBozzaLUL::creata: continue;
      case EsitoBozzaLUL::vidimata:
        c_.interazione.messaggio(messaggioRigaVidimata(r), QStringLiteral("Attenzione"), Icona::errore);
        return false;
      case EsitoBozzaLUL::datiMancanti:
        c_.interazione.messaggio(
            QStringLiteral("Non è stato possibile creare la bozza del cedolino di ") + r.collaboratore +
                QStringLiteral(": mancano il contratto, il centro sportivo, oppure la regione o il comune di "
                               "residenza del collaboratore."),
            titoloAttenzione, Icona::errore);
        return false;
      // This outcome ends the run without a message from here.
      case EsitoBozzaLUL::nonScritta: return false;
    }
  }
  c_.interazione.messaggio(QStringLiteral("Operazione effettuata. I documenti sono ora disponibili selezionando come "
                                          "tipo di documento 'Bozze da vidimare'."),
                           titoloLUL, Icona::informazione);
  return true;
}

bool GestioneLUL::eliminaBozze() {
  if (!confermaOperazione(
          QStringLiteral("Per poter procedere all'eliminazione delle bozze è necessario selezionarne almeno una"),
          {QStringLiteral("Sei sicuro di voler eliminare le bozze dei cedolini?")}))
    return false;
  AttesaInterazione attesa(c_.interazione);
  for (const RigaLUL& r : righe_) {
    if (!r.spuntata) continue;
    // A draft is removed through its receipt's id, not the page's. A refusal means that a
    // validated payslip exists and is explained to the user; another failure ends the run without
    // a message from here.
    const EsitoRimozioneLUL esito = eliminaBozzaLUL(c_, r.idRicevuta);
    if (esito == EsitoRimozioneLUL::rifiutata)
      c_.interazione.messaggio(messaggioRigaVidimata(r), QStringLiteral("Attenzione"), Icona::errore);
    if (esito != EsitoRimozioneLUL::rimossa) return false;
  }
  c_.interazione.messaggio(QStringLiteral("Operazione effettuata."), titoloLUL, Icona::informazione);
  return true;
}

bool GestioneLUL::puoConvalidare() {
  // No questions are passed because ConvalidaLUL::esegui() asks its own two before it writes.
  return confermaOperazione(QStringLiteral("Per poter procedere alla vidimazione dei documenti è necessario "
                                           "selezionare almeno una ricevuta"),
                            {});
}

bool GestioneLUL::annullaVidimazione() {
  if (!confermaOperazione(
          QStringLiteral("Per poter procedere all'annullamento dei cedolini è necessario selezionarne almeno uno"),
          {QStringLiteral("Sei sicuro di voler ANNULLARE i cedolini selezionati?"),
           QStringLiteral("Confermi l'annullamento?")}))
    return false;
  AttesaInterazione attesa(c_.interazione);
  // The pages go in a single call, by page id, instead of row by row as for the drafts, so there
  // is one outcome for the whole selection and its reason is shown as it comes.
  if (const EsitoSemplice annullate = annullaPagineLUL(c_, pagineSpuntate()); !annullate) {
    c_.interazione.messaggio(annullate.motivo(), titoloAttenzione, Icona::errore);
    return false;
  }
  return true;
}

void GestioneLUL::stampa() {
  if (numSelezionati() == 0) {
    c_.interazione.messaggio(QStringLiteral("Selezionare almeno un documento da stampare!"), titoloAttenzione,
                             Icona::errore);
    return;
  }
  if (tipoDocumento != u'R') {
    AttesaInterazione attesa(c_.interazione);
    // The print marks live in the database, and leggiPagineDaStampare() takes every page marked
    // there. Old marks must be cleared first, or pages of an earlier selection would be printed
    // too; if clearing or marking fails, nothing is printed.
    if (azzeraLULDaStampare(c_.db) && marcaLULDaStampare(c_.db, pagineSpuntate())) stampaCedoliniPDF(c_, false, true);
    return;
  }
  GiroStampaRicevute giro(c_);
  QList<qint64> spuntate;
  for (const RigaLUL& r : righe_)
    if (r.spuntata) spuntate << r.idRicevuta;
  // Returns the texts about the refused receipts. They are shown as a warning, and the printing
  // goes on with those that could be composed.
  const QStringList rifiutate = giro.preparaRicevute(spuntate);
  if (!rifiutate.isEmpty())
    c_.interazione.messaggio(rifiutate.join(QStringLiteral("\r\n")), titoloAttenzione, Icona::avviso);
  // Placed after the warning, so the user learns why nothing is printed and is not asked for a
  // format in vain.
  if (giro.composte().isEmpty()) return;
  // A No here does not cancel the printing: it chooses HTML.
  if (c_.interazione.domanda(QStringLiteral("Stampo in formato PDF?"), QStringLiteral("Nuova funzionalità"),
                             Icona::domanda))
    stampaRicevutePDF(c_, giro, QDir(c_.sessione.cartellaProgramma).filePath(QStringLiteral("Ricevute")), false, true);
  else
    stampaRicevuteHTML(c_, giro);
}

}  // namespace brivanto
