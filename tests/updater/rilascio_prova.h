#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brivanto::test {

class ServerAggiornamentiFinto;

// One entry of a zip made for a test.
struct VoceProva {
  QString nome;
  QByteArray dati;
  bool collegamento = false;  // stored as a symbolic link to `dati`
  bool cifrata = false;
};

// A zip archive with these entries, stored uncompressed, the same bytes for
// the same entries (but for encrypted ones).
QByteArray zipProva(const QList<VoceProva>& voci);

// Bytes that do not compress, the same for the same seed.
QByteArray casuali(qsizetype quanti, quint32 seme);

// The test key of tests/updater/dati: its public half as the updater reads
// it, and a minisign signature (prehashed, as minisign makes by default) of
// `dati` made with its secret half.
QString chiavePubblicaProva();
QByteArray firmaProva(const QByteArray& dati);

// The programs under the names the build gives them: an installation
// holds them so, and a release brings them so.
extern const QString fileProgramma;
extern const QString fileAggiornatore;

// A release as the maker publishes it, signed with the test key.
struct RilascioProva {
  QString versione = QStringLiteral("9.00.000");
  QString prodotto = QStringLiteral("brivanto/linux");
  // The program package: the program, the update program, the tips and a
  // form page, each with the new release's contents.
  QList<VoceProva> programmi;
  // The database package: the upgrade script (by default one that only
  // comments, long enough for the package's minimum size) and the files
  // it loads.
  QList<VoceProva> database;

  RilascioProva();
  QByteArray exe() const { return zipProva(programmi); }
  QByteArray arc() const { return zipProva(database); }
  // Puts `righe` at the end of the upgrade script.
  void aggiungiAlloScript(const QStringList& righe);
  // The manifest of the packages, `arc` and `exe` the packages as published;
  // `fileExe` are the names listed for it (by default those of `programmi`).
  QByteArray manifesto(const QByteArray& arc, const QByteArray& exe, const QStringList& fileExe = {}) const;
  // Every file of the release on the server under `base` (e.g.
  // "/LiveUpdate/"): lastver.txt, the probe, the packages, the manifest and
  // its signature.
  void pubblica(ServerAggiornamentiFinto& server, const QString& base) const;
};

}  // namespace brivanto::test
