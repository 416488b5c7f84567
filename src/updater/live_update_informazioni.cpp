// The update run's first steps: the server and the signed manifest of the
// release; and, once the packages are downloaded, the lock and the backup
// of the database that the install begins with.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ambiente_dati.h"
#include "archivio_verificato.h"
#include "blocco_aggiornamento.h"
#include "blocco_file.h"
#include "cliente_http.h"
#include "configurazione_database.h"
#include "estratto_testo.h"
#include "firma_minisign.h"
#include "installazione.h"
#include "istantanea_database.h"
#include "live_update.h"
#include "orologio.h"
#include "postazione.h"
#include "prodotti.h"
#include "ultima_versione.h"
#include "utenti_online.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// The most a text of the server (announcement, manifest, signature) and
// the download probe may weigh.
constexpr qint64 limiteTesto = 1 << 20;
// Shifted from bytes: 1 << 20 is 1,048,576 for a text and 64 << 20 is 67,108,864 for the probe,
// which must be allowed to outgrow the minimum that provaServer asks of it.
constexpr qint64 limiteSonda = 64 << 20;

// The body of a file downloaded whole with a successful reply; none
// otherwise, with the reason.
std::optional<QByteArray> leggiScaricato(const ClienteHttp::Scaricamento& s, const QString& file, QString& motivo) {
  // `motivo` is written only on failure and left as it was on success; provaServer relies on this
  // to tell a refused probe from one that is merely short.
  if (!s.ricevuta) {
    motivo = s.errore;
    return std::nullopt;
  }
  QFile f(file);
  // The file is opened only after the status has passed, so the body of an error page, say a 404
  // saved under the expected name, is never returned as content.
  if (s.stato < 200 || s.stato > 299 || !f.open(QIODevice::ReadOnly)) {
    motivo = QStringLiteral("risposta HTTP %1").arg(s.stato);
    return std::nullopt;
  }
  return f.readAll();
}

}  // namespace

// Tries the servers in the order of the configuration and keeps the first that passes provaServer,
// which has by then also filled versioneAnnunciata_. The later steps build their addresses from
// server_, so they can run only after this one.
LiveUpdate::Fine LiveUpdate::sceltaServer() {
  barra(0);
  finestra_.cursoreAttesa(true);
  impostaPasso(PassoLiveUpdate::server, QStringLiteral("[   ] Collegamento al server..."), StatoPasso::inCorso);
  for (const ServerAggiornamenti& server : leggiServer(QDir(i_.cartellaProgramma).filePath(fileConfigurazioneServer))) {
    impostaPasso(PassoLiveUpdate::server, QStringLiteral("[   ] Server: ") + server.etichetta, StatoPasso::inCorso);
    p_.http.annulla();
    const bool risponde = provaServer(server);
    // Looked at before the result: a stop by the user gives up the download under way, and the
    // failed probe would otherwise pass for a dead server and send the loop on to the next one.
    if (interrotto_) return interruzione();
    if (risponde) {
      server_ = server;
      impostaPasso(PassoLiveUpdate::server, QStringLiteral("[ v ] Server: ") + server.etichetta, StatoPasso::fatto);
      return std::nullopt;
    }
  }
  // Reached when every server failed and also when the configuration lists none.
  finestra_.segnaleAcustico();
  finestra_.cursoreAttesa(false);
  p_.interazione.messaggio(
      QStringLiteral("Non è stato possibile collegarsi a nessuno dei nostri server per effettuare l'aggiornamento.\n\r"
                     "\n\rVerificare che le impostazioni del firewall e dell'antivirus non blocchino Brivanto ed "
                     "eventualmente contattare il proprio tecnico di riferimento per configurare delle eccezioni."),
      titoloAttenzione, Icona::errore);
  // The log is closed last because both eliminaTEMP() and riparti() still write to it.
  eliminaTEMP();
  riparti();
  log_.chiudi();
  return 1;
}

