// The sector managers' tab on a real database: the two lists, moving rows
// between them, and a save that writes only the rows that moved.
#include <gtest/gtest.h>

#include "club_web.h"
#include "elenchi_web.h"
#include "responsabili_web.h"

using namespace brivanto;

namespace {

// Every row enabled on the web; Verdi (3) manages row 100.
struct Responsabili : test::ClubWEB {
  Responsabili() { esegui("update qualContr set okWeb = 1"); }
  void scegli(qint64 responsabile, FiltriSenzaResponsabile filtri = {}) {
    logica.scegliResponsabile(responsabile, responsabile > 0 ? "VERDI Luca" : " ", false, filtri);
  }
  static QString chiavi(const QList<RigaResponsabile>& righe) {
    QStringList k;
    for (const RigaResponsabile& r : righe) k << QString::number(r.idQualContr);
    return k.join(',');
  }
  QString assegnazioni() { return righe("select id || ':' || idResponsabile || '/' || okWeb from qualContr order by id"); }

  ResponsabiliWEB logica{c.contesto()};
};

}  // namespace

TEST(ResponsabiliWeb, ElenchiDelResponsabile) {
  Responsabili f;
  const Elenco responsabili = elencoResponsabiliWEB(f.c.db, true);
  ASSERT_EQ(responsabili.voci.size(), 2);
  EXPECT_EQ(responsabili.voci[0].testo, "VERDI Luca");
  EXPECT_EQ(responsabili.selezionata, -1);
  EXPECT_EQ(elencoResponsabiliWEB(f.c.db, false).voci.size(), 5);
  f.esegui("update qualContr set deleted = 1 where id = 100");
  EXPECT_EQ(elencoResponsabiliWEB(f.c.db, true).voci.size(), 1) << "a deleted row names no manager";
  f.esegui("update qualContr set deleted = 0 where id = 100");
  EXPECT_EQ(elencoQualificheWEB(f.c.db).voci.size(), 6) << "five built-in ones but Forfait, and the blank entry";
  f.scegli(3);
  EXPECT_EQ(Responsabili::chiavi(f.logica.assegnate()), "100");
  EXPECT_EQ(f.logica.assegnate()[0].celle,
            QStringList({"ROSSI Mario", "NORD [PISCINA]", "Istruttore", "Nuoto", "Corsi adulti", "30/06/2026"}));
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,101,130") << "not his own row 120; by name";
  EXPECT_TRUE(f.logica.libere()[1].scaduta) << "Neri's contract ends today";
  EXPECT_FALSE(f.logica.libere()[0].scaduta);
  EXPECT_EQ(f.logica.totale(), "Totale collaboratori: 1");
  EXPECT_FALSE(f.logica.salvaPossibile());

  FiltriSenzaResponsabile filtri;
  filtri.idCentro = 1;
  filtri.idDisciplina = 2;
  filtri.soloAttivi = true;
  f.logica.listCollaboratoriFREE(filtri);
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110");
}

// Row 101 moved in and row 100 left where it was: only 101 is written
// (Verdi, web enablement withdrawn); the rows never touched in the free
// list keep their enablement.
TEST(ResponsabiliWeb, SalvaSoloLeRigheSpostate) {
  Responsabili f;
  f.scegli(3);
  ASSERT_TRUE(f.logica.assegna(101));
  EXPECT_EQ(Responsabili::chiavi(f.logica.assegnate()), "100,101");
  EXPECT_TRUE(f.logica.salvaPossibile());
  f.c.interazione.risposte = {true};
  const EsitoResponsabili esito = f.logica.salva();
  EXPECT_TRUE(esito.salvato);
  EXPECT_TRUE(esito.apriAutorizzazioni);
  EXPECT_EQ(f.assegnazioni(), "100:3/1,101:3/0,110:0/1,120:0/1,130:0/1,140:0/1");
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"),
            "Modificato elenco collaboratori assegnati al responsabile VERDI Luca [id: 3]");
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Se sono state apportate delle modifiche è necessario effettuare un aggiornamento dell'abilitazione alla "
            "piattaforma web.\r\n\r\nVuoi effettuarlo ora?");
  EXPECT_FALSE(f.logica.salvaPossibile());

  // A second save writes nothing more.
  f.esegui("update qualContr set okWeb = 1 where id = 101");
  f.logica.salva();
  EXPECT_EQ(f.assegnazioni(), "100:3/1,101:3/1,110:0/1,120:0/1,130:0/1,140:0/1");
}

