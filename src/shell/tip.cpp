/*
 * Loads the tips file and picks one of its lines at random. caricaSuggerimenti decodes the bytes,
 * splits them into righe_ and picks at once; scegliSuggerimento can pick again, and
 * suggerimentoCorrente splits the chosen line into title and text.
 */
#include "tip.h"

#include <QFile>
#include <QStringDecoder>

#include "cp1252.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

// UTF-8 when the bytes are, else the Windows code page the file was
// written in.
QString decodifica(const QByteArray& byte) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString testo = utf8(byte);
  return utf8.hasError() ? daCp1252(byte) : testo;
}

}  // namespace

QString fileSuggerimenti(const QString& cartellaProgramma) {
  return cartellaProgramma + QStringLiteral("/TIPOFDAY.TXT");
}

bool Suggerimenti::caricaSuggerimenti(const QString& percorso) {
  // On either false return the tips loaded before and the current pick stay as they were.
  if (percorso.trimmed().isEmpty()) return false;
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QString testo = decodifica(file.readAll());
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The final line break would otherwise count as one more, empty line.
  if (testo.endsWith(u'\n')) testo.chop(1);
  righe_ = testo.isEmpty() ? QStringList() : testo.split(u'\n');
  indice_ = 0;
  scegliSuggerimento();
  return true;
}

void Suggerimenti::scegliSuggerimento() {
  // Holds the 1-based positions of the non-blank lines: for "a|b", "", "c|d" it is {1, 3}, and
  // bounded(2) gives 0 or 1 as the place in it.
  QList<int> piene;
  for (int i = 0; i < righe_.size(); ++i)
    if (!righe_[i].trimmed().isEmpty()) piene << i + 1;
  if (!piene.isEmpty())
    indice_ = piene[int(caso_.bounded(int(piene.size())))];
  else if (!righe_.isEmpty())
    indice_ = int(caso_.bounded(int(righe_.size()))) + 1;
}

Suggerimenti::Suggerimento Suggerimenti::suggerimentoCorrente() const {
  // An empty file leaves the index at 0, and reading righe_ at -1 would be out of range.
  if (indice_ < 1) return {};
  const QString& riga = righe_[indice_ - 1];
  const QStringList parti = riga.split(u'|');
  if (parti.size() < 2) return {QString(), riga};
  return {parti[0], parti[1]};
}

bool salvaMostraSuggerimenti(AmbienteDati& db, Impostazioni& impostazioni, bool mostra) {
  return ArchivioImpostazioni(db, impostazioni).salva(QStringLiteral("OPZ_TIPS"), mostra ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace brivanto
