// "Calcola NETTO", "Ricalcola" and the band breakdown of the receipt being
// entered on the collaborator card.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "ambiente_dati.h"
#include "calcolo_ritenute.h"
#include "compensi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "ricerca_lordo.h"
#include "ricevuta_collaboratore.h"
#include "ripartizione_righe.h"
#include "sessione.h"

namespace brivanto {

namespace {

// A blank field is 0; none for a text that is no amount.
std::optional<Money> importoOVuoto(const QString& testo) {
  return testo.trimmed().isEmpty() ? std::optional<Money>(Money()) : importoDigitato(testo);
}

}  // namespace

Money RicevutaCollaboratore::trattenute() const {
  return importoAlCentesimo(campi.trattFP) + importoAlCentesimo(campi.trattGA) +
         importoAlCentesimo(campi.trattVarie);
}

EsitoAzione<> RicevutaCollaboratore::controllaCalcolo() {
  if (campi.mese < 1) return avvisa(c_, QStringLiteral("Indicare il mese di riferimento!"), QStringLiteral("cMesi"));
  if (!dataPagamento().isValid())
    return avvisa(c_, QStringLiteral("La data di pagamento non è valida!"), QStringLiteral("tDataPag"));
  if (campi.annoPagamento != dataPagamento().year())
    return avvisa(c_,
                  QStringLiteral("L'anno della data di pagamento non corrisponde all'anno di riferimento selezionato."),
                  QStringLiteral("cAnnoRif"));
  if (contratto.id < 1)
    return avvisa(c_, QStringLiteral("Specificare un contratto di riferimento!"), QStringLiteral("cContrattiRIF"));
  return Fatto{};
}

EsitoAzione<> RicevutaCollaboratore::calcola() {
  if (EsitoAzione<> controllo = controllaCalcolo(); !controllo) return controllo;
  // Amounts too large for the computation are told, never wrapped.
  try {
    return calcolaRitenute();
  } catch (const std::overflow_error&) {
    return avvisa(c_, QStringLiteral("Gli importi della ricevuta sono troppo grandi per essere calcolati!"),
                  QStringLiteral("tCompLordo"));
  }
}

EsitoAzione<> RicevutaCollaboratore::calcolaRitenute() {
  AttesaInterazione attesa(c_.interazione);
  if (contratto.netto) {
    lordoDelNetto_ = false;
    if (importoRicevuta_ > Money())
      campi.lordo = formatEuro(importoRicevuta_);
    else if (const std::optional<Money> m = importoDigitato(campi.lordo))
      importoRicevuta_ = *m;
    else
      campi.lordo = QStringLiteral("0,00");
  }
  CompensiCollaboratore compensi(c_.db, c_.impostazioni, c_.orologio);
  const QDate giorno = dataPagamento();
  const int anno = annoTasse();
  if (!inModifica()) {
    // The latest figure known on the payment date, as everywhere else.
    campi.extra = formatEuro(compensi.importoCompensiExtra(idDip, anno, giorno));
    if (ArchivioRicevute(c_).successivePagamento(idDip, giorno) > 0 &&
        !c_.interazione.domanda(
            QStringLiteral("Sono presenti delle ricevute con data successiva a questa attuale. Non sarà possibile "
                           "pertanto effettuare un calcolo retroattivo degli imponibili IRPEF. \r\nSe desiderate "
                           "effettuare comunque l'inserimento della ricevuta, il conguaglio IRPEF ricadrà nella "
                           "prossima ricevuta con possibili disallineamenti delle ritenute.\r\n\r\nSi consiglia di non "
                           "proseguire.\r\n\r\nVuoi continuare lo stesso?"),
            titoloAttenzione, Icona::errore, true))
      return Rifiuto{};
  }
  const Money lordo = importoAlCentesimo(campi.lordo);
  nettoConcordato_ = lordo;
  const Money extra = extraDelCalcolo(anno);
  CalcoloRitenute calcolo(c_.db, c_.impostazioni, c_.orologio);
  IngressoRitenute in = calcolo.ingresso(idDip, QString::number(anno), giorno, extra, lordo,
                                         {contratto.idCentro, idRicevuta}, impostaSoglie(anno));
  LordoCalcolato primo = calcolaDaLordo(in, lordo);
  if (!aliquoteConfermate(c_.interazione, calcolo, primo.ritenute, anno, c_.impostazioni.opzSiCom != 0))
    return Rifiuto{};
  if (!importoDigitato(campi.trattFP)) campi.trattFP = QStringLiteral("0,00");
  if (!importoOVuoto(campi.trattGA))
    return avvisa(c_, QStringLiteral("L'importo indicato nelle trattenute garanzie accessorie non è valido!"),
                  QStringLiteral("tTrattGA"));
  aliquotaIRPEF_ = calcolo.aliquote().aliquotaIRPEF;
  std::optional<LordoCalcolato> trovato = calcolaDaLordo(in, lordo, trattenute());
  if (contratto.netto && trovato->ritenute.imponibileTotale > Money())
    trovato = cercaLordo(in, nettoConcordato_, trattenute());
  if (!trovato)
    return avvisa(c_,
                  QStringLiteral("Non è stato trovato un compenso lordo che dia il netto di %1 €: verificare le "
                                 "aliquote del collaboratore.")
                      .arg(formatEuro(nettoConcordato_)),
                  QStringLiteral("tCompLordo"));
  campi.lordo = formatEuro(trovato->lordo);
  mostra(ritenuteAlCentesimo(trovato->ritenute), trovato->netto);
  if (contratto.netto) {
    righeAlLordo(trovato->lordo);
    lordoDelNetto_ = true;
  }
  if (!inModifica()) {
    if (c_.impostazioni.opzPagCon != 0 && trovato->netto <= c_.impostazioni.opzContMax)
      campi.pagamento = QStringLiteral("C");
    else if (campi.pagamento.trimmed().isEmpty())
      campi.pagamento = c_.impostazioni.opzPagPref.left(1);
  }
  const bool daPagare = trovato->netto > Money() || rimborsi.totaleRimborso > Money();
  pulsanti = {false, false, daPagare};
  return Fatto{};
}

// What a computation counts from other payers: the figure typed, or for a
// stored receipt without one, the latest known on its payment date.
Money RicevutaCollaboratore::extraDelCalcolo(int anno) {
  const Money digitato = importoAlCentesimo(campi.extra);
  if (digitato > Money() || !inModifica()) return digitato;
  return CompensiCollaboratore(c_.db, c_.impostazioni, c_.orologio).importoCompensiExtra(idDip, anno, dataPagamento());
}

// A stored receipt opened: the personal or fixed surcharge rates that
// "Calcola NETTO" finds for its gross, which "Ricalcola" charges the typed
// taxable parts at, as on a receipt just computed. Where the bands apply
// there is none, and the surcharges stay as stored.
void RicevutaCollaboratore::aliquoteAddizionali(Money lordo) {
  const int anno = annoTasse();
  CalcoloRitenute calcolo(c_.db, c_.impostazioni, c_.orologio);
  const Ritenute w = calcolo.calcolaRitenute(idDip, QString::number(anno), dataPagamento(), extraDelCalcolo(anno), lordo,
                                             {contratto.idCentro, idRicevuta}, impostaSoglie(anno));
  ritenute_.aliquotaAddReg = w.aliquotaAddReg;
  ritenute_.aliquotaAddCom = w.aliquotaAddCom;
}

namespace {

// A line of a stored receipt as it was read: its gross is the one stored.
bool comeLetta(const RigaCompensoRicevuta& r) { return r.letta && r.parziale == r.letta->parziale; }

// What is left of the gross for the lines changed, when it is at least
// their nets (of their sign): none withholds less than nothing.
bool restoBasta(Money resto, Money netti) {
  if (netti == Money()) return resto == Money();
  return netti > Money() ? resto >= netti : resto <= netti;
}

// The receipt stored with these grosses gives back, opened again, each
// line's net: its net spread over the lines by their grosses, as it is
// read.
bool nettiRiletti(const QList<RigaCompensoRicevuta>& righe) {
  QList<RigaDaLordo> daNetto;
  Money netti;
  for (const RigaCompensoRicevuta& r : righe) {
    daNetto << RigaDaLordo{r.lorda->totale.decimillesimi(), r.quantita, quotaIncasso(r), r.compenso};
    netti += r.parziale;
  }
  const QList<RigaLorda> riletti = lordoSulleRighe(netti, daNetto);
  for (qsizetype i = 0; i < righe.size(); ++i)
    if (riletti[i].totale != righe[i].parziale) return false;
  return true;
}

}  // namespace

// The gross found for the agreed net spread over the rows by their nets,
// as the receipts screen spreads it: each row's gross is its share to the
// cent, and the rows add up to the receipt; its unit amount is the one that
// pays that share (to the ten-thousandth where none to the cent does), or
// for a row without units the one agreed, which its units pay later. A
// stored receipt none of whose rows changed spreads it by the grosses it
// was stored with, which its nets were read from: the same gross gives
// back the same lines. One some of whose rows changed keeps the grosses
// stored of the rows unchanged, and spreads what is left over the rows
// changed, as long as it covers their nets and the receipt so stored reads
// back each row's net. The rows keep their nets: a new computation, or a
// row changed, starts again from them.
void RicevutaCollaboratore::righeAlLordo(Money lordo) {
  Money resto = lordo, nettiCambiati;
  QList<qsizetype> tenute, cambiate;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    if (comeLetta(righe[i])) {
      tenute << i;
      resto -= righe[i].letta->lordo;
    } else {
      cambiate << i;
      nettiCambiati += righe[i].parziale;
    }
  }
  const auto spargi = [this](Money totale, const QList<qsizetype>& quali, bool comeLette) {
    QList<RigaDaLordo> daLordo;
    for (const qsizetype i : quali) {
      const RigaCompensoRicevuta& r = righe[i];
      daLordo << RigaDaLordo{(comeLette ? r.letta->lordo : r.parziale).decimillesimi(), r.quantita, quotaIncasso(r),
                             r.compenso};
    }
    const QList<RigaLorda> lorde = lordoSulleRighe(totale, daLordo);
    for (qsizetype k = 0; k < quali.size(); ++k) righe[quali[k]].lorda = lorde[k];
  };
  if (cambiate.isEmpty()) {
    spargi(lordo, tenute, true);
    return;
  }
  if (!tenute.isEmpty() && restoBasta(resto, nettiCambiati)) {
    spargi(lordo - resto, tenute, true);
    spargi(resto, cambiate, false);
    if (nettiRiletti(righe)) return;
  }
  QList<qsizetype> tutte(righe.size());
  std::iota(tutte.begin(), tutte.end(), 0);
  spargi(lordo, tutte, false);
}

