/*
 * Holds the working state of one collaborator receipt while it is being filled in.
 * contrattiDelMese offers the contracts of a month and empties the lines, scegliContratto loads
 * the chosen contract's rows, and calcolaLordo turns the lines into the gross, the units and the
 * shares. Edits come in through rigaModificata, lordoDigitato or importoDelPannelloDigitato, and
 * all end in daRicalcolare, which blanks the withholding and disables insertion until it is
 * computed again. The flags for a computed receipt and for typed amounts decide whether lascia has
 * to ask before the data is dropped.
 */
#include "ricevuta_collaboratore.h"

#include <cmath>
#include <stdexcept>

#include "ambiente_dati.h"
#include "compensi.h"
#include "compensi_web.h"
#include "contratti_collaboratore.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "numeri_digitati.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// A quantity as the grid holds it, to four decimals.
Money comeImporto(double quantita) { return Money::daDecimillesimi(quantitaInDecimillesimi(quantita)); }

// Builds the combo text, such as "#12 ABC Istruttore -" followed by the effective end date. The
// sign tells how that date compares with the agreed end: "-" earlier, "+" later, nothing when they
// are equal or one is missing. scegliContratto looks for "-FORFAIT-" in this text to skip the
// pre-filling, so the marker must stay the same in both places.
QString testoContratto(Ricerche& r, const RisultatoSQL& rs) {
  const qint64 id = rs.intero(QStringLiteral("id"));
  const qint64 modello = rs.intero(QStringLiteral("IDmodello"));
  const bool multiple = rs.intero(QStringLiteral("totQualifiche")) > 1;
  QString mezzo;
  if (modello > 0)
    mezzo = u' ' + r.descrizioneModello(modello) +
            (multiple ? QStringLiteral(" * qualifiche multiple * ") : u' ' + r.qualificaContratto(id) + u' ');
  else if (rs.intero(QStringLiteral("IDtipoContratto")) == tipoForfettario)
    mezzo = QStringLiteral("-FORFAIT-");
  else
    mezzo = multiple ? QStringLiteral(" * qualifiche multiple * -") : u' ' + r.qualificaContratto(id) + u' ';
  const QDate effettiva = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
  const QDate fine = leggiData(rs.campo(QStringLiteral("fine")));
  const QString segno = effettiva.isValid() && fine.isValid() && effettiva != fine
                            ? QString(effettiva < fine ? u'-' : u'+')
                            : QString();
  return u'#' + QString::number(id) + u' ' + rs.testo(QStringLiteral("centro")) + mezzo + segno +
         (effettiva.isValid() ? dataBreve(effettiva) : QStringLiteral("n.d."));
}

}  // namespace

// The percentage becomes a whole number with four decimals kept, to multiply without
// floating-point money: 12.5 gives 125000, and 200,00 × 125000 / 1000000 is 25,00.
Money quotaIncasso(const RigaCompensoRicevuta& r) {
  return r.incasso.moltiplicato(std::llround(r.percentuale * 10000.0), 1000000, metaSu);
}

