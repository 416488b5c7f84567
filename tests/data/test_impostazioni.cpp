#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "dialetto.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

const QDate oggi(2026, 12, 14);

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, versioneProgramma());
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  void memorizza(const QString& chiave, const QVariant& valore) {
    p.esegui("insert into setup (chiave, valore) values (?, ?)", {chiave, valore});
  }
  bool leggi(const QString& chiave = {}) { return archivio.leggiSetup(chiave, oggi); }
  QString valoreInTabella(const QString& chiave) {
    return p.valore("select valore from setup where chiave = ?", {chiave}).toString();
  }

  test::DatabaseDiProva p;
  Impostazioni imp;
  ArchivioImpostazioni archivio{*p.db, imp};
};

struct Caso {
  const char* chiave;
  std::optional<QVariant> memorizzato;  // none: no row
  std::function<QString(const Impostazioni&)> leggi;
  const char* atteso;
};

QString n(qint64 v) { return QString::number(v); }

}  // namespace

TEST_F(Setup, OgniChiaveConIlSuoPredefinitoELaSuaLettura) {
  const QVariant nullo(QMetaType::fromType<QString>());
  const Caso casi[] = {
      {"OPZ_GGBACKUP", std::nullopt, [](auto& s) { return n(s.opzGGBackup); }, "3"},
      {"OPZ_GGBACKUP", " 12abc", [](auto& s) { return n(s.opzGGBackup); }, "12"},
      {"OPZ_GGBACKUP", "abc", [](auto& s) { return n(s.opzGGBackup); }, "0"},
      {"OPZ_GGBACKUP", "99999", [](auto& s) { return n(s.opzGGBackup); }, "32767"},
      {"OPZ_TIPS", "300", [](auto& s) { return n(s.opzTips); }, "255"},
      {"OPZ_GENFIX", "2.5", [](auto& s) { return n(s.opzGenFix); }, "2"},
      {"OPZ_GENFIX", "3.5", [](auto& s) { return n(s.opzGenFix); }, "4"},
      {"OPZ_SICOM", std::nullopt, [](auto& s) { return n(s.opzSiCom); }, "1"},
      {"OPZ_SICOM", "0", [](auto& s) { return n(s.opzSiCom); }, "0"},
      {"OPZ_LASTLOG", std::nullopt, [](auto& s) { return n(s.opzLastLog); }, "1"},
      {"OPZ_DELLOG", std::nullopt, [](auto& s) { return s.opzDelLog; }, "15"},
      {"OPZ_DELLOG", " 30 ", [](auto& s) { return s.opzDelLog; }, " 30 "},
      {"OPZ_PAGPREF", std::nullopt, [](auto& s) { return s.opzPagPref; }, "B"},
      {"OPZ_PAGPREF", "", [](auto& s) { return s.opzPagPref; }, "B"},
      {"OPZ_PAGPREF", nullo, [](auto& s) { return s.opzPagPref; }, "B"},
      {"OPZ_PAGPREF", " A ", [](auto& s) { return s.opzPagPref; }, "A"},
      {"OPZ_EXTR", std::nullopt, [](auto& s) { return s.opzExtR; }, "HTML"},
      {"OPZ_EXTR", " PDF ", [](auto& s) { return s.opzExtR; }, "PDF"},
      {"OPZ_FONTRIC", std::nullopt, [](auto& s) { return s.opzFontRic; }, "8"},
      {"OPZ_ALLADD", std::nullopt, [](auto& s) { return s.opzAllAdd; }, "0"},
      {"OPZ_UPGADDCOM", std::nullopt, [](auto& s) { return s.opzUpgAddCom; }, "2012"},
      {"OPZ_TIMEOUTWEB", std::nullopt, [](auto& s) { return n(s.opzTimeoutWeb); }, "30"},
      {"OPZ_TIMEOUTWEB", " 12 ", [](auto& s) { return n(s.opzTimeoutWeb); }, "12"},
      {"OPZ_TIMEOUTWEB", "0", [](auto& s) { return n(s.opzTimeoutWeb); }, "30"},
      {"OPZ_TIMEOUTWEB", "-5", [](auto& s) { return n(s.opzTimeoutWeb); }, "30"},
      {"OPZ_TIMEOUTWEB", "0,4", [](auto& s) { return n(s.opzTimeoutWeb); }, "30"},
      {"OPZ_TIMEOUTWEB", "mezzo minuto", [](auto& s) { return n(s.opzTimeoutWeb); }, "30"},
      {"OPZ_TIMEOUTWEB", nullo, [](auto& s) { return n(s.opzTimeoutWeb); }, "30"},
      {"OPZ_CHIAVEWEB", std::nullopt, [](auto& s) { return s.opzChiaveWeb; }, "zemol"},
      {"OPZ_URLPRESENZE", " https://presenze.esempio.it/ ", [](auto& s) { return s.opzUrlPresenze; },
       "https://presenze.esempio.it/"},
      {"OPZ_CONTMAX", std::nullopt, [](auto& s) { return n(s.opzContMax.decimillesimi()); }, "5164600"},
      {"OPZ_CONTMAX", "516,46", [](auto& s) { return n(s.opzContMax.decimillesimi()); }, "5164600"},
      {"OPZ_CONTMAX", " 1.000,5 ", [](auto& s) { return n(s.opzContMax.decimillesimi()); }, "10005000"},
      {"OPZ_CONTMAX", "", [](auto& s) { return n(s.opzContMax.decimillesimi()); }, "0"},
      {"OPZ_CONTMAX", nullo, [](auto& s) { return n(s.opzContMax.decimillesimi()); }, "0"},
      {"OPZ_LASTUPD", std::nullopt, [](auto& s) { return s.opzLastUpd; }, "2026-11-14"},
      {"OPZ_LASTUPD", "15/03/2026", [](auto& s) { return s.opzLastUpd; }, "2026-03-15"},
      {"OPZ_LASTUPD", "2026/03/15", [](auto& s) { return s.opzLastUpd; }, "2026-03-15"},
      {"OPZ_LASTUPD", "mai", [](auto& s) { return s.opzLastUpd; }, "mai"},
      {"OPZ_LOGIN", std::nullopt, [](auto& s) { return n(s.loginRichiesto); }, "0"},
      {"OPZ_LOGIN", marcatoreLoginDisattivo, [](auto& s) { return n(s.loginRichiesto); }, "0"},
      {"OPZ_LOGIN", marcatoreLoginAttivo, [](auto& s) { return n(s.loginRichiesto); }, "1"},
      {"OPZ_LOGIN", "qualsiasi", [](auto& s) { return n(s.loginRichiesto); }, "1"},
      {"opz_ggbackup", "9", [](auto& s) { return n(s.opzGGBackup); }, "3"},
      {"OPZ_SCONOSCIUTA", "9", [](auto& s) { return s.opzFontRic; }, "8"},
  };
  for (const Caso& c : casi) {
    p.esegui("delete from setup");
    imp = Impostazioni();
    if (c.memorizzato) memorizza(c.chiave, *c.memorizzato);
    ASSERT_TRUE(leggi());
    EXPECT_EQ(c.leggi(imp), QString::fromUtf8(c.atteso))
        << c.chiave << " = " << (c.memorizzato ? c.memorizzato->toString().toStdString() : "(nessuna riga)");
  }
}