// Every line is a stored receipt's, as it was read.
bool RicevutaCollaboratore::righeComeLette() const {
  return std::all_of(righe.cbegin(), righe.cend(), comeLetta);
}

// A stored receipt agreed net read back as it was agreed: its net (less
// the refund it pays besides) over its lines by the grosses they were
// stored with, which were spread from the lines' nets, gives back each
// line's net to the cent; its unit amount is the one that pays it. The
// unit amounts stored are grosses, and a gross taken for a net would be
// grossed up again; a line without units was stored with the one agreed,
// and keeps it.
void RicevutaCollaboratore::righeAlNetto(Money netto) {
  QList<RigaDaLordo> daNetto;
  for (const RigaCompensoRicevuta& r : righe)
    daNetto << RigaDaLordo{r.parziale.decimillesimi(), r.quantita, quotaIncasso(r), r.compenso};
  const QList<RigaLorda> nette = lordoSulleRighe(netto, daNetto);
  for (qsizetype i = 0; i < righe.size(); ++i) {
    RigaCompensoRicevuta& r = righe[i];
    r.compenso = nette[i].unitario;
    r.parziale = nette[i].totale;
    r.letta->parziale = r.parziale;
    r.letta->dalleUnita = parzialeRiga(r).value_or(r.parziale);
  }
}

