#include "file_testo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>

#include "cartella_dati.h"
#include "cp1252.h"
#include "interazione.h"

namespace brivanto {

bool FileTesto::apri(const QString& percorso) {
  const QString estensione = QFileInfo(percorso).suffix().toLower();
  html_ = estensione == QLatin1String("html") || estensione == QLatin1String("htm") || estensione == QLatin1String("doc");
  dichiarato_ = false;
  file_.setFileName(percorso);
  return file_.open(QIODevice::WriteOnly);
}

void FileTesto::scrivi(const QString& testo) {
  const QString t = html_ && !dichiarato_ ? conDichiarazione(testo) : testo;
  if (codifica_ == Codifica::utf8)
    file_.write(t.toUtf8());
  else
    file_.write(aCp1252(t, html_ ? FuoriCodice::riferimentoHtml : FuoriCodice::interrogativo));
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

bool FileTesto::svuota() { return file_.flush() && file_.error() == QFileDevice::NoError; }

bool FileTesto::chiudi() { return file_.commit(); }

void rimuoviProvvisoriAbbandonati(const QString& percorso) {
  // A file is written in moments: one untouched for this long has no writer.
  constexpr qint64 secondiAbbandono = 600;
  const QFileInfo finale(percorso);
  const QDir cartella = finale.absoluteDir();
  const QRegularExpression nome(QRegularExpression::anchoredPattern(QRegularExpression::escape(finale.fileName()) +
                                                                    QStringLiteral("\\.[A-Za-z0-9]{6}")));
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-secondiAbbandono);
  const QStringList filtro{finale.fileName() + QStringLiteral(".??????")};
  for (const QFileInfo& f : cartella.entryInfoList(filtro, QDir::Files | QDir::Hidden))
    if (nome.match(f.fileName()).hasMatch() && f.lastModified().toUTC() < limite) QFile::remove(f.absoluteFilePath());
}

FileInSostituzione::FileInSostituzione(const QString& percorso)
    : percorso_(percorso),
      provvisorio_(percorso + QStringLiteral(".%1.nuovo").arg(QCoreApplication::applicationPid())) {
  QFile::remove(provvisorio_);
}

FileInSostituzione::~FileInSostituzione() {
  if (!sostituito_) QFile::remove(provvisorio_);
}

EsitoSemplice FileInSostituzione::sostituisci() {
  EsitoSemplice fatto = sostituisciFile(provvisorio_, percorso_);
  sostituito_ = bool(fatto);
  return fatto;
}

EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione) {
  std::error_code errore;
  std::filesystem::rename(QFile::encodeName(origine).toStdString(), QFile::encodeName(destinazione).toStdString(),
                          errore);
  if (!errore) return riuscito();
  return EsitoSemplice::fallito(destinazione + QStringLiteral(": ") + descriviErroreFile(errore));
}

QString messaggioFileNonCreato(const QString& percorso) {
  return QStringLiteral("Non è stato possibile creare il file \r\n") + percorso.toUpper() +
         QStringLiteral(".\r\n\r\nVerificare che la cartella non sia protetta da scrittura oppure che il documento "
                        "sia già aperto da un altro programma.\r\n\r\nEffettuare le opportune verifiche e riprovare.");
}

void segnalaFileNonCreato(const QString& percorso, Interazione& interazione) {
  interazione.messaggio(messaggioFileNonCreato(percorso), titoloAttenzione, Icona::errore);
}

bool apriFile(FileTesto& file, const QString& percorso, Interazione& interazione) {
  if (file.apri(percorso)) return true;
  segnalaFileNonCreato(percorso, interazione);
  return false;
}

}  // namespace brivanto
