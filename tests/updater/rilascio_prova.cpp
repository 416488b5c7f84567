#include "rilascio_prova.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <zip.h>

#include "server_aggiornamenti_finto.h"

namespace brivanto::test {

// The build names the programs (compile definitions of this library only).
const QString fileProgramma = QStringLiteral(PROGRAMMA_BRIVANTO);
const QString fileAggiornatore = QStringLiteral(PROGRAMMA_AGGIORNATORE);

namespace {

QByteArray leggi(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "non letto: " << percorso.toStdString();
  return f.readAll();
}

// The unencrypted minisign secret key (made with -W): after algorithm,
// KDF, checksum algorithm, salt and limits, the key id and the secret key.
QByteArray chiaveSegreta() {
  const QByteArray testo = leggi(QStringLiteral(DATI_UPDATER "/chiave_prova.key"));
  return QByteArray::fromBase64(testo.split('\n').value(1));
}

QByteArray firma(const QByteArray& messaggio, const QByteArray& segreta) {
  QByteArray f(crypto_sign_BYTES, Qt::Uninitialized);
  crypto_sign_detached(reinterpret_cast<unsigned char*>(f.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(messaggio.constData()),
                       static_cast<unsigned long long>(messaggio.size()),
                       reinterpret_cast<const unsigned char*>(segreta.constData()));
  return f;
}

}  // namespace

QByteArray zipProva(const QList<VoceProva>& voci) {
  QTemporaryDir cartella;
  const QByteArray percorso = QFile::encodeName(cartella.filePath(QStringLiteral("prova.zip")));
  int errore = 0;
  zip_t* z = zip_open(percorso.constData(), ZIP_CREATE | ZIP_EXCL, &errore);
  for (const VoceProva& v : voci) {
    zip_source_t* sorgente = zip_source_buffer(z, v.dati.constData(), zip_uint64_t(v.dati.size()), 0);
    const zip_int64_t i = zip_file_add(z, v.nome.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    // Dated 1 January 2020 (MS-DOS time and date), so that the same entries
    // give the same bytes.
    zip_file_set_dostime(z, zip_uint64_t(i), 0, (2020 - 1980) << 9 | 1 << 5 | 1, 0);
    if (v.collegamento)
      zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    if (v.cifrata) zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, "segreto");
  }
  if (zip_close(z) != 0) ADD_FAILURE() << "zip di prova non scritto: " << zip_strerror(z);
  return leggi(QString::fromUtf8(percorso));
}

QByteArray casuali(qsizetype quanti, quint32 seme) {
  QRandomGenerator generatore(seme);
  QByteArray dati((quanti + 3) / 4 * 4, Qt::Uninitialized);
  generatore.fillRange(reinterpret_cast<quint32*>(dati.data()), dati.size() / 4);
  dati.resize(quanti);
  return dati;
}

QString chiavePubblicaProva() { return QString::fromLatin1(leggi(QStringLiteral(DATI_UPDATER "/chiave_prova.pub"))); }

QByteArray firmaProva(const QByteArray& dati) {
  if (sodium_init() < 0) ADD_FAILURE() << "libsodium";
  const QByteArray chiave = chiaveSegreta();
  const QByteArray id = chiave.mid(54, 8);
  const QByteArray segreta = chiave.mid(62, crypto_sign_SECRETKEYBYTES);
  QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
  crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), size_t(hash.size()),
                     reinterpret_cast<const unsigned char*>(dati.constData()), quint64(dati.size()), nullptr, 0);
  const QByteArray segno = firma(hash, segreta);
  const QByteArray commento = "timestamp:0\tfile:manifest.txt\thashed";
  return "untrusted comment: signature from minisign secret key\n" + ("ED" + id + segno).toBase64() +
         "\ntrusted comment: " + commento + '\n' + firma(segno + commento, segreta).toBase64() + '\n';
}

RilascioProva::RilascioProva()
    : programmi({{fileProgramma, "nuovo programma " + casuali(1'400'000, 1)},
                 {fileAggiornatore, "nuovo aggiornatore"},
                 {QStringLiteral("TIPOFDAY.TXT"), "nuovi suggerimenti"},
                 {QStringLiteral("cu2020.dat"), "nuove pagine"}}),
      database({{QStringLiteral("updACCESS.txt"), "* Script di prova\r\n* " + casuali(450'000, 2).toBase64() + "\r\n"}}) {}

void RilascioProva::aggiungiAlloScript(const QStringList& righe) {
  for (const QString& riga : righe) database.first().dati += riga.toLatin1() + "\r\n";
}

QByteArray RilascioProva::manifesto(const QByteArray& arc, const QByteArray& exe, const QStringList& fileExe) const {
  QStringList nomi = fileExe;
  if (nomi.isEmpty())
    for (const VoceProva& v : programmi) nomi << v.nome.section(u'/', -1);
  nomi.removeDuplicates();
  const auto pacchetto = [](const QByteArray& nome, const QByteArray& dati) {
    return "pacchetto " + nome + ' ' + QByteArray::number(dati.size()) + ' ' +
           QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex() + '\n';
  };
  QByteArray testo = "prodotto " + prodotto.toUtf8() + "\nversione " + versione.toUtf8() + '\n' +
                     pacchetto("ARC.ZIP", arc);
  for (const VoceProva& v : database) testo += "file ARC.ZIP " + v.nome.toUtf8() + '\n';
  testo += pacchetto("EXE.ZIP", exe);
  for (const QString& nome : nomi) testo += "file EXE.ZIP " + nome.toUtf8() + '\n';
  return testo;
}

void RilascioProva::pubblica(ServerAggiornamentiFinto& server, const QString& base) const {
  const QString cartella = base + QStringLiteral("brivanto/linux/");
  // Made once: an encrypted entry comes out different each time.
  const QByteArray programmi = exe();
  const QByteArray archivio = arc();
  const QByteArray m = manifesto(archivio, programmi);
  server.file[cartella + QStringLiteral("lastver.txt")] = versione.toUtf8() + "|Nuove funzioni";
  server.file[cartella + QStringLiteral("testFTP-EXE.zip")] = casuali(1'000'001, 3);
  server.file[cartella + QStringLiteral("ARC.ZIP")] = archivio;
  server.file[cartella + QStringLiteral("EXE.ZIP")] = programmi;
  server.file[cartella + QStringLiteral("manifest.txt")] = m;
  server.file[cartella + QStringLiteral("manifest.txt.minisig")] = firmaProva(m);
}

}  // namespace brivanto::test
