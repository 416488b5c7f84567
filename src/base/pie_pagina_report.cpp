/*
 * Builds a report's HTML footer and the stamp for its file name, both from the moment the given
 * clock returns.
 */
#include "pie_pagina_report.h"

#include <QLocale>

#include "orologio.h"
#include "versione_programma.h"

namespace brivanto {

QString piePaginaReport(const Orologio& orologio) {
  return QStringLiteral("<p align=left><font size=1><i>Data di elaborazione: ") +
         orologio.adesso().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
         QStringLiteral("</font></i></p><br><center><font size=1>Brivanto V. ") + versioneProgramma() +
         QStringLiteral("</font></center>");
}

QString timbroReport(const Orologio& orologio) {
  // The locale is named outright, so the month's abbreviation does not follow the machine's
  // language.
  return QLocale(QLocale::Italian).toString(orologio.adesso(), QStringLiteral("ddMMMyyyy-HHmmss"));
}

}  // namespace brivanto
