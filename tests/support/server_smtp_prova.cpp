#include "server_smtp_prova.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "certificato_prova.h"

namespace brivanto::test {

namespace {

constexpr int millisecondiAvvio = 10000;

}  // namespace

ServerSmtpProva::ServerSmtpProva(Modo modo, const QString& utente, const QString& password) {
  QDir().mkpath(cartella_.filePath(QStringLiteral("posta")));
  QStringList argomenti = {QStringLiteral(SERVER_SMTP_PROVA), QStringLiteral("--cartella"),
                           cartella_.filePath(QStringLiteral("posta")), QStringLiteral("--modo"),
                           modo == Modo::semplice   ? QStringLiteral("semplice")
                           : modo == Modo::starttls ? QStringLiteral("starttls")
                           : modo == Modo::ssl      ? QStringLiteral("ssl")
                           : modo == Modo::rifiuto  ? QStringLiteral("rifiuto")
                                                    : QStringLiteral("rifiuto_destinatario")};
  if (modo == Modo::starttls || modo == Modo::ssl) {
    if (!creaCertificato()) return;
    argomenti << QStringLiteral("--certificato") << certificato() << QStringLiteral("--chiave")
              << cartella_.filePath(QStringLiteral("chiave.pem"));
  }
  if (!utente.isEmpty()) argomenti << QStringLiteral("--utente") << utente << QStringLiteral("--password") << password;
  processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  processo_.start(QStringLiteral("/usr/bin/python3"), argomenti);
  if (processo_.waitForReadyRead(millisecondiAvvio)) porta_ = processo_.readLine().trimmed().toInt();
}

ServerSmtpProva::~ServerSmtpProva() {
  if (processo_.state() == QProcess::NotRunning) return;
  processo_.kill();
  processo_.waitForFinished();
}

QString ServerSmtpProva::certificato() const { return cartella_.filePath(QStringLiteral("certificato.pem")); }

bool ServerSmtpProva::creaCertificato() {
  return creaCertificatoProva(certificato(), cartella_.filePath(QStringLiteral("chiave.pem")));
}

QList<ServerSmtpProva::Lettera> ServerSmtpProva::lettere() const {
  QList<Lettera> lettere;
  const QDir posta(cartella_.filePath(QStringLiteral("posta")));
  for (const QString& nome : posta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile file(posta.filePath(nome));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    Lettera l;
    l.mittente = o.value(QStringLiteral("mittente")).toString();
    for (const QJsonValue& d : o.value(QStringLiteral("destinatari")).toArray()) l.destinatari << d.toString();
    const QJsonObject intestazioni = o.value(QStringLiteral("intestazioni")).toObject();
    for (auto i = intestazioni.begin(); i != intestazioni.end(); ++i)
      l.intestazioni.insert(i.key(), i.value().toString());
    l.tipo = o.value(QStringLiteral("tipo")).toString();
    l.corpo = o.value(QStringLiteral("corpo")).toString();
    l.tls = o.value(QStringLiteral("tls")).toBool();
    for (const QJsonValue& a : o.value(QStringLiteral("allegati")).toArray())
      l.allegati.append({a[QStringLiteral("nome")].toString(), a[QStringLiteral("tipo")].toString(),
                         QByteArray::fromBase64(a[QStringLiteral("dati")].toString().toLatin1())});
    lettere << l;
  }
  return lettere;
}

}  // namespace brivanto::test
