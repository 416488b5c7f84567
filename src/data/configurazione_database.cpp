#include "configurazione_database.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include "cartella_dati.h"

namespace brivanto {

ConfigurazioneDatabase ConfigurazioneDatabase::sqlite(const QString& file) {
  ConfigurazioneDatabase c;
  c.fileSqlite = file;
  return c;
}

QString ConfigurazioneDatabase::descrizione() const {
  if (motore == dialetto::Motore::sqlite) return fileSqlite;
  return QStringLiteral("postgresql://%1@%2:%3/%4").arg(utente, host).arg(porta).arg(nomeDatabase);
}

Esito<ConfigurazioneDatabase> configurazioneDaURI(const QString& uri) {
  const QUrl url(uri.trimmed(), QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid() || (schema != QLatin1String("postgresql") && schema != QLatin1String("postgres")) ||
      url.host().isEmpty()) {
    return Esito<ConfigurazioneDatabase>::fallito(
        QStringLiteral("L'indirizzo del database non è valido: deve avere la forma "
                       "postgresql://utente:password@server:porta/database"));
  }
  ConfigurazioneDatabase c;
  c.motore = dialetto::Motore::postgresql;
  c.host = url.host();
  c.porta = url.port(5432);
  c.utente = url.userName(QUrl::FullyDecoded);
  c.password = url.password(QUrl::FullyDecoded);
  c.nomeDatabase = url.path(QUrl::FullyDecoded).mid(1);
  QStringList opzioni;
  for (const auto& [chiave, valore] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (chiave == QLatin1String("options"))
      c.parametriServer << valore.split(u' ', Qt::SkipEmptyParts);
    else
      opzioni << chiave + u'=' + valore;
  }
  c.opzioni = opzioni.join(u';');
  if (c.nomeDatabase.isEmpty()) c.nomeDatabase = QStringLiteral("brivanto");
  return c;
}

Esito<ConfigurazioneDatabase> configurazioneDaTesto(const QString& testo) {
  if (testo.trimmed().startsWith(QLatin1String("postgres"), Qt::CaseInsensitive)) return configurazioneDaURI(testo);
  return ConfigurazioneDatabase::sqlite(testo);
}

namespace {

// The address read from one place, or why it is wrong and where it was.
Esito<ConfigurazioneDatabase> daLuogo(const QString& testo, const QString& luogo) {
  auto c = configurazioneDaURI(testo);
  if (c) return c;
  return Esito<ConfigurazioneDatabase>::fallito(luogo + QStringLiteral(": ") + c.motivo());
}

}  // namespace

Esito<ConfigurazioneDatabase> configurazioneDatabase(const QString& cartellaDati) {
  const QString daAmbiente = qEnvironmentVariable("BRIVANTO_DB");
  if (!daAmbiente.trimmed().isEmpty()) return daLuogo(daAmbiente, QStringLiteral("Variabile d'ambiente BRIVANTO_DB"));
  const QString percorso = QDir(cartellaDati).filePath(nomeFileConnessione);
  QFile file(percorso);
  if (file.open(QIODevice::ReadOnly)) {
    for (const QByteArray& riga : file.readAll().split('\n')) {
      const QString t = QString::fromUtf8(riga).trimmed();
      if (!t.isEmpty() && !t.startsWith(u'#')) return daLuogo(t, QStringLiteral("File ") + percorso);
    }
  }
  return ConfigurazioneDatabase::sqlite(QDir(cartellaDati).filePath(nomeFileDatabase));
}

}  // namespace brivanto
