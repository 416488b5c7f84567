#include "memorizza_ricevute.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <cmath>
#include <optional>

#include "ambiente_dati.h"
#include "calcolo_ritenute.h"
#include "compensi.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lettura_elenco_ricevute.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "ricerca_lordo.h"
#include "ricevute.h"
#include "ripartizione_righe.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The receipts are committed in batches: one wait for the disk for many of
// them, while another PC waiting to write waits at most about this long.
constexpr int memorizzatePerLotto = 100;
constexpr int millisecondiPerMemorizzazione = 500;


// The rows of one contract taken for its receipt.
struct ContrattoInCorso {
  qint64 idDip = 0;
  qint64 idContratto = 0;
  QString nominativo;
  QList<RigaElencoRicevute> righe;
  Money rimborsi;
  Money extra;
  qint64 idRegione = 0, idComune = 0;
  QString descrContratto;
  int gruppo = 0;
};

double proporzione(Money parte, Money base) {
  if (base == Money()) return 0;
  return std::round(double(parte.decimillesimi()) * 10000.0 / double(base.decimillesimi())) / 100.0;
}

class Giro {
 public:
  Giro(const Contesto& c, const FiltriMemorizzazione& f, const QList<GruppoElencoRicevute>& gruppi)
      : c_(c),
        f_(f),
        gruppi_(gruppi),
        dataPag_(leggiDataTesto(f.dataPag)),
        annoTasse_(c.impostazioni.opzCalcolo == 1 ? f.anno : dataPag_.year()),
        soglie_(impostaSoglie(annoTasse_)),
        sessione_(c.orologio.adesso().toString(QStringLiteral("yyyyMMdd-HHmmss"))),
        archivio_(c),
        calcolo_(c.db, c.impostazioni, c.orologio),
        compensi_(c.db, c.impostazioni, c.orologio),
        lettura_(c.db, QStringLiteral("memorizzaRicevute")) {
    // The run stores receipts only: each collaborator's rates and residence
    // are read once, his year's total before each receipt.
    calcolo_.ricordaDatiCollaboratori();
  }

  EsitoMemorizzazione esito;

  // Before the first receipt: the rates the run will not find, for every
  // collaborator at once, in one question. False when the user stopped.
  bool controllaAliquote(const QList<ContrattoInCorso>& contratti);
  // False when the user stopped the run.
  bool memorizza(const ContrattoInCorso& k);
  // Commits the receipts stored so far; only then they count as stored.
  void confermaLotto();

 private:
  // A receipt written in the open batch, not yet committed.
  struct InAttesa {
    qint64 id = 0;
    QString pagamento;
    QString nominativo;
  };
  void apriLotto();
  void registra(const InAttesa& r, bool confermata);
  bool domanda(const QString& testo);
  bool confermaAliquote(const AliquoteMancanti& mancanti);
  void nonMemorizzata(const QString& nominativo, const QString& motivo) {
    esito.nonMemorizzate << testoMostrato(nominativo) + QStringLiteral(": ") + motivo;
  }
  void nonMemorizzata(const ContrattoInCorso& k, const QString& motivo) { nonMemorizzata(k.nominativo, motivo); }
  NuovaRicevuta ricevuta(const ContrattoInCorso& k, const LordoCalcolato& calcolato);
  qint64 idContoContratto(qint64 idContratto);

  const Contesto& c_;
  const FiltriMemorizzazione& f_;
  const QList<GruppoElencoRicevute>& gruppi_;
  QDate dataPag_;
  int annoTasse_;
  Soglie soglie_;
  QString sessione_;
  ArchivioRicevute archivio_;
  CalcoloRitenute calcolo_;
  CompensiCollaboratore compensi_;
  QuerySlot lettura_;
  // Each receipt is a savepoint of the open batch: a refused one leaves
  // nothing of itself and the others whole.
  std::optional<TransazioneLotto> lotto_;
  bool lottoProprio_ = false;  // begun; else each receipt commits by itself
  QElapsedTimer apertura_;
  QList<InAttesa> inAttesa_;
  // The missing rates the user already chose to go on without.
  AliquoteMancanti accettate_;
};

