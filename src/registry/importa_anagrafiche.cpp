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
  // Composed: a name whose accent arrives as a combining mark is stored as
  // the one accented letter, as if typed.
  const QStringList righe = testoComposto(QString::fromUtf8(f.readAll())).split(u'\n');
  Transazione t(c.db);
  if (!t.attiva()) return std::nullopt;
  QuerySlot script(c.db, QStringLiteral("importazione"));
  int eseguite = 0;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    if (!daEseguire(righe[i])) continue;
    if (script.esegui(righe[i].trimmed())) {
      ++eseguite;
      continue;
    }
    const QString errore = script.ultimoErrore().databaseText().isEmpty() ? script.ultimoErrore().text()
                                                                          : script.ultimoErrore().databaseText();
    c.db.annullaTutto();
    c.interazione.messaggio(QStringLiteral("Importazione annullata: la riga %1 non è stata eseguita e nulla dello "
                                           "script è stato registrato.\r\n%2\r\n%3")
                                .arg(i + 1)
                                .arg(errore, righe[i].trimmed()),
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
