/*
 * Loads a mail profile from the database with leggiProfiloSmtp, and serverDelProfilo turns such a
 * profile into the mail sender's settings without a query.
 */
#include "profilo_smtp.h"

#include "ambiente_dati.h"
#include "posta_elettronica.h"
#include "query_slot.h"

namespace brivanto {

namespace {

constexpr int secondiTest = 45;

}  // namespace

ServerPosta serverDelProfilo(const ProfiloSmtp& p) {
  // SSL counts only together with authentication; without authentication, user and password are
  // passed empty. A port text that is not a number becomes 0. The password keeps its outer spaces,
  // unlike the user.
  return {p.server.trimmed(),
          p.porta.trimmed().toInt(),
          p.autenticazione && p.ssl,
          p.autenticazione,
          p.autenticazione ? p.utente.trimmed() : QString(),
          p.autenticazione ? p.password : QString(),
          secondiTest};
}

std::optional<ProfiloSmtp> leggiProfiloSmtp(AmbienteDati& db, qint64 id) {
  QuerySlot slot(db, QStringLiteral("profiloSmtp"));
  // A failed query and an unknown id look the same to the caller: no value.
  if (!slot.esegui(QStringLiteral("select * from SMTPserver where id = ?"), {id}) || slot.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = slot.rs();
  return ProfiloSmtp{id,
                     rs.testo(QStringLiteral("descrizione")),
                     rs.testo(QStringLiteral("ServerSMTP")),
                     rs.testo(QStringLiteral("SMTPport")),
                     rs.testo(QStringLiteral("mittente")),
                     rs.campo(QStringLiteral("autenticazione")).toInt() != 0,
                     rs.testo(QStringLiteral("utente")),
                     rs.testo(QStringLiteral("pwd")),
                     rs.campo(QStringLiteral("SMTPssl")).toInt() != 0};
}

}  // namespace brivanto
