#include "certificato_prova.h"

#include <QProcess>

namespace brivanto::test {

bool creaCertificatoProva(const QString& certificato, const QString& chiave) {
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                 chiave, QStringLiteral("-out"), certificato});
  return openssl.waitForFinished() && openssl.exitCode() == 0;
}

}  // namespace brivanto::test
