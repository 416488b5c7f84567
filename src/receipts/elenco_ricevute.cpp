/*
 * Keeps the monthly receipts screen: lists a month's contract rows, takes typed quantities and
 * amounts, then stores and prints the receipts. A listing builds the rows and their groups, locks
 * those already issued, and only then prefills the rest. Rows hold the index of their group and
 * groups the index of their first row, so the two lists must be rebuilt together. An edit changes
 * one row and then passes through daQuantita or daParziale to the group's total and ticks. Storing
 * works on copies and reads the receipts back into the same rows.
 */
#include "elenco_ricevute.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ambiente_dati.h"
#include "composizione_ricevuta.h"
#include "date.h"
#include "impostazioni.h"
#include "numeri_digitati.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"
#include "stampa_ricevute_html.h"
#include "stampa_ricevute_pdf.h"
#include "traccia.h"
#include "record_documenti.h"
#include "ripartizione_righe.h"

namespace brivanto {

namespace {


// Attendance hours as the screen takes them: two decimals.
double dueDecimali(double q) { return std::round(q * 100.0) / 100.0; }

// A quantity as the rows keep it, to four decimals.
Money comeImporto(double quantita) { return Money::daDecimillesimi(std::llround(quantita * Money::scala)); }

// What a cell of the kind holds once typed in: an emptied cell is nought;
// a text that is no number of the kind gives nothing.
std::optional<Money> digitato(GenereNumero genere, const QString& testo) {
  if (testo.trimmed().isEmpty()) return Money();
  return valoreDigitato(genere, testo);
}

const QString perditaDigitati =
    QStringLiteral("Le quantità e gli importi inseriti e non ancora memorizzati andranno persi. ");

// The quantity a typed partial pays, kept to the four decimals a typed
// quantity has: rounded to two, it would no longer give the partial
// (62,50 at 31,00 is 2,0161, not 2,02).
double quantitaDa(Money parziale, Money unitario) {
  // Both amounts are in ten-thousandths, so their ratio is a plain number: 625000 × 10000 / 310000
  // is 20161.29, rounded to 20161 and divided back to 2.0161. The unit amount must not be zero;
  // the callers test it first.
  return std::round(double(parziale.decimillesimi()) * double(Money::scala) / double(unitario.decimillesimi())) /
         double(Money::scala);
}

// "[PISCINA] Istruttore (nuoto/generico)"; the site "UNICA" is left out.
QString descrizioneRiga(const RigaContrattoMese& r) {
  QString testo = u'[' + r.sede.trimmed() + QStringLiteral("] ") + r.qualifica + QStringLiteral(" (") +
                  (r.disciplina + u'/' + r.centroCosto).toLower() + u')';
  // With the site "UNICA" the bracket goes but one blank stays at the start of the text.
  return testo.replace(QStringLiteral("[UNICA] "), QStringLiteral(" "));
}

// The filters give the rows listed now: same month, centre, mode and
// selection of contracts.
bool stesseRighe(const FiltriRicevute& a, const FiltriRicevute& b) {
  // The payment date and the reference period are not compared, because they do not choose which
  // rows are read.
  return a.anno == b.anno && a.mese == b.mese && a.idCentro == b.idCentro && a.netto == b.netto &&
         a.idTipoContratto == b.idTipoContratto && a.qualContr == b.qualContr && a.idQualifica == b.idQualifica &&
         a.idCdC == b.idCdC && a.fascia == b.fascia && a.nascondiEmesse == b.nascondiEmesse;
}

}  // namespace

bool RigaSchermoRicevute::quantitaMostrata() const {
  // A row gets a non-zero idQualRic only when its receipt has a line for it. For such a locked row
  // the quantity is shown only if basePerQuantitaDa accepts it against the unit amount and the
  // partial.
  return riga.modificabile || idQualRic == 0 ||
         basePerQuantitaDa(riga.compenso, comeImporto(riga.quantita), riga.parziale);
}

QString GruppoSchermoRicevute::nota() const {
  // Without a receipt there is no note; with one it reads like "Ricevuta emessa il 05 novembre
  // 2026", the day always on two digits.
  if (idRicevuta == 0) return {};
  return QStringLiteral("Ricevuta emessa il ") + QString::number(dataPag.day()).rightJustified(2, u'0') + u' ' +
         nomeMese(dataPag.month()).toLower() + u' ' + QString::number(dataPag.year());
}

ElencoRicevute::ElencoRicevute(const Contesto& c) : c_(c) {}

void ElencoRicevute::apri() {
  c_.traccia.scriviDebug(QStringLiteral("Apertura schermata ricevute mensili"));
  preparaFasce(0);
  // Clears the mark on the receipts of every centre, not just those about to be listed.
  c_.db.strSQL3.esegui(QStringLiteral("update ricevute set selezionata = 0 where selezionata <> 0"));
}

// The bands come from the contracts active today, whatever month is listed. The filters carry a
// band as an index into this list, so an index chosen before a rebuild may mean other letters
// afterwards.
void ElencoRicevute::preparaFasce(qint64 idCentro) {
  fasce_ = fasceAlfabeto(Ricerche(c_.db, c_.impostazioni).contrattiAttiviCentro(idCentro, c_.orologio.oggi()));
}

void ElencoRicevute::svuota() {
  // Runs before anything is cleared, so the callback still finds the rows and groups in place.
  if (primaDiSvuotare_) primaDiSvuotare_();
  righe_.clear();
  gruppi_.clear();
  primaDellaModifica_ = {};
  // leggiRicevute adds to these counts, so they must start from zero at each listing.
  assegni_ = bonifici_ = contanti_ = 0;
  elencoAttuale_ = false;
}

// True means the caller may go on. Consent only removes the typed marks, so the same question is
// not asked twice; the values stay in the rows until a new listing replaces them.
bool ElencoRicevute::lascia(const QString& domanda) {
  if (!datiDigitati()) return true;
  if (!c_.interazione.domanda(perditaDigitati + domanda, titoloAttenzione, Icona::domanda, true)) return false;
  for (RigaSchermoRicevute& s : righe_) s.digitata = false;
  return true;
}

bool ElencoRicevute::lasciaFiltri() { return lascia(QStringLiteral("Vuoi cambiare il filtro?")); }

bool ElencoRicevute::lasciaSchermata() { return lascia(QStringLiteral("Vuoi chiudere la schermata?")); }

bool ElencoRicevute::datiDigitati() const {
  return std::any_of(righe_.cbegin(), righe_.cend(), [](const RigaSchermoRicevute& s) {
    // A stored row keeps its typed mark but is locked by leggiRicevute, so it no longer counts as
    // something that could be lost.
    return s.digitata && s.riga.modificabile;
  });
}

// Every question comes while the rows listed before are still whole: the
// screen keeps showing them until the new listing replaces them.
EsitoAzione<> ElencoRicevute::visualizza(const FiltriRicevute& f) {
  if (!leggiDataTesto(f.dataPag).isValid())
    return rifiutoDetto(c_.interazione, {QStringLiteral("Indicare la data di pagamento."), QStringLiteral("tDataPag"),
                                         titoloAttenzione});
  if (f.idCentro <= 0)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Specificare il centro sportivo di riferimento!"),
                                         QStringLiteral("cCentri"), titoloAttenzione});
  if (f.idTipoContratto <= 0)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Specificare il tipo di contratto!"),
                                         QStringLiteral("cTipiContratto"), titoloAttenzione});
  // Asked after the checks on the filters, so that a missing date or centre never costs the user
  // what was typed.
  if (!lascia(QStringLiteral("Vuoi visualizzare di nuovo l'elenco?"))) {
    // The user kept the old rows. If the filters still describe them, the listing counts as
    // current again and storing can be enabled.
    if (stesseRighe(f, filtri_) && !righe_.isEmpty()) elencoAttuale_ = true;
    return Rifiuto{};
  }
  const Impostazioni& imp = c_.impostazioni;
  // The tests are evaluated in order, so the question appears only when the contract type and both
  // options allow a prefill.
  const bool precompilazione =
      f.idTipoContratto != tipoContrattoForfait && imp.opzSportRick == 0 && imp.opzTeamSystem == 0 &&
      c_.interazione.domanda(QStringLiteral("Vuoi utilizzare le presenze o i compensi registrati per ogni collaboratore "
                                            "nel periodo selezionato (solo per le ricevute ancora da creare)?"),
                             titoloAttenzione, Icona::domanda, true);
  return elenca(f, precompilazione);
}

