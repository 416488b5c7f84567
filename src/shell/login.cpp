/*
 * Admits a user to the program and prepares the session. accedi checks the wait, the name with its
 * password, and then the mark on the user's rights; only if all hold does ammetti fill the
 * session, log the opening and test the export folder. A wrong password goes through
 * passwordErrata, whose counter of failures sets the wait that the next accedi obeys.
 */
#include "login.h"

#include <QFile>

#include "ambiente_dati.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "md5.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"
#include "utenti.h"

namespace brivanto {

namespace {

// Four failures cost nothing; the fifth starts the wait.
constexpr int tentativiLiberi = 5;
constexpr int secondiPausa = 5;

}  // namespace

// Halves doubled separators but keeps the leading pair of a network path, which would otherwise
// stop being one: \\srv\\dati becomes \\srv\dati.
QString normalizzaCartellaExport(const QString& cartella) {
  const bool rete = cartella.startsWith(QLatin1String("\\\\"));
  QString resto = rete ? cartella.mid(2) : cartella;
  resto.replace(QLatin1String("\\\\"), QLatin1String("\\")).replace(QLatin1String("//"), QLatin1String("/"));
  return (rete ? QStringLiteral("\\\\") : QString()) + resto;
}

Elenco Login::utenti() const {
  return elencoCombo(c_.db, c_.impostazioni.opzLastLog, QStringLiteral("utenti"), QString(), QStringLiteral("id"),
                     QStringLiteral("utente"));
}

// Zero when no wait was ever set or when it has passed. With a wait until 12:00:05, the result is
// 3 at 12:00:02, and at 12:00:09 the negative difference is raised to 0.
int Login::secondiDiAttesa() const {
  if (!attesaFinoA_.isValid()) return 0;
  return int(std::max<qint64>(0, c_.orologio.adesso().secsTo(attesaFinoA_)));
}

// An empty name or a failed query gives a bare Rifiuto with no message from here. During a wait
// the password is not looked at, and the attempt does not count as a failure.
EsitoAzione<> Login::accedi(const QString& testo, const QString& password) {
  const QString nome = testo.trimmed();
  if (nome.isEmpty()) return Rifiuto{};
  if (secondiDiAttesa() > 0)
    return rifiutoUtenti(c_, QStringLiteral("Troppi tentativi non riusciti: attendere qualche secondo prima di riprovare."),
                   "txtPassword");
  // Two users may share a name: the one whose password matches is admitted.
  QuerySlot& slot = c_.db.strSQL2;
  if (!slot.esegui(QStringLiteral("select id, funzioni, centriAUTH, sediAUTH, opz_exportdir from utenti "
                                  "where utente = ? and pwd = ? and deleted = 0"),
                   {nome, MD5(password)}))
    return Rifiuto{};
  if (slot.rs().fine()) {
    slot.rs().chiudi();
    return passwordErrata(nome);
  }
  const RisultatoSQL& rs = slot.rs();
  // Everything needed is copied before the result is closed.
  const qint64 id = rs.intero(QStringLiteral("id"));
  const QString funzioni = rs.testo(QStringLiteral("funzioni"));
  const QString centri = rs.testo(QStringLiteral("centriAUTH")).trimmed();
  const QString sedi = rs.testo(QStringLiteral("sediAUTH")).trimmed();
  const QString cartella = rs.testo(QStringLiteral("opz_exportdir"));
  slot.rs().chiudi();
  // The mark of the name: a string copied from another user, or a name
  // changed outside the program, does not carry it.
  if (!dirittiIntegri(funzioni, nome)) {
    const Rifiuto rifiuto = rifiutoUtenti(c_,
                                    QStringLiteral("Le funzionalità risultano danneggiate pertanto non è possibile "
                                                   "utilizzare questo utente!"),
                                    "cUtenti");
    // Leaves nobody logged in, with no name or rights remaining from an earlier user.
    Sessione& s = c_.sessione;
    s.idUtenteCorrente = 0;
    s.nomeUtente.clear();
    s.funzioniUtente.clear();
    return rifiuto;
  }
  // Only a completed check clears the failures; damaged rights leave the count as it was.
  falliti_ = 0;
  ammetti(nome, id, funzioni, centri, sedi, cartella);
  return Fatto{};
}

Rifiuto Login::passwordErrata(const QString& nome) {
  // The attempt is logged as user 1: nobody is logged in yet.
  c_.sessione.idUtenteCorrente = 1;
  registraOperazioneUtenti(c_, QStringLiteral("Tentativo di accesso con utente ") + nome + QStringLiteral(" errato"),
           QStringLiteral("-"));
  c_.sessione.idUtenteCorrente = 0;
  // The count is not reset when the wait ends, so after the fifth failure each further one starts
  // a new wait of 5 seconds, until a login succeeds.
  if (++falliti_ >= tentativiLiberi) attesaFinoA_ = c_.orologio.adesso().addSecs(secondiPausa);
  return rifiutoUtenti(c_, QStringLiteral("La password indicata non è valida!"), "txtPassword");
}

// The session is filled first, because the log entry and the folder check below rely on the
// current user. The folder check comes last, as it may replace the folder set here.
void Login::ammetti(const QString& nome, qint64 id, const QString& funzioni, const QString& centri,
                    const QString& sedi, const QString& cartella) {
  Sessione& s = c_.sessione;
  s.idUtenteCorrente = int(id);
  s.nomeUtente = nome;
  s.funzioniUtente = flagDiritti(funzioni);
  c_.impostazioni.centriAuth = centri;
  c_.impostazioni.sediAuth = sedi;
  s.cartellaExportUtente = normalizzaCartellaExport(cartella);
  ArchivioImpostazioni(c_.db, c_.impostazioni).salva(QStringLiteral("OPZ_LASTLOG"), QString::number(id));
  registraOperazioneUtenti(c_, QStringLiteral("Apertura del programma"), QStringLiteral("N"));
  verificaCartellaExport();
}

// A folder that cannot be written is replaced by the default one, here and
// in the user's row.
void Login::verificaCartellaExport() {
  Sessione& s = c_.sessione;
  // An empty folder takes the default for this session, and the default is then tested like any
  // other.
  if (s.cartellaExportUtente.trimmed().isEmpty()) s.cartellaExportUtente = s.cartellaExport;
  c_.traccia.scriviDebug(QStringLiteral("Verifica cartella ") + s.cartellaExportUtente);
  QFile prova(s.cartellaExportUtente + QStringLiteral("/testWrite.txt"));
  // The folder passes only if the file can be created, written and deleted. It is closed before
  // the removal, since Windows does not delete an open file; the comma makes the result that of
  // remove().
  const bool scritta = prova.open(QIODevice::Append | QIODevice::Text) &&
                       prova.write("verificare scrittura file\n") > 0 && (prova.close(), prova.remove());
  if (scritta) return;
  c_.traccia.scriviDebug(QStringLiteral("Errore di accesso alla cartella ") + s.cartellaExportUtente);
  c_.interazione.messaggio(QStringLiteral("Non è stato possibile accedere alla cartella personale ") +
                               s.cartellaExportUtente + QStringLiteral("\nVerrà ripristinata la cartella di default ") +
                               s.cartellaExport,
                           QString(), Icona::nessuna);
  s.cartellaExportUtente = s.cartellaExport;
  c_.db.strSQL3.esegui(QStringLiteral("update utenti set opz_exportdir = ? where id = ?"),
                       {s.cartellaExportUtente, s.idUtenteCorrente});
}

}  // namespace brivanto
