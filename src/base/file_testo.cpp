#include "file_testo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "cartella_dati.h"
#include "cp1252.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "interazione.h"

namespace brivanto {

namespace {

// What is written is held until it reaches this size.
constexpr qsizetype bloccoScritto = 64 * 1024;

// Whether the advice about a protected folder or a document open in another
// program speaks to `motivo`: no reason given, rights refused, a file or a
// disk that is read-only, a file in use.
bool consiglioUtile(const QString& motivo) {
  if (motivo.isEmpty() || motivo.endsWith(QStringLiteral(": sola lettura"))) return true;
  for (const std::errc e : {std::errc::permission_denied, std::errc::read_only_file_system,
                            std::errc::device_or_resource_busy})
    if (motivo.contains(descriviErroreFile(std::make_error_code(e)))) return true;
  return false;
}

}  // namespace

bool FileTesto::apri(const QString& percorso) { return apri(percorso, {}); }

bool FileTesto::apri(const QString& percorso, const QString& cifre) {
  const QString estensione = QFileInfo(percorso).suffix().toLower();
  html_ = estensione == QLatin1String("html") || estensione == QLatin1String("htm") || estensione == QLatin1String("doc");
  dichiarato_ = false;
  nomeOccupato_ = false;
  errore_.clear();
  daScrivere_.clear();
  sostituzione_.reset();
  if (cifre.isEmpty())
    sostituzione_.emplace(percorso);
  else
    sostituzione_.emplace(percorso, cifre);
  if (!sostituzione_->creato()) {
    errore_ = sostituzione_->creato().motivo();
    sostituzione_.reset();
    return false;
  }
  return true;
}

// Composed first: a letter whose accent is a combining mark is written as
// the one accented letter, not as the letter and "?".
void FileTesto::scrivi(const QString& testo) {
  if (!errore_.isEmpty()) return;
  const QString t = testoComposto(html_ && !dichiarato_ ? conDichiarazione(testo) : testo);
  const QByteArray byte = codifica_ == Codifica::utf8
                             ? t.toUtf8()
                             : aCp1252(t, html_ ? FuoriCodice::riferimentoHtml : FuoriCodice::interrogativo);
  daScrivere_ += byte;
  if (daScrivere_.size() >= bloccoScritto) svuota();
}

// The text with the declaration of the file's character set after the end
// of its first <html> tag, when it holds one.
QString FileTesto::conDichiarazione(const QString& testo) {
  static const QRegularExpression apertura(QStringLiteral("<html(\\s[^>]*)?>"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = apertura.match(testo);
  if (!m.hasMatch()) return testo;
  dichiarato_ = true;
  const QString charset = codifica_ == Codifica::utf8 ? QStringLiteral("utf-8") : QStringLiteral("windows-1252");
  const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset +
                       QStringLiteral("\">");
  return QString(testo).insert(m.capturedEnd(), meta);
}

void FileTesto::scriviRiga(const QString& testo) { scrivi(testo + QStringLiteral("\r\n")); }

// Written straight into the temporary, so that a refusal of the disk is
// told by its own error number.
bool FileTesto::svuota() {
  if (!sostituzione_ || !errore_.isEmpty()) return false;
  if (const EsitoSemplice scritto = sostituzione_->scrivi(daScrivere_); !scritto) {
    errore_ = scritto.motivo();
    return false;
  }
  daScrivere_.clear();
  return true;
}

bool FileTesto::chiudi() {
  if (!sostituzione_) return false;
  bool fatto = svuota();
  if (fatto) {
    const EsitoSemplice sostituito = sostituzione_->sostituisci();
    if (!sostituito) errore_ = sostituito.motivo();
    nomeOccupato_ = sostituzione_->nomeOccupato();
    fatto = bool(sostituito);
  }
  sostituzione_.reset();
  daScrivere_.clear();
  return fatto;
}

bool FileTesto::apriSenzaSostituire(const QString& percorso) {
  if (!apri(percorso)) return false;
  sostituzione_->nonSostituire();
  return true;
}

void FileTesto::abbandona() {
  sostituzione_.reset();
  daScrivere_.clear();
}

Esito<bool> FileTesto::apriNuovo(const QString& percorso, const QString& cifre) {
  if (QFileInfo::exists(percorso)) return false;
  if (!apri(percorso, cifre)) return Esito<bool>::fallito(errore_);
  sostituzione_->nonSostituire();
  // Looked at once this one's temporary is there: of two writers that start
  // together, each sees the other's.
  if (!inScrittura(percorso, *sostituzione_) && !QFileInfo::exists(percorso)) return true;
  abbandona();
  return false;
}

Esito<QString> FileTesto::apriLibero(const QString& cartella, const QString& nome) {
  // A bound, so a folder that refuses every file cannot keep the loop going.
  for (int n = 1; n <= 1000; ++n) {
    const QString percorso = QDir(cartella).filePath(nomeNumerato(nome, n));
    const Esito<bool> aperto = apriNuovo(percorso);
    if (!aperto) return Esito<QString>::fallito(aperto.motivo());
    if (*aperto) return percorso;
  }
  return Esito<QString>::fallito(QDir(cartella).filePath(nome) + QStringLiteral(": ci sono già mille file con questo nome"));
}

// The reason the system gave comes first, on the path's line when it names
// the path; the advice follows only where it may help.
QString messaggioFileNonCreato(const QString& percorso, const QString& motivo) {
  QString perche = percorso + u'.';
  if (motivo.startsWith(percorso + QStringLiteral(": ")))
    perche = motivo.endsWith(u'.') ? motivo : motivo + u'.';
  else if (!motivo.isEmpty())
    perche += QStringLiteral("\r\n\r\n") + motivo;
  return QStringLiteral("Non è stato possibile creare il file \r\n") + perche +
         (consiglioUtile(motivo) ? QStringLiteral("\r\n\r\nVerificare che la cartella non sia protetta da scrittura "
                                                  "oppure che il documento sia già aperto da un altro programma.")
                                 : QString()) +
         QStringLiteral("\r\n\r\nEffettuare le opportune verifiche e riprovare.");
}

QString elencoFile(const QStringList& percorsi) {
  QStringList nomi;
  for (const QString& f : percorsi) nomi << QFileInfo(f).fileName();
  if (nomi.size() <= 5) return nomi.join(QStringLiteral("\r\n"));
  return nomi.mid(0, 3).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n... e altri %1 file").arg(nomi.size() - 3);
}

void segnalaFileNonCreato(const QString& percorso, const QString& motivo, Interazione& interazione) {
  interazione.messaggio(messaggioFileNonCreato(percorso, motivo), titoloAttenzione, Icona::errore);
}

bool apriFile(FileTesto& file, const QString& percorso, Interazione& interazione) {
  if (file.apri(percorso)) return true;
  segnalaFileNonCreato(percorso, file.errore(), interazione);
  return false;
}

}  // namespace brivanto
