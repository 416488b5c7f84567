// Fuzz target of the release's manifest and of its minisign signature: the
// input is a manifest, the separator line "%%firma%%" and a .minisig file.
// The manifest is read, its signature checked with the tests' key, and the
// signature's text is also read as a public key file.
#include <cstdint>

#include "firma_minisign.h"
#include "manifesto.h"
#include "rilascio_prova.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  using namespace brivanto;
  static const ChiavePubblica chiave = *leggiChiavePubblica(test::chiavePubblicaProva());
  const QByteArray ingresso(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
  static const QByteArray separatore("\n%%firma%%\n");
  const qsizetype taglio = ingresso.indexOf(separatore);
  const QByteArray manifesto = taglio < 0 ? ingresso : ingresso.left(taglio);
  const QByteArray firma = taglio < 0 ? QByteArray() : ingresso.mid(taglio + separatore.size());
  if (const Esito<Manifesto> m = leggiManifesto(manifesto)) {
    for (const PacchettoManifesto& p : m->pacchetti)
      if (m->pacchetto(p.nome) == nullptr) __builtin_trap();
  } else if (m.motivo().size() > 300) {
    __builtin_trap();  // a refusal quotes the manifest only in part
  }
  (void)verificaFirma(manifesto, firma, chiave);
  (void)leggiChiavePubblica(QString::fromUtf8(firma));
  return 0;
}
