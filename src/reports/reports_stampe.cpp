/*
 * Decides which filters each report offers, fills the choices of the reports screen, checks a
 * request and starts the matching report or export. popolaReports lists the models, then
 * scegliStandard or scegliPersonale reads one through leggiModello, which keeps its title, type
 * and report number in members. visualizza relies on that stored choice: it validates the
 * parameters, logs the print and calls lancia, which picks the function by number. duplica and
 * elimina use the same members while they change the stored models inside a transaction.
 */
#include "reports_stampe.h"

#include <QDir>
#include <QLocale>
#include <algorithm>

#include "allineamenti.h"
#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "bonifici_sepa.h"
#include "cornice_report.h"
#include "date.h"
#include "export_alyante.h"
#include "export_athena.h"
#include "export_g2_zucchetti.h"
#include "export_sportrick.h"
#include "f24_ritenute.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "report_anagrafico.h"
#include "report_analitico.h"
#include "report_bilancio.h"
#include "report_buste_paga.h"
#include "report_centri_costo.h"
#include "report_comparativo.h"
#include "report_costi_presenze.h"
#include "report_mensile.h"
#include "report_prev_budget.h"
#include "report_personalizzato.h"
#include "report_ricevute.h"
#include "report_ritenute_fiscali.h"
#include "report_sintetico.h"
#include "report_sintetico_mese.h"
#include "ricerche.h"
#include "sessione.h"
#include "stampa_mese.h"

