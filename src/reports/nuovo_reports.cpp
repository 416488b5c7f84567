/*
 * Holds the working state of one report model while it is designed, and reads and writes it in the
 * database. carica must run first: it fills the catalogue that disponibili filters and, for an
 * existing id, the chosen fields too. The aggregation, the source of the values and the totals
 * option decide through ammesso which fields are on offer, so a change to one of them empties the
 * list it affects once the user agrees. salva checks both lists and hands over to scriviModello,
 * which replaces the stored fields as a whole.
 */
#include "nuovo_reports.h"

#include <algorithm>
#include <span>

#include "ambiente_dati.h"
#include "campi_report.h"
#include "interazione.h"

namespace brivanto {

namespace {

// The position of each letter is the value of the matching enumerator, both when reading and when
// saving: "C" is centri (1) here but contratti (2) in the next table. Reordering either the
// letters or the enums would change the meaning of stored models.
const char* const lettereAggregazione[] = {"D", "C"};
const char* const lettereValori[] = {"R", "Q", "C"};

bool tabellaTra(const QString& tabella, std::initializer_list<const char*> tabelle) {
  return std::any_of(tabelle.begin(), tabelle.end(),
                     [&](const char* t) { return tabella.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; });
}

// Blanks and case are ignored, so " q " among the values letters gives 1, qualifiche. An empty or
// unknown letter gives 0, the first choice of its table.
int indiceLettera(const QString& lettera, std::span<const char* const> lettere) {
  int i = 0;
  for (const char* l : lettere) {
    if (lettera.trimmed().compare(QLatin1String(l), Qt::CaseInsensitive) == 0) return i;
    ++i;
  }
  return 0;
}

}  // namespace

NuovoReports::NuovoReports(const Contesto& c, qint64 idReport) : c_(c), idReport_(idReport) {}

EsitoSemplice NuovoReports::carica() {
  QuerySlot slot(c_.db, QStringLiteral("catalogo dei campi"));
  if (!slot.esegui(QStringLiteral("select id, nome, tabella, campo, joinT, joinC, extraJoin, ExtraTabella from "
                                  "campiReport where deleted = 0")))
    return EsitoSemplice::fallito(QStringLiteral("Non è stato possibile leggere i campi dei report:\r\n") +
                                  slot.ultimoErrore().text());
  // Emptied after the query has succeeded, so a failed reload leaves the previous catalogue in
  // place.
  catalogo_.clear();
  // Only the fields the engine runs are offered, summed as the engine sums
  // them: a row an older release left in the table is not.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const auto t = [&rs](const char* nome) { return rs.testo(QLatin1String(nome)); };
    const std::optional<CampoReport> c =
        campoDelCatalogo(t("tabella"), t("campo"), t("joinT"), t("joinC"), t("extraJoin"), t("ExtraTabella"));
    // Whether the field can be summed comes from the engine's catalogue entry, not from the table
    // row. The caption is trimmed here as it is in leggiModello, because disponibili compares
    // captions as well as ids.
    if (c) catalogo_ << Campo{{rs.intero(QStringLiteral("id")), t("nome").trimmed()}, t("tabella"), c->somma};
  }
  // Captions follow the order of the user's language; the stable sort keeps fields with equal
  // captions in the order they were read.
  std::stable_sort(catalogo_.begin(), catalogo_.end(), [](const Campo& a, const Campo& b) {
    return QString::localeAwareCompare(a.voce.nome, b.voce.nome) < 0;
  });
  return nuovo() ? riuscito() : leggiModello();
}

EsitoSemplice NuovoReports::leggiModello() {
  const QString errore = QStringLiteral("Non è stato possibile leggere il report da modificare.");
  QuerySlot slot(c_.db, QStringLiteral("modello da modificare"));
  // A query that fails and an id with no row end in the same message.
  if (!slot.esegui(QStringLiteral("select titolo, aggregazione, valori, totali from modelliReport where id = ?"),
                   {idReport_}) ||
      slot.rs().fine())
    return EsitoSemplice::fallito(errore);
  // The model's own values are all taken from this result before the slot is used again for its
  // fields.
  const RisultatoSQL& rs = slot.rs();
  titolo_ = rs.testo(QStringLiteral("titolo")).trimmed();
  totali_ = rs.intero(QStringLiteral("totali")) == 1;
  aggregazione_ = Aggregazione(indiceLettera(rs.testo(QStringLiteral("aggregazione")), lettereAggregazione));
  valori_ = Valori(indiceLettera(rs.testo(QStringLiteral("valori")), lettereValori));
  // Contract data go with collaborators alone, so a stored pair of centres and contracts is
  // brought back to the rule that centriAmmessi and scegliValori keep.
  if (valori_ == contratti) aggregazione_ = collaboratori;
  // Sorting by type and then ordine restores the order in which scriviModello numbered each list;
  // the id settles equal positions. Fields deleted from the catalogue table drop out of the model
  // here.
  if (!slot.esegui(QStringLiteral("select campiReport.id, campiReport.nome, selfReports.tipo from campiReport, "
                                  "selfReports where campiReport.id = selfReports.idCampo and selfReports.idReport = ? "
                                  "and campiReport.deleted = 0 and selfReports.deleted = 0 "
                                  "order by selfReports.tipo, selfReports.ordine, selfReports.id"),
                   {idReport_}))
    return EsitoSemplice::fallito(errore);
  for (RisultatoSQL& campi = slot.rs(); !campi.fine(); campi.avanti()) {
    const VoceCampo voce{campi.intero(QStringLiteral("id")), campi.testo(QStringLiteral("nome")).trimmed()};
    const bool anagrafica = campi.testo(QStringLiteral("tipo")).trimmed().toUpper() == QLatin1String("A");
    elenco(anagrafica ? Sezione::anagrafica : Sezione::valori) << voce;
  }
  return riuscito();
}

