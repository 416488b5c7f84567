/*
 * Unpacks an archive in two passes. The first goes through the listing, refuses the whole package
 * at the first unacceptable entry and collects the names; the second empties the target folder and
 * writes the files. Nothing on disk changes until every entry has passed.
 */
#include "estrazione.h"

#include <QDir>
#include <QRegularExpression>

#include "archivio_zip.h"

namespace brivanto {

namespace {

// Both slashes count as separators, so "a\..\b" is split and recognised like "a/../b".
const QRegularExpression separatori(QStringLiteral("[/\\\\]"));
const QRegularExpression unitaWindows(QStringLiteral("^[A-Za-z]:"));

// Why the entry may not be unpacked; empty when it may.
QString rifiuto(const VoceArchivio& voce) {
  const QStringList parti = voce.nome.split(separatori);
  if (voce.nome.startsWith(u'/') || voce.nome.startsWith(u'\\') || unitaWindows.match(voce.nome).hasMatch())
    return QStringLiteral("la voce \"%1\" ha un percorso assoluto").arg(voce.nome);
  // Only a whole part equal to ".." is refused; a name such as "a..b" passes.
  if (parti.contains(QStringLiteral("..")))
    return QStringLiteral("la voce \"%1\" esce dalla cartella del pacchetto").arg(voce.nome);
  if (voce.collegamento) return QStringLiteral("la voce \"%1\" è un collegamento simbolico").arg(voce.nome);
  if (voce.cifrata) return QStringLiteral("la voce \"%1\" è cifrata").arg(voce.nome);
  return {};
}

Esito<QStringList> rifiutato(const QString& archivio, const QString& perche) {
  return Esito<QStringList>::fallito(
      QStringLiteral("Il pacchetto %1 non può essere installato: %2.").arg(QDir(archivio).dirName(), perche));
}

}  // namespace

Esito<QStringList> estraiPacchetto(ArchivioZip& zip, const QString& archivio, const QString& cartella,
                                   const QStringList& ammessi, qint64 limite) {
  const Esito<QList<VoceArchivio>> voci = zip.elenca(archivio);
  if (!voci) return rifiutato(archivio, voci.motivo());
  QStringList nomi;
  QStringList interni;
  qint64 totale = 0;
  for (const VoceArchivio& voce : *voci) {
    if (const QString perche = rifiuto(voce); !perche.isEmpty()) return rifiutato(archivio, perche);
    // Folder entries are skipped only after rifiuto(), so a bad folder path still refuses the
    // package.
    if (voce.cartella) continue;
    const QString nome = voce.nome.section(separatori, -1);
    // Names are compared without their folders: "x/a.dll" and "y/a.dll" would both be written as
    // "a.dll", the second over the first.
    if (nomi.contains(nome)) return rifiutato(archivio, QStringLiteral("il file \"%1\" compare due volte").arg(nome));
    if (!ammessi.contains(nome))
      return rifiutato(archivio, QStringLiteral("il file \"%1\" non è elencato nel manifesto").arg(nome));
    totale += voce.dimensione;
    // The total runs across the files: with a limit of 100, sizes 60 and 50 make 110 and are
    // refused at the second.
    if (voce.dimensione < 0 || totale > limite)
      return rifiutato(archivio, QStringLiteral("i file estratti supererebbero %1 byte").arg(limite));
    nomi << nome;
    // nomi and interni grow together, so one index gives both the target name and the entry's path
    // in the archive.
    interni << voce.nome;
  }
  // Emptying the folder keeps files of an earlier unpacking from mixing with these; a folder that
  // does not exist yet is no error.
  if (!QDir(cartella).removeRecursively() || !QDir().mkpath(cartella))
    return rifiutato(archivio, QStringLiteral("impossibile preparare la cartella ") + cartella);
  for (qsizetype i = 0; i < nomi.size(); ++i)
    if (const EsitoSemplice fatto = zip.estrai(archivio, interni[i], QDir(cartella).filePath(nomi[i])); !fatto)
      return rifiutato(archivio, fatto.motivo());
  return nomi;
}

}  // namespace brivanto