namespace brivanto {

namespace {

// The filters of the built-in reports, one bit each.
enum : unsigned {
  C = 1u << 0,   // centre
  S = 1u << 1,   // site
  T = 1u << 2,   // contract type
  Q = 1u << 3,   // qualification
  K = 1u << 4,   // cost centre
  D = 1u << 5,   // collaborator
  M = 1u << 6,   // month
  Y = 1u << 7,   // year
  A = 1u << 8,   // sports year
  P = 1u << 9,   // custom dates
  R = 1u << 10,  // "Competenza" / "Cassa"
  V = 1u << 11,  // export box
  X = 1u << 12,  // both dates emptied
};

// Report numbers that offer the same set of filters, kept together in one row of the table.
struct FiltriStandard {
  QList<int> numeri;
  unsigned filtri;
};

// Each number belongs in one row, because applica overwrites the flags and a later row would win.
// Report 18, for instance, takes the row of 10 and 21, which has neither the export box nor the
// qualification. A number without a row keeps the defaults of FiltriReport.
const FiltriStandard tabellaFiltri[] = {
    {{1}, C | S | T | M | Y | D | R | A | P},
    {{2, 16, 17, 22}, C | S | T | M | Y | D | R | A | P | V},
    {{3, 19, 20}, C | S | T | M | Y | R | A | P},
    {{4}, C | M | Y | R | X},
    {{5}, C | S | Y | T | K | Q | A | X},
    {{6}, C | S | T | M | Y | X},
    {{7}, C | S | Y | V | X},
    {{8}, C | S | M | Y | T | K | Q | A | P | R | D | V},
    {{9}, C | S | M | Y | R | K | T | X},
    {{10, 18, 21}, C | S | T | M | Y | D | R | A | P | K},
    {{11}, C | S | T | M | Y | X},
    {{12}, C | S | T | M | Y | D | R | P | X | V},
    {{13}, C | K | M | Y | V},
    {{14}, C | S | Q | M | Y | K | D | V | X},
    {{15}, C | T | M | Y | X},
};

// Assigns every flag it handles, so it clears as well as sets. Adjustments for a single report or
// model must come after this call or they would be lost.
void applica(FiltriReport& f, unsigned bit) {
  f.centro = bit & C;
  f.sede = bit & S;
  f.tipoContratto = bit & T;
  f.qualifica = bit & Q;
  f.centroCosto = bit & K;
  f.collaboratore = bit & D;
  f.mese = bit & M;
  f.anno = bit & Y;
  f.annoSportivo = bit & A;
  f.date = bit & P;
  f.competenzaCassa = bit & R;
  f.csv = bit & V;
  f.svuotaDate = bit & X;
}

const QString titoloAttenzioneSenzaPunto = QStringLiteral("Attenzione");
const QString centroRichiesto = QStringLiteral("Per questo report è necessario specificare il centro sportivo.");

// The parameters carry the date reference as perCassa and the F24 filters as competenza, hence the
// negation. The date and the account are copied as they are; lanciaF24 has checked them before it
// gets here.
FiltriF24 filtriF24(const ParametriReport& p) {
  FiltriF24 f;
  f.competenza = !p.perCassa;
  f.idCentro = p.idCentro;
  f.mese = p.mese;
  f.anno = p.anno;
  f.idCollaboratore = p.idDip;
  f.dataF24 = p.dataF24;
  f.idConto = p.idContoAddebito;
  f.generaPdf = p.generaPDF;
  f.banca1 = p.copiaBanca1;
  f.banca2 = p.copiaBanca2;
  f.contribuente = p.copiaContribuente;
  return f;
}

// Anything outside 1 to 12, such as 0, counts as no month chosen.
bool meseScelto(int mese) { return mese >= 1 && mese <= 12; }

// The question before the SEPA files are written: the centre, the period
// and the date reference the run read, the execution date, and each
// account's transfers and their total.
QString domandaBonifici(const RiepilogoBonifici& r, bool perCassa, const QDate& esecuzione) {
  QString testo = QStringLiteral("Confermi la creazione del file XML per effettuare i pagamenti tramite bonifici SEPA\r\n"
                                 "per il centro sportivo ") +
                  r.centro + QStringLiteral("\r\nper ") + r.periodo +
                  (perCassa ? QStringLiteral(" con riferimento Cassa (data di pagamento delle ricevute)")
                            : QStringLiteral(" con riferimento Competenza (mese di riferimento delle ricevute)")) +
                  QStringLiteral("\r\ncon data di esecuzione ") +
                  QLocale(QLocale::Italian).toString(esecuzione, QLocale::LongFormat) + QStringLiteral("?\r\n");
  // Sums the accounts for the closing line, which is written only when there is more than one:
  // accounts with 3 and 2 transfers are followed by a line for 5. With a single account it would
  // repeat the line above.
  BonificiConto tutti;
  for (const BonificiConto& k : r.conti) {
    testo += QStringLiteral("\r\n- conto corrente ") + k.conto + QStringLiteral(": ") + testoBonifici(k);
    tutti.bonifici += k.bonifici;
    tutti.totale += k.totale;
    tutti.differenze += k.differenze;
    tutti.differenza += k.differenza;
  }
  if (r.conti.size() > 1) testo += QStringLiteral("\r\n\r\nIn tutto ") + testoBonifici(tutti);
  return testo;
}

// On Windows, C:\Export becomes C:/Export/, so a file name can be added directly. An empty folder
// stays empty: a slash alone would mean the root, and visualizza could no longer see that the
// folder is missing.
QString conBarra(QString cartella) {
  cartella = QDir::fromNativeSeparators(cartella.trimmed());
  if (!cartella.isEmpty() && !cartella.endsWith(u'/')) cartella += u'/';
  return cartella;
}

}  // namespace

// Starts from the table row of the report and then adds what the bits cannot express, such as
// captions, the button text and the F24 and transfer fields. The order matters because applica
// resets the common flags.
FiltriReport filtriReport(qint64 idReport, bool opzF24Ritenute) {
  FiltriReport f;
  for (const FiltriStandard& riga : tabellaFiltri)
    for (int numero : riga.numeri)
      if (numero == idReport) applica(f, riga.filtri);
  if (idReport == 22) {
    f.spuntaCSV = true;
    f.didascaliaCSV = QStringLiteral("Esporta il report in formato TXT nella cartella");
  }
  // The F24 fields depend on the setting as well as on the report; lanciaF24 tests the same
  // setting before it asks for their values.
  if (idReport == 4) f.f24 = opzF24Ritenute;
  if (idReport == 6) f.didascaliaPeriodo = QStringLiteral("Periodo di scadenza del contratto");
  if (idReport == 8) f.meseCorrente = true;
  if (idReport == 11) f.didascaliaPeriodo = QStringLiteral("Periodo di stipula del contratto");
  if (idReport == 12) {
    f.bonifico = true;
    f.didascaliaPulsante = QStringLiteral("Crea XML");
    f.didascaliaCSV = QStringLiteral("Crea il file XML nella cartella");
  }
  if (idReport == 15) f.didascaliaPeriodo = QStringLiteral("Periodo di fine contratto");
  return f;
}

// Personal models share a common set of filters, and the two-letter type adds to it: DQ adds
// qualification, cost centre and collaborator, CQ the first two of these. Letter case does not
// matter, and an unlisted type keeps the common set.
FiltriReport filtriModelloPersonale(const QString& tipo) {
  FiltriReport f;
  applica(f, C | S | T | A | M | Y | V | R | P);
  f.modificaModello = true;
  const QString kind = tipo.toUpper();
  if (kind == QLatin1String("DR")) f.collaboratore = true;
  if (kind == QLatin1String("DQ")) f.qualifica = f.centroCosto = f.collaboratore = true;
  // This type swaps the "Competenza" / "Cassa" choice for a reference date, so one flag set by
  // applica is switched off again.
  if (kind == QLatin1String("DC")) {
    f.collaboratore = true;
    f.competenzaCassa = false;
    f.dataRiferimento = true;
  }
  if (kind == QLatin1String("CQ")) f.qualifica = f.centroCosto = true;
  return f;
}

ReportsStampe::ReportsStampe(const Contesto& c, ChiediSceltaContratto chiedi) : c_(c), chiedi_(std::move(chiedi)) {}

// Restricted to the centres in the user's authorisations, as sedi is for the sites; the other
// lists have no such filter.
Elenco ReportsStampe::centri() {
  const QString id = QStringLiteral("id");
  return elencoCombo(c_.db, -1, QStringLiteral("centrisportivi"), opzioneTutti, id, QStringLiteral("NomeCentro"), {},
                     filtroIdIn(id, c_.impostazioni.centriAuth));
}

Elenco ReportsStampe::sedi() {
  const QString id = QStringLiteral("id");
  return elencoCombo(c_.db, -1, QStringLiteral("sedi"), opzioneTutti, id, QStringLiteral("sigla"), {},
                     filtroIdIn(id, c_.impostazioni.sediAuth));
}

Elenco ReportsStampe::tipiContratto() {
  return elencoCombo(c_.db, -1, QStringLiteral("tipiContratto"), opzioneTutti, QStringLiteral("id"),
                     QStringLiteral("descrizione"));
}

// With a contract type the list holds the qualifications of that type; zero or a negative id
// stands for no type and gives them all.
Elenco ReportsStampe::qualifiche(qint64 idTipoContratto) {
  if (idTipoContratto > 0) return elencoQualifiche(c_.db, idTipoContratto);
  return elencoCombo(c_.db, -1, QStringLiteral("qualifiche"), opzioneTutti, QStringLiteral("id"),
                     QStringLiteral("descrizione"));
}

Elenco ReportsStampe::collaboratori() {
  return elencoCombo(c_.db, -1, QStringLiteral("dipendenti"), opzioneTutti, QStringLiteral("id"),
                     QStringLiteral("cognome"), QStringLiteral("nome"));
}

Elenco ReportsStampe::centriCosto() {
  return elencoCombo(c_.db, -1, QStringLiteral("ccosti"), opzioneTutti, QStringLiteral("id"),
                     QStringLiteral("descrizione"));
}

// The centre's default account comes chosen: it is the one the F24 debits
// unless the user picks another.
Elenco ReportsStampe::contiCorrenti(qint64 idCentro) {
  // Without a centre there is no default to look up. Zero then leads to -1, the same value the
  // other lists pass for their initial choice.
  const qint64 predefinito = idCentro > 0 ? Ricerche(c_.db, c_.impostazioni).contoPredefinito(idCentro) : 0;
  return elencoCombo(c_.db, predefinito > 0 ? int(predefinito) : -1, QStringLiteral("contiCorrenti"), opzioneTutti,
                     QStringLiteral("id"),
                     QStringLiteral("sigla"), {}, Filtro{QStringLiteral("idCentro = ?"), {idCentro}});
}

// The date comes from the program's clock, so the year lists and the check on the transfer date
// share one source.
QDate ReportsStampe::oggi() const { return c_.orologio.adesso().date(); }

// Next year first, then back to ten years ago: in 2025 the list runs from 2026 to 2015, twelve
// entries.
QList<int> ReportsStampe::anni() const {
  QList<int> a;
  for (int anno = oggi().year() + 1; anno >= oggi().year() - 10; --anno) a << anno;
  return a;
}

// Each entry is named by the year in which it starts. In 2025 the first is "set. 2025 - ago. 2026"
// and the last starts in 2017, nine in all.
QStringList ReportsStampe::anniSportivi() const {
  QStringList a;
  for (int anno = oggi().year(); anno >= oggi().year() - 8; --anno)
    a << QStringLiteral("set. %1 - ago. %2").arg(anno).arg(anno + 1);
  return a;
}

bool ReportsStampe::competenzaIniziale() const { return c_.impostazioni.opzCalcolo == 1; }

// Splits the live models by idReport: a positive number is a built-in report, anything else a
// personal model. The lists are emptied before the query, so after a failed read they are empty
// and the result is false.
bool ReportsStampe::popolaReports() {
  // Lists built anew have nothing highlighted: no report is chosen.
  idReportCorrente_ = -1;
  standard_.clear();
  personali_.clear();
  QuerySlot slot(c_.db, QStringLiteral("popolaReports"));
  if (!slot.esegui(QStringLiteral("select id, titolo, idReport from modelliReport where deleted = 0"))) return false;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const ModelloReport m{rs.testo(QStringLiteral("titolo")).trimmed(), rs.intero(QStringLiteral("id")),
                          rs.intero(QStringLiteral("idReport"))};
    (m.idReport > 0 ? standard_ : personali_) << m;
  }
  for (QList<ModelloReport>* elenco : {&standard_, &personali_})
    std::stable_sort(elenco->begin(), elenco->end(), [](const ModelloReport& a, const ModelloReport& b) {
      // Sorting here and not in the query follows the alphabet of the user's locale. The stable
      // sort keeps models with equal titles in the order in which they were read.
      return QString::localeAwareCompare(a.titolo, b.titolo) < 0;
    });
  return true;
}

