#include "documento_html.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "cartella_dati.h"
#include "versione_programma.h"

namespace brivanto {

QString testoDaHtml(const QString& testo) {
  static const std::pair<QLatin1StringView, QChar> entita[] = {
      {QLatin1StringView("&lt;"), u'<'}, {QLatin1StringView("&gt;"), u'>'}, {QLatin1StringView("&quot;"), u'"'},
      {QLatin1StringView("&amp;"), u'&'}};
  if (!testo.contains(u'&')) return testo;
  QString risultato;
  risultato.reserve(testo.size());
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
    i += e->first.size() - 1;
  }
  return risultato;
}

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

QString nomeNumerato(const QString& nome, int n) {
  if (n == 1) return nome;
  const QFileInfo info(nome);
  const QString estensione = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  return info.completeBaseName() + QStringLiteral("_%1").arg(n) + estensione;
}

Esito<bool> riservaNome(const QString& percorso) {
  const int fd = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  return Esito<bool>::fallito(percorso + QStringLiteral(": ") +
                              descriviErroreFile(std::error_code(errno, std::generic_category())));
}

Esito<QString> riservaNomeLibero(const QString& cartella, const QString& nome) {
  // A bound, so a folder that refuses every file cannot keep the loop going.
  for (int n = 1; n <= 1000; ++n) {
    const QString percorso = QDir(cartella).filePath(nomeNumerato(nome, n));
    const Esito<bool> preso = riservaNome(percorso);
    if (!preso) return Esito<QString>::fallito(preso.motivo());
    if (*preso) return percorso;
  }
  return Esito<QString>::fallito(QDir(cartella).filePath(nome) +
                                 QStringLiteral(": ci sono già mille file con questo nome"));
}

}  // namespace brivanto
