// The travel-expense sheet of a receipt without the window: its total, the
// last sheet offered as a template, saving under the insert's own id and
// deleting it from the receipts that pay it.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "rimborsi_viaggio.h"

using namespace brivanto;

namespace {

struct Viaggi : test::DatiAperti {
  Viaggi() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    // Collaborator 1: a live receipt (1) and a deleted one (2); collaborator
    // 2: a live receipt (3).
    esegui("insert into ricevute (id, idDip, deleted) values (1, 1, 0), (2, 1, 1), (3, 2, 0)");
  }
  void esegui(const QString& sql) { EXPECT_TRUE(c.db.strSQL3.esegui(sql)) << sql.toStdString(); }
  void scheda(int id, int idRicevuta, const char* percorso) {
    esegui(QStringLiteral("insert into rimborsiViaggio (id, idRicevuta, percorso, totRimborso) values (%1, %2, '%3', %4)")
               .arg(id)
               .arg(idRicevuta)
               .arg(QLatin1String(percorso))
               .arg(id * 1000000));
  }
  // Another collaborator's sheet, under the id the database gives it.
  qint64 schedaAltrui() {
    esegui("insert into rimborsiViaggio (idRicevuta, percorso) values (3, 'di un altro collaboratore')");
    return righe("select max(id) from rimborsiViaggio").toLongLong();
  }
  static QList<CampoSalvato> campi(const char* percorso, qint64 totale) {
    return {{"percorso", percorso}, {"km", 1000000, u'S'}, {"aci", 3500, u'V'}, {"giorni", 4},
            {"pedaggi", 125000, u'V'}, {"totRimborso", totale, u'V'}};
  }
  QStringList testi() {
    QStringList l;
    for (const auto& v : c.interazione.voci) l << v.titolo + ": " + v.testo;
    return l;
  }
  RimborsiViaggio rimborso{c.contesto()};
};

}  // namespace

TEST(RimborsiViaggio, TotaleDelleSpese) {
  const struct {
    SpeseViaggio spese;
    const char* chilometri;
    const char* totale;
  } casi[] = {
      {{"100", "0,35", "4", "12,50", "", "", ""}, "140,00", "152,50"},
      {{"100", "0,35", "", "12,50", "", "", ""}, "0,00", "12,50"},  // blank days: no kilometres
      {{"100", "0,35", "4", "", "1,2", "30", "5"}, "140,00", "176,20"},
      {{"33,3", "0,3333", "1", "", "", "", ""}, "11,10", "11,10"},  // 11,09889: four decimals kept, the total to the cent
      {{"100", "abc", "4", "abc", "1", "", ""}, "0,00", "1,00"},
      {{"900.000.000.000.000", "10", "1", "", "2", "", ""}, "0,00", "2,00"},  // does not fit: nought, not wrapped
  };
  for (auto caso : casi) {
    const TotaleSpese t = calcolaSpese(caso.spese);
    EXPECT_EQ(t.chilometri.formato(), caso.chilometri) << caso.spese.km.toStdString();
    EXPECT_EQ(t.totale.formato(), caso.totale) << caso.spese.km.toStdString();
  }
  SpeseViaggio s{"33,3", "0,3333", "1", "", "", "", ""};
  EXPECT_EQ(calcolaSpese(s).chilometri, Money::daDecimillesimi(110989));
  // A field holding only "," is emptied and counts nothing.
  SpeseViaggio virgole{"100", ",", "4", " , ", "2", ",", ","};
  EXPECT_EQ(calcolaSpese(virgole).totale.formato(), "2,00");
  EXPECT_EQ(QStringList({virgole.aci, virgole.pedaggi, virgole.vittoAlloggio, virgole.altro, virgole.km}),
            QStringList({"", "", "", "", "100"}));
}

TEST(RimborsiViaggio, UltimaSchedaComeModello) {
  Viaggi f;
  f.scheda(1, 1, "Roma-Latina");
  f.scheda(2, 1, "Roma-Rieti");
  f.scheda(3, 2, "sulla ricevuta eliminata");
  f.scheda(4, 3, "di un altro collaboratore");
  EXPECT_FALSE(f.rimborso.datiIniziali(1)) << "answered No";
  EXPECT_EQ(f.testi(), QStringList({"Attenzione!: Vuoi recuperare i dati dell'ultimo rimborso registrato?"}));
  f.c.interazione.risposte = {true};
  const auto modello = f.rimborso.datiIniziali(1);
  ASSERT_TRUE(modello);
  EXPECT_EQ(modello->testo("percorso"), "Roma-Rieti");
  EXPECT_EQ(f.rimborso.idRimborsoCorrente, 0) << "the sheet stays a new one";
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.rimborso.datiIniziali(3)) << "no sheet: nothing asked";
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  // The receipt's own sheet opens without a question.
  f.rimborso.idRimborsoCorrente = 1;
  EXPECT_EQ(f.rimborso.datiIniziali(1)->testo("percorso"), "Roma-Latina");
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
}

