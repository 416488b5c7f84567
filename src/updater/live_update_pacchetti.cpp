// The update run's second half: the packages downloaded, checked against
// the manifest and unpacked, with nothing locked yet; then, under the lock,
// the backup, the database and the files put in place.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "aggiornamento_database.h"
#include "ambiente_dati.h"
#include "cliente_http.h"
#include "compattazione.h"
#include "estrazione.h"
#include "installazione.h"
#include "live_update.h"
#include "prodotti.h"
#include "ultima_versione.h"

namespace brivanto {

namespace {

const QString pacchettoDatabase = QStringLiteral("ARC.ZIP");
const QString pacchettoProgrammi = QStringLiteral("EXE.ZIP");

}  // namespace

LiveUpdate::Fine LiveUpdate::scaricaPacchetti() {
  const std::pair<QString, QString> pacchetti[] = {{pacchettoDatabase, QStringLiteral("[ . ] Download ARC (1/3)...")},
                                                   {pacchettoProgrammi, QStringLiteral("[ . ] Download EXE (2/3)...")}};
  for (const auto& [nome, testo] : pacchetti) {
    impostaPasso(PassoLiveUpdate::download, testo, StatoPasso::inCorso);
    if (const Fine fine = scaricaPacchetto(nome)) return fine;
  }
  // Controls registered with the system are a thing of Windows only.
  impostaPasso(PassoLiveUpdate::download, QStringLiteral("[ x ] Download OCX (3/3)"), StatoPasso::inCorso);
  finestra_.pausa(1);
  if (interrotto_) return interruzione();
  // Both packages unpacked before anything is locked: one that cannot be
  // is found while the program still runs.
  const std::pair<QString, QString> estrazioni[] = {{pacchettoDatabase, QStringLiteral("ARC")},
                                                    {pacchettoProgrammi, QStringLiteral("EXE")}};
  for (const auto& [nome, cartella] : estrazioni) {
    const Esito<QStringList> estratti =
        estraiPacchetto(p_.zip, temp(nome), temp(cartella), manifesto_.pacchetto(nome)->file);
    log_.annotaLOG(nome + QStringLiteral(" decompattato"));
    if (!estratti) return archivioCorrotto(estratti.motivo());
  }
  barra(100);
  impostaPasso(PassoLiveUpdate::download, QStringLiteral("[ v ] Download files"), StatoPasso::fatto);
  return std::nullopt;
}

// The package under its name in capitals, else in small letters; long
// enough, then exactly the one the manifest describes.
LiveUpdate::Fine LiveUpdate::scaricaPacchetto(const QString& nome) {
  const PacchettoManifesto* atteso = manifesto_.pacchetto(nome);
  if (!atteso)
    return erroreGenerico(QStringLiteral("Il pacchetto %1 non è elencato nel manifesto della versione %2.")
                              .arg(nome, manifesto_.versione));
  const QString file = temp(nome);
  const qint64 minimo = minimoPacchetto(nome);
  for (const QString& richiesto : {nome, nome.toLower()}) {
    const ClienteHttp::Scaricamento s =
        p_.http.scarica(indirizzoFileRilascio(server_.base, prodotto_->percorsoServer(), richiesto), file,
                        atteso->dimensione, scadenza(atteso->dimensione));
    if (interrotto_) return interruzione();
    if (!s.ricevuta) return erroreGenerico(QStringLiteral("Download di %1 non riuscito: %2").arg(richiesto, s.errore));
    if (s.stato >= 200 && s.stato <= 299 && s.byte >= minimo) break;
  }
  const qint64 dimensione = QFileInfo(file).size();
  if (dimensione < minimo) {
    const QString testo = QStringLiteral("Non è stato possibile scaricare il file %1 (Dimensione %2 Mbyte).\n\rVerificare "
                                         "che l'utente utilizzato abbia i privilegi di AMMINISTRATORE e che "
                                         "l'antivirus non blocchi il download")
                              .arg(nome, QLocale(QLocale::Italian).toString(double(dimensione) / 1e6, 'f', 2));
    finestra_.cursoreAttesa(false);
    p_.interazione.messaggio(testo, titoloProgramma, Icona::nessuna);
    log_.annotaLOG(QStringLiteral("*** ") + testo);
    eliminaTEMP();
    riparti();
    log_.chiudi();
    return 1;
  }
  if (const EsitoSemplice verificato = verificaPacchetto(file, *atteso); !verificato)
    return erroreGenerico(verificato.motivo());
  return std::nullopt;
}

// The lock, taken only now that everything is on disk and checked, then
// the backup before anything changes.
LiveUpdate::Fine LiveUpdate::installaPacchetti() {
  impostaPasso(PassoLiveUpdate::aggiornamento, QStringLiteral("[ . ] Aggiornamento file"), StatoPasso::inCorso);
  for (const auto passo : {&LiveUpdate::installazioneLibera, &LiveUpdate::copiaDiSicurezza})
    if (const Fine fine = (this->*passo)()) return fine;
  log_.annotaLOG(QStringLiteral("Creata copia di backup"));
  barra(0);
  impostaPasso(PassoLiveUpdate::aggiornamento, QStringLiteral("[ . ] Aggiornamento ARC (1/3)"), StatoPasso::inCorso);
  if (const Fine fine = aggiornaArchivio()) return fine;
  barra(33);
  finestra_.pausa(1);

  impostaPasso(PassoLiveUpdate::aggiornamento, QStringLiteral("[ . ] Aggiornamento EXE (2/3)"), StatoPasso::inCorso);
  if (!applicaProgrammi(temp(QStringLiteral("EXE")))) return erroreGenerico(ultimoErrore_);
  log_.annotaLOG(QStringLiteral("EXE aggiornato"));
  barra(66);
  finestra_.pausa(1);

  impostaPasso(PassoLiveUpdate::aggiornamento, QStringLiteral("[ x ] Aggiornamento OCX (3/3)"), StatoPasso::inCorso);
  log_.annotaLOG(riga_.senzaControlli ? QStringLiteral("*** OCX.ZIP -> ESCLUSO DA RIGA DI COMANDO /NOOCX")
                                      : QStringLiteral("*** OCX.ZIP -> ESCLUSO: non previsto su Linux"));
  barra(100);
  finestra_.pausa(1);
  return confermaAggiornamento();
}

// The database package's script and the files it loads, unpacked already,
// run on the database within the transaction that the end of the run
// commits.
LiveUpdate::Fine LiveUpdate::aggiornaArchivio() {
  const QString cartella = temp(QStringLiteral("ARC"));
  if (!db_) {
    log_.annotaLOG(QStringLiteral("*** ARC -> nessun database da aggiornare: Brivanto lo crea al primo avvio"));
    return std::nullopt;
  }
  aggiornamentoDb_ = std::make_unique<AggiornamentoDatabase>(*db_, finestra_, log_);
  if (const EsitoSemplice fatto = aggiornamentoDb_->aggiornaDatabase(cartella); !fatto)
    return erroreGenerico(fatto.motivo());
  log_.annotaLOG(QStringLiteral("ARC aggiornato"));
  return std::nullopt;
}

// The database first, then the program files: should the process die
// between the two, the old program finds a database it can work on and the
// next update runs only the sections it has not run. Then the database is
// compacted: the update is done whether or not that succeeds.
LiveUpdate::Fine LiveUpdate::confermaAggiornamento() {
  if (aggiornamentoDb_) {
    if (const EsitoSemplice confermato = aggiornamentoDb_->conferma(); !confermato)
      return erroreGenerico(confermato.motivo());
    log_.annotaLOG(QStringLiteral("Database aggiornato"));
  }
  if (const EsitoSemplice confermata = installazione_->conferma(); !confermata)
    return erroreGenerico(confermata.motivo());
  if (db_ && db_->motore() == dialetto::Motore::sqlite) {
    const EsitoSemplice compattato = compattaDatabase(*db_);
    log_.annotaLOG(compattato ? QStringLiteral("Database compattato")
                              : QStringLiteral("*** Compattazione del database non riuscita: ") + compattato.motivo());
  }
  return std::nullopt;
}

// The program file, then each companion file the package carries, then
// its pictures. Without the program file the package is no release.
bool LiveUpdate::applicaProgrammi(const QString& cartella) {
  const QDir estratti(cartella);
  if (!estratti.exists(prodotto_->fileProgramma)) {
    ultimoErrore_ = QStringLiteral("Il pacchetto EXE.ZIP non contiene il programma %1.").arg(prodotto_->fileProgramma);
    return false;
  }
  QStringList nomi = QStringList{prodotto_->fileProgramma} + prodotto_->fileCompagni();
  if (!prodotto_->flagImmagini.isEmpty())
    for (const QString& filtro : {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.gif")})
      nomi += estratti.entryList({filtro}, QDir::Files, QDir::Name);
  for (const QString& nome : nomi)
    if (estratti.exists(nome) && !installaFile(cartella, nome)) return false;
  return true;
}

bool LiveUpdate::installaFile(const QString& cartella, const QString& nome) {
  const QString nuovo = QDir(cartella).filePath(nome);
  QFileDevice::Permissions permessi = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  if (prodotto_->eseguibile(nome)) permessi |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  const EsitoSemplice fatto = QFile::setPermissions(nuovo, permessi)
                                  ? installazione_->sostituisci(nuovo, nome)
                                  : EsitoSemplice::fallito(QStringLiteral("Impossibile preparare ") + nuovo);
  if (!fatto) {
    ultimoErrore_ = fatto.motivo();
    return false;
  }
  log_.annotaLOG(QStringLiteral("Installato ") + nome);
  return true;
}

}  // namespace brivanto
