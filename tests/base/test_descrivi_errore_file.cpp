#include <cerrno>
#include <gtest/gtest.h>

#include "cartella_dati.h"

using namespace brivanto;

// The reason of a refused file operation is read by the user: Italian for
// the errors a folder or a disk gives, and a number not listed still says
// which it is, never the system's English.
TEST(DescriviErroreFile, OgniMotivoInItalianoConIlNumeroDiQuelliNonElencati) {
  const struct {
    int numero;
    const char* motivo;
  } casi[] = {
      {EMFILE, "troppi file aperti"},
      {ENFILE, "troppi file aperti"},
      {EBUSY, "il file è in uso"},
      {ETXTBSY, "il file è in uso da un programma in esecuzione"},
      {EXDEV, "la destinazione è su un altro disco"},
      {EISDIR, "è una cartella"},
      {ENAMETOOLONG, "il nome è troppo lungo"},
      {EPROTO, "errore di sistema 71"},
  };
  for (const auto& c : casi)
    EXPECT_EQ(descriviErroreFile(std::error_code(c.numero, std::generic_category())), QString::fromUtf8(c.motivo))
        << c.numero;
}