// A model that cannot be read (none highlighted, or gone) leaves no report
// chosen.
bool ReportsStampe::leggiModello(qint64 id) {
  idReportCorrente_ = -1;
  QuerySlot slot(c_.db, QStringLiteral("modelloReport"));
  if (!slot.esegui(QStringLiteral("select id, titolo, idReport, aggregazione, valori from modelliReport where id = ?"),
                   {id}) ||
      slot.rs().fine())
    return false;
  const RisultatoSQL& rs = slot.rs();
  // The members change only once the row has been found. idModello_ is the row's own id, while
  // idReportCorrente_ holds the number of the built-in report it stands for.
  idModello_ = id;
  titolo_ = rs.testo(QStringLiteral("titolo")).trimmed();
  idReportCorrente_ = rs.intero(QStringLiteral("idReport"));
  // The type is the two fields joined in capitals: d and q give DQ, the form that
  // filtriModelloPersonale compares.
  tipoModello_ = (rs.testo(QStringLiteral("aggregazione")) + rs.testo(QStringLiteral("valori"))).toUpper();
  return true;
}

// An unreadable model gives default filters, and idReportCorrente_ stays at -1, so visualizza
// refuses to start.
FiltriReport ReportsStampe::scegliStandard(qint64 id) {
  if (!leggiModello(id)) return {};
  return filtriReport(idReportCorrente_, c_.impostazioni.opzF24Ritenute == 1);
}

