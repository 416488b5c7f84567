#include "utenti.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "log_utente.h"
#include "md5.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

void registra(const Contesto& c, QString descrizione, const QString& segno) {
  LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(10, descrizione, segno);
}

void rifiuta(const Contesto& c, const QString& testo) { c.interazione.messaggio(testo, titoloAttenzione, Icona::errore); }

bool chiedi(const Contesto& c, const QString& testo, bool noPredefinito = false) {
  return c.interazione.domanda(testo, titoloAttenzione, Icona::domanda, noPredefinito);
}

}  // namespace

std::optional<Utente> Utenti::leggi(qint64 id) {
  QuerySlot& slot = c_.db.strSQL2;
  if (!slot.esegui(QStringLiteral("select id, utente, funzioni, centriAUTH, sediAUTH from utenti where id = ?"), {id}) ||
      slot.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = slot.rs();
  Utente u{id, rs.testo(QStringLiteral("utente")), {}, idAutorizzati(rs.testo(QStringLiteral("centriAUTH"))),
           idAutorizzati(rs.testo(QStringLiteral("sediAUTH")))};
  const QString flag = flagDiritti(rs.testo(QStringLiteral("funzioni")));
  for (int n = 0; n < numeroDiritti; ++n) u.concessi[n] = n >= flag.size() || flag[n] != u'0';
  slot.rs().chiudi();
  return u;
}

bool Utenti::salvaPermessi(const Utente& u) {
  if (u.id == c_.sessione.idUtenteCorrente) {
    rifiuta(c_, QStringLiteral("Non è possibile modificare i permessi dell'utente attualmente in uso!"));
    return false;
  }
  if (u.centri.isEmpty()) {
    rifiuta(c_, QStringLiteral("Specificare almeno un centro sportivo!"));
    return false;
  }
  if (u.sedi.isEmpty()) {
    rifiuta(c_, QStringLiteral("Specificare almeno un sede!"));
    return false;
  }
  if (!c_.db.strSQL3.esegui(QStringLiteral("update utenti set funzioni = ?, centriAUTH = ?, sediAUTH = ? where id = ?"),
                            {stringaDiritti(u.nome, u.concessi), elencoCentriAutorizzati(u.centri),
                             elencoSediAutorizzate(u.sedi), u.id}))
    return false;
  registra(c_, QStringLiteral("Modificati permessi utente ") + u.nome, QStringLiteral("!"));
  return true;
}

std::optional<qint64> Utenti::aggiungi(const QString& testo, const QString& password, const QString& ripetuta) {
  const QString nome = testo.trimmed();
  if (nome.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0) {
    rifiuta(c_, QStringLiteral("Non è possibile creare un altro utente ADMIN!"));
    return std::nullopt;
  }
  if (nome.isEmpty() || !chiedi(c_, QStringLiteral("Confermi la creazione dell'utente?"))) return std::nullopt;
  if (password != ripetuta) {
    rifiuta(c_, QStringLiteral("Le password non coincidono!"));
    return std::nullopt;
  }
  QuerySlot& slot = c_.db.strSQL2;
  const bool esiste =
      slot.esegui(QStringLiteral("select id from utenti where utente = ? and deleted = 0"), {nome}) && !slot.rs().fine();
  slot.rs().chiudi();
  if (esiste) {
    rifiuta(c_, QStringLiteral("E' già presente un utente con questo nome!"));
    return std::nullopt;
  }
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into utenti (utente, pwd, funzioni, deleted) values (?, ?, ?, 0)"),
                            {nome, MD5(password), stringaDiritti(nome, {})}))
    return std::nullopt;
  const qint64 id = c_.db.ultimoID(QStringLiteral("utenti"));
  registra(c_, QStringLiteral("Inserito nuovo utente ") + nome, QStringLiteral("+"));
  c_.interazione.messaggio(QStringLiteral("Utente inserito. E' necessario ora abilitarlo alle varie sezioni di Brivanto."),
                           QStringLiteral("Nuovo utente"), Icona::informazione);
  return id;
}

bool Utenti::elimina(const Utente& u) {
  if (u.id == c_.sessione.idUtenteCorrente) {
    rifiuta(c_, QStringLiteral("Non è possibile eliminare l'utente attualmente attivo!"));
    return false;
  }
  if (!chiedi(c_, QStringLiteral("Sei sicuro di voler eliminare l'utente '%1'?").arg(u.nome))) return false;
  if (!c_.db.strSQL3.esegui(QStringLiteral("update utenti set deleted = 1 where id = ?"), {u.id})) return false;
  registra(c_, QStringLiteral("Eliminato utente ") + u.nome, QStringLiteral("-"));
  return true;
}

