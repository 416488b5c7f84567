#pragma once

#include <QList>
#include <QString>

#include "contesto_programma.h"

// The Libro Unico pages as PDF: every page marked for printing
// (LibroUnico.stampa = 1) on an A4 sheet drawn over page 1 of the template
// "modello.pdf" (the data folder's, else the one installed with the
// program). Drafts and cancelled pages carry a
// grey watermark; validated and cancelled ones the INAIL block with the logo
// "logoINAIL_BIG.png" (INAIL's, put in the data folder by the club: without
// it its place stays blank), the page number and the authorisation line.
namespace brivanto {

class AmbienteDati;

// azzeraLULDaStampare: clears every page's print mark and file name.
bool azzeraLULDaStampare(AmbienteDati& db);
// Marks the pages for the next run.
bool marcaLULDaStampare(AmbienteDati& db, const QList<qint64>& idPagine);

// stampaCedoliniPDF: the marked pages, by year and month, collaborator,
// period and id, into the year and month folders of cartellaLibroUnico:
// - one document per month, "<yyyy>-<mm>-LUL-ID<page ids>.PDF", named by the
//   ids of the pages it holds ("ID12-15_18"), so that a later run of other
//   pages of the month keeps it and only a run of the same pages replaces it;
// - or one per page, "<yyyy>-<mm>-<tax code>-ID<page>.PDF", its path stored
//   in the page's nomeFile once the file is written.
// Each file is written beside its place and put there whole. Lines that do
// not fit above the totals go on to a continuation sheet. With `apri` every
// finished document is opened. A missing logo is told once, when a page of
// the run carries it, and the pages are written without it. The number of
// pages written; 0 when none is marked, the template is missing (after a
// message) or a document cannot be written (after a message; documents
// finished before stay).
int stampaCedoliniPDF(const Contesto& c, bool unFilePerDocumento, bool apri);

}  // namespace brivanto