FiltriReport ReportsStampe::scegliPersonale(qint64 id) {
  if (!leggiModello(id)) return {};
  // Zero marks a personal model whatever number its row holds. visualizza then passes the model's
  // id, and lancia takes the personal branch.
  idReportCorrente_ = 0;
  return filtriModelloPersonale(tipoModello_);
}

// The user's own folder counts only when users log in and it is not blank; otherwise the general
// export folder is proposed. Either one gets its final slash.
QString ReportsStampe::cartellaExportIniziale() const {
  const QString cartella = c_.impostazioni.loginRichiesto && !c_.sessione.cartellaExportUtente.trimmed().isEmpty()
                               ? c_.sessione.cartellaExportUtente
                               : c_.sessione.cartellaExport;
  return conBarra(cartella);
}

// Shows the message and returns the refusal in one step, so callers can end with it directly. The
// focus text names the field to go back to and may be empty.
EsitoAzione<> ReportsStampe::rifiuta(const QString& motivo, const QString& focus, Icona icona, const QString& titolo) {
  return rifiutoDetto(c_.interazione, Rifiuto{motivo, focus, titolo, icona});
}

// Checks run from the general to the particular, and each failure stops before anything is
// aligned, logged or written. p is a copy, because the folder, the report id and the title are
// replaced before the launch.
EsitoAzione<> ReportsStampe::visualizza(ParametriReport p, int vociCentri) {
  if (idReportCorrente_ == -1)
    return rifiuta(QStringLiteral("Selezionare un report dalla lista!"), QStringLiteral("lRepStandard"),
                   Icona::informazione);
  const bool dal = !p.dataDal.trimmed().isEmpty(), al = !p.dataAl.trimmed().isEmpty();
  // One element is enough: a sports year, a month, a year or both dates. Report 6 can run without
  // any period. A single date does not satisfy this test, and with a year beside it the request is
  // stopped further down, where both dates are required together.
  if (idReportCorrente_ != 6 && p.annoSportivo.trimmed().isEmpty() && !meseScelto(p.mese) && p.anno <= 0 &&
      !(dal && al))
    return rifiuta(QStringLiteral("Per poter creare un report è necessario specificare una data"));
  if (dal && !leggiDataTesto(p.dataDal).isValid())
    return rifiuta(QStringLiteral("La data indicata non è valida!"), QStringLiteral("tDataDAL"));
  if (al && !leggiDataTesto(p.dataAl).isValid())
    return rifiuta(QStringLiteral("La data indicata non è valida!"), QStringLiteral("tDataAL"));
  if (dal != al)
    return rifiuta(QStringLiteral("E' necessario specificare sia la data di inizio che di fine"),
                   QStringLiteral("tDataDAL"));
  // Without an export the folder is cleared, so the report receives none. With one, it is
  // normalised before the existence test, and the same text is later remembered.
  p.cartellaCSV = p.esportaCSV ? conBarra(p.cartellaCSV) : QString();
  if (p.esportaCSV && (p.cartellaCSV.isEmpty() || !QDir(p.cartellaCSV).exists()))
    return rifiuta(QStringLiteral("Il percorso ") + p.cartellaCSV + QStringLiteral(" non esiste!"));
  allineaNumMeseRif(c_.db);
  QString riga = QStringLiteral("Stampa report ") + titolo_;
  // The log line is written before the launch, so it records the request even if lancia then
  // refuses it. The title comes from the chosen model, not from the parameters.
  LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(8, riga, QStringLiteral("N"));
  // A personal report needs the id of its model to find its definition; a built-in one is known by
  // its number.
  p.idReport = idReportCorrente_ == 0 ? idModello_ : idReportCorrente_;
  p.titolo = titolo_;
  const EsitoAzione<> esito = lancia(p, vociCentri);
  // A refused or cancelled launch leaves the remembered folder as it was.
  if (esito && p.esportaCSV) ricordaCartella(p.cartellaCSV);
  return esito;
}