// An amount that does not fit can show up in two ways, an empty product or an overflow_error from
// the sum or the share. Both become nullopt, so callers have a single case to test.
std::optional<Money> parzialeRiga(const RigaCompensoRicevuta& r) {
  const std::optional<Money> unita = prodotto(r.compenso, comeImporto(r.quantita));
  if (!unita) return std::nullopt;
  try {
    return *unita + quotaIncasso(r);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

// Site "Nord", qualification "Istruttore", discipline "Nuoto" and cost centre "Corsi" give "[NORD]
// Istruttore (Nuoto/Corsi)"; with site "UNICA" and centre "non definito" only "Istruttore (Nuoto)"
// is left.
QString descrizioneRiga(const RisultatoSQL& rs) {
  const QString sede = rs.testo(QStringLiteral("sede")).trimmed();
  const QString cdc = rs.testo(QStringLiteral("cdc")).trimmed();
  QString testo = sede.compare(QLatin1String("UNICA"), Qt::CaseInsensitive) == 0 || sede.isEmpty()
                      ? QString()
                      : u'[' + sede.toUpper() + QStringLiteral("] ");
  testo += rs.testo(QStringLiteral("qualifica")) + QStringLiteral(" (") + rs.testo(QStringLiteral("disciplina"));
  if (!cdc.isEmpty() && cdc.compare(QLatin1String("non definito"), Qt::CaseInsensitive) != 0) testo += u'/' + cdc;
  return testo + u')';
}

QString didascaliaImposta(const Soglie& s) {
  return QStringLiteral("IMPOSTA (€ ") + formatEuro(s.sogliaEsenzione) + QStringLiteral(" -  € ") +
         formatEuro(s.sogliaMassima) + u')';
}

QString didascaliaAcconto(const Soglie& s) {
  return QStringLiteral("ACCONTO (oltre i € ") + formatEuro(s.sogliaMassima) + u')';
}

QList<VoceContratto> RicevutaCollaboratore::contrattiDelMese() {
  const QDate oggi = c_.orologio.oggi();
  if (campi.annoRif < 1) campi.annoRif = oggi.year();
  if (campi.mese < 1) campi.mese = oggi.month();
  const QDate primo(campi.annoRif, campi.mese, 1);
  QString sql = QStringLiteral(
      "select contratti.id, contratti.IDmodello, contratti.IDtipoContratto, contratti.totQualifiche, "
      "contratti.fine, contratti.dataFineEFF, centriSportivi.sigla as centro from contratti "
      "join centriSportivi on centriSportivi.id = contratti.idCentro "
      "where contratti.idDip = ? and contratti.deleted = 0 and contratti.inizio <= ? and contratti.dataFineEFF >= ?");
  // A contract counts when it overlaps the month by at least one day: it starts by the last day
  // and its effective end is not before the first. Going one month on and one day back finds the
  // last day whatever the length: for February 2024, the 29th.
  QVariantList valori{idDip, valoreData(primo.addMonths(1).addDays(-1)), valoreData(primo)};
  if (const Filtro f = filtroIdIn(QStringLiteral("contratti.idCentro"), c_.impostazioni.centriAuth);
      !f.sql.isEmpty()) {
    sql += QStringLiteral(" and ") + f.sql;
    // The filter's values follow the three above, in the order of the placeholders in the
    // statement.
    valori += f.valori;
  }
  QList<VoceContratto> voci;
  QuerySlot lettura(c_.db, QStringLiteral("contrattiRicevuta"));
  if (lettura.esegui(sql + QStringLiteral(" order by contratti.id"), valori)) {
    Ricerche r(c_.db, c_.impostazioni);
    for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti())
      voci << VoceContratto{rs.intero(QStringLiteral("id")), testoContratto(r, rs)};
  }
  // The reset happens even when the query fails or finds nothing, so lines of a previous month's
  // contract never stay beside the new list.
  righe.clear();
  contratto = {};
  campi.lordo = QStringLiteral("0,00");
  lordoDelNetto_ = false;
  pulsanti.inserisci = false;
  importiDigitati_ = false;
  contrattiOfferti = voci;
  return voci;
}

void RicevutaCollaboratore::contrattoDaRiga(qint64 idContratto) {
  // Emptied first, so that a row that cannot be read leaves id 0, which scegliContratto takes as
  // nothing chosen.
  contratto = ContrattoRicevuta{};
  const std::optional<RisultatoSQL> rs = leggiRiga(c_, QStringLiteral("contratti"), idContratto);
  if (!rs) return;
  contratto.id = idContratto;
  contratto.idTipo = rs->intero(QStringLiteral("IDtipoContratto"));
  contratto.idCentro = rs->intero(QStringLiteral("idCentro"));
  contratto.idContiC = rs->intero(QStringLiteral("idContiC"));
  // Any compLordo other than 1 makes the agreed amount a net one.
  contratto.netto = rs->intero(QStringLiteral("compLordo")) != 1;
  contratto.noTratt = rs->intero(QStringLiteral("NoTratt")) == 1;
  contratto.sportRick = rs->intero(QStringLiteral("SportRick")) != 0;
  pulsanti.calcola = true;
}

void RicevutaCollaboratore::scegliContratto(const VoceContratto& voce) {
  contrattoDaRiga(voce.id);
  // Must follow contrattoDaRiga, which replaces the whole contract and would wipe the text.
  contratto.testo = voce.testo;
  righe.clear();
  dettaglioSportRick.clear();
  importiDigitati_ = false;
  if (contratto.id == 0) return;
  QString sql = QStringLiteral(
      "select qualContr.id, qualContr.idQualifica, qualContr.idDisciplina, qualContr.idSede, qualContr.idCcosti, "
      "qualContr.compenso, qualContr.percentuale, qualContr.idUMcompenso, qualifiche.descrizione as qualifica, "
      "discipline.descrizione as disciplina, sedi.sigla as sede, ccosti.descrizione as cdc from qualContr "
      "join qualifiche on qualifiche.id = qualContr.idQualifica "
      "join discipline on discipline.id = qualContr.idDisciplina join sedi on sedi.id = qualContr.idSede "
      "join ccosti on ccosti.id = qualContr.idCcosti where qualContr.idContratto = ? and qualContr.deleted = 0");
  QVariantList valori{contratto.id};
  if (const Filtro f = filtroIdIn(QStringLiteral("qualContr.idSede"), c_.impostazioni.sediAuth); !f.sql.isEmpty()) {
    sql += QStringLiteral(" and ") + f.sql;
    valori += f.valori;
  }
  QuerySlot lettura(c_.db, QStringLiteral("righeRicevuta"));
  if (!lettura.esegui(sql + QStringLiteral(" order by sedi.sigla, qualContr.id"), valori)) return;
  const bool sportRick = c_.impostazioni.opzSportRick != 0;
  // The order of the tests matters: && stops at the first false one, so the question appears only
  // for a new receipt, with the SportRick option off, a text without the flat-rate marker and at
  // least one attendance counted.
  const bool precompilare =
      !sportRick && !inModifica() && !voce.testo.contains(QLatin1String("-FORFAIT-")) &&
      contaPresenzeNonRicevute(c_.db, campi.annoRif, campi.mese, contratto.id) >= 1 &&
      c_.interazione.domanda(QStringLiteral("Vuoi utilizzare il totale delle presenze o dei compensi memorizzati per il "
                                            "periodo selezionato?\r\n(per compensi mensili verrà impostato un valore "
                                            "unitario solo se è stata registrata almeno una presenza)"),
                             titoloAttenzione, Icona::domanda);
  // Collects the refunds of all the rows, since precompila adds to it at each pass.
  Money rimborso;
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    RigaCompensoRicevuta r;
    r.descrizione = descrizioneRiga(rs);
    r.idQualContr = rs.intero(QStringLiteral("id"));
    r.idQualifica = rs.intero(QStringLiteral("idQualifica"));
    r.idDisciplina = rs.intero(QStringLiteral("idDisciplina"));
    r.idSede = rs.intero(QStringLiteral("idSede"));
    r.idCDC = rs.intero(QStringLiteral("idCcosti"));
    r.percentuale = rs.campo(QStringLiteral("percentuale")).toDouble();
    precompila(r, rs.intero(QStringLiteral("idUMcompenso")), rs.importo(QStringLiteral("compenso")), precompilare,
               rimborso);
    righe << r;
  }
  campi.rimborso = formatEuro(rimborso);
  // The totals from the rows come first, because leggiSportRick may then replace the gross with
  // its own sum.
  calcolaLordo();
  if (sportRick && contratto.sportRick) leggiSportRick();
  daRicalcolare(false);
  // Set last: lordoDigitato, reached through leggiSportRick, puts this amount back to zero.
  importoRicevuta_ = importoOZero(campi.lordo);
}