// The listing, also after storing (no question, the receipts just stored
// ticked).
EsitoAzione<> ElencoRicevute::elenca(const FiltriRicevute& f, bool precompilazione) {
  c_.traccia.scriviDebug(QStringLiteral("Reset campi ricevute"));
  // Clears the old rows before reading, so a month with nothing to list leaves the screen empty
  // and storing disabled.
  svuota();
  filtri_ = f;
  dataRicordata_ = f.dataPag;
  const Impostazioni& imp = c_.impostazioni;
  // Done by the first listing that gets here; later ones leave the marks as they find them.
  if (!selezionateAzzerate_) {
    c_.db.strSQL3.esegui(QStringLiteral("update ricevute set selezionata = 0 where selezionata <> 0"));
    selezionateAzzerate_ = true;
  }
  LetturaElencoRicevute lettura(c_.db, imp);
  QList<RigaContrattoMese> lette =
      lettura.righe({f.idCentro, f.anno, f.mese, f.netto, f.idTipoContratto, f.qualContr, f.idQualifica, f.idCdC,
                     f.nascondiEmesse});
  // An index outside the bands, such as a negative one, means the whole alphabet.
  if (f.fascia >= 0 && f.fascia < fasce_.size()) {
    const FasciaAlfabeto fascia = fasce_[f.fascia];
    lette.removeIf([&](const RigaContrattoMese& r) { return !fascia.contiene(r.cognome); });
  }
  if (lette.isEmpty())
    return rifiutoDetto(c_.interazione, {QStringLiteral("Non ci sono ricevute da emettere in base ai parametri "
                                                        "selezionati!"),
                                         QString(), titoloAttenzione});
  c_.traccia.scriviDebug(QStringLiteral("Lettura qualContr per griglia"));
  // While this is set, daQuantita and daParziale tick no row by themselves; during the listing a
  // tick comes from a positive total or from a receipt just stored.
  elencando_ = true;
  componi(lette, f);
  // Must follow componi, which makes the groups, and precede the prefills, which skip the groups
  // that have a receipt.
  leggiRicevute(f);
  if (precompilazione) {
    precompila(f);
  } else {
    // Even with nothing to prefill, this sets the total and clears the ticks of each contract
    // still to pay.
    for (int g = 0; g < gruppi_.size(); ++g)
      if (gruppi_[g].idRicevuta == 0) daQuantita(g);
  }
  if (imp.opzSportRick != 0) sportRick(f);
  if (imp.opzCompensiWeb == 0 && imp.opzNoRimbRic == 0) mesePrecedente(f);
  elencando_ = false;
  elencoAttuale_ = true;
  return Fatto{};
}