// The amounts of a computation into the fields; the net with the refunds.
// The deductions and the refund typed below the cent show as the
// computation took them, to the cent, as the receipt stores them.
void RicevutaCollaboratore::mostra(const Ritenute& w, Money netto) {
  ritenute_ = w;
  for (QString* campo : {&campi.trattFP, &campi.trattGA, &campi.trattVarie, &campi.rimborso})
    if (const std::optional<Money> m = importoDigitato(*campo); m && *m != alCentesimo(*m))
      *campo = formatEuro(alCentesimo(*m));
  campi.imponibile = formatEuro(w.imponibile());
  campi.imponibile2 = formatEuro(w.imponibile2);
  campi.irpef = formatEuro(w.irpef);
  campi.irpef2 = formatEuro(w.irpef2);
  campi.addreg = formatEuro(w.addreg);
  campi.addreg2 = formatEuro(w.addreg2);
  campi.addcom = formatEuro(w.addcom);
  campi.addcom2 = formatEuro(w.addcom2);
  campi.netto = formatEuro(netto + importoAlCentesimo(campi.rimborso));
}

// The gross "Ricalcola" works from: the field's, unless it holds the net
// agreed on the contract; then the gross of the stored receipt opened, as
// long as its lines are as it stored them. None before the gross of a net
// is found.
std::optional<Money> RicevutaCollaboratore::lordoDaRicalcolare() const {
  if (!contratto.netto || lordoDelNetto_) return importoAlCentesimo(campi.lordo);
  if (lordoLetto_ && righeComeLette()) return *lordoLetto_;
  return std::nullopt;
}

