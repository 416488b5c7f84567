/*
 * Composes the texts printed on each receipt, stores them on its row and records which receipts
 * belong to one print run. The constructor names the run and clears old marks. Then
 * preparaRicevute takes each id through nomeRicevuta, componi and scrivi, in that order, and any
 * of the three can refuse it. A receipt reaches composte_ and nelGiro_ only through aggiungi,
 * after the transaction holding its texts has been committed, so the two never list a receipt
 * whose write was lost.
 */
#include "composizione_ricevuta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <optional>

#include "ambiente_dati.h"
#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "motore_ritenute.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"
#include "testi_ricevuta.h"

namespace brivanto {

namespace {

// The runs of this program begin so: its workstation and its process.
QString prefissoGiri(const Contesto& c) {
  // The closing dot matters to the "like" in the constructor: with it, process 12 does not match
  // the runs of process 123.
  return QStringLiteral("%1.%2.").arg(c.sessione.idPostazione).arg(QCoreApplication::applicationPid());
}

// A batch of compositions is committed at so many receipts or so many
// milliseconds, whichever comes first, so another PC's write never waits
// long.
constexpr int ricevutePerLotto = 100;
constexpr int millisecondiPerLotto = 500;

QString nonPreparata(const QString& nome) { return nome + QStringLiteral(" non è stata preparata per la stampa."); }

}  // namespace

struct GiroStampaRicevute::Composta {
  qint64 id = 0;
  QString nome;          // the receipt in a message
  // Bound by position: the order must stay that of the question marks in the update of scrivi,
  // nine texts and then the id.
  QVariantList valori;  // of the update, the id last
};

GiroStampaRicevute::GiroStampaRicevute(const Contesto& c)
    : c_(c),
      codice_(prefissoGiri(c) + QUuid::createUuid().toString(QUuid::Id128)),
      lettura_(c.db, QStringLiteral("composizione")),
      comandi_(c.db),
      ricerche_(c.db, c.impostazioni) {
  // Two reasons to drop a run: it has this program's prefix, whatever its age, or it is more than
  // a day old, whoever began it.
  const QVariantList vecchi{prefissoGiri(c) + u'%', valoreDataOra(c.orologio.adesso().addDays(-1))};
  const QString dove = QStringLiteral(" where giro like ? or quando < ?");
  // The update must precede the delete, because its inner select reads the very rows the delete
  // removes. One transaction holds both, so the marks and the run rows go together or stay
  // together.
  Transazione t(c.db);
  c.interazione.cursoreAttesa(true);
  // A reset that fails leaves marks of an earlier run on receipts, which no
  // run prints: the new run goes on.
  if (t.attiva() &&
      c.db.strSQL3.esegui(QStringLiteral("update ricevute set daStampare = 0, nomeFile = '', dataPRINT = '' where id in "
                                         "(select idRicevuta from ricevuteInStampa") +
                              dove + u')',
                          vecchi) &&
      c.db.strSQL3.esegui(QStringLiteral("delete from ricevuteInStampa") + dove, vecchi))
    t.conferma();
  c.interazione.cursoreAttesa(false);
}

Esito<QString> GiroStampaRicevute::nomeRicevuta(qint64 id) {
  if (!lettura_.esegui(QStringLiteral("select nominativo, meseRif, annoRif, deleted from ricevute where id = ?"), {id}))
    return Esito<QString>::fallito(QStringLiteral("Non è stato possibile leggere la ricevuta %1.").arg(id));
  if (lettura_.rs().fine()) return Esito<QString>::fallito(QStringLiteral("La ricevuta %1 non esiste.").arg(id));
  const RisultatoSQL& rs = lettura_.rs();
  const QString nome = QStringLiteral("La ricevuta di ") + testoMostrato(rs.testo(QStringLiteral("nominativo")).trimmed()) +
                       QStringLiteral(" (") + rs.testo(QStringLiteral("meseRif")) + u' ' +
                       QString::number(rs.intero(QStringLiteral("annoRif"))) + u')';
  // Tested only after the name is built, so that the refusal can say whose receipt it is and of
  // which month.
  if (rs.intero(QStringLiteral("deleted")) != 0)
    return Esito<QString>::fallito(nome + QStringLiteral(" è stata eliminata e non viene stampata."));
  return nome;
}

Esito<GiroStampaRicevute::Composta> GiroStampaRicevute::componi(qint64 id, const QString& nome) {
  ComandoFisso& fonte = comandi_.preparaStampaRicevute;
  // A failed query and a query without rows give the same refusal; the row is needed for
  // everything below.
  if (!fonte.esegui({id}) || fonte.rs().fine())
    return Esito<Composta>::fallito(nome + QStringLiteral(" non viene stampata: mancano i dati del contratto, del "
                                                         "collaboratore o del centro sportivo a cui si riferisce."));
  // The fields are read from this object, since the command's own result is closed on the next
  // line.
  const RisultatoSQL rs = fonte.rs();
  fonte.rs().chiudi();
  const Impostazioni& imp = c_.impostazioni;
  Ricerche& ricerche = ricerche_;
  const qint64 idCentro = rs.intero(QStringLiteral("idCentro"));
  const qint64 idDip = rs.intero(QStringLiteral("idDip"));
  const QDate dataPag = leggiData(rs.campo(QStringLiteral("dataPag")));
  const QString cognome = rs.testo(QStringLiteral("cognome")), nomeDip = rs.testo(QStringLiteral("nome"));

  DatiDichiarazione d;
  d.tipoContratto = int(rs.intero(QStringLiteral("idTipoContratto")));
  d.cognome = cognome;
  d.nome = nomeDip;
  d.lNascita = rs.testo(QStringLiteral("lNascita"));
  d.dNascita = leggiData(rs.campo(QStringLiteral("dNascita")));
  d.codFiscale = rs.testo(QStringLiteral("codFiscale"));
  d.federazione = rs.testo(QStringLiteral("federazione"));
  d.ragioneSociale = rs.testo(QStringLiteral("ragioneSociale"));
  d.coni = rs.testo(QStringLiteral("coni"));
  d.dataContratto = leggiData(rs.campo(QStringLiteral("dataContratto")));
  d.indirizzoCollaboratore = indirizzoCollaboratore(idDip);
  const IndirizziCentro centro = indirizziCentro(idCentro);
  d.indirizzoCentro = centro.testo;
  // No phrase for a receipt none of whose lines is to be printed.
  if (const QString righe =
          imp.opzPrintQual ? ricerche.descrizioneRigheRicevuta(id, imp.opzPrintCDCRic || imp.opzPrintSedRic ||
                                                                       imp.opzPrintDisRic)
                           : QString();
      !righe.isEmpty())
    d.qualifica = righe;
  const OpzioniDichiarazione o{imp.opzRicIndennita != 0, imp.opzRicSedeLegale != 0, imp.opzRicAmmGest != 0,
                               imp.opzPrDatiC != 0};

  // Either of the two amounts is enough: 0 and 12.50 give true, 0 and 0 give false.
  const bool ritenuta = rs.importo(QStringLiteral("irpef")) + rs.importo(QStringLiteral("irpef2")) > Money();
  // With the sedeLegale option, indi3 is the text from the settings and indi4 carries the other
  // settings text with the centre's tax code. Without it, indi3 is the centre's own address and
  // indi4 stays empty.
  const QString indi3 = o.sedeLegale ? imp.opzRicTestoSede : centro.html;
  QString indi4;
  if (o.sedeLegale) {
    if (!lettura_.esegui(QStringLiteral("select codFiscale from centriSportivi where id = ?"), {idCentro}))
      return Esito<Composta>::fallito(nonPreparata(nome));
    // A centre that is not found leaves the code blank and the receipt goes on; only a failed read
    // refuses it.
    indi4 = imp.opzRicTestoUnita + QStringLiteral("C.F. ") +
            html(lettura_.rs().fine() ? QString() : lettura_.rs().testo(QStringLiteral("codFiscale")));
  }
  // The exemption threshold follows the year of payment: December's work paid in January takes the
  // new year's. Apostrophes become backticks only in the stored nominativo, while both texts
  // receive the name as it was read.
  return Composta{id, nome,
                  {testoDichiarazione(d, o),
                   testoAutocertificazione(cognome, nomeDip, impostaSoglie(dataPag.year()).sogliaEsenzione, ritenuta),
                   QStringLiteral("Spett.le"), htmlRighe(d.ragioneSociale), indi3, indi4,
                   QStringLiteral("Data, ") + testoData(dataPag), QString(cognome + u' ' + nomeDip).replace(u'\'', u'`'),
                   testoDataOra(c_.orologio.adesso()), id}};
}

// Needs a transaction opened by the caller: when the insert fails after the update has succeeded,
// only that transaction can take the update back.
bool GiroStampaRicevute::scrivi(const Composta& k, bool giaNelGiro) {
  return c_.db.strSQL3.esegui(
             QStringLiteral("update ricevute set testo1 = ?, testo2 = ?, indi1 = ?, indi2 = ?, indi3 = ?, indi4 = ?, "
                            "strPag = ?, nominativo = ?, daStampare = 1, dataPRINT = ? where id = ?"),
             k.valori) &&
         (giaNelGiro ||
          c_.db.strSQL3.esegui(QStringLiteral("insert into ricevuteInStampa (giro, idRicevuta, quando) values (?, ?, ?)"),
                               {codice_, k.id, adesso(c_.orologio)}));
}

// A receipt prepared twice keeps its first place in composte_.
void GiroStampaRicevute::aggiungi(qint64 id) {
  if (nelGiro_.contains(id)) return;
  nelGiro_.insert(id);
  composte_ << id;
}

// A list of one id yields at most one reason, so the first is the whole answer.
EsitoSemplice GiroStampaRicevute::preparaRicevuta(qint64 id) {
  const QStringList rifiutate = preparaRicevute({id});
  return rifiutate.isEmpty() ? riuscito() : EsitoSemplice::fallito(rifiutate.first());
}

// The reference points into the hash, so it must not be kept across a later insertion or the clear
// that begins a preparation; componi copies it.
const GiroStampaRicevute::IndirizziCentro& GiroStampaRicevute::indirizziCentro(qint64 idCentro) {
  auto trovato = indirizziCentri_.find(idCentro);
  if (trovato == indirizziCentri_.end())
    trovato = indirizziCentri_.insert(
        idCentro, {ricerche_.indirizzoStampa(idCentro, Ricerche::Soggetto::centro, {.codiceFiscale = true}),
                   htmlRighe(ricerche_.indirizzoStampa(idCentro, Ricerche::Soggetto::centro,
                                                       {.html = true, .codiceFiscale = true}))});
  return *trovato;
}

const QString& GiroStampaRicevute::indirizzoCollaboratore(qint64 idDip) {
  auto trovato = indirizziCollaboratori_.find(idDip);
  if (trovato == indirizziCollaboratori_.end())
    trovato = indirizziCollaboratori_.insert(idDip,
                                             ricerche_.indirizzoStampa(idDip, Ricerche::Soggetto::collaboratore, {}));
  return *trovato;
}

QStringList GiroStampaRicevute::preparaRicevute(const QList<qint64>& ids, const std::function<void(int, int)>& avanzamento) {
  // The centres and collaborators are read anew at each preparation.
  indirizziCentri_.clear();
  indirizziCollaboratori_.clear();
  QStringList rifiutate;
  // The receipts written in the open batch, not yet committed.
  QList<Composta> inAttesa;
  std::optional<TransazioneLotto> lotto;
  bool lottoProprio = false;  // begun; else each receipt commits by itself
  QElapsedTimer apertura;
  // Closes the open batch, if there is one, and settles its receipts: committed, they join the
  // run; otherwise each is reported as not prepared. Without a batch of its own inAttesa is empty,
  // so the true result then adds nothing.
  const auto confermaLotto = [&] {
    const bool confermato = !lotto || !lottoProprio || lotto->conferma();
    lotto.reset();
    for (const Composta& k : std::as_const(inAttesa)) {
      if (confermato)
        aggiungi(k.id);
      else
        rifiutate << nonPreparata(k.nome);
    }
    inAttesa.clear();
  };
  // nelGiro_ does not know the receipts of the open batch yet. For the ids 7, 7 this finds the
  // first, so the second rewrites the texts without inserting a second run row.
  const auto inAttesaGia = [&inAttesa](qint64 id) {
    return std::any_of(inAttesa.cbegin(), inAttesa.cend(), [id](const Composta& k) { return k.id == id; });
  };
  // One receipt is a transaction of its own, as any single write.
  const bool inLotti = ids.size() > 1;
  for (int i = 0; i < ids.size(); ++i) {
    if (avanzamento) avanzamento(i + 1, int(ids.size()));
    // The limits are tested before a receipt begins, not during it. At 60 ms each, the ninth
    // starts at 480 ms and still joins; the tenth, at 540 ms, opens a new batch. Refused receipts
    // do not count towards the hundred.
    if (inLotti && (!lotto || inAttesa.size() >= ricevutePerLotto || apertura.elapsed() >= millisecondiPerLotto)) {
      confermaLotto();
      lotto.emplace(c_.db);
      lottoProprio = lotto->attiva();
      apertura.start();
    }
    const qint64 id = ids[i];
    const Esito<QString> nome = nomeRicevuta(id);
    if (!nome) {
      rifiutate << nome.motivo();
      continue;
    }
    const Esito<Composta> composta = componi(id, *nome);
    if (!composta) {
      rifiutate << composta.motivo();
      continue;
    }
    // Each receipt is a savepoint of the batch: a refused one leaves
    // nothing of itself and the others whole.
    Transazione t(c_.db);
    if (!(t.attiva() && scrivi(*composta, nelGiro_.contains(id) || inAttesaGia(id)) && t.conferma())) {
      rifiutate << nonPreparata(*nome);
      continue;
    }
    if (lottoProprio && lotto->attiva()) {
      // Only pending: the commit of the batch can still fail, so aggiungi is left to
      // confermaLotto.
      inAttesa << *composta;
      continue;
    }
    // Committed by itself: no batch was open, or the batch was rolled back
    // before this receipt (its earlier receipts are told as not prepared).
    confermaLotto();
    aggiungi(id);
  }
  // Commits the last, partly filled batch: 250 quick receipts go as 100, 100 and, here, 50.
  // Without it those 50 would be neither added nor reported.
  confermaLotto();
  return rifiutate;
}

}  // namespace brivanto
