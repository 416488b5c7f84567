#include "prodotti.h"

#include <QDir>
#include <QFileInfo>

#include "ultima_versione.h"

namespace brivanto {

QStringList Prodotto::fileCompagni() const {
  QStringList nomi;
  for (const QString& nome : {secondoProgramma, programmaAssistenza, documentoOrdine, modelloPagine})
    if (!nome.isEmpty()) nomi << nome;
  nomi << pagineModuli;
  if (!fileSuggerimenti.isEmpty()) nomi << fileSuggerimenti;
  return nomi;
}

bool Prodotto::eseguibile(const QString& nome) const {
  return nome == fileProgramma || nome == secondoProgramma || nome == programmaAssistenza;
}

const QList<Prodotto>& tabellaProdotti() {
  // This build's row: the Linux release of Brivanto, with the update
  // program itself as its second program, so each release brings both.
  // The programs under the names the build gives them (bin/brivanto, the
  // program the updater starts again, and bin/ZEMOliveUpdate).
  static const QList<Prodotto> tabella = {{
      .chiave = QStringLiteral("BRIVANTO"),
      .cartellaServer = cartellaProdottoRilasci,
      .piattaforma = piattaformaRilasci,
      .fileProgramma = QStringLiteral("brivanto"),
      .secondoProgramma = QStringLiteral("ZEMOliveUpdate"),
      .programmaAssistenza = QStringLiteral("BrivantoAssistenza"),
      .documentoOrdine = QStringLiteral("ModuloOrdine.pdf"),
      .modelloPagine = QStringLiteral("modello.pdf"),
      .pagineModuli = {QStringLiteral("cu2019.dat"), QStringLiteral("cu2020.dat"), QStringLiteral("f24.dat")},
      .fileSuggerimenti = QStringLiteral("TIPOFDAY.TXT"),
      .flagImmagini = QStringLiteral("*.jpg"),
  }};
  return tabella;
}

const Prodotto& scegliProdotto(const QString& cartellaProgramma) {
  const QList<Prodotto>& tabella = tabellaProdotti();
  for (const Prodotto& p : tabella)
    if (QFileInfo::exists(QDir(cartellaProgramma).filePath(p.fileProgramma))) return p;
  return tabella.last();
}

}  // namespace brivanto
