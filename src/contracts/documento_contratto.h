#pragma once

#include <QString>
#include <QtGlobal>

#include "contesto_programma.h"
#include "documento_html.h"
#include "file_testo.h"

// The frame every contract, letter and notice shares: where its file lies,
// how it is opened, headed, styled and closed, and the joined file into
// which a batch writes several documents one after the other.
namespace brivanto {

// What a document is about, as its caller chose it.
struct ContestoDocumento {
  qint64 idDip = 0;
  qint64 idCentro = 0;
  qint64 idContratto = 0;
  qint64 idQualifica = 0;
  int tipoContratto = 0;  // 1 sports, 2 administrative (CO.CO.CO.), 3 flat-rate refunds
  qint64 idModello = 0;   // the user template of the contract; 0 a fixed model
};

// How a document procedure ended.
enum class EsitoStampa {
  scritto,          // its own file written and opened, or its part of a joined file written
  nessunDocumento,  // this contract has no document to write
  senzaModello,     // the installation's models have none for this contract's qualification
  fallito,          // nothing written: the file could not be created or its data read (the user was told)
};

// The style block, one line.
QString stileCSS(int dimFont, const QString& famiglia);
// "000042"; a longer id in full.
QString idSeiCifre(qint64 id);
// The path of a document of that name in the contracts folder.
QString percorsoContratti(Contesto c, const QString& nome);
// "<html>" + body tag + the program comment, the first line of a contract.
QString primaRigaContratto(const QString& tagBody, const QString& versione);
// The first line of a letter or notice, with its title and the tax code.
QString primaRigaLettera(const QString& titolo, const QString& codFiscale, const QString& tagBody);

// A joined file: the monthly batches and the card's combined prints open
// it, write their documents into it one after the other and close it.
class StampaInCoda {
 public:
  explicit StampaInCoda(Contesto c) : c_(c) {}

  // Opens the file and writes its first line; with `soloRegolaPagina` also
  // the style line that holds only the page rule. False when the file could
  // not be created (the user was told).
  bool apri(const QString& percorso, bool soloRegolaPagina);
  // The next document is the first of the file: it writes the style block.
  bool primoDocumento = true;
  // The page separator of the documents' format, written before whatever
  // is written next: a document that writes nothing leaves no blank page,
  // nor does the end of the file.
  void separa() { separatoreInAttesa_ = true; }
  // Writes the closing, puts the file in place and opens it. False when it
  // could not be written (the user was told). A StampaInCoda destroyed
  // without chiudi() leaves no file: a batch that fails halfway writes
  // nothing.
  bool chiudi();

  FileTesto& file();
  const QString& percorso() const { return percorso_; }

 private:
  Contesto c_;
  FileTesto file_;
  QString percorso_;
  bool separatoreInAttesa_ = false;
};

// One document being written: into a file of its own, or into the joined
// file of a batch. Whatever it reads must be there: a statement that fails
// while it writes makes it write nothing, say so and report `fallito`.
class DocumentoHTML {
 public:
  DocumentoHTML(Contesto c, StampaInCoda* coda);

  bool inCoda() const { return coda_ != nullptr; }
  // A document of its own opens its file and writes its first line; in a
  // batch nothing happens. False when the file could not be created (the
  // user was told): the procedure then ends.
  bool apri(const QString& percorso, const QString& primaRiga);
  // The style block, when the document has its own file or is the first
  // of its batch.
  void stile(int dimFont, const QString& famiglia);
  void riga(const QString& testo);
  // The title element of a contract, outside a batch only: as a line of
  // its own, or as text to end another line with ("" in a batch).
  void titolo(const QString& nominativo, const QString& codFiscale);
  QString elementoTitolo(const QString& nominativo, const QString& codFiscale) const;
  // The closing of a document of its own: the file is put in place and
  // opened. In a batch, only the check that everything was read.
  EsitoStampa chiudi();

  Contesto contesto() const { return c_; }

 private:
  FileTesto& file() { return coda_ ? coda_->file() : proprio_; }
  bool datiLetti() const;

  Contesto c_;
  StampaInCoda* coda_;
  FileTesto proprio_;
  QString percorso_;
  quint64 fallitiAllInizio_;
};

}  // namespace brivanto
