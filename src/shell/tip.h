#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace brivanto {

class AmbienteDati;
struct Impostazioni;

// The tips file of the data folder.
QString fileSuggerimenti(const QString& cartellaProgramma);

// The tip of the day: the lines of the tips file, each a title, "|" and
// the text, one picked at random.
class Suggerimenti {
 public:
  struct Suggerimento {
    QString titolo;  // blank for a line without "|"
    QString testo;
  };

  // Reads every line of the file; false when the name is blank or the file
  // cannot be read.
  bool caricaSuggerimenti(const QString& percorso);
  // Picks a tip: any non-blank line with the same chance; a blank tip only
  // when every line is blank.
  void scegliSuggerimento();
  // 1-based; 0 before the first pick.
  int indiceSuggerimento() const { return indice_; }
  Suggerimento suggerimentoCorrente() const;

 private:
  QStringList righe_;
  int indice_ = 0;
  QRandomGenerator caso_{QRandomGenerator::securelySeeded()};
};

// The "show at start" box: OPZ_TIPS and its copy.
bool salvaMostraSuggerimenti(AmbienteDati& db, Impostazioni& impostazioni, bool mostra);

}  // namespace brivanto
