#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "esito.h"
#include "f24.h"
#include "rifiuto.h"

// The F24 of the withholdings a sports centre made on the receipts of one
// month: the IRPEF row, the regional surcharges per region and the
// municipal surcharges per comune, each row for the tax year the
// withholdings belong to (the year of the receipts' payment, one row per
// year where the period's receipts were paid in two), written as the
// telematic file and, on request, as the PDF copies.
namespace brivanto {

// The choices of the reports form for the F24, as its lists and boxes hold
// them; -1 where nothing is chosen.
struct FiltriF24 {
  bool competenza = false;  // "Competenza": by reference month; else ("Cassa") by payment date
  qint64 idCentro = -1;
  int mese = 0;  // 1 to 12; anything else is the whole year
  int anno = 0;
  qint64 idCollaboratore = -1;
  QString dataF24;  // the execution date, "dd/mm/yyyy"
  qint64 idConto = -1;  // the debit account
  bool generaPdf = false;  // "Genera PDF"
  bool banca1 = false, banca2 = false, contribuente = false;
};

// The refusal of an F24 without its debit account, naming the form's field.
inline const QString contoF24Mancante =
    QStringLiteral("Specificare il \"Conto corrente addebito\": il modulo F24 deve indicare l'IBAN del conto da "
                   "addebitare.");

// The forms of the period, filled; or why they cannot be, with the field
// to correct: the date, the centre or the receipts cannot be read, receipts
// whose region or comune the catalogues cannot place on the form (named one
// by one), nothing to pay in the period, or no debit account with a valid
// IBAN.
EsitoAzione<ksF24> preparaF24(const Contesto& c, const FiltriF24& filtri);

// What a run wrote: the telematic file and the PDF documents.
struct FileF24 {
  QString telematico;
  QStringList pdf;
};

// creaF24: prepares the forms, writes "F24_<tax code>_<yyyy>-<mm>.tel" into
// the folder "F24" of the export folder (created when missing) and, with
// "Genera PDF", the PDF copies into the F24 documents folder; opens the
// folders and the `report` written beside it, when given, where the desktop
// can; then tells in one message what was written and where, and whether
// the folders opened, or why nothing was written (a period with nothing to
// pay writes nothing). What was written, or none.
std::optional<FileF24> creaF24(const Contesto& c, const FiltriF24& filtri, const QString& report = {});

}  // namespace brivanto