// The switch uses idReportCorrente_ and not p.idReport, which holds a model id for personal
// reports: a personal model with id 4 would otherwise start the F24 branch. In the branches that
// end with Fatto, the result says that the launch took place, not that a file was produced.
EsitoAzione<> ReportsStampe::lancia(const ParametriReport& p, int vociCentri) {
  // A missing centre matters only when the list offers more than one entry; with idCentro 0 and a
  // single entry the report goes ahead.
  const auto senzaCentro = [&] { return p.idCentro <= 0 && vociCentri > 1; };
  switch (idReportCorrente_) {
    case 0:
      // The cost centres are aligned before the personal report reads its data, so this call must
      // stay first.
      allineaCcostiNonDefinito(c_.db);
      reportPersonalizzato(c_, p);
      return Fatto{};
    case 1:
      reportSintetico(c_, p);
      return Fatto{};
    case 2:
      lanciaReportAnalitico(c_, p);
      return Fatto{};
    case 3:
      reportComparativo(c_, p);
      return Fatto{};
    case 4:
      return lanciaF24(p, vociCentri);
    case 5:
      reportPrevBudget(c_, p);
      return Fatto{};
    case 6:
      reportAnagrafico(c_, p);
      return Fatto{};
    case 7:
      return lanciaReportBilancio(c_, p);
    case 8:
      return lanciaReportCentriCosto(c_, p);
    case 9:
      return lanciaReportSinteticoMese(c_, p);
    case 10:
      if (senzaCentro()) return rifiuta(centroRichiesto);
      stampaRicevuteReport(c_, filtriRicevute(p));
      return Fatto{};
    case 11:
      return lanciaStampaMese(p, vociCentri, false);
    case 12:
      return lanciaBonifici(p);
    case 13:
      reportBustePaga(c_, p);
      return Fatto{};
    case 14:
      return lanciaReportCostiPresenze(c_, p);
    case 15:
      return lanciaStampaMese(p, vociCentri, true);
    case 16:
      exportG2Zucchetti(c_, p);
      return Fatto{};
    case 17:
      exportAthenaRicevute(c_, p);
      return Fatto{};
    case 18:
      if (senzaCentro()) return rifiuta(centroRichiesto);
      exportSportRick(c_, p);
      return Fatto{};
    case 19:
      reportMensileCDC(c_, p);
      return Fatto{};
    case 20:
      reportMensileDiscipline(c_, p);
      return Fatto{};
    case 21:
      if (senzaCentro()) return rifiuta(centroRichiesto);
      exportAthenaQualifiche(c_, p);
      return Fatto{};
    case 22:
      exportAlyante(c_, p);
      return Fatto{};
    default:
      // Reached by a model whose number has no branch, such as 23; the user gets a message instead
      // of an empty result.
      break;
  }
  return rifiuta(QStringLiteral("Il report scelto non è disponibile in questa versione del programma."), {},
                 Icona::informazione, titoloAttenzione);
}

