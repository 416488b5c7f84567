#pragma once

#include <QString>

namespace brivanto::test {

// Writes a throw-away certificate for 127.0.0.1, valid for a day, and its
// key (PEM, EC prime256v1) with openssl; false when it could not.
bool creaCertificatoProva(const QString& certificato, const QString& chiave);

}  // namespace brivanto::test
