#include "impianto_prova.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "archivio_zip_libzip.h"
#include "avvio_programma.h"
#include "cliente_http_curl.h"
#include "dialetto.h"
#include "schema.h"
#include "versione_programma.h"

namespace brivanto::test {

void FinestraLiveUpdateRegistrata::mostraPasso(PassoLiveUpdate passo, const EtichettaPasso& e) {
  const char* nomi[] = {"labServer", "LblINF", "LblDLD", "LblUPD"};
  passi << QLatin1String(nomi[static_cast<int>(passo)]) + QStringLiteral(": ") + e.testo;
}

QMap<QString, QByteArray> installazioneVecchia() {
  return {{fileProgramma, "vecchio programma"},
          {fileAggiornatore, "vecchio aggiornatore"},
          {QStringLiteral("TIPOFDAY.TXT"), "vecchi suggerimenti"},
          {QStringLiteral("BrivantoAssistenza"), "assistenza"}};
}

QMap<QString, QByteArray> fileInstallati(const QString& cartella) {
  QMap<QString, QByteArray> file;
  for (const QString& nome : QDir(cartella).entryList(QDir::Files)) {
    if (nome == QLatin1String("ZEMOliveUpdate.conf")) continue;
    QFile f(QDir(cartella).filePath(nome));
    f.open(QIODevice::ReadOnly);
    file[nome] = f.readAll();
  }
  return file;
}

QMap<QString, QByteArray> installazioneNuova(const RilascioProva& rilascio) {
  QMap<QString, QByteArray> file = installazioneVecchia();
  for (const VoceProva& v : rilascio.programmi) file[v.nome.section(u'/', -1)] = v.dati;
  return file;
}

ImpiantoProva::ImpiantoProva(bool https)
    : server(https),
      http(std::make_unique<ClienteHttpCurl>(10)), zip(std::make_unique<ArchivioZipLibzip>()) {
  for (const auto& [nome, dati] : installazioneVecchia().asKeyValueRange()) {
    QFile f(programma.filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) ADD_FAILURE() << "non scritto: " << nome.toStdString();
  }
  {
    AmbienteDati db(interazione, azioni);
    if (const EsitoSemplice pronto = db.apri(dati.configurazione()); !pronto || !preparaSchema(db, versioneProgramma()))
      ADD_FAILURE() << "database di prova non pronto: " << pronto.motivo().toStdString();
  }
  configuraServer({QStringLiteral("/LiveUpdate/"), QStringLiteral("/_LiveUpdate/"), QStringLiteral("/_LiveUpdate/")});
  pubblica();
}

ImpiantoProva::~ImpiantoProva() = default;

void ImpiantoProva::configuraServer(const QStringList& basi) {
  QSettings configurazione(programma.filePath(QStringLiteral("ZEMOliveUpdate.conf")), QSettings::IniFormat);
  const QString etichette[] = {QStringLiteral("SERVER-K"), QStringLiteral("SERVER-P"), QStringLiteral("SERVER-R")};
  for (int i = 0; i < 3; ++i)
    configurazione.setValue(QStringLiteral("server/") + etichette[i],
                            basi[i].isEmpty() ? QStringLiteral("http://127.0.0.1:1/") : server.indirizzo(basi[i]));
}

std::unique_ptr<LiveUpdate> ImpiantoProva::aggiornatore(const QString& rigaComando) {
  return std::make_unique<LiveUpdate>(
      ImpiantoLiveUpdate{programma.path(), dati.path(), rigaComando, QStringLiteral("3.00.000"), chiavePubblicaProva(),
                         scadenzaMinima, byteAlSecondo},
      PortiLiveUpdate{*http, *zip, interazione, azioni, orologio, postazione,
                      [this](const QString& p) {
                        programmiAvviati << p;
                        return avvioReale ? avviaProgramma(p) : riuscito();
                      }},
      finestra);
}

int ImpiantoProva::esegui(const QString& rigaComando) {
  const std::unique_ptr<LiveUpdate> live = aggiornatore(rigaComando);
  return live->avvia() ? live->CmdAGGIORNA_Click() : -1;
}

QString ImpiantoProva::testoLog() const {
  QFile f(QDir(dati.path()).filePath(QStringLiteral("logs/brivanto_UFFICIO2_2020-03-05.log")));
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

StatoDatabase ImpiantoProva::statoDatabase() {
  AmbienteDati db(interazione, azioni);
  if (!db.apri(dati.configurazione())) return {QStringLiteral("(non aperto)"), {}, {}};
  StatoDatabase s{elenco(db.connessione(), QStringLiteral("select num from ver")), dialetto::tabelle(db.connessione()),
                  QStringLiteral("ok")};
  if (db.motore() == dialetto::Motore::sqlite)
    s.integrita = elenco(db.connessione(), QStringLiteral("PRAGMA integrity_check"));
  return s;
}

QByteArray ImpiantoProva::fileDatabase() const {
  QFile f(QDir(dati.path()).filePath(QStringLiteral("dbApp.db")));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void ImpiantoProva::conScript(bool guasta) {
  {
    AmbienteDati db(interazione, azioni);
    QSqlQuery q(db.apri(dati.configurazione()) ? db.connessione() : QSqlDatabase());
    if (!q.exec(QStringLiteral("update ver set num = '3.00.000'"))) ADD_FAILURE() << "versione non impostata";
  }
  rilascio.aggiungiAlloScript(
      {QStringLiteral("[VER]3.00.000"), QStringLiteral("UPDATE ver SET num = 'gia applicata'"),
       QStringLiteral("[VER]9.00.000"), QStringLiteral("CREATE TABLE provaRilascio (nome TEXT)"),
       QStringLiteral("INSERT INTO provaRilascio (nome) VALUES ('nuovo')"),
       guasta ? QStringLiteral("INSERT INTO tabellaCheNonCe (nome) VALUES ('x')") : QStringLiteral("* niente"),
       QStringLiteral("UPDATE ver SET num = '9.00.000'")});
  pubblica();
}

PassoDatabaseProva::PassoDatabaseProva(const QString& versione) {
  EXPECT_TRUE(preparaSchema(*d.db, versione));
  EXPECT_TRUE(log.apri(cartella.filePath(QStringLiteral("prova.log"))));
  log.eco = [this](const QString& riga) { righeLog << riga; };
}

void PassoDatabaseProva::scrivi(const QString& nome, const QStringList& righe) {
  QFile f(cartella.filePath(nome));
  if (!f.open(QIODevice::WriteOnly) || f.write(righe.join(QStringLiteral("\r\n")).toLatin1()) < 0)
    ADD_FAILURE() << "non scritto: " << nome.toStdString();
}

QString PassoDatabaseProva::righe(const QString& sql) { return elenco(d.db->connessione(), sql); }

}  // namespace brivanto::test
