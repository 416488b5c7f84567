/*
 * Makes a gzip stream of zeros by compressing one megabyte once and repeating the compressed
 * bytes, and tells whether a request head accepts gzip. The checksum is likewise combined from
 * that of the one megabyte, so the whole input never exists in memory.
 */
#include "gzip_prova.h"

#include <zlib.h>

namespace brivanto::test {

namespace {

constexpr uInt megabyte = 1024 * 1024;

// One raw deflate step over a megabyte of zeros, ended by a full flush:
// it refers to nothing before it, so copies of it follow one another.
QByteArray passoDeflate(z_stream& z, const QByteArray& ingresso, int flush) {
  // The 64 bytes beyond the bound leave room for the flush marker: deflate is called just once
  // here, with no second round for output that did not fit.
  QByteArray uscita(int(deflateBound(&z, uLong(ingresso.size()))) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ingresso.data()));
  z.avail_in = uInt(ingresso.size());
  z.next_out = reinterpret_cast<Bytef*>(uscita.data());
  z.avail_out = uInt(uscita.size());
  deflate(&z, flush);
  uscita.truncate(uscita.size() - qsizetype(z.avail_out));
  return uscita;
}

void aggiungiLE32(QByteArray& b, uLong v) {
  for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xff);
}

}  // namespace

QByteArray gzipDiZeri(int mega) {
  const QByteArray zeri(megabyte, '\0');
  z_stream z{};
  // Negative window bits give raw deflate without zlib's own header and trailer; the gzip ones are
  // written by hand below.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  const QByteArray blocco = passoDeflate(z, zeri, Z_FULL_FLUSH);
  const QByteArray chiusura = passoDeflate(z, {}, Z_FINISH);
  deflateEnd(&z);

  QByteArray gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  gz.reserve(gz.size() + qsizetype(mega) * blocco.size() + chiusura.size() + 8);
  const uLong crcBlocco = crc32(0, reinterpret_cast<const Bytef*>(zeri.data()), megabyte);
  uLong crc = crc32(0, nullptr, 0);
  for (int i = 0; i < mega; ++i) {
    gz += blocco;
    crc = crc32_combine(crc, crcBlocco, megabyte);
  }
  gz += chiusura;
  aggiungiLE32(gz, crc);
  // The trailer holds the length modulo 2^32: for 4096 megabytes it is 0.
  aggiungiLE32(gz, uLong(qint64(mega) * megabyte));
  return gz;
}

bool chiedeGzip(const QByteArray& richiesta) {
  for (const QByteArray& riga : richiesta.toLower().split('\n'))
    if (riga.startsWith("accept-encoding:") && riga.contains("gzip")) return true;
  return false;
}

}  // namespace brivanto::test
