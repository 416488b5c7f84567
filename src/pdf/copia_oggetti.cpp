/*
 * Rewrites the references in a text and copies the objects behind them, working through a queue
 * that grows as copied objects name further ones. The source's table holds each object's output
 * number, shared by successive copies, and the destructor undoes the numbering unless conferma was
 * called.
 */
#include "copia_oggetti.h"

namespace pdf {

CopiaOggetti::CopiaOggetti(LettorePdf& lettore, SourceDocument& sorgente, int32_t& ultimoNumero)
    : lettore_(lettore), sorgente_(sorgente), ultimoNumero_(ultimoNumero), ultimoIniziale_(ultimoNumero) {}

CopiaOggetti::~CopiaOggetti() {
  if (confermata_) return;
  // The counter goes back to its starting value, so nobody else may take numbers from it while an
  // unconfirmed copy exists.
  for (int32_t numero : assegnati_) sorgente_.Xref[numero].OutputNumber = 0;
  ultimoNumero_ = ultimoIniziale_;
}

std::string CopiaOggetti::CopyResources(std::string_view testo) {
  std::string riscritto = riscrivi(testo);
  while (!daCopiare_.empty()) {
    const int32_t numero = daCopiare_.front();
    daCopiare_.pop_front();
    OggettoSorgente oggetto = lettore_.ReadIndirectObject(numero, 0, true);
    // This may add to daCopiare_, which is why the loop runs until the queue is empty. The stream
    // data is moved over without a search for references.
    std::string copiato = riscrivi(oggetto.Text);
    if (copiato.empty()) copiato = "null";
    oggetti_.push_back(
        {sorgente_.Xref[numero].OutputNumber, std::move(copiato), std::move(oggetto.Data), oggetto.HasStream});
  }
  return riscritto;
}

std::string CopiaOggetti::riscrivi(std::string_view testo) {
  std::string uscita;
  std::size_t copiato = 0;
  for (const RiferimentoNelTesto& r : riferimentiNelTesto(testo)) {
    // Copies the stretch between two references unchanged, which needs them in ascending order and
    // not overlapping.
    uscita.append(testo.substr(copiato, r.inizio - copiato));
    uscita += riferimentoUscita(r.numero);
    copiato = r.fine;
  }
  uscita.append(testo.substr(copiato));
  return uscita;
}

// A reference to an object the source does not have is null, as a reader of
// the source would take it; any other gets its object's output number.
std::string CopiaOggetti::riferimentoUscita(int32_t numero) {
  const auto voce = sorgente_.Xref.find(numero);
  if (numero == 0 || voce == sorgente_.Xref.end() || voce->second.Kind == 0) return "null";
  SourceXrefEntry& v = voce->second;
  // With the last number at 12, a first reference to object 7 becomes "13 0 R" and queues 7; later
  // ones reuse 13 and queue nothing.
  if (v.OutputNumber == 0) {
    v.OutputNumber = ++ultimoNumero_;
    assegnati_.push_back(numero);
    daCopiare_.push_back(numero);
  }
  return std::to_string(v.OutputNumber) + " 0 R";
}

}  // namespace pdf