// The server answers with the release's announcement and a download probe
// longer than 1,000,000 bytes.
bool LiveUpdate::provaServer(const ServerAggiornamenti& server) {
  const QString percorso = prodotto_->percorsoServer();
  const QString annuncio = temp(QStringLiteral("lastver.txt"));
  QString motivo;
  const auto testo = leggiScaricato(
      p_.http.scarica(indirizzoFileRilascio(server.base, percorso, QStringLiteral("lastver.txt")), annuncio, limiteTesto,
                      scadenza(limiteTesto)),
      annuncio, motivo);
  // The small text comes first, so the large probe is not fetched from a server whose announcement
  // is already unacceptable.
  if (testo && sondaAccettata(QString::fromUtf8(*testo))) {
    const QString sonda = temp(QStringLiteral("testFTP-EXE.zip"));
    const ClienteHttp::Scaricamento s = p_.http.scarica(
        indirizzoFileRilascio(server.base, percorso, QStringLiteral("testFTP-EXE.zip")), sonda, limiteSonda,
        scadenza(misuraScadenzaSonda));
    if (leggiScaricato(s, sonda, motivo) && s.byte > minimoSonda) {
      const std::optional<QStringList> campi = campiUltimaVersione(QString::fromUtf8(*testo));
      // An announcement without readable fields does not rule the server out here;
      // leggiManifestoFirmato() later compares this value with the version in the manifest.
      versioneAnnunciata_ = campi ? versioneAnnunciata(*campi) : QString();
      return true;
    }
    // No reason yet means the probe arrived with a good status but was too short: a reply of 5000
    // bytes is logged as "file di prova di 5000 byte". A reason from the download itself is kept.
    if (motivo.isEmpty()) motivo = QStringLiteral("file di prova di %1 byte").arg(s.byte);
  } else if (testo) {
    motivo = QStringLiteral("lastver.txt non valido");
  }
  log_.annotaLOG(QStringLiteral("*** %1: %2").arg(server.etichetta, motivo));
  return false;
}

LiveUpdate::Fine LiveUpdate::letturaInformazioni() {
  impostaPasso(PassoLiveUpdate::informazioni, QStringLiteral("[ . ] Lettura informazioni"), StatoPasso::inCorso);
  if (const Fine fine = leggiManifestoFirmato()) return fine;
  barra(100);
  impostaPasso(PassoLiveUpdate::informazioni, QStringLiteral("[ v ] Lettura informazioni"), StatoPasso::fatto);
  finestra_.pausa(1);
  barra(0);
  return std::nullopt;
}

// The release's manifest, signed by the maker, for this product and for a
// version newer than the installed one.
LiveUpdate::Fine LiveUpdate::leggiManifestoFirmato() {
  // Fetches both texts, then checks in a fixed order: signature, format, product, announced
  // version, installed version. Only a manifest that passes them all lets the run go on.
  QString motivo;
  QByteArray testi[2];
  const QString nomi[2] = {QStringLiteral("manifest.txt"), QStringLiteral("manifest.txt.minisig")};
  for (int i = 0; i < 2; ++i) {
    const auto testo = leggiScaricato(p_.http.scarica(indirizzoFileRilascio(server_.base, prodotto_->percorsoServer(), nomi[i]),
                                                       temp(nomi[i]), limiteTesto, scadenza(limiteTesto)),
                                      temp(nomi[i]), motivo);
    // As in sceltaServer(), the stop is tested before the failure, or a download the user gave up
    // would be reported as an error.
    if (interrotto_) return interruzione();
    if (!testo) return erroreGenerico(QStringLiteral("Impossibile scaricare %1: %2").arg(nomi[i], motivo));
    testi[i] = *testo;
  }
  const Esito<ChiavePubblica> chiave = leggiChiavePubblica(i_.chiavePubblica);
  if (!chiave) return erroreGenerico(chiave.motivo());
  // The signature is verified over the bytes exactly as downloaded, and before they are parsed, so
  // no field of an unsigned manifest is ever acted on.
  if (const EsitoSemplice firmato = verificaFirma(testi[0], testi[1], *chiave); !firmato)
    return erroreGenerico(firmato.motivo());
  Esito<Manifesto> manifesto = leggiManifesto(testi[0]);
  if (!manifesto) return erroreGenerico(manifesto.motivo());
  manifesto_ = *std::move(manifesto);
  // A good signature proves who made the manifest, not which product it is for: one made for
  // another product would pass the check above.
  if (manifesto_.prodotto != prodotto_->percorsoServer())
    return erroreGenerico(
        QStringLiteral("Il manifesto sul server è di un altro prodotto (%1).").arg(estrattoTesto(manifesto_.prodotto)));
  // lastver.txt has no signature check of its own, so it must agree with the signed manifest. The
  // comparison is of text, not of version order: "1.02.003" and "1.2.3" would differ.
  if (manifesto_.versione != versioneAnnunciata_)
    return erroreGenerico(QStringLiteral("Il manifesto sul server è della versione %1, ma il server annuncia la %2.")
                              .arg(manifesto_.versione, versioneAnnunciata_));
  // Strictly newer: with 3.02.010 installed, a manifest of 3.02.010 or 3.02.009 ends the run here
  // with exit code 0, so a correctly signed older release cannot replace a newer one.
  if (confrontaVersioni(manifesto_.versione, i_.versioneInstallata) > 0) return std::nullopt;
  const QString gia = QStringLiteral("Brivanto è già aggiornato: la versione %1 del server non è più recente di "
                                     "quella installata (%2).")
                          .arg(manifesto_.versione, i_.versioneInstallata);
  finestra_.cursoreAttesa(false);
  p_.interazione.messaggio(gia, QStringLiteral("Live update"), Icona::informazione);
  log_.annotaLOG(QStringLiteral("*** ") + gia);
  eliminaTEMP();
  riparti();
  log_.chiudi();
  return 0;
}