// The anagrafica section depends on the aggregation alone; the totals option and the source of the
// values limit the value section. With receipts as the source, contract fields are offered as
// well.
bool NuovoReports::ammesso(const Campo& campo, Sezione s) const {
  if (s == Sezione::anagrafica)
    return tabellaTra(campo.tabella, {aggregazione_ == collaboratori ? "dipendenti" : "CentriSportivi"});
  if (totali_ && !campo.somma) return false;
  switch (valori_) {
    case ricevute:
      return tabellaTra(campo.tabella, {"ricevute", "contratti"});
    case qualifiche:
      return tabellaTra(campo.tabella, {"qualRic", "qualContr"});
    case contratti:
      return tabellaTra(campo.tabella, {"contratti"});
  }
  return false;
}

QList<VoceCampo> NuovoReports::disponibili(Sezione s) const {
  QList<VoceCampo> voci;
  // A field counts as chosen when both its id and its caption are equal, as VoceCampo compares all
  // its members.
  const QList<VoceCampo>& gia = scelti(s);
  for (const Campo& campo : catalogo_)
    if (ammesso(campo, s) && !gia.contains(campo.voce)) voci << campo.voce;
  return voci;
}

const QList<VoceCampo>& NuovoReports::scelti(Sezione s) const {
  return s == Sezione::anagrafica ? anagrafica_ : valoriScelti_;
}

QStringList NuovoReports::testiScelti(Sezione s) const {
  const QList<VoceCampo>& voci = scelti(s);
  // The width follows the length of the list: 9 fields give "01" to "09", while 120 give "001" to
  // "120", so the numbers stay aligned.
  const int cifre = std::max(2, int(QString::number(voci.size()).size()));
  QStringList testi;
  for (int i = 0; i < voci.size(); ++i)
    testi << QStringLiteral("%1 %2").arg(i + 1, cifre, 10, QLatin1Char('0')).arg(voci[i].nome);
  return testi;
}

void NuovoReports::aggiungi(Sezione s, qint64 idCampo) {
  // Looking the id up among the available fields also turns away one already chosen or one the
  // current options do not admit.
  for (const VoceCampo& voce : disponibili(s))
    if (voce.id == idCampo) {
      elenco(s) << voce;
      return;
    }
}

void NuovoReports::aggiungiTutti(Sezione s) { elenco(s) << disponibili(s); }

void NuovoReports::rimuovi(Sezione s, int posizione) {
  if (posizione >= 0 && posizione < elenco(s).size()) elenco(s).removeAt(posizione);
}

void NuovoReports::rimuoviTutti(Sezione s) { elenco(s).clear(); }

int NuovoReports::sposta(Sezione s, int posizione, int verso) {
  QList<VoceCampo>& voci = elenco(s);
  // With three fields, moving position 0 by -1 would arrive at -1, so nothing moves and 0 is
  // returned; moving it by +1 swaps the first two and returns 1.
  const int arrivo = posizione + verso;
  if (posizione < 0 || posizione >= voci.size() || arrivo < 0 || arrivo >= voci.size()) return posizione;
  voci.swapItemsAt(posizione, arrivo);
  return arrivo;
}

bool NuovoReports::chiedi(const QString& domanda, Icona icona) {
  return c_.interazione.domanda(domanda, titoloAttenzione, icona, true);
}

// Choosing the current value again succeeds without a question, and centres are refused without
// one while contract data are the source. The question comes before anything is changed, and is
// skipped when no anagrafica field would be lost.
bool NuovoReports::scegliAggregazione(Aggregazione a) {
  if (a == aggregazione_) return true;
  if (a == centri && !centriAmmessi()) return false;
  if (!anagrafica_.isEmpty() &&
      !chiedi(QStringLiteral("Sono stati inclusi nel report dei campi di aggregazione diversi da quelli selezionati. "
                             "Proseguendo verranno eliminati dall'elenco nel report. Vuoi continuare?"),
              Icona::nessuna))
    return false;
  anagrafica_.clear();
  aggregazione_ = a;
  return true;
}

bool NuovoReports::scegliValori(Valori v) {
  if (v == valori_) return true;
  if (!valoriScelti_.isEmpty() &&
      !chiedi(QStringLiteral("Modificando i valori di riferimento verranno eliminati i campi finora aggiunti. Vuoi "
                             "continuare?"),
              Icona::nessuna))
    return false;
  valoriScelti_.clear();
  // Kept so that the source can be put back if the user refuses the change of aggregation that
  // contract data require.
  const Valori prima = valori_;
  valori_ = v;
  // Contract data are listed per collaborator only.
  if (v == contratti && !scegliAggregazione(collaboratori)) {
    valori_ = prima;
    return false;
  }
  return true;
}