// Without pre-filling the line keeps the contract's unit amount and zero units. With it, units
// come from the month's records, and the unit amount too when an online one is there.
void RicevutaCollaboratore::precompila(RigaCompensoRicevuta& r, qint64 idUM, Money compensoContratto, bool precompilare,
                                       Money& rimborso) {
  r.compenso = compensoContratto;
  if (!precompilare) return;
  const PrecompilazioneRiga p = precompilaRiga(c_.db, c_.impostazioni, campi.annoRif, campi.mese, r.idQualContr, idUM);
  if (p.compensoWeb) {
    rimborso += p.compensoWeb->rimborso;
    // The test is on amount plus refund: an online record with amount 0 and refund 30,00 sets the
    // unit amount to 0, while one with both at zero leaves the contract's amount in place.
    if (p.compensoWeb->importo + p.compensoWeb->rimborso > Money()) r.compenso = p.compensoWeb->importo;
  }
  r.quantita = p.quantita;
  if (!parzialeRiga(r)) r.quantita = 0;  // no amount: left to type
  if (r.percentuale > 0)
    r.incasso = Ricerche(c_.db, c_.impostazioni).incassatoMese(campi.annoRif, campi.mese, r.idQualContr);
}

// The unpaid SportRick amounts of the collaborator at the contract's centre
// in the month: their sum is the gross, their list the receipt's detail.
void RicevutaCollaboratore::leggiSportRick() {
  QuerySlot lettura(c_.db, QStringLiteral("sportRickRicevuta"));
  if (!lettura.esegui(QStringLiteral("select attivita, importo, criterio, minuti, turni from SR_Compensi where idDip = ? "
                                     "and idCentro = ? and anno = ? and numMese = ? and (idRicevuta = 0 or idRicevuta "
                                     "is null) order by id"),
                      {idDip, contratto.idCentro, campi.annoRif, campi.mese}))
    return;
  Money totale;
  QString voci;
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    const Money importo = rs.importo(QStringLiteral("importo"));
    totale += importo;
    voci += QStringLiteral("<li>") + rs.testo(QStringLiteral("attivita")) + QStringLiteral(": ") + formatEuro(importo) +
            QStringLiteral(" € ");
    const QString criterio = rs.testo(QStringLiteral("criterio"));
    const qint64 minuti = rs.intero(QStringLiteral("minuti")), turni = rs.intero(QStringLiteral("turni"));
    // The amount is divided back into a unit price for display: 60,00 over 120 minutes shows "0,50
    // € x 120 minuti". The tests for more than zero keep the division from having a zero divisor.
    if (criterio == QLatin1String("M") && minuti > 0)
      voci += u'(' + formatEuro(importo.moltiplicato(1, minuti, metaSu)) + QStringLiteral(" € x ") +
              QString::number(minuti) + QStringLiteral(" minuti)");
    else if (criterio == QLatin1String("T") && turni > 0)
      voci += u'(' + formatEuro(importo.moltiplicato(1, turni, metaSu)) + QStringLiteral(" € x ") +
              QString::number(turni) + QStringLiteral(" turni)");
    voci += QStringLiteral("</li>");
  }
  // With no amounts found, the gross already worked out from the rows stands.
  if (voci.isEmpty()) return;
  dettaglioSportRick = QStringLiteral(
                           "<b><u>DETTAGLIO DELLE PRESTAZIONI</u></b><style>ul {width: float;list-style-position: "
                           "inside;column-count: 2;-moz-column-count: 2;-webkit-column-count: 2;}</style><ul>") +
                       voci + QStringLiteral("</ul>");
  // With one line, that line becomes 1 × the sum; with several, the lines keep their own amounts
  // and only the gross field takes the sum.
  lordoDigitato(formatEuro(totale));
  campi.lordo = formatEuro(totale);
  importiDigitati_ = false;  // read, not typed
}

