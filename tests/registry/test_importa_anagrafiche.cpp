#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "importa_anagrafiche.h"

using namespace brivanto;
using test::Archivi;

namespace {

QString scriptDiProva(const QDir& cartella, const char* nome, const QByteArray& testo) {
  QFile f(cartella.filePath(nome));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testo);
  return f.fileName();
}

}  // namespace

TEST_F(Archivi, ImportazioneTuttoONiente) {
  const auto script = [this](const char* nome, const QByteArray& testo) {
    QFile f(cartella.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
    return f.fileName();
  };
  const QString buono = script("buono.SQL",
                               "insert into dipendenti (cognome, nome) values ('Rossi', 'Mario');\n\n"
                               "-- un commento\n"
                               "insert into dipendenti (cognome, nome) values ('Neri', 'Anna')\n"
                               "insert into dipendenti (cognome, nome) values ('Nicolo\u0300', 'Luca')\n"
                               "insert into disciplineCONI (codice, sport, disciplina) values ('X1', 'NUOTO', 'Nuoto')\n");
  EXPECT_EQ(importaAnagrafiche(contesto, buono), std::optional<int>(4));
  EXPECT_EQ(messaggi(), QStringList({"Importazione eseguita!"}));
  // A name whose accent came as a combining mark is stored as typed whole.
  EXPECT_EQ(elenco("select cognome from dipendenti where nome = 'Luca'"), QString::fromUtf8("Nicolò"));
  EXPECT_TRUE(c.sessione.aggiornaLista);
  const QString guasto = script("guasto.sql",
                                "insert into dipendenti (cognome, nome) values ('Bianchi', 'Luca')\n"
                                "insert into nessuna values (1)\n");
  EXPECT_FALSE(importaAnagrafiche(contesto, guasto));
  const QStringList m = messaggi();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith("Importazione annullata: la riga 2 non è stata eseguita")) << m[0].toStdString();
  EXPECT_EQ(elenco("select count(*) from dipendenti"), "3") << "the first line rolled back with the script";
  EXPECT_FALSE(importaAnagrafiche(contesto, script("dati.csv", "Rossi;Mario\n")));
  EXPECT_TRUE(messaggi()[0].startsWith("Il file indicato non è uno script SQL"));
  EXPECT_FALSE(importaAnagrafiche(contesto, cartella.filePath("sparito.sql")));
  EXPECT_EQ(messaggi(), QStringList({"File non trovato! Verificare che non sia stato eliminato."}));
}

