/*
 * Runs an installation's set of one-off steps, read from `passiFix`, in ascending order from the
 * stored counter onward. Each row's kind is looked up in one table of handlers gathered from the
 * step modules; the handler reads its JSON parameters through LavoroFix, whose readers throw
 * ParametroMancante when a value is absent or unusable. A handler's question comes first, then its
 * writes, its log line and the counter share a transaction, and queued messages run only after the
 * commit. The first step that does not end as done stops the set, and the staging tables are
 * emptied only when the whole set got through.
 */
#include "fix_personalizzati.h"

#include <QJsonArray>
#include <algorithm>
#include <QJsonDocument>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "finestra_principale.h"
#include "sessione.h"
#include "impostazioni.h"
#include "log_operazioni.h"
#include "passi_fix.h"
#include "schema.h"
#include "traccia.h"

namespace brivanto {

// An absent key reads as an undefined value, so it fails the same test as a wrong type. JSON
// numbers are doubles: a fraction is cut off (12.7 gives 12) and ids are exact only up to 2^53.
qint64 LavoroFix::intero(const char* nome) const {
  const QJsonValue v = parametri.value(QLatin1String(nome));
  if (!v.isDouble()) throw ParametroMancante{QLatin1String(nome)};
  return qint64(v.toDouble());
}

// An empty string is accepted: only an absent or non-string value throws.
QString LavoroFix::testo(const char* nome) const {
  const QJsonValue v = parametri.value(QLatin1String(nome));
  if (!v.isString()) throw ParametroMancante{QLatin1String(nome)};
  return v.toString();
}

// A bare number counts as a list of one, so 15 and [15] give the same result. An empty array
// throws, so the caller can rely on at least one id.
QList<qint64> LavoroFix::elencoId(const char* nome) const {
  const QJsonValue v = parametri.value(QLatin1String(nome));
  if (v.isDouble()) return {qint64(v.toDouble())};
  if (!v.isArray() || v.toArray().isEmpty()) throw ParametroMancante{QLatin1String(nome)};
  QList<qint64> ids;
  for (const QJsonValue& x : v.toArray()) {
    if (!x.isDouble()) throw ParametroMancante{QLatin1String(nome)};
    ids << qint64(x.toDouble());
  }
  return ids;
}

// Text that is not a valid ISO date, such as "2014-02-30", is reported like a missing parameter.
QDate LavoroFix::data(const char* nome) const {
  const QDate d = QDate::fromString(testo(nome), Qt::ISODate);
  if (!d.isValid()) throw ParametroMancante{QLatin1String(nome)};
  return d;
}

// The match ignores case, but what is returned is the spelling in `ammesse`, never the set's own
// text, so the result can be joined into SQL. One unknown name rejects the whole list; an element
// that is not a string reads as empty text and matches no table name.
QStringList LavoroFix::tabelle(const char* nome, std::initializer_list<const char*> ammesse) const {
  const QJsonValue v = parametri.value(QLatin1String(nome));
  const QJsonArray elenco = v.isString() ? QJsonArray{v} : v.toArray();
  if (elenco.isEmpty()) throw ParametroMancante{QLatin1String(nome)};
  QStringList scelte;
  for (const QJsonValue& x : elenco) {
    const auto ammessa = std::find_if(ammesse.begin(), ammesse.end(), [&x](const char* t) {
      return x.toString().compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
    });
    if (ammessa == ammesse.end()) throw ParametroMancante{QLatin1String(nome)};
    scelte << QLatin1String(*ammessa);
  }
  return scelte;
}

bool LavoroFix::scrivi(const QString& sql, const QVariantList& valori) { return c.db.strSQL3.esegui(sql, valori); }

// The queued action outlives this call, so it holds its own copies of the texts and a reference to
// the Interazione, not to this LavoroFix.
void LavoroFix::avvisa(const QString& testo, const QString& titolo, Icona icona) {
  Interazione& i = c.interazione;
  dopo << [&i, testo, titolo, icona] { i.messaggio(testo, titolo, icona); };
}

// Built once, on first use. Inserting a hash replaces equal keys, so a kind named in two modules
// takes the handler of the module inserted later.
const QHash<QString, TipoPasso>& tipiPasso() {
  static const QHash<QString, TipoPasso> tipi = [] {
    QHash<QString, TipoPasso> t = passiRighe();
    t.insert(passiCataloghi());
    t.insert(passiPreseInCarico());
    t.insert(passiPreseComplete());
    t.insert(passiModelli());
    t.insert(passiEliminazioni());
    return t;
  }();
  return tipi;
}

// One unreadable row refuses the whole set, even the steps before it, so no step of a damaged set
// runs.
std::optional<QList<PassoFix>> passiDelSet(const Contesto& c, const QString& set, QString& motivo) {
  QuerySlot lettura(c.db, QStringLiteral("passiFix"));
  if (!lettura.esegui(QStringLiteral("select numero, tipo, parametri from passiFix where setFix = ? order by numero"),
                      {set})) {
    motivo = lettura.ultimoErrore().text();
    return std::nullopt;
  }
  QList<PassoFix> passi;
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    PassoFix p{int(rs.intero(QStringLiteral("numero"))), rs.testo(QStringLiteral("tipo")).trimmed(), {}};
    const QString testo = rs.testo(QStringLiteral("parametri")).trimmed();
    if (!testo.isEmpty()) {
      QJsonParseError errore;
      const QJsonDocument d = QJsonDocument::fromJson(testo.toUtf8(), &errore);
      // Blank parameters skip this test and leave an empty object. Valid JSON of another shape,
      // such as [1], is refused along with malformed text.
      if (!d.isObject()) {
        motivo = QStringLiteral("i parametri del passo %1 non sono leggibili.").arg(p.numero);
        return std::nullopt;
      }
      p.parametri = d.object();
    }
    passi << p;
  }
  return passi;
}

