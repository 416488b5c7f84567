#include "sr_caricamento.h"

#include <QStringList>
#include <QVariantList>
#include <stdexcept>

#include "ambiente_dati.h"
#include "cliente_http.h"
#include "contesto_programma.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "sr_xml.h"

namespace brivanto {

namespace {

struct TabellaLavoro {
  const char* nome;
  QStringList colonne;
};

// The columns each work table keeps; `ordine` is the record's place in the
// reply.
const TabellaLavoro& tabellaLavoro(const QString& nome) {
  static const TabellaLavoro tabelle[] = {
      {"SR_intestazioni", {"id", "nome", "deleted"}},
      {"SR_Attivita_TEMP", {"ID", "nome", "codice"}},
      {"SR_operatori",
       {"id", "cognome", "nome", "codicefiscale", "sesso", "datanascita", "luogonascita", "indirizzo", "comune", "cap",
        "cellulare", "telefono", "email", "noteAgg"}},
      {"SR_Compensi_TEMP",
       {"id", "idOperatore", "idAttivita", "idIntestazione", "importo", "minuti", "turni", "criterio"}},
  };
  for (const TabellaLavoro& t : tabelle)
    if (nome.compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0) return t;
  throw std::invalid_argument("tabella di lavoro SportRick sconosciuta");
}

constexpr int lunghezzaNote = 250;

// The column of a field, "" for a field the table does not keep.
QString colonnaCampo(const TabellaLavoro& t, const QString& campo) {
  const QString nome = campo.trimmed().compare(QLatin1String("note"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("noteAgg")
                           : campo.trimmed();
  for (const QString& c : t.colonne)
    if (c.compare(nome, Qt::CaseInsensitive) == 0) return c;
  return {};
}

QString valoreCampo(const CampoSR& campo) {
  const QString testo = pulisciTesto(campo.second);
  return campo.first.trimmed().toUpper() == QLatin1String("NOTE") ? testo.left(lunghezzaNote) : testo;
}

// The insert of one record, or "" when it has no field the table keeps.
QString insertRecord(const TabellaLavoro& t, const RecordSR& record, int ordine, QVariantList& valori) {
  QStringList colonne{QStringLiteral("ordine")};
  valori = {ordine};
  for (const CampoSR& campo : record) {
    const QString colonna = colonnaCampo(t, campo.first);
    if (colonna.isEmpty() || colonne.contains(colonna)) continue;
    colonne << colonna;
    valori << valoreCampo(campo);
  }
  if (colonne.size() == 1) return {};
  return QStringLiteral("insert into %1 (%2) values (%3)")
      .arg(QLatin1String(t.nome), colonne.join(QStringLiteral(", ")),
           QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

EsitoSemplice scriviRecord(AmbienteDati& db, const TabellaLavoro& t, const QList<RecordSR>& record,
                           const BarraSR& barra, int& scritte) {
  QuerySlot slot(db, QStringLiteral("caricaTabellaDaXML"));
  const auto rifiutata = [&slot] {
    return EsitoSemplice::fallito(QStringLiteral("I dati di SportRick non sono stati salvati: ") +
                                  slot.ultimoErrore().text());
  };
  if (!slot.esegui(QStringLiteral("delete from ") + QLatin1String(t.nome))) return rifiutata();
  if (barra) barra(0, int(record.size()));
  for (int i = 0; i < record.size(); ++i) {
    QVariantList valori;
    const QString sql = insertRecord(t, record[i], i + 1, valori);
    if (!sql.isEmpty()) {
      if (!slot.esegui(sql, valori)) return rifiutata();
      ++scritte;
    }
    if (barra) barra(i + 1, int(record.size()));
  }
  return riuscito();
}

}  // namespace

bool preparaTabellaSR(AmbienteDati& db, const QString& tabella) {
  const TabellaLavoro& t = tabellaLavoro(tabella);
  QStringList colonne{QStringLiteral("ordine INTEGER")};
  for (const QString& c : t.colonne)
    colonne << c + (c == QLatin1String("deleted") ? QStringLiteral(" TEXT DEFAULT '0'") : QStringLiteral(" TEXT"));
  QuerySlot slot(db, QStringLiteral("preparaTabellaSR"));
  return slot.esegui(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)")
                         .arg(QLatin1String(t.nome), colonne.join(QStringLiteral(", "))));
}

Esito<int> caricaTabellaDaXML(AmbienteDati& db, ClienteHttp& http, const QUrl& url, const QString& percorso,
                              const QString& tabella, const BarraSR& barra) {
  const TabellaLavoro& t = tabellaLavoro(tabella);
  const ClienteHttp::Risposta risposta = http.apri(url, byteMassimiSR);
  if (risposta.oltreLimite) return Esito<int>::fallito(motivoRispostaSREnorme());
  if (!risposta.ricevuta)
    return Esito<int>::fallito(QStringLiteral("Non è stato possibile contattare SportRick (") +
                               url.toDisplayString() + QStringLiteral("): ") + risposta.errore);
  if (risposta.stato < 200 || risposta.stato > 299)
    return Esito<int>::fallito(QStringLiteral("SportRick ha risposto con l'errore HTTP %1 (").arg(risposta.stato) +
                               url.toDisplayString() + QStringLiteral(")."));
  const Esito<QList<RecordSR>> record = leggiRecordSR(risposta.corpo, percorso);
  if (!record) return Esito<int>::fallito(record.motivo());
  Transazione transazione(db);
  if (!transazione.attiva())
    return Esito<int>::fallito(QStringLiteral("Il database è occupato: riprovare tra qualche istante."));
  if (!preparaTabellaSR(db, tabella))
    return Esito<int>::fallito(QStringLiteral("Non è stato possibile preparare la tabella di lavoro ") + tabella +
                               u'.');
  int scritte = 0;
  if (const EsitoSemplice e = scriviRecord(db, t, *record, barra, scritte); !e) return Esito<int>::fallito(e.motivo());
  if (!transazione.conferma())
    return Esito<int>::fallito(QStringLiteral("I dati di SportRick non sono stati salvati."));
  return scritte;
}

QUrl indirizzoRichiestaSR(const QString& base, const RichiestaSR& richiesta, const QUrlQuery& parametri) {
  QString indirizzo = base.trimmed();
  if (!indirizzo.endsWith(u'/')) indirizzo += u'/';
  QUrl url(indirizzo + richiesta.percorso);
  if (!parametri.isEmpty()) url.setQuery(parametri);
  return url;
}

Esito<int> caricaSportRick(const Contesto& c, const RichiestaSR& richiesta, const QUrlQuery& parametri,
                           const BarraSR& barra) {
  if (c.impostazioni.opzSRConn.trimmed().isEmpty())
    return Esito<int>::fallito(
        QStringLiteral("L'indirizzo di SportRick non è impostato: indicarlo in Configurazioni, scheda SportRick."));
  return caricaTabellaDaXML(c.db, c.http, indirizzoRichiestaSR(c.impostazioni.opzSRConn, richiesta, parametri),
                            richiesta.record, richiesta.tabella, barra);
}

}  // namespace brivanto
