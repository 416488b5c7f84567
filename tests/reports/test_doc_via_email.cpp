// The documents' selection on the demo data: which rows may be ticked, and
// what the send button needs before the sending window opens.
#include <QFile>
#include <gtest/gtest.h>

#include "doc_via_email.h"
#include "posta_demo.h"

using namespace brivanto;
using test::PostaDemo;

TEST_F(PostaDemo, IndirizziNonValidiNonSiSpuntanoESenzaProfiloSiConfigura) {
  const qint64 id = valore(QStringLiteral("select idDip from ricevute where annoRif = 2026 and NumMeseRif = 3 order by id limit 1")).toLongLong();
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("update dipendenti set email = 'mario@' where id = ?"), {id}));
  DocViaEmail d = marzo();
  int nonValide = 0;
  for (const RigaDocEmail& r : d.righe())
    if (r.statoIndirizzo == StatoIndirizzo::nonValido) {
      ++nonValide;
      EXPECT_FALSE(r.spuntata);
      EXPECT_EQ(d.indirizzoMostrato(r), QStringLiteral("Non valida: mario@"));
    }
  EXPECT_GT(nonValide, 0);
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("update SMTPserver set deleted = 1")));
  bool configura = false;
  EXPECT_FALSE(d.preparaInvio(configura).has_value());
  EXPECT_TRUE(configura);
  EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("Per poter inviare via email i documenti")));
}

// A row without an address keeps no tick and shows "Assente"; with nothing
// ticked the send stops at its message; exactly the ticked rows are sent.
TEST_F(PostaDemo, SoloLeRigheSpuntateConIndirizzoVannoInviate) {
  const qint64 id = valore(QStringLiteral("select idDip from ricevute where annoRif = 2026 and NumMeseRif = 3 order by id limit 1")).toLongLong();
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("update dipendenti set email = '' where id = ?"), {id}));
  DocViaEmail d = marzo();
  int senza = -1;
  for (int i = 0; i < d.righe().size(); ++i)
    if (d.righe()[i].statoIndirizzo == StatoIndirizzo::assente) senza = i;
  ASSERT_GE(senza, 0);
  EXPECT_EQ(d.indirizzoMostrato(d.righe()[senza]), QStringLiteral("Assente"));
  EXPECT_FALSE(d.spunta(senza, true));

  d.spuntaTutte(false);
  EXPECT_EQ(d.numSelezionati(), 0);
  bool configura = true;
  EXPECT_FALSE(d.preparaInvio(configura).has_value());
  EXPECT_FALSE(configura);
  EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("Per poter procedere all'invio dei documenti")));

  const int scelta = senza == 0 ? 1 : 0;
  ASSERT_TRUE(d.spunta(scelta, true));
  const InvioPreparato invio = prepara(d);
  EXPECT_EQ(invio.tipo, u'R');
  EXPECT_EQ(invio.periodo, QStringLiteral("Marzo 2026"));
  ASSERT_EQ(invio.documenti.size(), 1);
  EXPECT_EQ(invio.documenti[0].indirizzo, d.righe()[scelta].indirizzo);
  EXPECT_TRUE(QFile::exists(invio.documenti[0].allegato));
}