EsitoAzione<> RicevutaCollaboratore::ricalcola() {
  const std::optional<Money> daRicalcolare = lordoDaRicalcolare();
  if (!daRicalcolare)
    return avvisa(c_,
                  QStringLiteral("Il compenso indicato è il netto concordato: le ritenute si ricalcolano sul lordo. "
                                 "Premere prima \"Calcola NETTO\", che cerca il lordo, poi indicare gli imponibili e "
                                 "premere \"Ricalcola\"."),
                  QStringLiteral("cmdCalcola"));
  const Money lordo = *daRicalcolare;
  const Money p1 = importoAlCentesimo(campi.imponibile), p2 = importoAlCentesimo(campi.imponibile2);
  if (p1 + p2 > lordo)
    return avvisa(c_,
                  QStringLiteral("La somma degli importi imponibili IRPEF non può essere maggiore del compenso lordo!"),
                  QStringLiteral("tImpIRPEF"));
  if (contratto.netto && !lordoDelNetto_) {
    // The stored gross in the field, on the lines it was stored with; the
    // net agreed is kept for a new "Calcola NETTO".
    importoRicevuta_ = importoAlCentesimo(campi.lordo);
    campi.lordo = formatEuro(lordo);
    righeAlLordo(lordo);
    lordoDelNetto_ = true;
  }
  Ritenute w = ritenute_;
  w.imponibileTotale = p1 + p2;
  w.imponibile2 = p2;
  w.irpef = alCentesimo(aliquotaIRPEF_.di(p1));
  w.irpef2 = alCentesimo(aliquotaIRPEF_.di(p2));
  // A personal or fixed surcharge rate applies to the typed parts; the
  // surcharges of the band tables stay as the last computation found them,
  // or the receipt opened stored them.
  if (w.aliquotaAddReg > Aliquota()) {
    w.addreg = alCentesimo(w.aliquotaAddReg.di(p1));
    w.addreg2 = alCentesimo(w.aliquotaAddReg.di(p2));
  }
  if (w.aliquotaAddCom > Aliquota()) {
    w.addcom = alCentesimo(w.aliquotaAddCom.di(p1));
    w.addcom2 = alCentesimo(w.aliquotaAddCom.di(p2));
  }
  Money netto = alCentesimo(lordo) - trattenute();
  for (Money m : {w.irpef, w.irpef2, w.addreg, w.addreg2, w.addcom, w.addcom2}) netto -= m;
  mostra(w, netto);
  pulsanti = {false, false, netto > Money()};
  return Fatto{};
}

QString righeBande(const TestiAddizionale& t, const QString& rientro) {
  const QStringList aliquote = t.aliquote.split(u';'), importi = t.importi.split(u';'),
                    imponibili = t.imponibili.split(u';');
  QString testo;
  for (int i = 0; i < aliquote.size() && !aliquote[i].trimmed().isEmpty(); ++i)
    testo += rientro + aliquote[i] + QStringLiteral(" di ") + imponibili.value(i) + QStringLiteral(" = ") +
             importi.value(i) + QStringLiteral("\r\n");
  return testo;
}

namespace {

// A surcharge without bands (none due, or not found) still shows what the
// receipt withholds for it.
QString righeAddizionale(const TestiAddizionale& t, Money importo) {
  const QString bande = righeBande(t, {});
  if (!bande.isEmpty()) return bande;
  return QStringLiteral("Importo trattenuto: ") + formatEuro(importo) + QStringLiteral("\r\n");
}

}  // namespace

QString RicevutaCollaboratore::titoloRipartizione(int fascia) {
  return fascia == 1 ? QStringLiteral("Ripartizione ritenute a titolo d'imposta")
                     : QStringLiteral("Ripartizione ritenute a titolo d'acconto");
}

QString RicevutaCollaboratore::ripartizioneFascia(int fascia, const QString& regione, const QString& comune) const {
  const bool prima = fascia == 1;
  return QStringLiteral("ADDIZIONALE REGIONALE ") + regione.toUpper() + QStringLiteral(":\r\n") +
         righeAddizionale(ritenute_.testiReg(fascia), prima ? ritenute_.addreg : ritenute_.addreg2) +
         QStringLiteral("\r\nADDIZIONALE COMUNALE ") + comune.toUpper() + QStringLiteral(":\r\n") +
         righeAddizionale(ritenute_.testiCom(fascia), prima ? ritenute_.addcom : ritenute_.addcom2);
}

}  // namespace brivanto