void RicevutaCollaboratore::calcolaLordo() {
  Money totale;
  double unita = 0;
  for (RigaCompensoRicevuta& r : righe) {
    // Every line fits: the grid refuses what would not. A stored line keeps
    // what its total had beside its units' amount (the rounding it was
    // stored with, or the whole of a line paid by its amount alone), unless
    // its units are made to pay nothing: changing one line moves that line
    // alone, by what its change is worth.
    r.parziale = parzialeRiga(r).value_or(Money());
    // A line stored at 100,01 whose units came to 100,00 carries 0,01: if its units now give
    // 120,00, it totals 120,01. A line stored at 50,00 with nothing from its units keeps the
    // 50,00. If units worth 100,00 are cut to zero, nothing is carried and the line pays nothing.
    if (r.letta && (r.parziale != Money() || r.letta->dalleUnita == Money()))
      r.parziale += r.letta->parziale - r.letta->dalleUnita;
    // A gross found earlier for an agreed net belongs to the old amounts, so unitario goes back to
    // the agreed one.
    r.lorda.reset();
    totale += r.parziale;
    unita += r.quantita;
  }
  campi.lordo = formatEuro(totale);
  lordoDelNetto_ = false;
  campi.qtaPrestazioni = unita;
  // Same scaling as quotaIncasso: 4 % of 1.000,00 is 1.000,00 × 40000 / 1000000, that is 40,00.
  campi.trattFP = campi.percTrattFP > 0
                      ? formatEuro(totale.moltiplicato(std::llround(campi.percTrattFP * 10000.0), 1000000, metaSu))
                      : QStringLiteral("0,00");
  nettoConcordato_ = contratto.netto ? totale : Money();
  // A second pass is needed because each share depends on the final total. Shares are percentages
  // to four decimals: 100,00 out of 300,00 gives 33.3333. A zero total gives 0 and avoids the
  // division.
  for (RigaCompensoRicevuta& r : righe)
    r.proporzione = totale == Money() ? 0
                                      : std::round(double(r.parziale.decimillesimi()) * 1000000.0 /
                                                   double(totale.decimillesimi())) /
                                            10000.0;
}