TEST_F(Setup, IlPrimoAvvioScriveReleaseELastBak) {
  ASSERT_TRUE(leggi());
  EXPECT_EQ(valoreInTabella("RELEASE"), versioneProgramma());
  EXPECT_EQ(valoreInTabella("LASTBAK"), "2000/01/01");
  EXPECT_EQ(imp.lastBak, "2000/01/01");
  // Besides the upgrade counter a new database starts with.
  EXPECT_EQ(p.valore("select count(*) from setup where chiave <> 'OPZ_GENFIX'").toInt(), 2);

  p.esegui("update setup set valore = '2.10.001' where chiave = 'RELEASE'");
  ASSERT_TRUE(leggi());
  EXPECT_EQ(imp.releaseDB, "2.10.001");
  EXPECT_EQ(valoreInTabella("RELEASE"), "2.10.001");
  EXPECT_EQ(p.valore("select count(*) from setup where chiave <> 'OPZ_GENFIX'").toInt(), 2);
}

TEST_F(Setup, LaLetturaDiUnaChiaveNonAzzeraLeAltre) {
  memorizza("OPZ_EXTR", "PDF");
  memorizza("OPZ_GGBACKUP", "5");
  ASSERT_TRUE(leggi());
  p.esegui("update setup set valore = 'DOC' where chiave = 'OPZ_EXTR'");
  p.esegui("update setup set valore = '9' where chiave = 'OPZ_GGBACKUP'");
  imp.opzExtC = "DOC";
  ASSERT_TRUE(leggi("OPZ_EXTR"));
  EXPECT_EQ(imp.opzExtR, "DOC");
  EXPECT_EQ(imp.opzGGBackup, 5);
  EXPECT_EQ(imp.opzExtC, "DOC");
}