// The rows in order, a group per contract: the first row of a contract
// shows the name, the tick and the collaborator's extra.
void ElencoRicevute::componi(const QList<RigaContrattoMese>& lette, const FiltriRicevute& f) {
  const QDate dataPag = leggiDataTesto(f.dataPag);
  // December 2026 paid in January 2027 takes the extras of 2026 with option 1, and those of 2027
  // otherwise.
  const int annoExtra = c_.impostazioni.opzCalcolo == 1 ? f.anno : dataPag.year();
  const QHash<qint64, Money> extra = LetturaElencoRicevute(c_.db, c_.impostazioni).extra(f.idCentro, annoExtra, dataPag);
  righe_.reserve(lette.size());
  for (const RigaContrattoMese& r : lette) {
    // Only the previous row is compared, so the rows of a contract must arrive next to each other:
    // a contract that came back further down would open a second group.
    const bool nuovo = righe_.isEmpty() || righe_.last().riga.idContratto != r.idContratto ||
                       righe_.last().riga.idDip != r.idDip;
    if (nuovo) {
      GruppoSchermoRicevute g;
      // The row is appended further below, so the present size is the index it will get.
      g.primaRiga = int(righe_.size());
      gruppi_ << g;
    }
    gruppi_.last().righe += 1;
    RigaSchermoRicevute s;
    s.primaDelContratto = nuovo;
    s.idUM = r.idUM;
    s.idTipoContratto = r.idTipoContratto;
    RigaElencoRicevute& x = s.riga;
    x.idDip = r.idDip;
    x.idContratto = r.idContratto;
    x.nominativo = r.cognome.toUpper() + u' ' + r.nome;
    x.qualifica = descrizioneRiga(r);
    x.compenso = r.compenso;
    x.extra = extra.value(r.idDip);
    x.idSede = r.idSede;
    x.idQualContr = r.idQualContr;
    x.idQualifica = r.idQualifica;
    x.idDisciplina = r.idDisciplina;
    x.idCDC = r.idCDC;
    x.idRegione = r.idRegione;
    x.idComune = r.idComune;
    x.gruppo = int(gruppi_.size()) - 1;
    righe_ << s;
  }
}