// The setting decides between two paths. With it on, month, year, payment date and debit account
// are required and an F24 is attempted; with it off, the report alone is written and opened, and
// those values are not asked for.
EsitoAzione<> ReportsStampe::lanciaF24(const ParametriReport& p, int vociCentri) {
  if (p.idCentro <= 0 && vociCentri > 1) return rifiuta(centroRichiesto, QStringLiteral("cCentri"));
  if (c_.impostazioni.opzF24Ritenute == 1) {
    if (!meseScelto(p.mese) || p.anno <= 0)
      return rifiuta(QStringLiteral("Specificare il periodo di riferimento."), QStringLiteral("cMesi"));
    if (!leggiDataTesto(p.dataF24).isValid())
      return rifiuta(QStringLiteral("Specificare la data di esecuzione del pagamento."), QStringLiteral("tDataF24"));
    if (p.idContoAddebito <= 0) return rifiuta(contoF24Mancante, QStringLiteral("cContiCorrenti"));
    // The report is written first so that a written F24 names it in its one
    // message; without an F24 the report opens as any other.
    const std::optional<QString> report = reportRitenuteFiscali(c_, p, false);
    // The F24 is attempted even when the report could not be written, with an empty path in its
    // place. The report is opened here only if it exists and creaF24 returned false.
    if (!creaF24(c_, filtriF24(p), report.value_or(QString())) && report) apriConShell(*report, c_.azioni);
    return Fatto{};
  }
  reportRitenuteFiscali(c_, p);
  return Fatto{};
}

