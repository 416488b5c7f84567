#pragma once

#include <QDateTime>

namespace brivanto::test {

// The moments the shell's tests set their clocks to: Monday 14 December
// 2026, at eight and in the middle of the morning.
inline const QDateTime lunediMattina(QDate(2026, 12, 14), QTime(8, 0));
inline const QDateTime lunedi(QDate(2026, 12, 14), QTime(9, 30));

}  // namespace brivanto::test