// Contracts with a live receipt of the month show it and are read-only;
// the receipts of the last storing run come back ticked.
void ElencoRicevute::leggiRicevute(const FiltriRicevute& f) {
  c_.traccia.scriviDebug(QStringLiteral("Recupero ricevute già emesse"));
  const QHash<quint64, RicevutaDelMese> ricevute =
      LetturaElencoRicevute(c_.db, c_.impostazioni).ricevute(f.idCentro, f.anno, f.mese);
  for (int g = 0; g < gruppi_.size(); ++g) {
    GruppoSchermoRicevute& gruppo = gruppi_[g];
    const RigaElencoRicevute& prima = righe_[gruppo.primaRiga].riga;
    // The key joins contract and collaborator, the same pair that opens a group in componi.
    const auto trovata = ricevute.constFind(chiaveContratto(prima.idContratto, prima.idDip));
    if (trovata == ricevute.cend()) continue;
    const RicevutaDelMese& r = *trovata;
    gruppo.idRicevuta = r.id;
    gruppo.numRic = r.numRic;
    gruppo.pagamento = r.pagamento;
    gruppo.dataPag = r.dataPag;
    // A receipt's total is its stored net, not the sum of the partials, which is why
    // etichettaTotale calls it net for issued receipts.
    gruppo.gruppo.totale = r.netto;
    // Each comparison adds one or nothing, so a payment mode with another letter enters none of
    // the three counts.
    assegni_ += r.pagamento == u'A';
    bonifici_ += r.pagamento == u'B';
    contanti_ += r.pagamento == u'C';
    const bool appenaMemorizzata = idMemorizzate_.contains(r.id);
    for (int i = gruppo.primaRiga; i < gruppo.primaRiga + gruppo.righe; ++i) {
      RigaSchermoRicevute& s = righe_[i];
      // The extra stored with the receipt replaces the one worked out for today's listing, on the
      // first row alone.
      if (s.primaDelContratto) s.riga.extra = r.extra;
      s.riga.modificabile = false;
      s.riga.spuntata = appenaMemorizzata;
      const auto linea = r.linee.constFind(s.riga.idQualContr);
      // A row the receipt has no line for is locked like the others but keeps the values it had.
      if (linea == r.linee.cend()) continue;
      s.riga.compenso = linea->compUnitario;
      s.riga.quantita = linea->qtaPrestazioni;
      s.riga.parziale = linea->totCompenso;
      s.riga.rimborso = linea->rimborso;
      s.idQualRic = linea->id;
    }
  }
  c_.traccia.scriviDebug(QStringLiteral("Fine recupero ricevute già emesse"));
}

// The month's web amount (a partial, the quantity follows) or attendance
// (a quantity, the partial follows) of the rows still to pay.
void ElencoRicevute::precompila(const FiltriRicevute& f) {
  c_.traccia.scriviDebug(QStringLiteral("Recupero presenze/compensi in cloud"));
  LetturaElencoRicevute lettura(c_.db, c_.impostazioni);
  const QHash<qint64, double> presenze = lettura.presenze(f.idCentro, f.anno, f.mese);
  const QHash<qint64, ImportoWEB> web =
      c_.impostazioni.opzCompensiWeb != 0 ? lettura.compensiWeb(f.idCentro, f.anno, f.mese) : QHash<qint64, ImportoWEB>();
  for (int g = 0; g < gruppi_.size(); ++g) {
    const GruppoSchermoRicevute& gruppo = gruppi_[g];
    if (gruppo.idRicevuta != 0) continue;
    for (int i = gruppo.primaRiga; i < gruppo.primaRiga + gruppo.righe; ++i) {
      RigaElencoRicevute& x = righe_[i].riga;
      const ImportoWEB importo = web.value(x.idQualContr);
      const bool daWeb = importo.importo > Money();
      // For a web amount this 1 only gets past the test below; the real quantity is derived from
      // the amount.
      double quantita = daWeb ? 1 : dueDecimali(presenze.value(x.idQualContr));
      // A monthly unit is paid once however many hours were recorded: 12.5 hours count as 1.
      if (righe_[i].idUM == unitaMensile && quantita > 0) quantita = 1;
      if (quantita <= 0) continue;
      if (daWeb) {
        x.parziale = importo.importo;
        x.rimborso = importo.rimborso;
        // A web amount of 100 at 25 gives 4; without a unit amount the row counts one.
        x.quantita = x.compenso > Money() ? quantitaDa(x.parziale, x.compenso) : 1;
      } else {
        const std::optional<Money> parziale = prodotto(x.compenso, comeImporto(quantita));
        if (!parziale) continue;  // no amount: left to type
        x.quantita = quantita;
        x.parziale = *parziale;
      }
    }
    // Sums the partials just set and, when the sum is positive, ticks the whole contract.
    totale(g);
  }
  c_.traccia.scriviDebug(QStringLiteral("Fine recupero presenze/compensi"));
}