void Giro::apriLotto() {
  if (lotto_ && inAttesa_.size() < memorizzatePerLotto && apertura_.elapsed() < millisecondiPerMemorizzazione) return;
  confermaLotto();
  lotto_.emplace(c_.db);
  lottoProprio_ = lotto_->attiva();
  apertura_.start();
}

void Giro::confermaLotto() {
  const bool confermato = !lotto_ || !lottoProprio_ || lotto_->conferma();
  lotto_.reset();
  for (const InAttesa& r : std::as_const(inAttesa_)) registra(r, confermato);
  inAttesa_.clear();
}

void Giro::registra(const InAttesa& r, bool confermata) {
  if (!confermata) {
    nonMemorizzata(r.nominativo, QStringLiteral("il salvataggio non è stato completato."));
    return;
  }
  esito.idMemorizzate << r.id;
  if (r.pagamento == QLatin1String("A")) ++esito.assegni;
  if (r.pagamento == QLatin1String("B")) ++esito.bonifici;
  if (r.pagamento == QLatin1String("C")) ++esito.contanti;
}

// The write lock is never held behind a question: the batch is committed
// first. Enter answers No: nothing is stored on a question not read.
bool Giro::domanda(const QString& testo) {
  confermaLotto();
  return c_.interazione.domanda(testo, titoloAttenzione, Icona::errore, true);
}

// Rates that were found, or that the user already went on without, ask
// nothing; otherwise the batch is committed before the question.
bool Giro::confermaAliquote(const AliquoteMancanti& mancanti) {
  const AliquoteMancanti nuove = accettate_.oltre(mancanti);
  if (nuove.vuote()) return true;
  if (!domanda(domandaAliquoteMancanti(nuove, annoTasse_))) return false;
  accettate_.aggiungi(nuove);
  return true;
}

// Each collaborator once, with the whole of what the run pays him, so the
// surcharges are looked for wherever they will be charged.
bool Giro::controllaAliquote(const QList<ContrattoInCorso>& contratti) {
  struct Compenso {
    qint64 idDip = 0;
    Money extra;
    Money lordo;
  };
  QList<Compenso> compensi;
  for (const ContrattoInCorso& k : contratti) {
    const Money obiettivo = alCentesimo(gruppi_.value(k.gruppo).totale);
    if (obiettivo <= Money()) continue;
    auto stesso = std::find_if(compensi.begin(), compensi.end(), [&k](const Compenso& c) { return c.idDip == k.idDip; });
    if (stesso == compensi.end())
      compensi << Compenso{k.idDip, k.extra, obiettivo};
    else
      stesso->lordo += obiettivo;
  }
  const bool opzSiCom = c_.impostazioni.opzSiCom != 0;
  AliquoteMancanti mancanti;
  for (const Compenso& c : compensi) {
    const IngressoRitenute in =
        calcolo_.ingresso(c.idDip, QString::number(annoTasse_), dataPag_, c.extra, c.lordo, {f_.idCentro, 0}, soglie_);
    mancanti.aggiungi(aliquoteMancanti(calcolo_, calcolaRitenute(in), annoTasse_, opzSiCom));
  }
  return confermaAliquote(mancanti);
}

qint64 Giro::idContoContratto(qint64 idContratto) {
  if (!lettura_.esegui(QStringLiteral("select idContiC from contratti where id = ?"), {idContratto}) ||
      lettura_.rs().fine())
    return 0;
  const qint64 id = lettura_.rs().intero(QStringLiteral("idContiC"));
  lettura_.rs().chiudi();
  return id > 0 ? id : 0;
}