namespace {

void segnala(const Contesto& c, const QString& testo) {
  c.traccia.scriviDebug(QStringLiteral("Fix personalizzati: ") + testo);
  c.interazione.messaggio(testo, titoloAttenzione, Icona::errore);
}

// What any step may add: a line of the operation log ("log") and a message
// once it is stored ("messaggio", with "titolo").
bool annotaPasso(LavoroFix& l) {
  const Contesto& c = l.c;
  // Written inside the step's transaction, so a step that is undone leaves no log line; the
  // message below is only queued.
  QString voce = l.parametri.value(QStringLiteral("log")).toString().trimmed();
  if (!voce.isEmpty() &&
      !LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(0, voce, QStringLiteral("+")))
    return false;
  const QString testo = l.parametri.value(QStringLiteral("messaggio")).toString();
  if (!testo.isEmpty())
    l.avvisa(testo, l.parametri.value(QStringLiteral("titolo")).toString(QStringLiteral("Brivanto FIX")),
             Icona::informazione);
  return true;
}

// The step and the counter past it (or where the step sends it), stored
// together or not at all.
EsitoPasso eseguiPasso(const Contesto& c, FinestraPrincipale& finestra, const PassoFix& passo) {
  const auto tipo = tipiPasso().constFind(passo.tipo);
  if (tipo == tipiPasso().constEnd()) {
    segnala(c, QStringLiteral("Il passo %1 è di un tipo sconosciuto (\"%2\"): i passi personalizzati si fermano qui e "
                              "saranno ripresi al prossimo avvio.")
                   .arg(passo.numero)
                   .arg(passo.tipo));
    return EsitoPasso::fallito;
  }
  // Kept because the transaction undoes the database only: the counter in memory is put back by
  // hand below.
  const qint16 prima = c.impostazioni.opzLastFix;
  LavoroFix lavoro{c, finestra, passo.parametri, {}};
  EsitoPasso esito = EsitoPasso::fallito;
  std::optional<QString> mancante;
  // A question that gives an outcome ends the step here, with no transaction opened and the
  // counter unmoved.
  try {
    if (tipo->domanda)
      if (const std::optional<EsitoPasso> risposta = tipo->domanda(lavoro)) return *risposta;
  } catch (const ParametroMancante& p) {
    mancante = p.nome;
  }
  {
    // This block closes the transaction before any message is shown, so no lock is held while the
    // user reads it.
    Transazione t(c.db);
    if (!t.attiva()) return EsitoPasso::fallito;
    try {
      if (!mancante) esito = tipo->esegui(lavoro);
    } catch (const ParametroMancante& p) {
      mancante = p.nome;
    }
    // A takeover may bring rows with ids of their own: the ids given next
    // follow them.
    if (!mancante && esito == EsitoPasso::eseguito && (!annotaPasso(lavoro) || !allineaContatori(c.db)))
      esito = EsitoPasso::fallito;
    if (esito == EsitoPasso::eseguito) {
      // The counter may jump ahead but not back: step 12 with "contatore" 20 stores 20, so 13 to
      // 20 are skipped, while "contatore" 5, or none, stores 12.
      const int avanti = std::max(passo.numero, int(passo.parametri.value(QStringLiteral("contatore")).toInt()));
      ArchivioImpostazioni archivio(c.db, c.impostazioni);
      if (!archivio.salva(QStringLiteral("OPZ_LASTFIX"), QString::number(avanti)) || !t.conferma())
        esito = EsitoPasso::fallito;
    }
  }
  if (mancante)
    segnala(c, QStringLiteral("Il passo %1 non è valido: manca il parametro \"%2\". I passi personalizzati si "
                              "fermano qui e saranno ripresi al prossimo avvio.")
                   .arg(passo.numero)
                   .arg(*mancante));
  if (esito == EsitoPasso::eseguito) {
    for (const auto& azione : lavoro.dopo) azione();
  } else {
    c.impostazioni.opzLastFix = prima;
  }
  if (esito == EsitoPasso::fallito)
    c.traccia.scriviDebug(QStringLiteral("Fix personalizzati: passo %1 non riuscito").arg(passo.numero));
  return esito;
}

// The set's steps above the counter, in order; true when none stopped it.
bool eseguiSet(const Contesto& c, FinestraPrincipale& finestra, bool& fallito) {
  // No set counts as a completed one, so the staging tables are still emptied.
  const QString set = c.impostazioni.opzSetFix.trimmed();
  if (set.isEmpty()) return true;
  QString motivo;
  const std::optional<QList<PassoFix>> passi = passiDelSet(c, set, motivo);
  if (!passi) {
    fallito = true;
    segnala(c, QStringLiteral("I passi personalizzati non sono stati eseguiti: ") + motivo);
    return false;
  }
  for (const PassoFix& passo : *passi) {
    // The counter is read afresh at each turn, since the step before may have moved it past
    // several numbers.
    if (c.impostazioni.opzLastFix >= passo.numero) continue;
    finestra.cedi();
    const EsitoPasso esito = eseguiPasso(c, finestra, passo);
    if (esito == EsitoPasso::eseguito) continue;
    // A pending or interrupted step stops the set without being a failure, so fixPersonalizzati
    // still returns true.
    fallito = esito == EsitoPasso::fallito;
    return false;
  }
  return true;
}

// The staging tables are emptied once what they held has been taken over;
// while the set waits, what they hold waits with it.
void svuotaTabelleAppoggio(const Contesto& c) {
  // A table this database does not have is skipped, not treated as an error.
  const QStringList esistenti = dialetto::tabelle(c.db.connessione());
  for (const char* tabella : {"collPV", "ibkqz"})
    if (esistenti.contains(QString::fromLatin1(tabella).toLower()))
      c.db.strSQL3.esegui(QStringLiteral("delete from ") + QLatin1String(tabella));
}

}  // namespace

bool fixPersonalizzati(const Contesto& c, FinestraPrincipale& finestra) {
  c.traccia.scriviDebug(QStringLiteral("Fix personalizzati"));
  finestra.mostraAvanzamento(QStringLiteral("Allineamento bancadati in corso, attendere..."));
  finestra.cursoreAttesa(true);
  bool fallito = false;
  const bool completo = eseguiSet(c, finestra, fallito);
  if (completo) svuotaTabelleAppoggio(c);
  // The row is written again even when no step ran.
  ArchivioImpostazioni(c.db, c.impostazioni)
      .salva(QStringLiteral("OPZ_LASTFIX"), QString::number(c.impostazioni.opzLastFix));
  finestra.barraAvanzamento(0, 1);
  finestra.nascondiAvanzamento();
  return !fallito;
}

}  // namespace brivanto
