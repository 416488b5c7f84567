#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brivanto {

// One product the update program serves: where its releases lie on the
// update servers and which files a release brings.
struct Prodotto {
  QString chiave;          // "BRIVANTO", shown in the window's caption
  QString cartellaServer;  // "brivanto": the product's name in the log and the final message
  QString piattaforma;     // "linux": this build's releases, in a folder of their own
  QString fileProgramma;   // the main program, restarted after the update
  // The companion files that the program package may carry.
  QString secondoProgramma;
  QString programmaAssistenza;
  QString documentoOrdine;
  QString modelloPagine;
  QStringList pagineModuli;
  QString fileSuggerimenti;
  // Not empty: the program package may carry pictures (*.jpg, *.png, *.gif).
  QString flagImmagini;

  // The product's release folder under a server base: "brivanto/linux".
  QString percorsoServer() const { return cartellaServer + u'/' + piattaforma; }
  // The companion files in the order they are installed.
  QStringList fileCompagni() const;
  // Whether the file is a program (it is installed executable).
  bool eseguibile(const QString& nome) const;
};

// The products this update program serves, in the order they are tried.
const QList<Prodotto>& tabellaProdotti();

// The first product whose program file lies in the program folder; the
// last one, this system's, when none does.
const Prodotto& scegliProdotto(const QString& cartellaProgramma);

}  // namespace brivanto