TEST(RimborsiViaggio, NuovaSchedaConIlSuoId) {
  Viaggi f;
  const qint64 altrui = f.schedaAltrui();
  ASSERT_TRUE(f.rimborso.salva(Viaggi::campi("Roma-Latina", 1525000)));
  EXPECT_GT(f.rimborso.idRimborsoCorrente, altrui);
  const QString dove = QStringLiteral(" from rimborsiViaggio where id = %1").arg(f.rimborso.idRimborsoCorrente);
  EXPECT_EQ(f.righe("select percorso || '|' || aci || '|' || totRimborso || '|' || idRicevuta" + dove),
            "Roma-Latina|3500|1525000|0");
  EXPECT_EQ(f.righe("select km" + dove), "100");
  EXPECT_EQ(f.rimborso.totaleRimborso.formato(), "152,50");
  EXPECT_EQ(f.testi(), QStringList({"Rimborso auto: Registrazione effettuata! Premere nuovamente il pulsante 'Calcola "
                                    "netto' e salvare la ricevuta",
                                    "Attenzione!: Se il rimborso auto è stato modificato è necessario effettuare un "
                                    "nuovo calcolo del compenso netto prima di salvare la ricevuta."}));
}

// An insert the database refuses is told as such: no success message, and
// no other sheet (the newest of the table) becomes the receipt's.
TEST(RimborsiViaggio, InserimentoFallitoNonCollegaAltreSchede) {
  Viaggi f;
  f.schedaAltrui();
  QList<CampoSalvato> campi = Viaggi::campi("Roma-Latina", 1525000);
  impostaCampo(campi, "km", QVariant());  // km may not be null
  EXPECT_FALSE(f.rimborso.salva(campi));
  EXPECT_EQ(f.rimborso.idRimborsoCorrente, 0);
  EXPECT_EQ(f.rimborso.totaleRimborso, Money());
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  EXPECT_TRUE(f.c.interazione.voci.first().testo.startsWith("Codice errore")) << f.testi().join('\n').toStdString();
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Il rimborso non è stato registrato!");
  EXPECT_EQ(f.righe("select count(*) from rimborsiViaggio"), "1");
}

// A changed sheet changes the sheet alone: the receipts stored with it keep
// their amount until the card stores them again.
TEST(RimborsiViaggio, ModificaDellaScheda) {
  Viaggi f;
  f.scheda(1, 1, "Roma-Latina");
  f.esegui("update ricevute set idRimborsoViaggio = 1, totRimborsoViaggio = 10000 where id in (1, 2)");
  f.rimborso.idRimborsoCorrente = 1;
  ASSERT_TRUE(f.rimborso.salva(Viaggi::campi("Roma-Latina e ritorno", 1525000)));
  EXPECT_EQ(f.rimborso.idRimborsoCorrente, 1);
  EXPECT_EQ(f.righe("select percorso || '|' || totRimborso from rimborsiViaggio"), "Roma-Latina e ritorno|1525000");
  EXPECT_EQ(f.righe("select id || ':' || totRimborsoViaggio from ricevute where idRimborsoViaggio = 1 order by id"),
            "1:10000,2:10000");
  EXPECT_TRUE(f.testi().first().startsWith("Rimborso auto: Modifica effettuata! Premere nuovamente"));
}

TEST(RimborsiViaggio, Cancellazione) {
  Viaggi f;
  f.scheda(1, 1, "Roma-Latina");
  f.scheda(2, 3, "di un altro collaboratore");
  f.esegui("update ricevute set idRimborsoViaggio = 1, totRimborsoViaggio = 10000 where id in (1, 2)");
  f.esegui("update ricevute set idRimborsoViaggio = 2, totRimborsoViaggio = 20000 where id = 3");
  f.rimborso.idRimborsoCorrente = 1;
  f.rimborso.totaleRimborso = Money::daEuro(1);
  EXPECT_FALSE(f.rimborso.cancella()) << "answered No";
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Confermi la cancellazione della scheda di rimborso?");
  EXPECT_TRUE(f.c.interazione.voci.last().noPredefinito);
  EXPECT_EQ(f.righe("select count(*) from rimborsiViaggio"), "2");
  EXPECT_EQ(f.rimborso.idRimborsoCorrente, 1);

  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.rimborso.cancella());
  EXPECT_EQ(f.righe("select id from rimborsiViaggio"), "2");
  // Every receipt that named it, the retired one too, no longer names it;
  // its amount changes when the card stores it again.
  EXPECT_EQ(f.righe("select id || ':' || idRimborsoViaggio || ':' || totRimborsoViaggio from ricevute order by id"),
            "1:0:10000,2:0:10000,3:2:20000");
  EXPECT_EQ(f.rimborso.idRimborsoCorrente, 0);
  EXPECT_EQ(f.rimborso.totaleRimborso, Money());
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Rimborso eliminato. Effettuare nuovamente il calcolo del compenso netto.");
  EXPECT_EQ(f.c.interazione.voci.last().titolo, "Rimborso auto") << "a success is no warning";

  // With no sheet yet nothing is touched, not even receipts without one.
  f.esegui("update ricevute set totRimborsoViaggio = 5000 where id = 1");
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(f.rimborso.cancella());
  EXPECT_EQ(f.righe("select totRimborsoViaggio from ricevute where id = 1"), "5000");
}
