/*
 * Builds the small pieces of text that written documents share, and undoes the escaping of values.
 * Escaping itself is done by html in the header, which htmlRighe applies line by line and
 * testoDaHtml reverses for four entities. The functions keep no state and touch no file: even
 * nomeNumerato works on the name alone.
 */
#include "documento_html.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <utility>

#include "versione_programma.h"

namespace brivanto {

QString testoDaHtml(const QString& testo) {
  static const std::pair<QLatin1StringView, QChar> entita[] = {
      {QLatin1StringView("&lt;"), u'<'}, {QLatin1StringView("&gt;"), u'>'}, {QLatin1StringView("&quot;"), u'"'},
      {QLatin1StringView("&amp;"), u'&'}};
  if (!testo.contains(u'&')) return testo;
  QString risultato;
  risultato.reserve(testo.size());
  // A single pass, so what was decoded is not read again: "&amp;lt;" becomes "&lt;" and not "<".
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QStringView resto = QStringView(testo).sliced(i);
    const auto e = resto.front() != u'&' ? std::end(entita)
                                         : std::find_if(std::begin(entita), std::end(entita),
                                                        [&](const auto& x) { return resto.startsWith(x.first); });
    if (e == std::end(entita)) {
      risultato += resto.front();
      continue;
    }
    risultato += e->second;
    // The loop's own step covers the entity's last character.
    i += e->first.size() - 1;
  }
  return risultato;
}

QString htmlRighe(const QString& righe) {
  // Split before escaping, or the separators would be escaped too. Only the exact "<br>"
  // separates; "<br/>" is escaped as text.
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

QString nomeNumerato(const QString& nome, int n) {
  if (n == 1) return nome;
  const QFileInfo info(nome);
  const QString estensione = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  // Only the last dot starts the extension: "a.b.pdf" and 2 give "a.b_2.pdf".
  return info.completeBaseName() + QStringLiteral("_%1").arg(n) + estensione;
}

}  // namespace brivanto
