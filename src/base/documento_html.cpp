#include "documento_html.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "versione_programma.h"

namespace brivanto {

QString htmlRighe(const QString& righe) {
  QStringList parti = righe.split(QStringLiteral("<br>"));
  for (QString& p : parti) p = html(p);
  return parti.join(QStringLiteral("<br>"));
}

QString commentoVersione() { return QStringLiteral("<!-- Brivanto v") + versioneProgramma() + QStringLiteral(" -->"); }

QString separatorePagina(const QString& formato) {
  return formato == QLatin1String("DOC")
             ? QStringLiteral("<br clear=all style='page-break-before:always;page-break-inside: avoid;'>")
             : QStringLiteral("<div class='page'>&nbsp;</div>");
}

QString riservaNomeLibero(const QString& cartella, const QString& nome) {
  const QFileInfo info(nome);
  const QString base = info.completeBaseName();
  const QString estensione = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  // A bound, so a folder that refuses every file cannot keep the loop going.
  for (int n = 1; n <= 1000; ++n) {
    const QString percorso =
        QDir(cartella).filePath(n == 1 ? nome : base + QStringLiteral("_%1").arg(n) + estensione);
    QFile file(percorso);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return percorso;
    if (!file.exists()) return {};
  }
  return {};
}

}  // namespace brivanto