std::optional<Rifiuto> RicevutaCollaboratore::lordoModificabile() {
  // With no line loaded the gross is refused as well, unless the contract is flat-rate.
  if (contratto.idTipo == tipoForfettario || righe.size() == 1) return std::nullopt;
  return avvisa(c_,
                QStringLiteral("Nei contratti con più qualifiche questo importo viene calcolato automaticamente. "
                               "\r\n\r\nPer modificarlo impostare dei valori nella colonna 'Q.tà' della tabella "
                               "'Compensi divisi per qualifica'."),
                QStringLiteral("tCompLordo"));
}

void RicevutaCollaboratore::lordoDigitato(const QString& testo) {
  // The field keeps what is typed, a text on its way to an amount ("1."
  // before "1.000,50") too; the line takes each text that reads, as 1 ×
  // it: a stored line typed over keeps nothing of what it was stored with,
  // so a change of its units later pays those units alone.
  campi.lordo = testo;
  lordoDelNetto_ = false;
  importoRicevuta_ = Money();
  importiDigitati_ = true;
  // "1.000,50" on a one-line contract becomes 1 × 1.000,50. The takings are emptied too, otherwise
  // their share would be added on top at the next calcolaLordo. A text that does not read as an
  // amount leaves the line as it was.
  if (const std::optional<Money> importo = valoreDigitato(GenereNumero::importo, testo); importo && righe.size() == 1) {
    righe[0].quantita = 1;
    righe[0].compenso = *importo;
    righe[0].incasso = Money();
    righe[0].parziale = *importo;
    righe[0].lorda.reset();
    righe[0].letta.reset();
  }
  daRicalcolare(false);
}

// To be asked before an edited line is accepted: calcolaLordo counts a line that does not fit as
// zero.
bool RicevutaCollaboratore::rigaAccettabile(const RigaCompensoRicevuta& r, const QString& campo) {
  if (parzialeRiga(r)) return true;
  c_.interazione.messaggio(QStringLiteral("Il valore del campo \"") + campo +
                               QStringLiteral("\" dà un compenso troppo grande: non è stato accettato."),
                           titoloAttenzione, Icona::errore);
  return false;
}

void RicevutaCollaboratore::rigaModificata() {
  importoRicevuta_ = Money();
  importiDigitati_ = true;
  calcolaLordo();
  // The SportRick detail describes the amounts as they were read, which an edited line no longer
  // matches.
  if (c_.impostazioni.opzSportRick != 0) dettaglioSportRick.clear();
  daRicalcolare(false);
}

void RicevutaCollaboratore::importoDelPannelloDigitato(bool tieniImponibili) {
  importiDigitati_ = true;
  daRicalcolare(tieniImponibili);
}