TEST_F(Setup, SalvareUnaChiaveTieneUnaRigaEAggiornaLaCopia) {
  ASSERT_TRUE(archivio.salva("OPZ_GGBACKUP", "7"));
  ASSERT_TRUE(archivio.salva("OPZ_GGBACKUP", "10"));
  EXPECT_EQ(imp.opzGGBackup, 10);
  EXPECT_EQ(p.valore("select count(*) from setup where chiave = 'OPZ_GGBACKUP'").toInt(), 1);
  ASSERT_TRUE(archivio.salva("OPZ_DIRBAK", "/mnt/l'archivio"));
  EXPECT_EQ(valoreInTabella("OPZ_DIRBAK"), "/mnt/l'archivio");
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

TEST_F(Setup, UnaTabellaIlleggibileVieneSegnalata) {
  p.esegui("drop table setup");
  EXPECT_FALSE(leggi());
}

// Keys saved together: all of them or, when one cannot be written, none,
// with the typed copy as it was.
TEST_F(Setup, ChiaviSalvateInsiemeTutteONessuna) {
  ASSERT_TRUE(archivio.salvaInsieme({{"OPZ_CALCOLO", "1"}, {"OPZ_SICOM", "0"}}));
  EXPECT_EQ(imp.opzCalcolo, 1);
  EXPECT_EQ(valoreInTabella("OPZ_SICOM"), "0");

  // A key the table refuses (no name) makes the whole write fail.
  EXPECT_FALSE(archivio.salvaInsieme({{"OPZ_CALCOLO", "0"}, {"OPZ_SICOM", "1"}, {QString(), "1"}}));
  EXPECT_EQ(imp.opzCalcolo, 1);
  EXPECT_EQ(imp.opzSiCom, 0);
  EXPECT_EQ(valoreInTabella("OPZ_CALCOLO"), "1");
  EXPECT_EQ(valoreInTabella("OPZ_SICOM"), "0");
  EXPECT_EQ(p.interazione.voci.size(), 1) << "the write slot told the user";

  // A commit the database refuses (a deferred reference left dangling by
  // the writes that go with the keys) is told, and nothing changes.
  if (p.db->motore() == dialetto::Motore::sqlite) p.esegui("pragma foreign_keys = on");
  p.esegui("create table figlio (idSetup integer references setup(id) deferrable initially deferred)");
  EXPECT_FALSE(archivio.salvaInsieme({{"OPZ_CALCOLO", "0"}},
                                     [&] { return p.db->strSQL3.esegui("insert into figlio values (-5)"); }));
  EXPECT_EQ(imp.opzCalcolo, 1);
  EXPECT_EQ(valoreInTabella("OPZ_CALCOLO"), "1");
  EXPECT_EQ(p.interazione.voci.last().testo,
            "Le impostazioni non sono state salvate: il database non ha confermato la scrittura.");
}
