#include "archivio_zip_libzip.h"

#include <QFile>
#include <QSaveFile>
#include <functional>
#include <memory>
#include <zip.h>

namespace brivanto {

namespace {

using Zip = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using VoceAperta = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

QString testoErrore(int codice) {
  zip_error_t errore;
  zip_error_init_with_code(&errore, codice);
  const QString testo = QString::fromUtf8(zip_error_strerror(&errore));
  zip_error_fini(&errore);
  return testo;
}

EsitoSemplice fallito(const QString& archivio, const QString& motivo) {
  return EsitoSemplice::fallito(QStringLiteral("Archivio %1: %2").arg(archivio, motivo));
}

// The archive opened for reading, every entry checked against the central
// directory; null with the reason when it cannot be read.
Zip apriInLettura(const QString& archivio, QString& motivo) {
  int codice = 0;
  zip_t* z = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
  if (!z) motivo = testoErrore(codice);
  return Zip(z, zip_discard);
}

// Reads the entry at `indice` to its end (libzip checks the CRC at the end)
// and hands each block to `blocco`; the bytes read, or -1 with the reason.
qint64 leggiVoce(zip_t* z, zip_uint64_t indice, QString& motivo, const std::function<bool(const char*, qint64)>& blocco) {
  VoceAperta voce(zip_fopen_index(z, indice, 0), zip_fclose);
  if (!voce) {
    motivo = QString::fromUtf8(zip_strerror(z));
    return -1;
  }
  qint64 letti = 0;
  char buffer[1 << 16];
  for (zip_int64_t n; (n = zip_fread(voce.get(), buffer, sizeof buffer)) != 0; letti += n) {
    if (n < 0) {
      motivo = QString::fromUtf8(zip_file_strerror(voce.get()));
      return -1;
    }
    if (!blocco(buffer, n)) {
      motivo = QStringLiteral("scrittura non riuscita");
      return -1;
    }
  }
  return letti;
}

}  // namespace

EsitoSemplice ArchivioZipLibzip::crea(const QString& archivio, const QString& file, const QString& nomeVoce) {
  int codice = 0;
  Zip z(zip_open(QFile::encodeName(archivio).constData(), ZIP_CREATE | ZIP_EXCL, &codice), zip_discard);
  if (!z) return fallito(archivio, testoErrore(codice));
  zip_source_t* sorgente = zip_source_file(z.get(), QFile::encodeName(file).constData(), 0, -1);
  if (!sorgente) return fallito(archivio, QString::fromUtf8(zip_strerror(z.get())));
  const zip_int64_t indice = zip_file_add(z.get(), nomeVoce.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
  if (indice < 0) {
    zip_source_free(sorgente);
    return fallito(archivio, QString::fromUtf8(zip_strerror(z.get())));
  }
  zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 0);
  // The archive is written here, to a temporary file renamed at the end.
  if (zip_close(z.get()) != 0) return fallito(archivio, QString::fromUtf8(zip_strerror(z.get())));
  z.release();
  return riuscito();
}

Esito<QList<VoceZip>> ArchivioZipLibzip::verifica(const QString& archivio) {
  using Risultato = Esito<QList<VoceZip>>;
  QString motivo;
  const Zip z = apriInLettura(archivio, motivo);
  if (!z) return Risultato::fallito(fallito(archivio, motivo).motivo());
  QList<VoceZip> voci;
  const zip_int64_t numero = zip_get_num_entries(z.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(numero); ++i) {
    zip_stat_t stato;
    if (zip_stat_index(z.get(), i, 0, &stato) != 0)
      return Risultato::fallito(fallito(archivio, QString::fromUtf8(zip_strerror(z.get()))).motivo());
    const qint64 letti = leggiVoce(z.get(), i, motivo, [](const char*, qint64) { return true; });
    const QString nome = QString::fromUtf8(stato.name);
    if (letti < 0) return Risultato::fallito(fallito(archivio, nome + QStringLiteral(": ") + motivo).motivo());
    if (static_cast<zip_uint64_t>(letti) != stato.size)
      return Risultato::fallito(fallito(archivio, nome + QStringLiteral(": dimensione errata")).motivo());
    voci << VoceZip{nome, letti};
  }
  return voci;
}

EsitoSemplice ArchivioZipLibzip::estrai(const QString& archivio, const QString& nomeVoce, const QString& destinazione) {
  QString motivo;
  const Zip z = apriInLettura(archivio, motivo);
  if (!z) return fallito(archivio, motivo);
  const zip_int64_t indice = zip_name_locate(z.get(), nomeVoce.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
  if (indice < 0) return fallito(archivio, nomeVoce + QStringLiteral(": voce assente"));
  QSaveFile uscita(destinazione);
  if (!uscita.open(QIODevice::WriteOnly)) return fallito(archivio, destinazione + QStringLiteral(": ") + uscita.errorString());
  const qint64 letti = leggiVoce(z.get(), static_cast<zip_uint64_t>(indice), motivo,
                                 [&uscita](const char* dati, qint64 n) { return uscita.write(dati, n) == n; });
  if (letti < 0) return fallito(archivio, nomeVoce + QStringLiteral(": ") + motivo);
  if (!uscita.commit()) return fallito(archivio, destinazione + QStringLiteral(": ") + uscita.errorString());
  return riuscito();
}

}  // namespace brivanto