bool Giro::memorizza(const ContrattoInCorso& k) {
  apriLotto();
  const Money obiettivo = alCentesimo(gruppi_.value(k.gruppo).totale);
  const int successive = archivio_.successive(k.idDip, dataPag_, f_.anno);
  if (successive < 0) {
    nonMemorizzata(k, QStringLiteral("non è stato possibile leggere le sue ricevute."));
    return true;
  }
  if (successive > 0 &&
      !domanda(QStringLiteral("Per %1 esistono delle ricevute (%2) successive alla data di pagamento indicata. Vuoi "
                              "continuare lo stesso?")
                   .arg(testoMostrato(k.nominativo))
                   .arg(successive))) {
    nonMemorizzata(k, QStringLiteral("esistono ricevute successive alla data di pagamento."));
    return true;
  }
  if (obiettivo <= Money()) return true;
  // Amounts too large for the computation stop this receipt before anything
  // of it is written; the others go on.
  std::optional<NuovaRicevuta> r;
  try {
    IngressoRitenute in = calcolo_.ingresso(k.idDip, QString::number(annoTasse_), dataPag_, k.extra, obiettivo,
                                            {f_.idCentro, 0}, soglie_);
    std::optional<LordoCalcolato> calcolato = calcolaDaLordo(in, obiettivo);
    if (!confermaAliquote(aliquoteMancanti(calcolo_, calcolato->ritenute, annoTasse_, c_.impostazioni.opzSiCom != 0))) {
      esito.interrotta = true;
      return false;
    }
    if (f_.netto && calcolato->ritenute.imponibileTotale > Money()) calcolato = cercaLordo(in, obiettivo);
    if (!calcolato) {
      nonMemorizzata(k, QStringLiteral("non è stato trovato un lordo che dia il netto di %1 €: verificare le "
                                       "aliquote del collaboratore.")
                            .arg(formatEuro(obiettivo)));
      return true;
    }
    r = ricevuta(k, *calcolato);
  } catch (const std::overflow_error&) {
    nonMemorizzata(k, QStringLiteral("gli importi sono troppo grandi per essere calcolati."));
    return true;
  }
  const Esito<RicevutaSalvata> salvata = archivio_.salva(*r);
  if (!salvata) {
    nonMemorizzata(k, salvata.motivo());
    return true;
  }
  const InAttesa scritta{salvata->id, r->pagamento, k.nominativo};
  if (!lottoProprio_ || lotto_->attiva()) {
    inAttesa_ << scritta;
    return true;
  }
  // The batch was rolled back before this receipt, which then committed by
  // itself: the batch's earlier receipts are told as not stored.
  confermaLotto();
  registra(scritta, true);
  return true;
}

