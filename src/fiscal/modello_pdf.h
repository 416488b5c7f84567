#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "esito.h"
#include "file_in_sostituzione.h"

namespace brivanto {

// The number of pages of a PDF template, 0 when it cannot be read as a PDF
// file.
int pagineModelloPdf(const QString& percorso);

// Moves the documents written whole into their places, in order: the paths
// moved, or why the first that could not be was not.
Esito<QStringList> sostituisciDocumenti(std::deque<FileInSostituzione>& documenti);

}  // namespace brivanto
