#include "importa_anagrafiche.h"

#include <QFile>
#include <QSqlError>

#include "ambiente_dati.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "schema.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The largest script read: a club's master data, a few hundred thousand
// lines, take far less; a file beyond it is refused before anything runs.
constexpr qint64 byteMassimiScript = 32 * 1024 * 1024;

// Blank lines and comments run nothing.
bool daEseguire(const QString& riga) {
  const QString t = riga.trimmed();
  return !t.isEmpty() && !t.startsWith(QLatin1String("--"));
}

}  // namespace

std::optional<int> importaAnagrafiche(const Contesto& c, const QString& percorso) {
  const QString file = percorso.trimmed();
  if (!QFile::exists(file)) {
    c.interazione.messaggio(QStringLiteral("File non trovato! Verificare che non sia stato eliminato."), titoloAttenzione,
                            Icona::errore);
    return std::nullopt;
  }
  if (!file.endsWith(QLatin1String("sql"), Qt::CaseInsensitive)) {
    c.interazione.messaggio(QStringLiteral("Il file indicato non è uno script SQL (.sql): non è stato importato nulla."),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    c.interazione.messaggio(QStringLiteral("Impossibile leggere il file %1: %2").arg(file, f.errorString()),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  const QByteArray contenuto = f.read(byteMassimiScript + 1);
  if (contenuto.size() > byteMassimiScript) {
    c.interazione.messaggio(QStringLiteral("Il file %1 è troppo grande per uno script di anagrafiche: supera i %2 MB. "
                                           "Dividerlo in più file e importarli uno alla volta.")
                                .arg(file)
                                .arg(byteMassimiScript / (1024 * 1024)),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  const QStringList righe = QString::fromUtf8(contenuto).split(u'\n');
  Transazione t(c.db);
  if (!t.attiva()) return std::nullopt;
  QuerySlot script(c.db, QStringLiteral("importazione"));
  int eseguite = 0;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    if (!daEseguire(righe[i])) continue;
    // Composed: a name whose accent arrives as a combining mark is stored
    // as the one accented letter, as if typed.
    const QString istruzione = testoComposto(righe[i].trimmed());
    if (script.esegui(istruzione)) {
      ++eseguite;
      continue;
    }
    const QString errore = script.ultimoErrore().databaseText().isEmpty() ? script.ultimoErrore().text()
                                                                          : script.ultimoErrore().databaseText();
    c.db.annullaTutto();
    c.interazione.messaggio(QStringLiteral("Importazione annullata: la riga %1 non è stata eseguita e nulla dello "
                                           "script è stato registrato.\r\n%2\r\n%3")
                                .arg(i + 1)
                                .arg(errore, istruzione),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  // A script may insert rows with ids of their own: the ids the program
  // gives next follow them.
  if (!allineaContatori(c.db) || !t.conferma()) return std::nullopt;
  c.sessione.aggiornaLista = true;
  c.interazione.messaggio(QStringLiteral("Importazione eseguita!"), titoloProgramma, Icona::informazione);
  return eseguite;
}

}  // namespace brivanto