// Serves report 15 when fineContratti is true and report 11 otherwise. Both need a month, which is
// checked before nomeMese is called with it.
EsitoAzione<> ReportsStampe::lanciaStampaMese(const ParametriReport& p, int vociCentri, bool fineContratti) {
  if (p.idCentro <= 0 && vociCentri > 1) return rifiuta(centroRichiesto);
  if (!meseScelto(p.mese)) return rifiuta(QStringLiteral("Specificare un mese!"), QStringLiteral("cMesi"));
  FiltriStampaMese f;
  f.idCentro = p.idCentro;
  f.idSede = p.idSede;
  f.mese = p.mese;
  f.nomeMese = nomeMese(p.mese);
  f.anno = p.anno;
  f.idTipoContratto = p.idTipoContratto;
  if (fineContratti)
    stampaFineContrattiMese(c_, f);
  else
    stampaContrattiMese(c_, f, chiedi_);
  // chiedi_, the callback received by the constructor, goes to the contract print alone; the print
  // of ending contracts runs without it.
  return Fatto{};
}

// The execution date may be today or later. Unlike the reports that test senzaCentro, this one
// needs a centre even when the list has a single entry.
EsitoAzione<> ReportsStampe::lanciaBonifici(const ParametriReport& p) {
  const QDate esecuzione = leggiDataTesto(p.dataBonifico);
  const QString focus = QStringLiteral("tDataBonifico");
  if (!esecuzione.isValid()) return rifiuta(QStringLiteral("La data di esecuzione del bonifico non è valida!"), focus);
  if (esecuzione < oggi()) return rifiuta(QStringLiteral("La data di esecuzione non può essere retroattiva!"), focus);
  if (p.idCentro <= 0) return rifiuta(QStringLiteral("Specificare un centro sportivo!"), QStringLiteral("cCentri"));
  FiltriBonificiSEPA f;
  f.filtri = filtriRicevute(p);
  f.dataEsecuzione = esecuzione;
  f.esportaInCartella = p.esportaCSV;
  f.cartellaEsportazione = p.cartellaCSV;
  // Asked by the run once it knows what each file pays, before it writes.
  bool confermato = true;
  // The answer is both stored and returned: the return value tells the run whether to write, the
  // variable tells this method afterwards. The lambda refers to local variables, so it must not be
  // called after this method has ended.
  f.conferma = [&](const RiepilogoBonifici& r) {
    return confermato = c_.interazione.domanda(domandaBonifici(r, p.perCassa, esecuzione), titoloAttenzioneSenzaPunto,
                                               Icona::domanda, true);
  };
  creaBonificiSEPA(c_, f);
  // The empty refusal shows no further message, since the user has just answered no. It also keeps
  // visualizza from remembering the folder.
  if (!confermato) return Rifiuto{};
  return Fatto{};
}

// The folder of the export box becomes the user's, kept in the user's row
// when users log in.
void ReportsStampe::ricordaCartella(const QString& cartella) {
  // The session and the user's row get the same text, cut to 250 characters. Without login the
  // folder lasts only in the session.
  c_.sessione.cartellaExportUtente = cartella.left(250);
  if (c_.impostazioni.loginRichiesto)
    c_.db.strSQL3.esegui(QStringLiteral("update utenti set opz_exportdir = ? where id = ?"),
                         {c_.sessione.cartellaExportUtente, c_.sessione.idUtenteCorrente});
}

// No value means that the user may go on. A refusal has already been shown when it is returned, so
// callers just pass it back.
std::optional<Rifiuto> ReportsStampe::autorizzato() {
  if (abilitato(dirittoReports, c_.impostazioni, c_.sessione)) return std::nullopt;
  return rifiutoDetto(c_.interazione,
                      Rifiuto{QStringLiteral("L'utente non è autorizzato ad effettuare modifiche. Contattare "
                                             "l'amministratore del Centro Sportivo per essere abilitato."),
                              {}, titoloProgramma, Icona::nessuna});
}

// Only checks the right and changes nothing; the caller goes on when it gets Fatto.
EsitoAzione<> ReportsStampe::nuovoOModifica() {
  if (const auto rifiuto = autorizzato()) return *rifiuto;
  return Fatto{};
}

