#include "pie_pagina_report.h"

#include "indirizzi.h"
#include "orologio.h"
#include "versione_programma.h"

namespace brivanto {

QString piePaginaReport(const QString& criteri, const Orologio& orologio) {
  QString p = QStringLiteral("<p align=left><font size=1><i>Data di elaborazione: ") +
              orologio.adesso().toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral("</font></i></p>");
  if (!criteri.trimmed().isEmpty())
    p += QStringLiteral("<p align=left><font size=1><b>CRITERI DI SELEZIONE</b>") + criteri + QStringLiteral("</p>");
  return p + QStringLiteral("<p align=center><font size=1>Brivanto v") + versioneProgramma() +
         QStringLiteral(" - <a href='") + indirizzoSitoProdotto + QStringLiteral("'>") + indirizzoSitoProdotto +
         QStringLiteral("</a></font></p>");
}

}  // namespace brivanto