// "Elimina tutte le assegnazioni" changes nothing until the save, which
// takes Verdi off row 100.
TEST(ResponsabiliWeb, EliminaTutteDiventaEffettivoColSalvataggio) {
  Responsabili f;
  f.scegli(3);
  f.logica.togliTutte();
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Tutte le assegnazioni al responsabile VERDI Luca sono state annullate. Per rendere effettivo il "
            "cambiamento è necessario salvare le modifiche!");
  EXPECT_FALSE(f.logica.eliminaTuttePossibile());
  EXPECT_EQ(f.righe("select idResponsabile from qualContr where id = 100"), "3");
  f.logica.salva();
  EXPECT_EQ(f.assegnazioni(), "100:0/0,101:0/1,110:0/1,120:0/1,130:0/1,140:0/1");
}

// Without a manager nothing moves in; his rows are no one's.
TEST(ResponsabiliWeb, SenzaResponsabileNienteSiAssegna) {
  Responsabili f;
  f.scegli(-1);
  EXPECT_TRUE(f.logica.assegnate().isEmpty());
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,101,130,120");
  EXPECT_EQ(f.logica.assegna(110).focus(), "cCollaboratori2");
  EXPECT_EQ(f.logica.assegnaTutti().focus(), "cCollaboratori2");
  EXPECT_EQ(f.messaggi(), QStringList(2, "Selezionare prima un Responsabile di settore dal menu a tendina!"));
  EXPECT_TRUE(f.logica.assegnate().isEmpty());
}

// A row moved in and then listed again among the free ones by a new
// filter is not lost: the save gives it the manager.
TEST(ResponsabiliWeb, UnaRigaNelleDueListeRestaAssegnata) {
  Responsabili f;
  f.scegli(3);
  f.logica.assegnaTutti();
  EXPECT_TRUE(f.logica.libere().isEmpty());
  EXPECT_FALSE(f.logica.aggiungiTuttiPossibile());
  f.logica.listCollaboratoriFREE({});
  EXPECT_TRUE(f.logica.aggiungiTuttiPossibile());
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,101,130");
  f.logica.togli(110);
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,101,130") << "already there: only leaves its list";
  f.logica.salva();
  EXPECT_EQ(f.assegnazioni(), "100:3/1,101:3/0,110:0/1,120:0/1,130:3/0,140:3/0");
}

// A row assigned, listed again among the free ones and saved, then taken
// back: the take-back is written, and after each save the lists show what
// the database holds.
TEST(ResponsabiliWeb, UnaRigaRipresaDopoIlSalvataggioSiScrive) {
  Responsabili f;
  f.scegli(3);
  ASSERT_TRUE(f.logica.assegna(101));
  f.logica.listCollaboratoriFREE({});
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,101,130");
  ASSERT_TRUE(f.logica.salva().salvato);
  EXPECT_EQ(f.righe("select idResponsabile from qualContr where id = 101"), "3");
  EXPECT_EQ(Responsabili::chiavi(f.logica.assegnate()), "100,101");
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,130") << "no longer free";
  f.logica.togli(101);
  EXPECT_EQ(Responsabili::chiavi(f.logica.assegnate()), "100");
  EXPECT_EQ(Responsabili::chiavi(f.logica.libere()), "110,140,130,101");
  ASSERT_TRUE(f.logica.salva().salvato);
  EXPECT_EQ(f.assegnazioni(), "100:3/1,101:0/0,110:0/1,120:0/1,130:0/1,140:0/1");
}