NuovaRicevuta Giro::ricevuta(const ContrattoInCorso& k, const LordoCalcolato& calcolato) {
  const Ritenute w = ritenuteAlCentesimo(calcolato.ritenute);
  NuovaRicevuta r;
  r.idContratto = k.idContratto;
  r.idDip = k.idDip;
  r.descrContratto = k.descrContratto;
  r.nominativo = k.nominativo;
  r.dataPag = dataPag_;
  r.annoRif = f_.anno;
  r.numMeseRif = f_.mese;
  r.periodoRif = f_.periodoRif.trimmed();
  r.pagamento = compensi_.modalitaPagamento(k.idDip, calcolato.netto).trimmed();
  r.idContiC = idContoContratto(k.idContratto);
  r.totCompenso = calcolato.lordo;
  r.extra = k.extra;
  r.netto = calcolato.netto + k.rimborsi;
  r.rimborso = k.rimborsi;
  r.ritenute = w;
  r.aliqIRPEF = calcolo_.aliquote().aliquotaIRPEF;
  r.idRegione = k.idRegione;
  r.idComune = k.idComune;
  r.sportRick = gruppi_.value(k.gruppo).sportRick;
  r.frmSource = QStringLiteral("R");
  r.selezionata = true;
  r.sessioneINS = sessione_;
  r.unicaDelMese = true;
  r.collegamenti.compensiWeb = c_.impostazioni.opzCompensiWeb != 0;
  r.collegamenti.sportRick = c_.impostazioni.opzSportRick != 0;
  r.dettaglioPrestazioni = c_.impostazioni.opzSportRick != 0;
  // Each line's share: of the gross in "Lordo" mode; of the net in "Netto"
  // mode, where the line's unit amount follows from it. The receipt's gross
  // is spread over the lines by their partials, each to the cent, so the
  // lines' grosses and withholdings add up to the receipt's whatever a
  // partial holds (a web or SportRick amount, decimals below the cent).
  const Money base = f_.netto ? calcolato.netto : calcolato.lordo;
  QList<RigaDaLordo> daLordo;
  for (const RigaElencoRicevute& x : k.righe)
    daLordo << RigaDaLordo{x.parziale.decimillesimi(), x.quantita, {}, x.compenso};
  const bool alNetto = f_.netto && base > Money();
  const QList<RigaLorda> lorde = lordoSulleRighe(calcolato.lordo, daLordo);
  QList<Money> lordi;
  for (const RigaLorda& l : lorde) lordi << l.totale;
  const QuoteRitenute quote = quoteRitenute(w, lordi);
  for (qsizetype i = 0; i < k.righe.size(); ++i) {
    const RigaElencoRicevute& x = k.righe[i];
    RigaRicevuta l;
    l.idQualContr = x.idQualContr;
    l.idQualifica = x.idQualifica;
    l.idDisciplina = x.idDisciplina;
    l.idSede = x.idSede;
    l.idCDC = x.idCDC;
    l.qtaPrestazioni = x.quantita;
    r.qtaPrestazioni += x.quantita;  // the count the receipt prints
    l.compUnitario = alNetto ? lorde[i].unitario : x.compenso;
    l.totCompenso = lordi[i];
    l.rimborso = alCentesimo(x.rimborso);
    l.irpef = quote.irpef[i];
    l.addREG = quote.addREG[i];
    l.addCOM = quote.addCOM[i];
    l.totNETTO = l.totCompenso - l.irpef - l.addREG - l.addCOM;
    l.proporzione = proporzione(x.parziale, base);
    r.righe << l;
  }
  return r;
}

// Rows are taken in list order: the ticked rows of one contract, one after
// the other, make its receipt; a row of another contract, or an unticked
// one, first stores the contract gathered so far.
void prendi(std::optional<ContrattoInCorso>& k, RigaElencoRicevute& x, const QString& siglaCentro) {
  if (!k) k = ContrattoInCorso{x.idDip, x.idContratto, x.nominativo, {}, {}, {}, 0, 0, {}, 0};
  k->righe << x;
  // Whole cents, as the receipt and its lines store them.
  k->rimborsi += alCentesimo(x.rimborso);
  k->extra = alCentesimo(x.extra);
  k->idRegione = x.idRegione;
  k->idComune = x.idComune;
  k->descrContratto = siglaCentro + u'-' + x.qualifica.trimmed();
  k->gruppo = x.gruppo;
  x.spuntata = false;
}

bool confermato(const Contesto& c, const FiltriMemorizzazione& f) {
  if (!abilitato(6, c.impostazioni, c.sessione)) {
    c.interazione.messaggio(testoNonAutorizzatoModifiche, titoloProgramma, Icona::nessuna);
    return false;
  }
  if (!leggiDataTesto(f.dataPag).isValid()) {
    c.interazione.messaggio(QStringLiteral("La data indicata non è valida!"), titoloAttenzione, Icona::errore);
    return false;
  }
  const QString periodo = unisciParti({nomeMese(f.mese), QString::number(f.anno), f.periodoRif});
  return c.interazione.domanda(QStringLiteral("Confermi la creazione delle ricevute aventi come data di pagamento \"") +
                                   f.dataPag.trimmed() + QStringLiteral("\" e\r\nperiodo di riferimento \"") +
                                   periodo + QStringLiteral("\" per tutte le ricevute selezionate?"),
                               titoloAttenzione, Icona::domanda, true);
}