// A collaborator's SportRick services are paid once: the sum goes to his
// first row still to pay, and that row's contract keeps their list.
void ElencoRicevute::sportRick(const FiltriRicevute& f) {
  c_.traccia.scriviDebug(QStringLiteral("Recupero compensi SPORTRICK"));
  QHash<qint64, ServiziSportRick> servizi =
      LetturaElencoRicevute(c_.db, c_.impostazioni).sportRick(f.idCentro, f.anno, f.mese);
  for (int g = 0; g < gruppi_.size(); ++g) {
    GruppoSchermoRicevute& gruppo = gruppi_[g];
    RigaElencoRicevute& x = righe_[gruppo.primaRiga].riga;
    if (gruppo.idRicevuta != 0 || !servizi.contains(x.idDip)) continue;
    // Taking the entry out of the map is what pays it once: a second contract of the same
    // collaborator finds nothing left.
    const ServiziSportRick s = servizi.take(x.idDip);
    if (s.somma <= Money()) continue;
    // Provisional: daParziale recomputes it from the sum, so 120 at a unit amount of 40 becomes 3.
    x.quantita = 1;
    x.parziale = s.somma;
    daParziale(g, gruppo.primaRiga);
    // Must come after daParziale, whose total has just ticked the contract; these amounts are left
    // for the user to tick.
    spuntaGruppo(g, false);
    gruppo.gruppo.sportRick = s.testo;
  }
  c_.traccia.scriviDebug(QStringLiteral("Fine recupero compensi SPORTRICK"));
}

// Without web amounts, each row shows its gross of the month before.
void ElencoRicevute::mesePrecedente(const FiltriRicevute& f) {
  // January looks back to December of the year before: 1/2027 reads 12/2026.
  const int mese = f.mese == 1 ? 12 : f.mese - 1;
  const int anno = f.mese == 1 ? f.anno - 1 : f.anno;
  const QHash<quint64, RicevutaDelMese> ricevute =
      LetturaElencoRicevute(c_.db, c_.impostazioni).ricevute(f.idCentro, anno, mese);
  for (RigaSchermoRicevute& s : righe_) {
    const auto r = ricevute.constFind(chiaveContratto(s.riga.idContratto, s.riga.idDip));
    if (r == ricevute.cend()) continue;
    const auto linea = r->linee.constFind(s.riga.idQualContr);
    // The match is by contract and qualification row, so a contract that had no receipt last month
    // shows nothing, and neither does a line that paid nothing.
    if (linea != r->linee.cend() && linea->totCompenso > Money()) s.mesePrecedente = linea->totCompenso;
  }
}

// After a quantity: a row's partial follows only its own quantity (set
// with it), so a partial typed in another row of the contract stays as
// typed; here the ticks and the total.
void ElencoRicevute::daQuantita(int g) {
  const GruppoSchermoRicevute& gruppo = gruppi_[g];
  for (int i = gruppo.primaRiga; i < gruppo.primaRiga + gruppo.righe; ++i) {
    RigaElencoRicevute& x = righe_[i].riga;
    // The tick follows each row's quantity, so emptying a quantity clears it; totale then ticks
    // the whole contract again if anything is still to pay.
    x.spuntata = !elencando_ && x.quantita != 0;
  }
  totale(g);
}

