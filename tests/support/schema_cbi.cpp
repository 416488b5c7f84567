#include "schema_cbi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace brivanto::test {

QString erroriSchemaCBI(const QString& percorsoXML) {
  QFile file(percorsoXML);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("il file non si apre: ") + percorsoXML;
  const QString testo = QString::fromUtf8(file.readAll());
  const QString apertura = QStringLiteral("<CBIPaymentRequest>");
  const QString chiusura = QStringLiteral("</CBIPaymentRequest>");
  const qsizetype inizio = testo.indexOf(apertura);
  const qsizetype fine = testo.indexOf(chiusura);
  if (inizio < 0 || fine < inizio) return QStringLiteral("manca il messaggio CBIPaymentRequest");
  const QString messaggio =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<CBIPaymentRequest xmlns=\"urn:CBI:xsd:CBIPaymentRequest.00.04.00\">") +
      testo.mid(inizio + apertura.size(), fine - inizio - apertura.size()) + chiusura;
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath(QStringLiteral("messaggio.xml"));
  QFile uscita(percorso);
  if (!uscita.open(QIODevice::WriteOnly) || uscita.write(messaggio.toUtf8()) < 0 || !uscita.flush())
    return QStringLiteral("il messaggio non si scrive");
  uscita.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xmllint"),
          {QStringLiteral("--noout"), QStringLiteral("--schema"),
           QStringLiteral(SCHEMA_CBI), percorso});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
    return QStringLiteral("xmllint non è partito: ") + p.errorString();
  const QString detto = QString::fromUtf8(p.readAll());
  return p.exitCode() == 0 ? QString() : detto.isEmpty() ? QStringLiteral("rifiutato") : detto;
}

}  // namespace brivanto::test