void chiudi(const Contesto& c, const FiltriMemorizzazione& f, const EsitoMemorizzazione& e) {
  // "Inserite 2 nuove ricevute Sportivo - Tutti - Novembre 2026 del centro
  // NORD": the filters there are, the month as the other log lines name it.
  const QString sigla = f.siglaCentro.trimmed();
  QString log = QStringLiteral("Inserite %1 nuove ricevute ").arg(e.idMemorizzate.size()) +
                unisciParti({f.tipoContratto, f.filtroQualifica, nomeMese(f.mese) + u' ' + QString::number(f.anno)},
                            QStringLiteral(" - ")) +
                (sigla.isEmpty() ? QString() : QStringLiteral(" del centro ") + sigla);
  LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(6, log, QStringLiteral("+"));
  QString testo = QStringLiteral("Ricevute memorizzate: %1.").arg(e.idMemorizzate.size());
  if (e.interrotta) testo += QStringLiteral("\r\n\r\nL'elaborazione è stata interrotta.");
  if (!e.nonMemorizzate.isEmpty())
    testo += QStringLiteral("\r\n\r\nNon sono state memorizzate le ricevute di:\r\n") +
             e.nonMemorizzate.join(QStringLiteral("\r\n"));
  // A run that went through is told as news; one stopped or short of a
  // receipt, as a warning.
  const bool completo = !e.interrotta && e.nonMemorizzate.isEmpty();
  c.interazione.messaggio(testo, completo ? QStringLiteral("Memorizzazione ricevute") : titoloAttenzione,
                          completo ? Icona::informazione : Icona::avviso);
}

}  // namespace

EsitoMemorizzazione MemorizzaRicevute::memorizza(QList<RigaElencoRicevute>& righe,
                                                 const QList<GruppoElencoRicevute>& gruppi,
                                                 const FiltriMemorizzazione& f) {
  if (!confermato(c_, f)) return {};
  AttesaInterazione attesa(c_.interazione);
  Giro giro(c_, f, gruppi);
  giro.esito.avviata = true;
  c_.db.strSQL3.esegui(QStringLiteral("update ricevute set selezionata = 0 where selezionata <> 0"));
  // The contracts first, then the rates they need, then their receipts.
  QList<ContrattoInCorso> contratti;
  std::optional<ContrattoInCorso> inCorso;
  QList<int> ultimaRiga;  // of each contract, for the progress
  // Each contract once, however many times its rows were listed: a second
  // receipt of the month would pay it twice.
  QSet<quint64> presi;
  for (int i = 0; i < righe.size(); ++i) {
    RigaElencoRicevute& x = righe[i];
    if (inCorso && (!x.spuntata || x.idDip != inCorso->idDip || x.idContratto != inCorso->idContratto)) {
      contratti << *std::move(inCorso);
      ultimaRiga << i;
      inCorso.reset();
    }
    if (!x.spuntata || !x.modificabile) continue;
    if (!inCorso) {
      const quint64 chiave = chiaveContratto(x.idContratto, x.idDip);
      if (presi.contains(chiave)) continue;
      presi.insert(chiave);
    }
    prendi(inCorso, x, f.siglaCentro);
  }
  if (inCorso) {
    contratti << *std::move(inCorso);
    ultimaRiga << int(righe.size());
  }
  if (!giro.controllaAliquote(contratti)) giro.esito.interrotta = true;
  for (int k = 0; !giro.esito.interrotta && k < contratti.size(); ++k) {
    if (avanzamento) avanzamento(ultimaRiga[k], int(righe.size()));
    if (!giro.memorizza(contratti[k])) break;
  }
  if (avanzamento) avanzamento(int(righe.size()), int(righe.size()));
  giro.confermaLotto();
  chiudi(c_, f, giro.esito);
  return giro.esito;
}

}  // namespace brivanto