// The question is asked even when no value field has been chosen. Both directions empty the value
// fields, while the anagrafica ones stay, since the option does not affect them.
bool NuovoReports::impostaTotali(bool totali) {
  if (totali == totali_) return true;
  const QString domanda =
      totali ? QStringLiteral("Attivando questa opzione sarà possibile selezionare solamente i campi della ricevuta "
                              "per cui è possibile effettuare delle somme. Vuoi continuare?")
             : QStringLiteral("Disattivando questa opzione sarà necessario riselezionare i campi della ricevuta. Vuoi "
                              "continuare?");
  if (!chiedi(domanda, Icona::domanda)) return false;
  valoriScelti_.clear();
  totali_ = totali;
  return true;
}

EsitoAzione<qint64> NuovoReports::salva(const QString& titolo) {
  // The title is trimmed, its apostrophes become backticks and it is cut to 35 characters before
  // the check, so a title of blanks alone is refused as empty.
  const QString pulito = titolo.trimmed().replace(u'\'', u'`').left(35);
  const auto rifiuta = [this](const QString& motivo, const QString& focus = {}) {
    return rifiutoDetto(c_.interazione, Rifiuto{motivo, focus, titoloAttenzione, Icona::errore});
  };
  if (pulito.isEmpty()) return rifiuta(QStringLiteral("Indicare un nome al report"), QStringLiteral("tTitolo"));
  if (valoriScelti_.isEmpty())
    return rifiuta(QStringLiteral("Specificare almeno un campo nella sezione dei valori di riferimento"));
  if (anagrafica_.isEmpty())
    return rifiuta(QStringLiteral("Specificare almeno un campo nella sezione dell'anagrafica di riferimento."));
  // A refusal here returns an empty Rifiuto, as the user has just answered and needs no message.
  if (!chiedi(QStringLiteral("Sei sicuro di voler salvare il report?"), Icona::nessuna)) return Rifiuto{};
  // scriviModello sets the new id before the transaction is confirmed. Putting the old one back
  // after a failure keeps nuovo() true for a new model, so the next attempt inserts again instead
  // of updating a row that was not kept.
  const qint64 prima = idReport_;
  if (!scriviModello(pulito)) {
    idReport_ = prima;
    return Rifiuto{};
  }
  titolo_ = pulito;
  c_.interazione.messaggio(QStringLiteral("Report salvato con successo!"), QStringLiteral("Gestione reports"),
                           Icona::informazione);
  return idReport_;
}

// The model's row and its field rows, replaced as a whole, or nothing.
bool NuovoReports::scriviModello(const QString& titolo) {
  // Each early return below leaves before conferma, so the model's row and its fields are stored
  // together or not at all.
  Transazione t(c_.db);
  SlotScrittura& w = c_.db.strSQL3;
  const QString aggregazione = QLatin1String(lettereAggregazione[aggregazione_]),
                valori = QLatin1String(lettereValori[valori_]);
  if (nuovo()) {
    if (!w.esegui(QStringLiteral("insert into modelliReport (titolo, totali, aggregazione, valori, deleted, centriBRV) "
                                 "values (?, ?, ?, ?, 0, 'ALL')"),
                  {titolo, totali_ ? 1 : 0, aggregazione, valori}))
      return false;
    // The field rows need the new id, so it is read straight after the insert.
    idReport_ = c_.db.ultimoID(QStringLiteral("modelliReport"));
  } else if (!w.esegui(QStringLiteral("update modelliReport set titolo = ?, totali = ?, aggregazione = ?, valori = ? "
                                      "where id = ?"),
                       {titolo, totali_ ? 1 : 0, aggregazione, valori, idReport_})) {
    return false;
  }
  // The old field rows go before the current ones are written, which spares comparing the two
  // lists; an id of 0 or less stops the save before any field is touched.
  if (idReport_ <= 0 || !w.esegui(QStringLiteral("delete from selfReports where idReport = ?"), {idReport_}))
    return false;
  // "A" marks the anagrafica fields and "V" the value fields, and ordine starts from 0 in each
  // list. leggiModello tells the sections apart by "A" and puts every other letter among the
  // values.
  for (const auto& [tipo, voci] : {std::pair{"A", &anagrafica_}, {"V", &valoriScelti_}})
    for (int i = 0; i < voci->size(); ++i)
      if (!w.esegui(QStringLiteral("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) "
                                   "values (?, ?, ?, ?, 0)"),
                    {idReport_, (*voci)[i].id, QString::fromLatin1(tipo), i}))
        return false;
  return t.conferma();
}

// Asked whether or not anything was changed, since no record of changes is kept.
bool NuovoReports::chiudi() {
  return chiedi(QStringLiteral("Sei sicuro di voler uscire senza salvare?"), Icona::nessuna);
}

}  // namespace brivanto
