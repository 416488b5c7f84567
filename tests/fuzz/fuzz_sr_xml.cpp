// Fuzz target of the reader of SportRick's replies: the input is a reply,
// read for each of the record paths the imports ask for.
#include <cstdint>

#include "sr_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  static const QString percorsi[] = {
      QStringLiteral("ArrayOfIntestazione/Intestazione"), QStringLiteral("ArrayOfAttivita/Attivita"),
      QStringLiteral("ArrayOfOperatore/Operatore"), QStringLiteral("ArrayOfCompenso/Compenso")};
  const QByteArray risposta(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
  for (const QString& percorso : percorsi) {
    const auto record = brivanto::leggiRecordSR(risposta, percorso);
    // A refusal quotes the reply only in part, however long its lines.
    if (!record && record.motivo().size() > 600) __builtin_trap();
    if (!record) continue;
    qsizetype lunghezza = 0;
    for (const brivanto::RecordSR& r : *record)
      for (const brivanto::CampoSR& c : r) lunghezza += c.first.size() + c.second.size();
    if (lunghezza < 0) __builtin_trap();
  }
  return 0;
}
