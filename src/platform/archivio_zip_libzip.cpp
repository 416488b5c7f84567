#include "archivio_zip_libzip.h"

#include <QFile>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

#include "file_in_sostituzione.h"

namespace brivanto {

namespace {

using Zip = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using VoceAperta = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;
using Sorgente = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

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

// Writes the archive made in `memoria` into the file `archivio`.
EsitoSemplice scriviArchivio(zip_source_t* memoria, FileInSostituzione& archivio) {
  if (zip_source_open(memoria) != 0)
    return fallito(archivio.percorso(), QString::fromUtf8(zip_error_strerror(zip_source_error(memoria))));
  EsitoSemplice fatto = riuscito();
  char blocco[1 << 16];
  for (zip_int64_t n; fatto && (n = zip_source_read(memoria, blocco, sizeof blocco)) != 0;)
    fatto = n > 0 ? archivio.scrivi(QByteArrayView(blocco, n))
                  : fallito(archivio.percorso(), QString::fromUtf8(zip_error_strerror(zip_source_error(memoria))));
  zip_source_close(memoria);
  return fatto;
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

// A symbolic link stored from a Unix system: its mode in the high half of
// the external attributes.
bool collegamento(zip_t* z, zip_uint64_t indice) {
  zip_uint8_t sistema = 0;
  zip_uint32_t attributi = 0;
  if (zip_file_get_external_attributes(z, indice, 0, &sistema, &attributi) != 0) return false;
  return sistema == ZIP_OPSYS_UNIX && S_ISLNK(attributi >> 16);
}

// Hands every entry of the archive, with what its central directory says
// of it, to `voce`, which gives the entry's item of the list or sets why the
// archive is not sound.
template <typename T>
Esito<QList<T>> perOgniVoce(const QString& archivio,
                            const std::function<T(zip_t*, zip_uint64_t, const zip_stat_t&, QString&)>& voce) {
  using Risultato = Esito<QList<T>>;
  QString motivo;
  const Zip z = apriInLettura(archivio, motivo);
  if (!z) return Risultato::fallito(fallito(archivio, motivo).motivo());
  QList<T> voci;
  const zip_int64_t numero = zip_get_num_entries(z.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(numero); ++i) {
    zip_stat_t stato;
    if (zip_stat_index(z.get(), i, 0, &stato) != 0)
      return Risultato::fallito(fallito(archivio, QString::fromUtf8(zip_strerror(z.get()))).motivo());
    voci << voce(z.get(), i, stato, motivo);
    if (!motivo.isEmpty()) return Risultato::fallito(fallito(archivio, motivo).motivo());
  }
  return voci;
}

}  // namespace

EsitoSemplice ArchivioZipLibzip::crea(FileInSostituzione& archivio, const QString& file, const QString& nomeVoce) {
  const QString& nome = archivio.percorso();
  // Made in memory and written into the file here, so that the archive
  // never lies in a file of the library's own, with permissions of its own.
  zip_error_t errore;
  zip_error_init(&errore);
  const Sorgente memoria(zip_source_buffer_create(nullptr, 0, 0, &errore), zip_source_free);
  if (!memoria) return fallito(nome, testoErrore(zip_error_code_zip(&errore)));
  // The archive takes one hold of it, and this function keeps its own.
  zip_source_keep(memoria.get());
  Zip z(zip_open_from_source(memoria.get(), ZIP_TRUNCATE, &errore), zip_discard);
  if (!z) {
    zip_source_free(memoria.get());
    return fallito(nome, testoErrore(zip_error_code_zip(&errore)));
  }
  zip_source_t* sorgente = zip_source_file(z.get(), QFile::encodeName(file).constData(), 0, -1);
  if (!sorgente) return fallito(nome, QString::fromUtf8(zip_strerror(z.get())));
  const zip_int64_t indice = zip_file_add(z.get(), nomeVoce.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
  if (indice < 0) {
    zip_source_free(sorgente);
    return fallito(nome, QString::fromUtf8(zip_strerror(z.get())));
  }
  // zlib's own default level: libzip's (9) takes five to six times as long
  // on a database's pages for an archive about 1.5 % smaller.
  zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 6);
  if (zip_close(z.get()) != 0) return fallito(nome, QString::fromUtf8(zip_strerror(z.get())));
  z.release();
  return scriviArchivio(memoria.get(), archivio);
}

Esito<QList<VoceZip>> ArchivioZipLibzip::verifica(const QString& archivio) {
  return perOgniVoce<VoceZip>(archivio, [](zip_t* z, zip_uint64_t i, const zip_stat_t& stato, QString& motivo) {
    const qint64 letti = leggiVoce(z, i, motivo, [](const char*, qint64) { return true; });
    const QString nome = QString::fromUtf8(stato.name);
    if (letti >= 0 && static_cast<zip_uint64_t>(letti) != stato.size) motivo = QStringLiteral("dimensione errata");
    if (!motivo.isEmpty()) motivo = nome + QStringLiteral(": ") + motivo;
    return VoceZip{nome, letti};
  });
}

Esito<QList<VoceArchivio>> ArchivioZipLibzip::elenca(const QString& archivio) {
  return perOgniVoce<VoceArchivio>(archivio, [](zip_t* z, zip_uint64_t i, const zip_stat_t& stato, QString&) {
    VoceArchivio voce;
    voce.nome = QString::fromUtf8(stato.name);
    voce.dimensione = static_cast<qint64>(stato.size);
    voce.cartella = voce.nome.endsWith(u'/');
    voce.collegamento = collegamento(z, i);
    voce.cifrata = (stato.valid & ZIP_STAT_ENCRYPTION_METHOD) && stato.encryption_method != ZIP_EM_NONE;
    return voce;
  });
}

EsitoSemplice ArchivioZipLibzip::estrai(const QString& archivio, const QString& nomeVoce, const QString& destinazione) {
  QString motivo;
  const Zip z = apriInLettura(archivio, motivo);
  if (!z) return fallito(archivio, motivo);
  const zip_int64_t indice = zip_name_locate(z.get(), nomeVoce.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
  zip_stat_t stato;
  if (indice < 0 || zip_stat_index(z.get(), static_cast<zip_uint64_t>(indice), 0, &stato) != 0)
    return fallito(archivio, nomeVoce + QStringLiteral(": voce assente"));
  FileInSostituzione uscita(destinazione);
  if (!uscita.creato()) return fallito(archivio, uscita.creato().motivo());
  EsitoSemplice scritto = riuscito();
  qint64 scritti = 0;
  const qint64 letti = leggiVoce(z.get(), static_cast<zip_uint64_t>(indice), motivo, [&](const char* dati, qint64 n) {
    scritti += n;
    if (static_cast<zip_uint64_t>(scritti) > stato.size) return false;
    scritto = uscita.scrivi(QByteArrayView(dati, n));
    return bool(scritto);
  });
  if (!scritto) return fallito(archivio, scritto.motivo());
  if (letti < 0) {
    if (static_cast<zip_uint64_t>(scritti) > stato.size) motivo = QStringLiteral("dimensione errata");
    return fallito(archivio, nomeVoce + QStringLiteral(": ") + motivo);
  }
  if (const EsitoSemplice fatto = uscita.sostituisci(); !fatto) return fallito(archivio, fatto.motivo());
  return riuscito();
}

}  // namespace brivanto
