#pragma once

#include <QtGlobal>

class QComboBox;

namespace brivanto {

// The filters of the screens of a month's documents shown on a period: the
// contract type (by its id), the year (by its number) and the month (1 to
// 12, in list order). Their change signals stay quiet: the screen refills
// its list once, after.
void mostraPeriodo(QComboBox* tipi, QComboBox* anni, QComboBox* mesi, qint64 idTipo, int anno, int mese);

}  // namespace brivanto
