/*
 * Builds the HTML frame shared by the documents and writes their lines to disk, then opens the
 * result through the shell. A DocumentoHTML sends its lines to a file of its own or, when it was
 * given a StampaInCoda, to the joined file, so the code that fills a document is the same in both
 * cases. The order is apri, the lines, chiudi; a batch also opens the joined file before its first
 * document and closes it after the last. A document counts as written only if no statement failed
 * between its constructor and its chiudi.
 */
#include "documento_contratto.h"

#include <QDir>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "sessione.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// Kept apart from the font rules because a joined file can carry it alone, when it is opened with
// `soloRegolaPagina`.
const QString regolaPagina =
    QStringLiteral("       div.Page     { page-break-after: always; page-break-inside: avoid; } ");

// Opens the brace of the rule but does not close it: `coda` has to bring any further properties
// and the closing " } ".
QString regolaStile(const char* selettore, int dimensione, const QString& famiglia, const char* coda) {
  return QStringLiteral("       ") + QString::fromLatin1(selettore).leftJustified(13) +
         QStringLiteral("{ font-family: ") + famiglia + QStringLiteral("; font-size: ") +
         QString::number(dimensione) + QStringLiteral("pt") + QString::fromLatin1(coda);
}

QString blocco(const QString& regole) {
  return QStringLiteral("  <style>   <!--") + regole + QStringLiteral("   --></style>");
}

void segnalaDatiNonLetti(Interazione& interazione, const QString& percorso) {
  interazione.messaggio(QStringLiteral("Non è stato possibile leggere i dati del documento: il file \r\n") +
                            percorso.toUpper() + QStringLiteral("\r\nnon è stato creato."),
                        titoloAttenzione, Icona::errore);
}

}  // namespace

// Headings grow from the base size: with d = 11, h2 and h3 get 15pt, h4 gets 13pt and the rest
// 11pt.
QString stileCSS(int d, const QString& f) {
  return blocco(regolaStile("body", d, f, " } ") + regolaStile("p", d, f, " } ") +
                regolaStile("h2", d + 4, f, "; font-weight: normal; text-align: center; } ") +
                regolaStile("h3", d + 4, f, "; font-weight: bold; text-align: center; } ") +
                regolaStile("h4", d + 2, f, "; font-weight: normal; font-style: italic; text-align: center; } ") +
                regolaStile("h5", d, f, "; font-weight: normal; font-style: italic; text-align: center; } ") +
                regolaStile("ul", d, f, " } ") + regolaStile("ol", d, f, " } ") + regolaStile("td", d, f, " } ") +
                regolaStile("table", d, f, " } ") + regolaStile("th", d, f, "; font-weight: bold }") + regolaPagina);
}

QString idSeiCifre(qint64 id) { return QString::number(id).rightJustified(6, u'0'); }

QString percorsoContratti(Contesto c, const QString& nome) {
  return QDir(c.sessione.cartellaContratti).filePath(nome);
}

QString primaRigaContratto(const QString& tagBody, const QString& versione) {
  return QStringLiteral("<html>") + tagBody + QStringLiteral("<!-- Brivanto v") + versione + QStringLiteral(" -->");
}

QString primaRigaLettera(const QString& titolo, const QString& codFiscale, const QString& tagBody) {
  return QStringLiteral("<html><title>") + titolo + QStringLiteral(" [") + html(codFiscale) +
         QStringLiteral("]</title>") + tagBody + commentoVersione();
}

bool StampaInCoda::apri(const QString& percorso, bool soloRegolaPagina) {
  percorso_ = percorso;
  if (!apriFile(file_, percorso, c_.interazione)) return false;
  file_.scriviRiga(primaRigaContratto(QStringLiteral("<body topmargin=0 leftmargin=10>"), versioneProgramma()));
  if (soloRegolaPagina) file_.scriviRiga(blocco(regolaPagina));
  return true;
}

// Calling this already writes a pending separator, so ask for the file only when a line is about
// to follow. Several separa() calls in a row still give one separator.
FileTesto& StampaInCoda::file() {
  if (separatoreInAttesa_) file_.scriviRiga(separatorePagina(c_.impostazioni.opzExtC));
  separatoreInAttesa_ = false;
  return file_;
}

// Writes to file_ directly and not through file(), so a separator still pending after the last
// document is dropped.
bool StampaInCoda::chiudi() {
  file_.scriviRiga(QStringLiteral("</body></html>"));
  if (!file_.chiudi()) {
    segnalaFileNonCreato(percorso_, file_.errore(), c_.interazione);
    return false;
  }
  apriConShell(percorso_, c_.azioni);
  return true;
}

DocumentoHTML::DocumentoHTML(Contesto c, StampaInCoda* coda)
    : c_(c), coda_(coda), fallitiAllInizio_(c.db.statementiFalliti()) {}

bool DocumentoHTML::apri(const QString& percorso, const QString& primaRiga) {
  if (coda_) return true;
  percorso_ = percorso;
  if (!apriFile(proprio_, percorso, c_.interazione)) return false;
  proprio_.scriviRiga(testoMostrato(primaRiga));
  return true;
}

// Nothing here clears primoDocumento: the batch has to do it after the first document, or the next
// ones repeat the style block.
void DocumentoHTML::stile(int dimFont, const QString& famiglia) {
  if (!coda_ || coda_->primoDocumento) riga(stileCSS(dimFont, famiglia));
}

// The collaborator reads each stored backtick as the apostrophe it stands
// for ("D'Angelo", "Valle d'Aosta").
void DocumentoHTML::riga(const QString& testo) { file().scriviRiga(testoMostrato(testo)); }

void DocumentoHTML::titolo(const QString& nominativo, const QString& codFiscale) {
  if (!coda_) riga(elementoTitolo(nominativo, codFiscale));
}

QString DocumentoHTML::elementoTitolo(const QString& nominativo, const QString& codFiscale) const {
  if (coda_) return {};
  return QStringLiteral("<title>") + html(nominativo) + QStringLiteral(" (") + html(codFiscale) +
         QStringLiteral(")</title>");
}

// Compares with the count taken in the constructor, so build the object before the document's
// first query: an earlier failure goes unnoticed. With 3 failures at the start and 4 now, the data
// count as not read.
bool DocumentoHTML::datiLetti() const {
  return !c_.db.danneggiato() && c_.db.statementiFalliti() == fallitiAllInizio_;
}

EsitoStampa DocumentoHTML::chiudi() {
  const QString percorso = coda_ ? coda_->percorso() : percorso_;
  // Checked before the closing is written, so a document with missing data is never completed or
  // opened. In a batch its lines have already gone to the joined file, so on `fallito` the batch
  // must give up that file without calling its chiudi.
  if (!datiLetti()) {
    segnalaDatiNonLetti(c_.interazione, percorso);
    return EsitoStampa::fallito;
  }
  if (coda_) return EsitoStampa::scritto;
  proprio_.scriviRiga(QStringLiteral("</body></html>"));
  if (!proprio_.chiudi()) {
    segnalaFileNonCreato(percorso_, proprio_.errore(), c_.interazione);
    return EsitoStampa::fallito;
  }
  apriConShell(percorso_, c_.azioni);
  return EsitoStampa::scritto;
}

}  // namespace brivanto
