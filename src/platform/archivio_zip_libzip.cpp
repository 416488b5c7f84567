#include "archivio_zip_libzip.h"

#include <QFile>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "file_in_sostituzione.h"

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

// The archive's own file, for libzip to write the archive straight into the
// temporary of `archivio` as it compresses, so that no more of it than a
// block is ever held in memory and none of it lies in a file of the
// library's own, with permissions of its own. The temporary holds nothing
// yet: to libzip an empty archive it writes anew.
struct ArchivioSulProvvisorio {
  FileInSostituzione& archivio;
  zip_error_t errore;
  // Why a block could not be written, in Italian and naming the final path.
  EsitoSemplice scritto = riuscito();
};

zip_int64_t erroreDiSistema(zip_error_t& errore, int codice) {
  zip_error_set(&errore, codice, errno);
  return -1;
}

zip_int64_t sulProvvisorio(void* stato, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando) {
  auto& a = *static_cast<ArchivioSulProvvisorio*>(stato);
  const int fd = a.archivio.descrittore();
  switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT: {
      auto* voce = ZIP_SOURCE_GET_ARGS(zip_stat_t, dati, lunghezza, &a.errore);
      if (!voce) return -1;
      zip_stat_init(voce);
      voce->size = 0;
      voce->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_COMMIT_WRITE:
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_TELL:
      return 0;
    case ZIP_SOURCE_SEEK:
      return zip_source_seek_compute_offset(0, 0, dati, lunghezza, &a.errore) < 0 ? -1 : 0;
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
      // Nothing written stays: the temporary is emptied.
      return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 ? 0 : erroreDiSistema(a.errore, ZIP_ER_WRITE);
    case ZIP_SOURCE_WRITE:
      a.scritto = a.archivio.scrivi(QByteArrayView(static_cast<const char*>(dati), qsizetype(lunghezza)));
      if (!a.scritto) {
        zip_error_set(&a.errore, ZIP_ER_WRITE, 0);
        return -1;
      }
      return zip_int64_t(lunghezza);
    case ZIP_SOURCE_SEEK_WRITE: {
      const auto* dove = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, dati, lunghezza, &a.errore);
      if (!dove) return -1;
      return ::lseek(fd, dove->offset, dove->whence) < 0 ? erroreDiSistema(a.errore, ZIP_ER_SEEK) : 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
      const off_t dove = ::lseek(fd, 0, SEEK_CUR);
      return dove < 0 ? erroreDiSistema(a.errore, ZIP_ER_TELL) : zip_int64_t(dove);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&a.errore, dati, lunghezza);
    default:
      zip_error_set(&a.errore, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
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
  if (!archivio.creato()) return archivio.creato();
  ArchivioSulProvvisorio uscita{archivio, {}};
  zip_error_init(&uscita.errore);
  zip_error_t errore;
  zip_error_init(&errore);
  zip_source_t* provvisorio = zip_source_function_create(sulProvvisorio, &uscita, &errore);
  if (!provvisorio) return fallito(nome, testoErrore(zip_error_code_zip(&errore)));
  // The archive owns its source once opened.
  Zip z(zip_open_from_source(provvisorio, ZIP_TRUNCATE, &errore), zip_discard);
  if (!z) {
    zip_source_free(provvisorio);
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
  if (zip_close(z.get()) != 0)
    return !uscita.scritto ? uscita.scritto : fallito(nome, QString::fromUtf8(zip_strerror(z.get())));
  z.release();
  return riuscito();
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
