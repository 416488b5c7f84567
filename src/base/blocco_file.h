#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

// A lock on a file that only processes hold (flock): every running program
// shares it, the updater takes it alone. It ends with the object or with the
// process, so a file left behind by a program that crashed locks nothing.
// Programs started by the holder do not inherit it.
class BloccoFile {
 public:
  enum class Modo { condiviso, esclusivo };

  explicit BloccoFile(QString percorso);
  ~BloccoFile();
  BloccoFile(const BloccoFile&) = delete;
  BloccoFile& operator=(const BloccoFile&) = delete;

  // Takes the lock without waiting, creating the file where it is missing:
  // false when another process holds it in the other mode (or, for the
  // exclusive one, at all); the reason when the file cannot be used.
  Esito<bool> prendi(Modo modo);
  void rilascia();
  bool preso() const { return descrittore_ >= 0; }

 private:
  QString percorso_;
  int descrittore_ = -1;
};

}  // namespace brivanto
