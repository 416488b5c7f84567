/*
 * Turns the manifest's text into a Manifesto and checks a downloaded package against it. The text
 * is read in one pass, line by line, so a package must be declared before the files it holds. The
 * first line that does not fit ends the reading, with its number counted from one in the message.
 * The size and hash kept for a package are what verificaPacchetto later compares with the file on
 * disk.
 */
#include "manifesto.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "estratto_testo.h"

namespace brivanto {

namespace {

const QRegularExpression spazi(QStringLiteral("\\s+"));
// Lower case only: verificaPacchetto compares these digits with toHex(), which writes lower case,
// so a capital letter would never match.
const QRegularExpression impronta(QStringLiteral("^[0-9a-f]{64}$"));
const QRegularExpression versione(QStringLiteral("^\\d+\\.\\d{2}\\.\\d{3}$"));

Esito<Manifesto> illeggibile(int riga, const QString& perche) {
  return Esito<Manifesto>::fallito(QStringLiteral("Il manifesto dell'aggiornamento non è leggibile (riga %1: %2).")
                                       .arg(riga)
                                       .arg(perche));
}

// A "pacchetto" line: name, size, hash.
std::optional<PacchettoManifesto> pacchetto(const QStringList& campi) {
  bool numero = false;
  const qint64 dimensione = campi.value(2).toLongLong(&numero);
  // The count is tested before campi[3] is read. On a shorter line value(2) above gives an empty
  // text, which does not convert, so numero stays false.
  if (campi.size() != 4 || !numero || dimensione <= 0 || !impronta.match(campi[3]).hasMatch()) return std::nullopt;
  return PacchettoManifesto{campi[1], dimensione, campi[3].toLatin1(), {}};
}

}  // namespace

// Null when no package has exactly that name, capitals included. Otherwise the pointer aims into
// the list itself and holds only while pacchetti is not changed.
const PacchettoManifesto* Manifesto::pacchetto(const QString& nome) const {
  for (const PacchettoManifesto& p : pacchetti)
    if (p.nome == nome) return &p;
  return nullptr;
}

Esito<Manifesto> leggiManifesto(const QByteArray& testo) {
  Manifesto m;
  const QStringList righe = QString::fromUtf8(testo).split(u'\n');
  for (int i = 0; i < righe.size(); ++i) {
    const QString riga = righe[i].trimmed();
    if (riga.isEmpty() || riga.startsWith(u'#')) continue;
    const QStringList campi = riga.split(spazi);
    const QString& chiave = campi.first();
    // The test for a field still empty sends a second "prodotto" or "versione" line down to the
    // last branch, which refuses the manifest.
    if (chiave == QLatin1String("prodotto") && campi.size() == 2 && m.prodotto.isEmpty()) {
      m.prodotto = campi[1];
    } else if (chiave == QLatin1String("versione") && campi.size() == 2 && m.versione.isEmpty() &&
               versione.match(campi[1]).hasMatch()) {
      m.versione = campi[1];
    } else if (chiave == QLatin1String("pacchetto")) {
      const std::optional<PacchettoManifesto> p = pacchetto(campi);
      if (!p || m.pacchetto(p->nome)) return illeggibile(i + 1, QStringLiteral("pacchetto non valido o ripetuto"));
      m.pacchetti << *p;
    } else if (chiave == QLatin1String("file") && campi.size() >= 3) {
      const auto p = std::find_if(m.pacchetti.begin(), m.pacchetti.end(),
                                  [&campi](const PacchettoManifesto& x) { return x.nome == campi[1]; });
      // Cut from the line and not taken from campi, so that blanks within a name are kept: "file
      // EXE.ZIP Nota finale.txt" gives "Nota finale.txt".
      const QString nome = riga.section(spazi, 2);
      if (p == m.pacchetti.end() || p->file.contains(nome)) return illeggibile(i + 1, QStringLiteral("file di un pacchetto non elencato o ripetuto"));
      p->file << nome;
    } else {
      return illeggibile(i + 1, estrattoTesto(riga));
    }
  }
  if (m.prodotto.isEmpty() || m.versione.isEmpty())
    return Esito<Manifesto>::fallito(QStringLiteral("Il manifesto dell'aggiornamento non indica prodotto e versione."));
  return m;
}

EsitoSemplice verificaPacchetto(const QString& file, const PacchettoManifesto& atteso) {
  QFile f(file);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
    return EsitoSemplice::fallito(QStringLiteral("Impossibile leggere il pacchetto %1: %2").arg(atteso.nome, f.errorString()));
  // Compared before the hash, so that a download cut short is reported with both sizes.
  if (f.size() != atteso.dimensione)
    return EsitoSemplice::fallito(QStringLiteral("Il pacchetto %1 scaricato è di %2 byte invece dei %3 del manifesto: "
                                                 "non è quello della versione pubblicata.")
                                      .arg(atteso.nome)
                                      .arg(f.size())
                                      .arg(atteso.dimensione));
  if (hash.result().toHex() != atteso.sha256)
    return EsitoSemplice::fallito(QStringLiteral("Il pacchetto %1 scaricato non corrisponde all'impronta del manifesto: "
                                                 "non è quello della versione pubblicata.")
                                      .arg(atteso.nome));
  return riuscito();
}

}  // namespace brivanto
