// The printed F24: each form's chosen copies drawn over the pages of the
// template "f24.dat": ours, installed with the program, or the official form
// the user put in the data folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "f24.h"
#include "f24_campi.h"
#include "f24_modulo.h"
#include "file_testo.h"
#include "ks_pdf.h"
#include "modello_pdf.h"
#include "motivo_pdf.h"
#include "posizioni_moduli.h"
#include "sostituzioni_insieme.h"

namespace brivanto {

using namespace f24;

namespace {

const QString nomeModello = QStringLiteral("f24.dat");
// A longer file passes too, since controllaModello refuses only fewer than three pages.
constexpr int pagineModello = 3;

// The template's own pages can be read: the reason to show when they cannot.
EsitoSemplice controllaModello(const QString& modello) {
  const QString dove = QDir::toNativeSeparators(QFileInfo(modello).absolutePath());
  if (!QFile::exists(modello))
    return EsitoSemplice::fallito(
        QStringLiteral("Manca il modello del modulo F24.\r\n\r\nCopiare il modello F24 ufficiale in formato PDF (tre "
                       "pagine: prima copia per la banca, seconda copia per la banca, copia per il contribuente) "
                       "nella cartella\r\n%1\r\ncon il nome \"%2\" e riprovare.")
            .arg(dove, nomeModello));
  // Existence is tested first, so a missing template and one with too few pages get separate
  // messages, each naming the folder to put the file in.
  if (pagineModelloPdf(modello) < pagineModello)
    return EsitoSemplice::fallito(
        QStringLiteral("Il file \"%1\" della cartella\r\n%2\r\nnon è il modello F24 in formato PDF con le sue tre "
                       "pagine.\r\n\r\nSostituirlo con il modello F24 ufficiale e riprovare.")
            .arg(nomeModello, dove));
  return riuscito();
}

// The pointers refer to elements of the list given to documenti, so that list must stay alive and
// unchanged until the document is written. Stampa meets this by passing its own deleghe_ from a
// const method.
struct Documento {
  QString nome;
  QList<const Delega*> deleghe;
};

// Splits the forms into files. With separa each form gets its own, named after its taxpayer's code
// and its one-based place in the list on five digits: the third form ends in "_00003.pdf".
// Otherwise one file named after the supplier takes them all, and periodo, when not empty, follows
// the code, as in "_2024-05.pdf". Separate names leave the period out.
QList<Documento> documenti(const Soggetto& fornitore, const QList<Delega>& deleghe, bool separa,
                           const QString& periodo) {
  QList<Documento> elenco;
  if (!separa)
    elenco.append({QStringLiteral("F24_%1%2.pdf")
                       .arg(testoAN(fornitore.codiceFiscale), periodo.isEmpty() ? QString() : u'_' + periodo),
                   {}});
  for (qsizetype i = 0; i < deleghe.size(); ++i) {
    if (separa)
      elenco.append({QStringLiteral("F24_%1_%2.pdf")
                         .arg(testoAN(deleghe[i].contribuente.codiceFiscale))
                         .arg(i + 1, 5, 10, QLatin1Char('0')),
                     {}});
    // last() needs a document in the list: either the common one added before the loop or the one
    // just added for this form.
    elenco.last().deleghe.append(&deleghe[i]);
  }
  return elenco;
}

// Writes one document into its temporary file; the reason when the writer
// failed.
EsitoSemplice scriviDocumento(const FileInSostituzione& file, const QString& modello,
                              const QList<const Delega*>& deleghe, const QList<Copia>& copie) {
  if (!file.creato()) return EsitoSemplice::fallito(messaggioFileNonCreato(file.percorso(), file.creato().motivo()));
  pdf::ksPDF doc;
  doc.Abort();
  if (!doc.BeginDoc(QFile::encodeName(file.provvisorio()).toStdString()).empty()) {
    doc.SetScale(3, 1);
    doc.SetFont("Courier", moduli::f24::corpo, 1, 0);
    for (const Delega* d : deleghe)
      for (Copia copia : copie) {
        int32_t pagina = 0;
        doc.BeginPage(pagina);
        // The copy's enum value is passed as the template page, so its numbers must follow the
        // page order that controllaModello's message describes.
        doc.ImportPage(QFile::encodeName(modello).toStdString(), int(copia), 0, 0, 0, 0);
        doc.SetFont("Courier", moduli::f24::corpo, 1, 0);
        disegnaCopia(doc, *d, copia);
      }
    // The error number is read after EndDoc, so a document that closed but left an error set still
    // counts as failed.
    if (doc.EndDoc() && doc.ErrNumber() == 0) return riuscito();
  }
  return EsitoSemplice::fallito(messaggioFileNonCreato(file.percorso(), motivoPdfNonScritto(doc, file.percorso())));
}

}  // namespace

// The copies come out in a fixed order, the two for the bank and then the taxpayer's, repeated for
// each form. Choosing no copy is refused even when there are no forms, while no forms with a copy
// chosen gives an empty list and needs no template.
Esito<QStringList> ksF24::Stampa(const CartelleModelli& modelli, const QString& Folder, bool CopiaContribuente,
                                 bool CopiaIstituto1, bool CopiaIstituto2, bool Separa,
                                 const QString& periodo) const {
  QList<Copia> copie;
  if (CopiaIstituto1) copie << Copia::banca1;
  if (CopiaIstituto2) copie << Copia::banca2;
  if (CopiaContribuente) copie << Copia::contribuente;
  if (copie.isEmpty())
    return Esito<QStringList>::fallito(QStringLiteral("Scegliere almeno una copia del modulo F24 da stampare."));
  if (deleghe_.isEmpty()) return QStringList();
  const QString modello = modelli.percorso(nomeModello);
  if (const EsitoSemplice pronto = controllaModello(modello); !pronto)
    return Esito<QStringList>::fallito(pronto.motivo());

  // Every document is written whole before any takes the place of an older
  // one of the same name.
  SostituzioniInsieme file;
  for (const Documento& documento : documenti(fornitore_, deleghe_, Separa, periodo)) {
    const EsitoSemplice fatto =
        scriviDocumento(file.nuovo(QDir(Folder).filePath(documento.nome)), modello, documento.deleghe, copie);
    // Leaving here skips sostituisci, so one failed document keeps the whole set from replacing
    // older files.
    if (!fatto) return Esito<QStringList>::fallito(fatto.motivo());
    file.scritto();
  }
  DocumentiSostituiti fatti = file.sostituisci();
  if (!fatti) return Esito<QStringList>::fallito(fatti.errore);
  // A member of a local is not moved implicitly on return, hence the explicit move.
  return std::move(fatti.percorsi);
}

}  // namespace brivanto