bool Utenti::cambiaLogin(bool attiva) {
  if (!chiedi(c_,
              attiva ? QStringLiteral("Sei sicuro di voler attivare la richiesta di utente e password all'avvio di Brivanto?")
                     : QStringLiteral("Sei sicuro di voler disattivare la richiesta di utente e password all'avvio di "
                                      "Brivanto?"),
              true))
    return false;
  if (attiva)
    c_.interazione.messaggio(QStringLiteral("Prima di chiudere Brivanto è consigliabile verificare che esistano degli "
                                            "altri utenti registrati che permettono l'accesso oltre all'utente ADMIN!"),
                             titoloAttenzione, Icona::informazione);
  Transazione t(c_.db);
  ArchivioImpostazioni impostazioni(c_.db, c_.impostazioni);
  bool ok = t.attiva() &&
            impostazioni.salva(QStringLiteral("OPZ_LOGIN"), attiva ? marcatoreLoginAttivo : marcatoreLoginDisattivo);
  bool creato = false;
  if (ok && attiva) {
    QuerySlot& slot = c_.db.strSQL2;
    const bool esiste =
        slot.esegui(QStringLiteral("select id from utenti where utente = 'Admin' and deleted = 0")) && !slot.rs().fine();
    slot.rs().chiudi();
    creato = !esiste;
    ok = esiste ? c_.db.strSQL3.esegui(QStringLiteral("update utenti set centriAUTH = '' where utente = 'Admin'"))
                : c_.db.strSQL3.esegui(QStringLiteral("insert into utenti (utente, pwd, funzioni, centriAUTH, deleted) "
                                                      "values ('Admin', ?, ?, '', 0)"),
                                       {MD5(c_.impostazioni.opzPasswordAdmin), stringaDirittiAmministratore()});
  }
  if (!ok || !t.conferma()) return false;
  // The administrator learns the initial password here, and nowhere else.
  if (creato)
    c_.interazione.messaggio(QStringLiteral("E' stato creato un utente amministratore per poter accedere a tutte le "
                                            "funzionalità.\r\n\r\nLe credenziali d'accesso sono le seguenti\r\n\r\n"
                                            "Nome utente: Admin\r\nPassword: ") +
                                 c_.impostazioni.opzPasswordAdmin,
                             titoloAttenzione, Icona::informazione);
  c_.interazione.messaggio(QStringLiteral("Le modifiche saranno attive al prossimo avvio di Brivanto."), titoloAttenzione,
                           Icona::informazione);
  return true;
}

bool Utenti::salvaConservazioneLog(const QString& giorni) {
  if (!ArchivioImpostazioni(c_.db, c_.impostazioni).salva(QStringLiteral("OPZ_DELLOG"), giorni)) return false;
  return LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).archiviaLog(giorni);
}

std::optional<QString> Utenti::stampaLog(qint64 idUtente, const QString& dal, const QString& al, const QString& tipo,
                                         int sezione, const QString& testoLibero) {
  const QDate inizio = leggiDataTesto(dal), fine = leggiDataTesto(al);
  if (!inizio.isValid()) {
    rifiuta(c_, QStringLiteral("La data di inizio non è valida!"));
    return std::nullopt;
  }
  if (!fine.isValid()) {
    rifiuta(c_, QStringLiteral("La data di fine non è valida!"));
    return std::nullopt;
  }
  return stampaLogUtente(c_, {idUtente, inizio, fine, tipo, sezione, testoLibero});
}

EsitoPassword cambiaPassword(const Contesto& c, qint64 idUtente, const QString& nome, const QString& attuale,
                    const QString& nuova, const QString& ripetuta) {
  if (idUtente == c.sessione.idUtenteCorrente) {
    QuerySlot& slot = c.db.strSQL2;
    const bool giusta = slot.esegui(QStringLiteral("select id from utenti where id = ? and pwd = ? and deleted = 0"),
                                    {idUtente, MD5(attuale)}) &&
                        !slot.rs().fine();
    slot.rs().chiudi();
    if (!giusta) {
      rifiuta(c, QStringLiteral("La password attuale non è corretta!"));
      return EsitoPassword::attualeErrata;
    }
  }
  if (nuova != ripetuta) {
    rifiuta(c, QStringLiteral("Le password indicate non corrispondono tra loro!"));
    return EsitoPassword::diverse;
  }
  if (!c.db.strSQL3.esegui(QStringLiteral("update utenti set pwd = ? where id = ?"), {MD5(nuova), idUtente}))
    return EsitoPassword::nonScritta;
  registra(c, QStringLiteral("Modificata password utente ") + nome, QStringLiteral("!"));
  c.interazione.messaggio(QStringLiteral("Password modificata!"), titoloProgramma, Icona::informazione);
  return EsitoPassword::cambiata;
}

}  // namespace brivanto
