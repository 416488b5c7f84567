/*
 * Lists the documents of one kind for a centre and month, keeps the user's ticks on the rows, and
 * turns the ticked ones into one PDF to look at or one attachment each for sending. elenca has to
 * run again after a change of kind, centre, contract type, year, month or folder, because the
 * later steps combine the current filters with the rows of the last listing. Receipts and Libro
 * Unico pages are printed on demand and their paths then read back from the database. Certificates
 * are matched by file name in a folder and sent as they are.
 */
#include "doc_via_email.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <utility>

#include "ambiente_dati.h"
#include "composizione_ricevuta.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lul_gestione.h"
#include "lul_stampa_pdf.h"
#include "nominativo.h"
#include "orologio.h"
#include "query_slot.h"
#include "sessione.h"
#include "stampa_ricevute_pdf.h"

namespace brivanto {

namespace {

QString cartellaRicevute(const Contesto& c) {
  return QDir(c.sessione.cartellaProgramma).filePath(QStringLiteral("Ricevute"));
}

// The check trims, but callers keep the address as stored, so one with stray spaces can still
// count as valid. An address of spaces alone is assente, not nonValido.
StatoIndirizzo statoDi(const QString& indirizzo) {
  if (indirizzo.trimmed().isEmpty()) return StatoIndirizzo::assente;
  return emailValida(indirizzo.trimmed()) ? StatoIndirizzo::valido : StatoIndirizzo::nonValido;
}

// The PDF each document had before this preparation prints: its path and
// when it was written (none for a path not on disk).
using FileDocumenti = QHash<qint64, std::pair<QString, QDateTime>>;

// Has to run before the print: it notes what documentiDaInviare gives now, so that soloFileNuovi
// can compare it with what the same call gives afterwards.
FileDocumenti fileAttuali(AmbienteDati& db, QChar tipo, const QList<qint64>& id) {
  FileDocumenti file;
  for (const DocumentoEmail& d : documentiDaInviare(db, tipo, id))
    file.insert(d.idDocumento, {d.allegato, QFileInfo::exists(d.allegato) ? QFileInfo(d.allegato).lastModified()
                                                                          : QDateTime()});
  return file;
}

// A document whose PDF this preparation did not write goes without its
// path: the sender reports it rather than attach an older file. Written
// means on disk and not the very file it had before (same path, same
// time), which holds whatever the clock of the server keeping the files.
void soloFileNuovi(QList<DocumentoEmail>& documenti, const FileDocumenti& prima) {
  for (DocumentoEmail& d : documenti) {
    const auto vecchio = prima.constFind(d.idDocumento);
    // For example, a path written at 10:00 before the print and still dated 10:00 after it is
    // cleared, while the same path dated 10:02 is kept. A file that was not on disk before had an
    // invalid time, which differs from the time of a file now there, so it counts as new.
    const bool stesso = vecchio != prima.cend() && vecchio->first == d.allegato &&
                        vecchio->second == QFileInfo(d.allegato).lastModified();
    if (!QFileInfo::exists(d.allegato) || stesso) d.allegato.clear();
  }
}

// Receipts the run refused to compose, named in one message.
void segnalaRifiutate(Interazione& interazione, const QStringList& rifiutate) {
  if (!rifiutate.isEmpty())
    interazione.messaggio(rifiutate.join(QStringLiteral("\r\n")), titoloAttenzione, Icona::avviso);
}

}  // namespace

// Starts on the current month with no centre chosen, so elenca gives no receipts or pages until
// idCentro is set.
DocViaEmail::DocViaEmail(const Contesto& contesto) : c_(contesto) {
  cartellaCU = c_.sessione.cartellaCU;
  const QDate oggi = c_.orologio.oggi();
  anno = oggi.year();
  mese = oggi.month();
}

Elenco DocViaEmail::centri() {
  Elenco e = elencoCentriUtente(c_.db, c_.impostazioni.centriAuth);
  // A lone centre is preselected in the list only; idCentro stays as it was until the caller sets
  // it.
  if (e.voci.size() == 1) e.selezionata = 0;
  return e;
}

Elenco DocViaEmail::tipiContratto() {
  QuerySlot s(c_.db, QStringLiteral("tipiContrattoEmail"));
  Elenco e = elencoQuery(
      s, QStringLiteral("select id, descrizione from tipiContratto where deleted = 0 and id <> 3 order by descrizione"));
  // The blank entry carries -1, the value idTipoContratto starts with.
  e.voci.prepend(VoceElenco{QString(), -1});
  e.selezionata = -1;
  return e;
}

QList<int> DocViaEmail::anni() const {
  const QDate oggi = c_.orologio.oggi();
  QList<int> a;
  // Nine years ending with the current one, and in December the next one too: November 2024 gives
  // 2016 to 2024, December 2024 adds 2025.
  for (int y = oggi.year() - 8; y <= oggi.year(); ++y) a << y;
  if (oggi.month() == 12) a << oggi.year() + 1;
  return a;
}

Elenco DocViaEmail::tipiDocumento() const {
  // With opzEmailLUL at 0 the two Libro Unico kinds are not offered. Receipts come first in both
  // lists, so index 0 agrees with the initial value of tipo.
  Elenco e = c_.impostazioni.opzEmailLUL != 0 ? vociFisse({{"Ricevute semplici", 'R'},
                                                           {"Bozze da vidimare", 'C'},
                                                           {"Cedolini vidimati", 'V'},
                                                           {"Certificazioni Uniche", 'U'}})
                                              : vociFisse({{"Ricevute semplici", 'R'}, {"Certificazioni Uniche", 'U'}});
  e.selezionata = 0;
  return e;
}

PulsantiDocEmail DocViaEmail::pulsanti(QChar tipo) {
  if (tipo == u'R') return {QStringLiteral("Visualizza PDF"), QStringLiteral("Invia ricevute"), true};
  if (tipo == u'C') return {QStringLiteral("Visualizza PDF"), QStringLiteral("Invia bozze"), false};
  if (tipo == u'V') return {QStringLiteral("Stampa"), QStringLiteral("Invia cedolini"), false};
  return {QString(), QStringLiteral("Invia C.U."), false};
}

QString DocViaEmail::indirizzoMostrato(const RigaDocEmail& r) const {
  // The text alone does not show a bad address for these two kinds, yet spunta still refuses the
  // row, since it looks at statoIndirizzo.
  if (tipo == u'C' || tipo == u'V') return r.indirizzo;
  if (r.statoIndirizzo == StatoIndirizzo::assente) return QStringLiteral("Assente");
  if (r.statoIndirizzo == StatoIndirizzo::nonValido) return QStringLiteral("Non valida: ") + r.indirizzo;
  return r.indirizzo;
}

bool DocViaEmail::periodoUltimeRicevute() {
  GestioneLUL lul(c_);
  lul.idCentro = idCentro;
  // The search runs on its own GestioneLUL and the fields are copied only once it succeeds. The
  // rows are not refreshed here: elenca has to follow.
  if (!lul.periodoUltimeRicevute()) return false;
  idTipoContratto = lul.idTipoContratto;
  anno = lul.anno;
  mese = lul.mese;
  return true;
}

bool DocViaEmail::elenca() {
  // Cleared before anything can fail, so a listing that cannot be read leaves no rows or ticks of
  // the previous filters behind.
  righe_.clear();
  ricevuteNelLibro_ = 0;
  if (tipo == u'U') return elencaCU();
  // No centre is an empty list, not a failure.
  if (idCentro <= 0) return true;
  GestioneLUL lul(c_);
  lul.idCentro = idCentro;
  lul.idTipoContratto = idTipoContratto;
  lul.anno = anno;
  lul.mese = mese;
  lul.tipoDocumento = tipo;
  if (!lul.elenca()) return false;
  // A negative count becomes 0, the one value avvisoLibroUnico takes as "nothing to say".
  if (tipo == u'R') ricevuteNelLibro_ = std::max(lul.ricevuteNelLibro(), 0);
  for (const RigaLUL& l : lul.righe()) {
    RigaDocEmail r;
    r.idRicevuta = l.idRicevuta;
    r.idLUL = l.idLUL;
    r.collaboratore = l.collaboratore;
    r.indirizzo = l.email;
    r.statoIndirizzo = statoDi(l.email);
    r.lordo = l.lordo;
    r.netto = l.netto;
    r.dataPagamento = l.dataPagamento;
    r.numeroLUL = l.numeroLUL;
    r.dataLUL = l.dataLUL;
    r.progressivo = l.progressivo;
    r.soglia = tipo == u'R' && l.soglia;
    righe_ << r;
  }
  return true;
}

QString DocViaEmail::avvisoLibroUnico() const {
  if (ricevuteNelLibro_ == 0) return {};
  const QString quante = ricevuteNelLibro_ == 1
                             ? QStringLiteral("1 ricevuta del periodo è già nel Libro Unico e non è elencata qui")
                             : QStringLiteral("%1 ricevute del periodo sono già nel Libro Unico e non sono elencate qui")
                                   .arg(ricevuteNelLibro_);
  // The advice follows the same option as tipiDocumento: it names the Libro Unico kinds when they
  // are in the list, and otherwise where to turn them on.
  return quante + (c_.impostazioni.opzEmailLUL != 0
                       ? QStringLiteral(": si inviano come \"Bozze da vidimare\" o \"Cedolini vidimati\".")
                       : QStringLiteral(": si inviano come pagine del Libro Unico, attivando \"Libro Unico via email\" "
                                        "in \"Configurazioni\", scheda \"Funzioni\"."));
}

// The first file of the folder, by name, that holds the collaborator's tax
// code and the chosen year's "_CU_<year>" of the certificate files.
bool DocViaEmail::elencaCU() {
  // Read once for all collaborators. The order by name, ignoring case, decides which file wins
  // when several match the same person.
  const QStringList file = QDir(cartellaCU).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  const QString annoCU = QStringLiteral("_CU_%1").arg(anno);
  QuerySlot s(c_.db, QStringLiteral("collaboratoriCU"));
  // Blank tax codes are left out because an empty text is contained in every file name and would
  // match the first certificate of the year.
  if (!s.esegui(QStringLiteral("select id, cognome, nome, email, codFiscale from dipendenti where deleted = 0 and "
                               "codFiscale is not null and trim(codFiscale) <> '' order by cognome, nome")))
    return false;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    const QString codice = rs.testo(QStringLiteral("codFiscale")).trimmed().toUpper();
    for (const QString& nome : file) {
      const QString maiuscolo = nome.toUpper();
      // Both sides are in upper case: code "abc123" and year 2024 match "abc123_cu_2024.pdf", but
      // not "abc123_cu_2023.pdf".
      if (!maiuscolo.contains(codice) || !maiuscolo.contains(annoCU)) continue;
      RigaDocEmail r;
      r.idDip = rs.intero(QStringLiteral("id"));
      r.collaboratore =
          cognomeNome(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome")));
      r.indirizzo = rs.testo(QStringLiteral("email"));
      r.statoIndirizzo = statoDi(r.indirizzo);
      r.lordo = codice;
      // The bare file name, without folder: certificatiSpuntati joins it to cartellaCU to build
      // the attachment's path.
      r.netto = nome;
      righe_ << r;
      break;
    }
  }
  // Finding nothing, as with a folder that does not exist, is told to the user but still returns
  // true, since the reading itself worked.
  if (righe_.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Nella cartella ") + QDir::toNativeSeparators(cartellaCU) +
                                 QStringLiteral(" non sono stati trovati PDF da associare ai collaboratori!"),
                             titoloAttenzione, Icona::errore);
  return true;
}

bool DocViaEmail::spunta(int riga, bool spuntata) {
  if (riga < 0 || riga >= righe_.size()) return false;
  RigaDocEmail& r = righe_[riga];
  // The only place that sets a tick, so a ticked row has a valid address wherever the selection is
  // used. Ticking a row without one also removes a tick, and the result tells the caller what to
  // show.
  r.spuntata = spuntata && r.statoIndirizzo == StatoIndirizzo::valido;
  return r.spuntata;
}

void DocViaEmail::spuntaTutte(bool spuntata) {
  for (int i = 0; i < righe_.size(); ++i) spunta(i, spuntata);
}

int DocViaEmail::numSelezionati() const {
  return int(std::count_if(righe_.begin(), righe_.end(), [](const RigaDocEmail& r) { return r.spuntata; }));
}

// Meaningful for the kind R; certificate rows leave both this id and the page's at 0.
QList<qint64> DocViaEmail::ricevuteSpuntate() const {
  QList<qint64> id;
  for (const RigaDocEmail& r : righe_)
    if (r.spuntata) id << r.idRicevuta;
  return id;
}

QList<qint64> DocViaEmail::pagineSpuntate() const {
  QList<qint64> id;
  for (const RigaDocEmail& r : righe_)
    if (r.spuntata) id << r.idLUL;
  return id;
}

void DocViaEmail::stampa() {
  if (numSelezionati() == 0) {
    c_.interazione.messaggio(QStringLiteral("Selezionare almeno un documento da stampare!"), titoloAttenzione,
                             Icona::errore);
    return;
  }
  AttesaInterazione attesa(c_.interazione);
  if (tipo != u'R') {
    // The pages to print are passed through marks in the database, not as arguments. Old marks are
    // cleared first so that they do not join this print, and if clearing or marking fails nothing
    // is printed.
    if (azzeraLULDaStampare(c_.db) && marcaLULDaStampare(c_.db, pagineSpuntate())) stampaCedoliniPDF(c_, false, true);
    return;
  }
  GiroStampaRicevute giro(c_);
  // Refused receipts do not stop the others: they are named in a message, and the print goes on if
  // at least one was composed.
  segnalaRifiutate(c_.interazione, giro.preparaRicevute(ricevuteSpuntate()));
  if (!giro.composte().isEmpty()) stampaRicevutePDF(c_, giro, cartellaRicevute(c_), false, true);
}

std::optional<InvioPreparato> DocViaEmail::preparaInvio(bool& configuraPosta) {
  // Reset at once, so that true on return means just one thing: no mail profile exists. The other
  // empty results leave it false.
  configuraPosta = false;
  QuerySlot s(c_.db, QStringLiteral("contaProfili"));
  if (!s.esegui(QStringLiteral("select count(*) as quanti from SMTPserver where deleted = 0"))) return std::nullopt;
  if (s.rs().intero(QStringLiteral("quanti")) == 0) {
    c_.interazione.messaggio(QStringLiteral("Per poter inviare via email i documenti ai rispettivi destinatari è "
                                            "necessario configurare i parametri della posta elettronica."),
                             titoloAttenzione, Icona::errore);
    configuraPosta = true;
    return std::nullopt;
  }
  if (numSelezionati() == 0) {
    c_.interazione.messaggio(QStringLiteral("Per poter procedere all'invio dei documenti ai rispettivi destinatari è "
                                            "necessario selezionarne almeno uno"),
                             titoloAttenzione, Icona::informazione);
    return std::nullopt;
  }
  // Certificates already exist as files, so there is nothing to print, and only this kind passes
  // the folder on.
  if (tipo == u'U') return InvioPreparato{tipo, QStringLiteral("Certificazione Unica"), certificatiSpuntati(), cartellaCU};
  AttesaInterazione attesa(c_.interazione);
  const QString periodo = nomeMese(mese) + u' ' + QString::number(anno);
  return InvioPreparato{tipo, periodo, tipo == u'R' ? preparaRicevute() : preparaPagine(), {}};
}

QList<DocumentoEmail> DocViaEmail::preparaRicevute() {
  // The order matters: note the old files, print, read the paths again, then blank those this run
  // did not produce. Documents without a path stay in the list, so the sender can report them.
  const FileDocumenti prima = fileAttuali(c_.db, u'R', ricevuteSpuntate());
  GiroStampaRicevute giro(c_);
  segnalaRifiutate(c_.interazione, giro.preparaRicevute(ricevuteSpuntate()));
  if (!giro.composte().isEmpty()) stampaRicevutePDF(c_, giro, cartellaRicevute(c_), true, false);
  QList<DocumentoEmail> documenti = documentiDaInviare(c_.db, u'R', ricevuteSpuntate());
  for (DocumentoEmail& d : documenti)
    if (!giro.composte().contains(d.idDocumento)) d.allegato.clear();
  soloFileNuovi(documenti, prima);
  return documenti;
}

QList<DocumentoEmail> DocViaEmail::preparaPagine() {
  const FileDocumenti prima = fileAttuali(c_.db, tipo, pagineSpuntate());
  // If the marking fails nothing is printed, the files keep their old times, and soloFileNuovi
  // then clears their paths.
  if (azzeraLULDaStampare(c_.db) && marcaLULDaStampare(c_.db, pagineSpuntate())) stampaCedoliniPDF(c_, true, false);
  QList<DocumentoEmail> documenti = documentiDaInviare(c_.db, tipo, pagineSpuntate());
  soloFileNuovi(documenti, prima);
  return documenti;
}

QList<DocumentoEmail> DocViaEmail::certificatiSpuntati() const {
  QList<DocumentoEmail> documenti;
  for (const RigaDocEmail& r : righe_)
    if (r.spuntata) {
      DocumentoEmail d;
      d.idDocumento = r.idDip;
      d.collaboratore = r.collaboratore;
      // The row holds the address as stored while its validity was judged on the trimmed text, so
      // the trimmed text is what goes out.
      d.indirizzo = r.indirizzo.trimmed();
      d.allegato = QDir(cartellaCU).filePath(r.netto);
      documenti << d;
    }
  return documenti;
}

}  // namespace brivanto