// Every change to the amounts ends here. The withholding figures go back to zero and the net field
// shows, in place of an amount, which computation is due. With tieniImponibili the taxable parts
// stay and "Ricalcola" is enabled; without it they are zeroed too.
void RicevutaCollaboratore::daRicalcolare(bool tieniImponibili) {
  const QString zero = QStringLiteral("0,00");
  if (!tieniImponibili) campi.imponibile = campi.imponibile2 = zero;
  for (QString* m : {&campi.irpef, &campi.irpef2, &campi.addreg, &campi.addreg2, &campi.addcom, &campi.addcom2})
    *m = zero;
  campi.netto = tieniImponibili ? QStringLiteral("Ricalcola") : QStringLiteral("Calcola ritenute");
  // The order is calcola, ricalcola, inserisci. The last is false in both cases, so a receipt
  // whose withholding is out of date cannot be inserted; calcola needs a contract.
  pulsanti = {contratto.id > 0, tieniImponibili, false};
}

void RicevutaCollaboratore::aggiornaExtra() {
  const QDate giorno = dataPagamento();
  // The date is checked before annoTasse may take its year from it. A stored receipt open for
  // modification keeps the figure it already has.
  if (!giorno.isValid() || inModifica()) return;
  campi.extra = formatEuro(
      CompensiCollaboratore(c_.db, c_.impostazioni, c_.orologio).importoCompensiExtra(idDip, annoTasse(), giorno));
}

// A December 2023 receipt paid in January 2024 belongs to 2023 when opzCalcolo is 1, otherwise to
// 2024. In the second case the payment date must be valid, since an invalid QDate has year 0.
int RicevutaCollaboratore::annoTasse() const {
  return c_.impostazioni.opzCalcolo == 1 ? campi.annoRif : dataPagamento().year();
}

QString RicevutaCollaboratore::didascaliaCompenso() const {
  return contratto.netto && !lordoDelNetto_ ? QStringLiteral("Compenso NETTO") : QStringLiteral("Compenso LORDO");
}

QString RicevutaCollaboratore::perdita() const {
  // Tested first because it is the more specific loss: a computed receipt may also hold typed
  // amounts, and only one sentence is shown.
  if (pulsanti.inserisci) return QStringLiteral("La ricevuta calcolata e non ancora inserita andrà persa.");
  if (importiDigitati_)
    return QStringLiteral("Gli importi della ricevuta inseriti e non ancora memorizzati andranno persi.");
  return {};
}

bool RicevutaCollaboratore::lascia() {
  const QString p = perdita();
  // With nothing to lose the result is true without a question.
  return p.isEmpty() ||
         c_.interazione.domanda(p + QStringLiteral(" Vuoi continuare?"), titoloAttenzione, Icona::domanda, true);
}

// Empties the receipt but keeps the month, the reference year and the payment date and year, so
// that another can be entered for the same period. The list of contracts offered is left as it is.
void RicevutaCollaboratore::annulla() {
  const QString zero = QStringLiteral("0,00");
  CampiRicevuta vuoti;
  vuoti.mese = campi.mese;
  vuoti.annoRif = campi.annoRif;
  vuoti.annoPagamento = campi.annoPagamento;
  vuoti.dataPag = campi.dataPag;
  vuoti.pagamento = pagamentoPreferito;
  campi = vuoti;
  contratto = {};
  righe.clear();
  pulsanti = {};
  importiDigitati_ = false;
  lordoDelNetto_ = false;
  lordoLetto_.reset();
  // Has to be cleared before aggiornaExtra below, which does nothing while a stored receipt is
  // open.
  idRicevuta = 0;
  numRic = 0;
  importoRicevuta_ = Money();
  nettoConcordato_ = Money();
  dettaglioSportRick.clear();
  rimborsi.idRimborsoCorrente = 0;
  rimborsi.totaleRimborso = Money();
  ritenute_ = {};
  aggiornaExtra();
  campi.imponibile.clear();
  // These fields start as empty texts in a new CampiRicevuta, unlike lordo and extra, so their
  // zeros are written here.
  for (QString* m : {&campi.trattFP, &campi.trattGA, &campi.trattVarie, &campi.rimborso}) *m = zero;
}

}  // namespace brivanto