// After the partial of row `riga`: its quantity is partial / unit amount;
// a row paid by the amount alone counts one when it pays something, none
// when it does not, whatever the other rows pay. The quantities of the
// other rows stay as they are.
void ElencoRicevute::daParziale(int g, int riga) {
  const GruppoSchermoRicevute& gruppo = gruppi_[g];
  for (int i = gruppo.primaRiga; i < gruppo.primaRiga + gruppo.righe; ++i) {
    RigaElencoRicevute& x = righe_[i].riga;
    if (i == riga)
      x.quantita = x.compenso > Money() ? quantitaDa(x.parziale, x.compenso) : x.parziale > Money() ? 1 : 0;
    // Only sets ticks: a partial brought back to nought leaves the tick as it was.
    if (!elencando_ && x.parziale != Money()) x.spuntata = true;
  }
  totale(g);
}

// The group's total; a contract with something to pay is ticked whole.
void ElencoRicevute::totale(int g) {
  GruppoSchermoRicevute& gruppo = gruppi_[g];
  Money totale;
  for (int i = gruppo.primaRiga; i < gruppo.primaRiga + gruppo.righe; ++i) totale += righe_[i].riga.parziale;
  gruppo.gruppo.totale = totale;
  // A total of nought changes no tick, so callers that want them cleared do it themselves.
  if (totale > Money()) spuntaGruppo(g, true);
}

void ElencoRicevute::spuntaGruppo(int g, bool spuntata) {
  const GruppoSchermoRicevute& gruppo = gruppi_[g];
  for (int i = gruppo.primaRiga; i < gruppo.primaRiga + gruppo.righe; ++i) righe_[i].riga.spuntata = spuntata;
}

// Null for an index out of range or a locked row. The pointer goes straight into the list and must
// not be kept across a new listing.
RigaSchermoRicevute* ElencoRicevute::modificabile(int riga) {
  if (riga < 0 || riga >= righe_.size() || !righe_[riga].riga.modificabile) return nullptr;
  return &righe_[riga];
}

bool ElencoRicevute::impostaQuantita(int riga, const QString& testo) {
  RigaSchermoRicevute* s = modificabile(riga);
  const auto valore = digitato(GenereNumero::quantita, testo);
  // Refused without a message, and the row stays as it was.
  if (!s || !s->quantitaModificabile() || !valore) return false;
  const double quantita = double(valore->decimillesimi()) / 10000.0;
  // Typing the same quantity again neither marks the row as typed nor recomputes a partial entered
  // by hand.
  if (quantita == s->riga.quantita) return true;
  // A row without a unit amount is paid by the amount typed in it.
  const std::optional<Money> parziale =
      s->riga.compenso != Money() ? prodotto(s->riga.compenso, *valore) : s->riga.parziale;
  // Tested before anything is written, so a refused quantity leaves both the old quantity and the
  // old partial.
  if (!parziale) {
    c_.interazione.messaggio(QStringLiteral("La quantità indicata nel campo \"Q.tà\" dà un compenso troppo grande: "
                                            "non è stata accettata."),
                             titoloAttenzione, Icona::errore);
    return false;
  }
  s->riga.quantita = quantita;
  s->riga.parziale = *parziale;
  s->digitata = true;
  // The partial has to be in the row by now, because the total is summed from the partials: 12.5
  // at 20 adds 250.
  daQuantita(s->riga.gruppo);
  return true;
}

bool ElencoRicevute::impostaParziale(int riga, const QString& testo) {
  RigaSchermoRicevute* s = modificabile(riga);
  const auto valore = digitato(GenereNumero::importoAlCentesimo, testo);
  if (!s || !valore) return false;
  // An unchanged partial leaves the quantity alone, so merely passing through the cell does not
  // recompute it.
  if (*valore == s->riga.parziale) return true;
  s->riga.parziale = *valore;
  s->digitata = true;
  daParziale(s->riga.gruppo, riga);
  return true;
}

// A refund may be negative. It touches neither the total nor the ticks, which depend on the
// partials.
bool ElencoRicevute::impostaRimborso(int riga, const QString& testo) {
  RigaSchermoRicevute* s = modificabile(riga);
  const auto valore = digitato(GenereNumero::importoAlCentesimoConSegno, testo);
  if (!s || !valore) return false;
  // Compared before the assignment below overwrites the old value.
  if (*valore != s->riga.rimborso) s->digitata = true;
  s->riga.rimborso = *valore;
  return true;
}

QString ElencoRicevute::etichettaTotale(int g) const {
  // An index out of range yields a default group, and the label then follows the filter.
  const bool netto = gruppi_.value(g).idRicevuta != 0 || filtri_.netto;
  return netto ? QStringLiteral("Totale netto") : QStringLiteral("Totale lordo");
}

