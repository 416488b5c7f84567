#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "cartella_dati.h"
#include "cu_fornitura.h"
#include "esito.h"
#include "sostituzioni_insieme.h"

namespace brivanto {

// One yearly Certificazione Unica supply of one withholding agent: filled
// by its caller (the agent, its representative, the sender, then each
// recipient followed by its certification) and written as the tax
// agency's telematic file; or read back from such a file.
class ksCU {
 public:
  // The agent; the dots of the ATECO code are dropped.
  void Sostituto(const AnagraficaSostituto& sostituto);
  void SostitutoRappresentante(const RappresentanteCU& rappresentante);
  // The sender: the agent itself (tipo fornitore 1) or an intermediary
  // (10); any other kind is a programming error and throws.
  void Intermediario(const DatiInvio& invio);
  // Appends a recipient.
  void Percettore(const AnagraficaPercettore& percettore);
  // The certification of the last recipient appended; throws when there
  // is none.
  void Certificazione(const CertificazioneCU& certificazione);

  // Writes the supply of the model year ("2020") as the file of that name
  // in the folder: record A, B, a record D and H for every recipient in
  // order, Z; each of 1,897 characters, "A" and CR LF, in Windows-1252.
  // The file replaces an old one only once it is whole. Names are cut to
  // their fields; a tax code of wrong form or check character, another
  // value that does not fit its field, a record with too many fields or a
  // file that cannot be written is refused with the reason, and the old
  // file stays.
  EsitoSemplice Salva(const QString& annoModello, const QString& cartella, const QString& nomeFile) const;

  // Reads a supply file in place of the recipients; gives its model year,
  // "" when the file is no CU supply (see leggiFornituraCU).
  Esito<QString> ImportTelematico(const QString& nomeFile);

  // Prints every recipient's form, two pages over the pages 1 and 2 of the
  // template "cu" + model year + ".dat" (the data folder's, else the one
  // installed with the program), into the
  // folder: one document "<agent's tax code>_CU_<year>.pdf", or with
  // `separa` one per recipient "<recipient's tax code>_CU_<year>_<number
  // on five digits>.pdf" (tax codes in capitals, letters and digits only).
  // Every document is written whole before any replaces an older one. The
  // paths written (none without recipients) and, when it stopped short,
  // why. `avanzamento` gets (recipients done, recipients).
  DocumentiSostituiti Stampa(const QString& annoModello, const CartelleModelli& modelli, const QString& cartella,
                             bool separa, const std::function<void(int, int)>& avanzamento = {}) const;

  const DatiSostituto& datiSostituto() const { return fornitura_.sostituto; }
  const DatiInvio& datiInvio() const { return fornitura_.invio; }
  const std::vector<DatiPercettore>& percettori() const { return fornitura_.percettori; }

 private:
  FornituraCU fornitura_;
};

}  // namespace brivanto
