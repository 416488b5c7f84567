#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <utility>
#include <initializer_list>

#include "contesto_programma.h"
#include "elenchi.h"

// "Gestione del Libro Unico del Lavoro": for one INAIL profile, centre,
// contract type and reference month, the receipts without a page (R) or
// the pages of the book by state (C drafts, V validated, A cancelled, T
// all), and the operations on the ticked rows: build and remove drafts,
// validate (the dialog of ConvalidaLUL), cancel, print.
namespace brivanto {

struct RigaLUL {
  qint64 idRicevuta = 0;
  qint64 idLUL = 0;  // 0 for a receipt without page
  QString collaboratore;
  QString email;  // the collaborator's address, as stored
  QString lordo, netto, dataPagamento, tipoDocumento, numeroLUL, dataLUL, progressivo;
  // The year-to-date progressive reaches the exemption threshold: the row
  // in bold, its progressive in magenta.
  bool soglia = false;
  bool spuntata = false;
};

// Which buttons a document type enables, and the captions that follow it.
struct PulsantiLUL {
  bool creaBozze = false, eliminaBozze = false, convalida = false, annullaVidimazione = false, stampa = false,
       selezione = false;
  QString didascaliaStampa;  // "" leaves it unchanged
  QString didascaliaInvio;
};

class GestioneLUL {
 public:
  explicit GestioneLUL(const Contesto& contesto);

  // The filters. Profiles: active, not deleted, authorised by today.
  Elenco profili();
  // The centres the profile serves (none without a profile).
  Elenco centri(qint64 idProfilo);
  Elenco tipiContratto();
  QList<int> anni() const;
  static Elenco tipiDocumento();
  static PulsantiLUL pulsanti(QChar tipoDocumento);

  // What the filters hold.
  qint64 idProfilo = -1;
  qint64 idCentro = -1;
  qint64 idTipoContratto = 2;  // -1 every type
  int anno = 0;
  int mese = 0;
  QChar tipoDocumento = u'R';

  // Moves type, year and month to those of the chosen centre's latest
  // receipt (the book is mostly kept for the month just paid); false, with
  // the filters as they were, when the centre has none within the years
  // offered.
  bool periodoUltimeRicevute();

  // visualizzaDocumenti: the rows of the filters; false when they could
  // not be read.
  bool elenca();
  const QList<RigaLUL>& righe() const { return righe_; }
  // The receipts of the filters that already have a page of the book, and
  // so are not listed among the receipts; -1 when they could not be read.
  int ricevuteNelLibro();
  void spunta(int riga, bool spuntata);
  void spuntaTutte(bool spuntata);
  int numSelezionati() const;
  QList<qint64> pagineSpuntate() const;

  // The operations; each asks first and tells the outcome. True when it
  // changed something (the list is to be built again).
  bool creaBozze();
  bool eliminaBozze();
  // Whether the validation dialog may open (rows are ticked).
  bool puoConvalidare();
  bool annullaVidimazione();
  // Prints the ticked rows: receipts (R) as PDF or HTML, pages as PDF.
  void stampa();

 private:
  bool elencaRicevute();
  bool elencaPagine();
  // The receipts of the filters, without a page or with one: the query's
  // joins and conditions after its select list, and their values.
  std::pair<QString, QVariantList> ricevuteDeiFiltri(bool conPagina) const;
  // Rows are ticked and the user said yes to every question; false, after
  // the message, when no row is ticked.
  bool confermaOperazione(const QString& nessunaRiga, std::initializer_list<QString> domande);
  QString messaggioRigaVidimata(const RigaLUL& r) const;

  Contesto c_;
  QList<RigaLUL> righe_;
};

}  // namespace brivanto
