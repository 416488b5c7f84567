#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "importa_anagrafiche.h"

using namespace brivanto;
using test::Archivi;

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
