#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "invio_doc_email.h"

// "Invio documentazione": for a centre and a reference month, the
// documents of one kind (R receipts, C Libro Unico drafts, V validated
// pages, U Certificazione Unica PDFs of a folder), ticked by the user and
// shown as one PDF, or rendered one PDF each for the sending window.
namespace brivanto {

enum class StatoIndirizzo { valido, nonValido, assente };

struct RigaDocEmail {
  qint64 idRicevuta = 0;
  qint64 idLUL = 0;
  qint64 idDip = 0;  // U
  QString collaboratore;
  QString indirizzo;  // as stored
  StatoIndirizzo statoIndirizzo = StatoIndirizzo::valido;
  // Lordo, Netto for R, C, V; the tax code and the PDF's file name for U.
  QString lordo, netto, dataPagamento, numeroLUL, dataLUL, progressivo;
  bool soglia = false;
  bool spuntata = false;
};

// The captions and states of the buttons for a kind.
struct PulsantiDocEmail {
  QString stampa;  // empty: print disabled
  QString invio;
  bool invioSubito = false;  // R: enabled at once
};

// What the sending window gets: the kind, the period label and exactly
// the documents chosen.
struct InvioPreparato {
  QChar tipo;
  QString periodo;
  QList<DocumentoEmail> documenti;
  QString cartellaCU;
};

class DocViaEmail {
 public:
  explicit DocViaEmail(const Contesto& contesto);

  Elenco centri();
  Elenco tipiContratto();
  QList<int> anni() const;
  Elenco tipiDocumento() const;
  static PulsantiDocEmail pulsanti(QChar tipo);
  // How an address is shown in the R and U lists ("Non valida: ",
  // "Assente"); C and V show it as stored.
  QString indirizzoMostrato(const RigaDocEmail& r) const;

  qint64 idCentro = -1;
  qint64 idTipoContratto = -1;
  int anno = 0;
  int mese = 0;
  QChar tipo = u'R';
  QString cartellaCU;

  // Moves type, year and month to those of the centre's latest receipts,
  // as the Libro Unico screen starts; false, with the filters as they were,
  // when the centre has none.
  bool periodoUltimeRicevute();

  // The rows of the filters (R, C, V) or of the CU folder (U, the chosen
  // year's file of each collaborator). False when they could not be read.
  bool elenca();
  const QList<RigaDocEmail>& righe() const { return righe_; }
  // Under the receipts: why those of the period already in the Libro Unico
  // are not listed, and where they are sent from; "" when there are none.
  QString avvisoLibroUnico() const;
  // A tick kept only on a row with a valid address; the row's tick after.
  bool spunta(int riga, bool spuntata);
  void spuntaTutte(bool spuntata);
  int numSelezionati() const;

  // "Visualizza PDF" / "Stampa": the ticked documents in one PDF, opened.
  void stampa();
  // The send button: with no live profile, true in `configuraPosta` after
  // the message (the options open on their e-mail tab); with no ticked row
  // the message; otherwise one PDF per document and what the sending window
  // needs.
  std::optional<InvioPreparato> preparaInvio(bool& configuraPosta);

 private:
  bool elencaCU();
  QList<qint64> ricevuteSpuntate() const;
  QList<qint64> pagineSpuntate() const;
  QList<DocumentoEmail> preparaRicevute();
  QList<DocumentoEmail> preparaPagine();
  QList<DocumentoEmail> certificatiSpuntati() const;

  Contesto c_;
  QList<RigaDocEmail> righe_;
  int ricevuteNelLibro_ = 0;
};

}  // namespace brivanto
