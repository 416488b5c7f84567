#pragma once

#include <QString>

#include "contesto_programma.h"

// The receipts as PDF files: one file per reference month for viewing and
// printing, or one file per receipt for e-mailing, whose path the receipt
// keeps in nomeFile for the mail sender.
namespace brivanto {

class GiroStampaRicevute;

// Every live receipt the run composed, by reference month, surname and
// first name, each on its A4 page (a flat-rate one in its own layout),
// into the folder, which is created when missing:
// - one file per reference month, "yyyy-mm-COMPENSI.PDF";
// - or one file per receipt, "yyyy/mm/yyyy-mm-<tax code>-ID<contract>.PDF",
//   its path stored in the receipt's nomeFile.
// Two documents of one run that would share a name do not: the later one
// takes "_2", "_3"… Each file is written whole beside its place and then
// put there in one step, so a viewer holding the old file never sees half
// a new one. With `apri` each file is opened as soon as it is complete.
// The number of receipts in the files put in place: 0, with nothing
// created, when the run has none. A file that cannot be written ends the
// run after a message; the files written before it stay.
int stampaRicevutePDF(const Contesto& c, const GiroStampaRicevute& giro, const QString& cartella,
                      bool unFilePerRicevuta, bool apri);

// The names inside the folder: "2025-03-COMPENSI.PDF", and
// "2025/03/2025-03-RSSMRA80A01H501U-ID77.PDF" (the tax code's letters and
// digits only, so no stored value can lead the path elsewhere).
QString nomeFileMesePDF(int anno, int mese);
QString nomeFileRicevutaPDF(int anno, int mese, const QString& codFiscale, qint64 idContratto);

}  // namespace brivanto