// No copy of the program at work, here or, on a shared server, on any PC.
// From here on the run cannot be stopped: it ends installed or undone.
LiveUpdate::Fine LiveUpdate::installazioneLibera() {
  if (interrotto_) return interruzione();
  // Cleared before the lock is asked for, since the wait may last several seconds: from now on
  // chiediInterruzione() answers false, even if its question was already on screen.
  scaricando_ = false;
  barra(50);
  const Esito<bool> libera = bloccaInstallazione();
  // Two different outcomes: a failed result means the lock could not be tried, while false means
  // it was still held after six tries with five pauses between them.
  if (!libera) return erroreGenerico(libera.motivo());
  if (!*libera) return occupato();
  const Esito<ConfigurazioneDatabase> configurazione = configurazioneDatabase(i_.cartellaDati);
  if (!configurazione) return erroreGenerico(configurazione.motivo());
  // With no SQLite file yet there is nothing to open or copy: db_ stays null, which
  // copiaDiSicurezza() takes as its sign to skip the database.
  if (configurazione->motore == dialetto::Motore::sqlite && !QFileInfo::exists(configurazione->fileSqlite))
    return std::nullopt;
  db_ = std::make_unique<AmbienteDati>(p_.interazione, p_.azioni);
  if (const EsitoSemplice aperto = db_->apri(*configurazione); !aperto)
    return erroreGenerico(QStringLiteral("Impossibile aprire il database %1: %2")
                              .arg(configurazione->descrizione(), aperto.motivo()));
  // For SQLite the data folder's lock is enough; the checks below concern a database server that
  // other PCs reach without passing through that lock.
  if (db_->motore() == dialetto::Motore::sqlite) return std::nullopt;
  const auto altre = UtentiOnline(*db_).altrePostazioni(p_.postazione.serialeVolume());
  if (!altre) return erroreGenerico(QStringLiteral("Impossibile leggere gli utenti collegati al database."));
  if (!altre->isEmpty())
    return occupato(QStringLiteral("\r\nUtenti collegati: ") + descrizioneUtentiOnline(*altre));
  // The list of users shows a single moment, and a PC could connect just after it was read; the
  // server's lock is therefore taken as well, with the same wait as the folder's.
  const Esito<bool> server = conAttesa([this] { return bloccoServer(*db_, true); });
  if (!server) return erroreGenerico(server.motivo());
  if (!*server) return occupato();
  return std::nullopt;
}

// This run's folder of backups, LIVEbak/<yyyymmdd_hhnnss>, with the
// database packed and read back whole before anything changes.
LiveUpdate::Fine LiveUpdate::copiaDiSicurezza() {
  const QString momento = p_.orologio.adesso().toString(QStringLiteral("yyyyMMdd_hhmmss"));
  QDir backup(cartellaBackup_);
  QString nome = momento;
  // Two runs in the same second must not share a folder, or their backups would mix: the second
  // gets the suffix _2, the next _3.
  for (int n = 2; backup.exists(nome); ++n) nome = momento + QStringLiteral("_%1").arg(n);
  if (!backup.mkdir(nome))
    return erroreGenerico(QStringLiteral("Impossibile creare la cartella di backup ") + backup.filePath(nome));
  cartellaRun_ = backup.filePath(nome);
  // Made even when there is no database, because the program files need it too. It touches nothing
  // until its first sostituisci(), so a failure below finds iniziata() false and has no files to
  // put back.
  installazione_ = std::make_unique<Installazione>(i_.cartellaProgramma, cartellaRun_);
  if (!db_) return std::nullopt;
  const Esito<Istantanea> copia = istantaneaDatabase(*db_, cartellaTemp_);
  // The snapshot is first written in TEMP and only its verified archive goes into the run's
  // folder; a failed snapshot passes its reason on to the single check below.
  EsitoSemplice fatto = copia ? scriviArchivioVerificato(p_.zip, copia->file, copia->nomeVoce,
                                                         QDir(cartellaRun_).filePath(copia->nomeVoce + QStringLiteral(".zip")))
                              : EsitoSemplice::fallito(copia.motivo());
  // The unpacked copy goes whether or not the archive was written, as nothing after this reads it.
  if (copia) QFile::remove(copia->file);
  if (!fatto)
    return erroreGenerico(QStringLiteral("Non è stato possibile fare la copia di sicurezza del database: "
                                         "l'aggiornamento non è stato eseguito.\r\n") +
                          fatto.motivo());
  return std::nullopt;
}

}  // namespace brivanto