bool ElencoRicevute::memorizzaAbilitata() const {
  // Rows that no longer match the chosen filters must not be stored, even if ticked.
  if (!elencoAttuale_) return false;
  return std::any_of(righe_.cbegin(), righe_.cend(), [this](const RigaSchermoRicevute& s) {
    return s.riga.spuntata && gruppi_[s.riga.gruppo].idRicevuta == 0;
  });
}

bool ElencoRicevute::stampaAbilitata() const {
  return std::any_of(righe_.cbegin(), righe_.cend(), [this](const RigaSchermoRicevute& s) {
    // The same tick serves both buttons: it means print for a row with a receipt and store for one
    // without. Printing does not need a current listing.
    return s.riga.spuntata && gruppi_[s.riga.gruppo].idRicevuta != 0;
  });
}

void ElencoRicevute::apriModifica(int riga) {
  primaDellaModifica_ = {};
  if (riga < 0 || riga >= righe_.size()) return;
  const int g = righe_[riga].riga.gruppo;
  const GruppoSchermoRicevute& gruppo = gruppi_[g];
  // Copies the whole contract, not just the edited row, because one edit can also change the ticks
  // of the other rows and the total.
  primaDellaModifica_ = {g, righe_.mid(gruppo.primaRiga, gruppo.righe), gruppo.gruppo};
}

// Gives the index of the group put back, or -1 when there was nothing to restore. With `ricorda`
// the copy is kept for another undo; otherwise it is used up. The typed marks go back with the
// rows.
int ElencoRicevute::annullaModifica(bool ricorda) {
  const StatoRigheContratto stato = ricorda ? primaDellaModifica_ : std::exchange(primaDellaModifica_, {});
  if (stato.gruppo < 0 || stato.gruppo >= gruppi_.size()) return -1;
  GruppoSchermoRicevute& gruppo = gruppi_[stato.gruppo];
  if (gruppo.righe != stato.righe.size()) return -1;
  for (int i = 0; i < gruppo.righe; ++i) righe_[gruppo.primaRiga + i] = stato.righe[i];
  gruppo.gruppo = stato.totale;
  return stato.gruppo;
}

void ElencoRicevute::spunta(int riga, bool spuntata) {
  if (riga < 0 || riga >= righe_.size()) return;
  const GruppoSchermoRicevute& gruppo = gruppi_[righe_[riga].riga.gruppo];
  // Goes from the given row to the end of its contract: on the first row it covers the whole
  // contract, on the third of four only the last two.
  for (int i = riga; i < gruppo.primaRiga + gruppo.righe; ++i) righe_[i].riga.spuntata = spuntata;
}

void ElencoRicevute::spuntaTutte(bool spuntata) {
  for (RigaSchermoRicevute& s : righe_) s.riga.spuntata = spuntata;
}

DataPagamentoLasciata ElencoRicevute::dataPagamentoLasciata(const QString& testo) {
  // An emptied date is accepted here; visualizza is where a date is required.
  if (testo.trimmed().isEmpty()) return {testo};
  const QDate data = leggiDataTesto(testo);
  if (!data.isValid()) {
    c_.interazione.messaggio(QStringLiteral("Data di pagamento non valida!"), titoloAttenzione, Icona::errore);
    return {testo, false};
  }
  const QString scritta = testoData(data);
  // With no valid date to compare against, the new one becomes the reference and the year test
  // below finds no change.
  if (!leggiDataTesto(dataRicordata_).isValid()) dataRicordata_ = scritta;
  // The year matters only when the option is 0: going from 30/12/2026 to 15/01/2027 then asks,
  // while moving within 2026 does not.
  if (c_.impostazioni.opzCalcolo != 0 || leggiDataTesto(dataRicordata_).year() == data.year()) return {scritta};
  c_.interazione.messaggio(QStringLiteral("Essendo cambiato l'anno contabile è necessario ricaricare la pagina per "
                                          "recuperare i valori relativi alle ritenute fiscali"),
                           titoloProgramma, Icona::nessuna);
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler modificare la data di pagamento? Tutti gli eventuali "
                                             "dati che sono stati inseriti finora (escluse le ricevute già registrate) "
                                             "dovranno essere riscritti!"),
                              titoloAttenzione, Icona::domanda, true))
    return {dataRicordata_};
  // The user has just agreed to type them again: the listing asks no more.
  for (RigaSchermoRicevute& s : righe_) s.digitata = false;
  return {scritta, true, true};
}