// The right, the confirmation and the name are settled before the transaction opens, so no dialog
// waits while it is open. The new model's id is returned once everything has been confirmed.
EsitoAzione<qint64> ReportsStampe::duplica(qint64 id,
                                            const std::function<std::optional<QString>(const QString&)>& chiediNome) {
  if (const auto rifiuto = autorizzato()) return *rifiuto;
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler duplicare il report selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return Rifiuto{};
  // Read for its title, which goes into the proposed name and the log line.
  leggiModello(id);
  const std::optional<QString> scelto = chiediNome((QStringLiteral("Copia di ") + titolo_).left(50));
  if (!scelto || scelto->trimmed().isEmpty())
    return rifiutoDetto(c_.interazione, Rifiuto{QStringLiteral("Il nome specificato non è valido!"), {},
                                                titoloProgramma, Icona::nessuna});
  // An apostrophe becomes a grave accent, double quotes and percent signs are dropped, and the
  // rest is cut to 35 characters. "Costi 50%" is stored as "Costi 50". The cut comes last, so
  // removed characters do not use up the length.
  const QString nome = QString(*scelto).replace(u'\'', u'`').remove(u'"').remove(u'%').left(35);
  // A return before conferma leaves the transaction unconfirmed, so the model, its fields and the
  // log line are meant to be kept together or not at all.
  Transazione t(c_.db);
  // The row is copied inside the database, with just the title and the user replaced.
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into modelliReport (titolo, aggregazione, valori, somma, totali, "
                                           "deleted, idReport, idUtente, centriBRV) select ?, aggregazione, valori, "
                                           "somma, totali, deleted, idReport, ?, centriBRV from modelliReport "
                                           "where id = ?"),
                            {nome, c_.sessione.idUtenteCorrente, id}))
    return Rifiuto{};
  // The id must be read before the next insert, because the copied fields need it as their parent.
  const qint64 nuovo = c_.db.ultimoID(QStringLiteral("modelliReport"));
  // In selfReports idReport is the id of the model, whereas in modelliReport it is the report
  // number. Fields already marked as deleted are not copied.
  if (nuovo <= 0 ||
      !c_.db.strSQL3.esegui(QStringLiteral("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) "
                                           "select ?, idCampo, tipo, ordine, deleted from selfReports "
                                           "where idReport = ? and deleted = 0"),
                            {nuovo, id}))
    return Rifiuto{};
  QString riga = QStringLiteral("Duplicato report personalizzato ") + titolo_ + QStringLiteral(" [id: ") +
                 QString::number(nuovo) + QStringLiteral("] in nuovo report ") + nome;
  if (!LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(2, riga, QStringLiteral("+")) ||
      !t.conferma())
    return Rifiuto{};
  c_.interazione.messaggio(QStringLiteral("Report duplicato!"), QStringLiteral("Informazione"), Icona::informazione);
  return nuovo;
}

// Nothing is removed from the tables: the model and its fields are marked as deleted, and
// popolaReports then leaves the model out of its lists.
EsitoAzione<> ReportsStampe::elimina(qint64 id) {
  if (const auto rifiuto = autorizzato()) return *rifiuto;
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare il report selezionato?"), titoloAttenzione,
                              Icona::nessuna, true))
    return Rifiuto{};
  leggiModello(id);
  Transazione t(c_.db);
  QString riga = QStringLiteral("Eliminato report personalizzato ") + titolo_ + QStringLiteral(" [id: ") +
                 QString::number(id) + u']';
  // The chain stops at the first step that fails, and conferma comes last, so a failed log line
  // also prevents the deletion.
  if (!LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(2, riga, QStringLiteral("-")) ||
      !c_.db.strSQL3.esegui(QStringLiteral("update modelliReport set deleted = 1 where id = ?"), {id}) ||
      !c_.db.strSQL3.esegui(QStringLiteral("update selfReports set deleted = 1 where idReport = ?"), {id}) ||
      !t.conferma())
    return Rifiuto{};
  idReportCorrente_ = 0;
  return Fatto{};
}

}  // namespace brivanto
