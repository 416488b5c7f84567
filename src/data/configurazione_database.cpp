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

std::optional<ConfigurazioneDatabase> configurazioneDaURI(const QString& uri, QString& errore) {
  const QUrl url(uri.trimmed(), QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid() || (schema != QLatin1String("postgresql") && schema != QLatin1String("postgres")) ||
      url.host().isEmpty()) {
    errore = QStringLiteral("L'indirizzo del database non è valido: deve avere la forma "
                            "postgresql://utente:password@server:porta/database");
    return std::nullopt;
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

std::optional<ConfigurazioneDatabase> configurazioneDaTesto(const QString& testo, QString& errore) {
  if (testo.trimmed().startsWith(QLatin1String("postgres"), Qt::CaseInsensitive))
    return configurazioneDaURI(testo, errore);
  return ConfigurazioneDatabase::sqlite(testo);
}

std::optional<ConfigurazioneDatabase> configurazioneDatabase(const QString& cartellaDati, QString& errore) {
  const QString daAmbiente = qEnvironmentVariable("BRIVANTO_DB");
  if (!daAmbiente.trimmed().isEmpty()) return configurazioneDaURI(daAmbiente, errore);
  QFile file(QDir(cartellaDati).filePath(nomeFileConnessione));
  if (file.open(QIODevice::ReadOnly)) {
    for (const QByteArray& riga : file.readAll().split('\n')) {
      const QString t = QString::fromUtf8(riga).trimmed();
      if (!t.isEmpty() && !t.startsWith(u'#')) return configurazioneDaURI(t, errore);
    }
  }
  return ConfigurazioneDatabase::sqlite(QDir(cartellaDati).filePath(nomeFileDatabase));
}

}  // namespace brivanto