// A script that brings rows with their ids: the rows added next follow
// them, on either engine, instead of failing on a duplicate key.
TEST_F(Archivi, LeRigheDelloScriptConIlLoroIdNonBloccanoQuelleNuove) {
  QFile f(cartella.filePath("sedi.sql"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("insert into sedi (id, sigla) values (40, 'Palestra Ovest')\n");
  f.close();
  ASSERT_EQ(importaAnagrafiche(contesto, f.fileName()), std::optional<int>(1));
  ASSERT_TRUE(c.db.strSQL3.esegui("insert into sedi (sigla) values ('Palestra Est')")) << messaggi().join('\n').toStdString();
  EXPECT_EQ(c.db.ultimoID("sedi"), 41);
}

// A script is read up to 32 MB: one a byte longer is refused before any
// line runs, saying why and what to do.
TEST_F(Archivi, UnoScriptOltre32MBNonSiImporta) {
  QFile f(cartella.filePath("grande.sql"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray inizio = "insert into sedi (sigla) values ('Palestra Nord')\n-- ";
  f.write(inizio);
  f.write(QByteArray(32 * 1024 * 1024 - inizio.size() - 1, 'x'));
  f.write("\n");
  f.close();
  EXPECT_EQ(importaAnagrafiche(contesto, f.fileName()), std::optional<int>(1));
  EXPECT_EQ(messaggi(), QStringList({"Importazione eseguita!"}));
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("\n");
  f.close();
  EXPECT_FALSE(importaAnagrafiche(contesto, f.fileName()));
  EXPECT_EQ(messaggi(), QStringList({QStringLiteral("Il file %1 è troppo grande per uno script di anagrafiche: supera i "
                                                    "32 MB. Dividerlo in più file e importarli uno alla volta.")
                                         .arg(f.fileName())}));
  EXPECT_EQ(elenco("select count(*) from sedi where sigla = 'Palestra Nord'"), "1");
}

// A script as Windows editors save it, in Windows-1252 with CR LF, and one
// in UTF-8 with its byte-order mark and an old Mac's CR alone: both import
// with their names right.
TEST_F(Archivi, LoScriptDiUnEditorQualsiasiSiImportaConINomiGiusti) {
  const struct {
    const char* nome;
    QByteArray testo;
  } casi[] = {
      {"windows.sql", "insert into dipendenti (cognome, nome) values ('Forl\xEC', 'Nicol\xF2')\r\n"
                      "-- sedi\r\ninsert into sedi (sigla) values ('Cant\xF9')\r\n"},
      {"mac.sql", "\xEF\xBB\xBFinsert into dipendenti (cognome, nome) values ('Forl\xC3\xAC', 'Nicol\xC3\xB2')\r"
                  "-- sedi\rinsert into sedi (sigla) values ('Cant\xC3\xB9')\r"},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(importaAnagrafiche(contesto, scriptDiProva(cartella.path(), caso.nome, caso.testo)), std::optional<int>(2))
        << caso.nome << ": " << messaggi().join('\n').toStdString();
    EXPECT_EQ(elenco("select cognome || ' ' || nome from dipendenti"), QString::fromUtf8("Forlì Nicolò")) << caso.nome;
    EXPECT_EQ(elenco("select sigla from sedi where sigla like 'Cant%'"), QString::fromUtf8("Cantù")) << caso.nome;
    esegui("delete from dipendenti");
    esegui("delete from sedi where sigla like 'Cant%'");
  }
}

// Accented letters in UTF-8 on one line and in Windows-1252 on another:
// either reading damages some names, so nothing is imported and the line
// is named.
TEST_F(Archivi, UnoScriptDiDueCodificheNonSiImporta) {
  const QString misto = scriptDiProva(cartella.path(), "misto.sql",
                                      "insert into dipendenti (cognome, nome) values ('Nicol\xC3\xB2', 'Luca')\n\n"
                                      "insert into dipendenti (cognome, nome) values ('Forl\xEC', 'Anna')\n");
  EXPECT_FALSE(importaAnagrafiche(contesto, misto));
  EXPECT_EQ(messaggi(), QStringList({"Importazione annullata: la riga 3 non è scritta in UTF-8 come le altre righe con "
                                     "lettere accentate, e i nomi non si leggerebbero giusti: nulla dello script è "
                                     "stato registrato. Salvare il file tutto in UTF-8 e importarlo di nuovo."}));
  EXPECT_EQ(elenco("select count(*) from dipendenti"), "0");
}

// A script saved as UTF-16 ("Unicode" in Windows' Notepad), or with a NUL
// byte on a line, is no text the import reads: it says so in Italian,
// naming the line of the NUL, never with the database's English of the
// bytes it would have run ("near "ÿþi": syntax error", "No query").
TEST_F(Archivi, UnFileCheNonETestoSiDiceInItaliano) {
  const QString riga = QStringLiteral("insert into dipendenti (cognome, nome) values ('Forlì', 'Anna')\r\n");
  QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
  for (const QChar ch : riga + riga) {
    utf16le += char(ch.unicode() & 0xFF);
    utf16le += char(ch.unicode() >> 8);
    utf16be += char(ch.unicode() >> 8);
    utf16be += char(ch.unicode() & 0xFF);
  }
  const QString inUtf16 = "Importazione annullata: il file non è un testo in UTF-8 o in Windows-1252 ma in UTF-16 "
                          "(\"Unicode\" nel Blocco note di Windows): nulla dello script è stato registrato. Salvare "
                          "il file come testo in UTF-8 e importarlo di nuovo.";
  const struct {
    const char* caso;
    QByteArray testo;
    QString detto;
  } casi[] = {
      {"UTF-16", utf16le, inUtf16},
      {"UTF-16 big-endian", utf16be, inUtf16},
      {"un byte nullo",
       QByteArray("insert into sedi (sigla) values ('Nord')\n\ninsert into sedi (sigla) values ('Sud')") + '\0' + '\n',
       "Importazione annullata: la riga 3 contiene un byte nullo, che nessun testo contiene: il file non è un testo "
       "in UTF-8 o in Windows-1252, e nulla dello script è stato registrato. Salvare il file come testo in UTF-8 e "
       "importarlo di nuovo."},
  };
  for (const auto& caso : casi) {
    EXPECT_FALSE(importaAnagrafiche(contesto, scriptDiProva(cartella.path(), "anagrafiche.sql", caso.testo)))
        << caso.caso;
    EXPECT_EQ(messaggi(), QStringList{caso.detto}) << caso.caso;
    EXPECT_EQ(elenco("select count(*) from dipendenti"), "0") << caso.caso;
    EXPECT_EQ(elenco("select count(*) from sedi where sigla in ('Nord', 'Sud')"), "0") << caso.caso;
  }
}

// A line the database refuses is named in Italian with its number and
// text, and what the database says of it: of the line as written, never of
// what the program adds to its own statements.
TEST_F(Archivi, LaRigaRifiutataSiNominaInItaliano) {
  const bool sqlite = c.db.motore() == dialetto::Motore::sqlite;
  const struct {
    const char* caso;
    QByteArray testo;
    int riga;
    bool rifiutata;
  } casi[] = {
      {"un'istruzione su due righe", "-- anagrafiche\ninsert into dipendenti (cognome, nome)\nvalues ('Rossi', 'Mario')\n",
       2, true},
      {"una tabella che non c'è", "insert into dipendenti (cognome) values ('Neri')\ninsert into nessuna values (1)\n", 2,
       true},
      // SQLite runs one statement at a time; PostgreSQL runs both.
      {"due istruzioni su una riga",
       "insert into dipendenti (cognome) values ('Neri'); insert into dipendenti (cognome) values ('Bianchi')\n", 1,
       sqlite},
  };
  for (const auto& caso : casi) {
    const QString file = scriptDiProva(cartella.path(), "guasto.sql", caso.testo);
    const QString riga = QString::fromUtf8(caso.testo).split('\n').at(caso.riga - 1);
    EXPECT_EQ(importaAnagrafiche(contesto, file).has_value(), !caso.rifiutata) << caso.caso;
    const QStringList m = messaggi();
    if (!caso.rifiutata) {
      esegui("delete from dipendenti");
      continue;
    }
    ASSERT_EQ(m.size(), 1) << caso.caso;
    EXPECT_TRUE(m[0].startsWith(QString("Importazione annullata: la riga %1 non è stata eseguita e nulla dello script è "
                                        "stato registrato. Ogni riga deve contenere una sola istruzione SQL, completa."
                                        "\r\nRiga %1: %2\r\nMotivo indicato dal database: ")
                                    .arg(caso.riga)
                                    .arg(riga)))
        << caso.caso << ": " << m[0].toStdString();
    EXPECT_FALSE(m[0].contains("RETURNING", Qt::CaseInsensitive)) << m[0].toStdString();
    EXPECT_FALSE(m[0].contains("not an error")) << m[0].toStdString();
    EXPECT_EQ(elenco("select count(*) from dipendenti"), "0") << caso.caso;
  }
}