EsitoMemorizzazione ElencoRicevute::memorizza(const QString& dataPag, const QString& periodoRif,
                                              const std::function<void(int, int)>& avanzamento) {
  idMemorizzate_.clear();
  // Undoing an edit after storing would put back the old, still editable rows over receipts that
  // now exist.
  primaDellaModifica_ = {};
  QList<RigaElencoRicevute> righe;
  righe.reserve(righe_.size());
  // Rows and groups are copied in the same order, so the group index inside each row still points
  // to the right group.
  for (const RigaSchermoRicevute& s : righe_) righe << s.riga;
  QList<GruppoElencoRicevute> gruppi;
  for (const GruppoSchermoRicevute& g : gruppi_) gruppi << g.gruppo;
  const FiltriRicevute& f = filtri_;
  MemorizzaRicevute run(c_);
  run.avanzamento = avanzamento;
  const EsitoMemorizzazione e =
      run.memorizza(righe, gruppi,
                    {f.idCentro, f.siglaCentro, f.tipoContratto, f.qualContr, f.netto, f.mese, f.anno, dataPag, periodoRif});
  // A run that never started leaves the rows, counts and listing untouched.
  if (!e.avviata) return e;
  // Must be set before leggiRicevute, which ticks the receipts found here. svuota does not clear
  // it, so the new listing below ticks them too.
  idMemorizzate_ = e.idMemorizzate;
  c_.sessione.aggiornaLista = true;
  // The receipts stored show as stored. Rows left out, by a question or a
  // refusal, keep what was typed in them and their tick; only a run that
  // left nothing typed behind lists the month again.
  assegni_ = bonifici_ = contanti_ = 0;
  leggiRicevute(filtri_);
  if (e.interrotta || !e.nonMemorizzate.isEmpty() || datiDigitati()) return e;
  FiltriRicevute dopo = filtri_;
  dopo.dataPag = dataPag;
  dopo.periodoRif = periodoRif;
  // No prefill this time: contracts still without a receipt come back without the attendance or
  // web amounts.
  elenca(dopo, false);
  return e;
}

int ElencoRicevute::stampa(const std::function<void(int, int)>& avanzamento) {
  GiroStampaRicevute giro(c_);
  {
    // Lives until the end of this block, so the wait is over before printing starts.
    AttesaInterazione attesa(c_.interazione);
    QList<qint64> ids;
    qint64 ultima = 0;
    for (const RigaSchermoRicevute& r : std::as_const(righe_)) {
      const qint64 id = gruppi_[r.riga.gruppo].idRicevuta;
      // The rows of a contract are adjacent, so comparing with the last id is enough to take each
      // receipt once: 10, 10, 12 gives 10, 12.
      if (!r.riga.spuntata || id == 0 || id == ultima) continue;
      ultima = id;
      ids << id;
    }
    // The messages come once the receipts are composed: no write waits
    // behind them.
    for (const QString& motivo : giro.preparaRicevute(ids, avanzamento))
      c_.interazione.messaggio(motivo, titoloAttenzione, Icona::errore);
  }
  // Ticked receipts that could not be composed have had their messages by now; with none left
  // there is nothing to print.
  if (giro.composte().isEmpty()) return 0;
  // Flat-rate contracts print through HTML whatever the setting says; for the others "pdf" in any
  // case selects PDF.
  if (c_.impostazioni.opzExtR.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0 ||
      filtri_.idTipoContratto == tipoContrattoForfait)
    stampaRicevuteHTML(c_, giro);
  else
    stampaRicevutePDF(c_, giro, c_.sessione.cartellaCompensi, false, true);
  return int(giro.composte().size());
}

std::optional<QString> ElencoRicevute::ordini(ModoPagamento modo) {
  QList<qint64> id;
  id.reserve(righe_.size());
  // One id per row, ticked or not, so an id repeats for each row of its contract and is 0 where
  // there is no receipt yet.
  for (const RigaSchermoRicevute& s : righe_) id << gruppi_[s.riga.gruppo].idRicevuta;
  return stampaOrdiniPagamento(c_, modo, filtri_.idCentro, id);
}

}  // namespace brivanto
