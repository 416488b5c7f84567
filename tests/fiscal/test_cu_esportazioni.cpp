#include <gtest/gtest.h>

#include <QDir>

#include "cp1252.h"
#include "cu_dati_prova.h"
#include "cu_esportazioni.h"
#include "cu_profis.h"
#include "cu_prova.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

// The fields of a line of padded fields (no field of these holds ";").
QStringList campi(const QString& riga) { return riga.split(u';'); }

QString riempito(const char* testo, int larghezza) { return QString::fromUtf8(testo).leftJustified(larghezza, u' '); }

// A club of 2019 with Niccolò Verdi, paid on account and as final tax.
struct EsportazioneProva : ClubCU {
  EsportazioneProva() {
    verdi = collaboratore(QString::fromUtf8("Niccolò"), QStringLiteral("Verdi"), QStringLiteral("VRDNCL80A01H501Z"));
    ricevuta(verdi, "1234,56", "1000", "200", "10", "5");
    d.esegui(
        "update ricevute set imponibile = 100 * 10000, irpef = 20 * 10000, addReg = 3 * 10000, addCom = 1 * 10000");
    d.c.impostazioni.opzCuEbridge = 1;
    d.c.impostazioni.opzCuBPoint = 1;
    d.c.impostazioni.opzCuCodiceAziendaBPoint = QStringLiteral("4321");
    d.esegui("update centriSportivi set rappLegale = 'Anna Maria Bianchi', telefono = '06 1234567'");
  }
  QString esporta(int tipo, int anno = 2019) {
    cu.caricaAgenti();
    SceltaCU s = scelta(tipo);
    s.anno = anno;
    if (anno != 2019) d.esegui(QStringLiteral("update ricevute set annoRif = %1, dataPag = '%1-05-31'").arg(anno));
    cu.creaFileEsportazione(s, {});
    return d.c.interazione.voci.isEmpty() ? QString() : d.c.interazione.voci.last().testo;
  }
  qint64 verdi = 0;
};

bool riuscita(const QString& messaggio) { return messaggio.startsWith(QStringLiteral("Esportazione effettuata")); }

}  // namespace

TEST(EsportazioniCU, FormatiFacoltativiSoloDoveLInstallazioneLiOffre) {
  EsportazioneProva p;
  const auto tipi = [&](int anno) {
    QList<int> t;
    for (const FormatoCU& f : p.cu.formati(anno)) t << f.tipo;
    return t;
  };
  EXPECT_EQ(tipi(2020), (QList<int>{1, 7, 8}));
  p.d.c.impostazioni.opzCuEbridge = 0;
  EXPECT_EQ(tipi(2019), (QList<int>{1, 8, 5, 6, 10, 11, 12}));
}

// Zucchetti 2018-2019: padded fields, amounts "00,00" on 17, the signature
// in the year after the tax year, the name of the agent's first centre.
TEST(EsportazioniCU, Zucchetti2018CampoPerCampo) {
  EsportazioneProva p;
  p.d.esegui("update dipendenti set cognome = 'Verdiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii'");
  p.d.esegui("update ricevute set totCompenso = 55000, imponibile = 0, imponibile2 = 0");
  p.d.esegui("update centriSportivi set ragionesociale = 'Altro nome' where id = 2");
  ASSERT_TRUE(riuscita(p.esporta(formatoCU::zucchetti2018)));
  const QStringList r = righe(p.leggi(QStringLiteral("Export2019_ZUCCHETTI_cf01234567897.csv")));
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(campi(r[0]).size(), 107);
  const QStringList c = campi(r[1]);
  ASSERT_EQ(c.size(), 108);  // 107 fields, each closed by ";"
  EXPECT_EQ(c.last(), QString());
  EXPECT_EQ(c[0], QStringLiteral("2019"));
  EXPECT_EQ(c[1], riempito("01234567897", 16));
  EXPECT_EQ(c[2], riempito("A.S.D. AURORA", 40));
  EXPECT_EQ(c[3], riempito("", 20));
  EXPECT_EQ(c[14], QStringLiteral("VRDNCL80A01H501Z"));
  EXPECT_EQ(c[15], QString(40, u'I').replace(0, 5, QStringLiteral("VERDI")));
  EXPECT_EQ(c[16], riempito("NICCOLO'", 20));
  EXPECT_EQ(c.mid(17, 5).join(u'|'), QStringLiteral("F|01/01/1980|") + riempito("ROMA", 30) + QStringLiteral("|RM|  "));
  EXPECT_EQ(c[23], QStringLiteral("H501"));
  EXPECT_EQ(c[25], QStringLiteral("H501"));
  EXPECT_EQ(c.mid(42, 5).join(u'|'), QStringLiteral("28/02/2020|1|N |    |"));
  EXPECT_EQ(c[47], riempito("05,50", 17));
  EXPECT_EQ(c[48], riempito("0,00", 17));
  EXPECT_EQ(c[49], QStringLiteral("7"));
  EXPECT_EQ(c[50], riempito("05,50", 17));
  EXPECT_EQ(c[52], riempito("200,00", 17));
  EXPECT_EQ(c[106], riempito("0,00", 17));
}

TEST(EsportazioniCU, Zucchetti2016ApreConUnaRigaVuota) {
  EsportazioneProva p;
  ASSERT_TRUE(riuscita(p.esporta(formatoCU::zucchetti, 2017)));
  const QStringList r = righe(p.leggi(QStringLiteral("Export2017_ZUCCHETTI_cf01234567897.csv")));
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0], QString());
  const QStringList c = campi(r[1]);
  ASSERT_EQ(c.size(), 64);
  EXPECT_EQ(c.mid(39, 5).join(u'|'), QStringLiteral("28/02/2018|        |N |    |N"));
  EXPECT_EQ(c[44], riempito("1234,56", 17));
  EXPECT_EQ(c[46], QStringLiteral("7"));
  EXPECT_EQ(c[63], riempito("0,00", 17));
}

// The three PROFIS files of each year: the index, the personal data with
// the foreign residence, the compensations with the shifted code column.
TEST(EsportazioniCU, ProfisPerAnno) {
  const struct {
    int tipo, anno;
    int campiAnagrafica, campiCompensi;
  } casi[] = {{formatoCU::profis2017, 2017, 38, 72},
              {formatoCU::profis2018, 2018, 39, 91},
              {formatoCU::profis2019, 2019, 39, 92}};
  for (const auto& k : casi) {
    EsportazioneProva p;
    p.d.esegui("update dipendenti set estero = 1, citta = 'Francia', IDcomune = 0, IDprovincia = 0, IDregione = 0");
    ASSERT_TRUE(riuscita(p.esporta(k.tipo, k.anno))) << k.tipo;
    EXPECT_EQ(righe(p.leggi(QStringLiteral("CRT_Indice.CSV"))),
              (QStringList{QStringLiteral("CRT_Dati_Anap.CSV;%1.1;;5;1;").arg(k.anno),
                           QStringLiteral("CRT_Dati_Comp.CSV;%1.1;;5;1;").arg(k.anno)}));
    const QStringList anap = righe(p.leggi(QStringLiteral("CRT_Dati_Anap.CSV")));
    ASSERT_EQ(anap.size(), 2);
    EXPECT_EQ(anap[0], intestazioneAnagraficaProfis(k.tipo, k.anno));
    EXPECT_EQ(campi(anap[0]).size(), k.campiAnagrafica);
    const QStringList a = campi(anap[1]);
    ASSERT_EQ(a.size(), k.campiAnagrafica);
    const int d = k.campiAnagrafica - 38;
    EXPECT_EQ(a.mid(0, 11).join(u'|'),
              QStringLiteral("%1|01234567897|3|VRDNCL80A01H501Z||Verdi|Niccolò|F|01011980|Roma|RM").arg(k.anno + 1));
    EXPECT_EQ(a.mid(20 + d, 10).join(u'|'), QStringLiteral("Francia|Via Po 3|1|0|Via Po 3||||00100|"));
    const QStringList comp = righe(p.leggi(QStringLiteral("CRT_Dati_Comp.CSV")));
    EXPECT_EQ(campi(comp[0]).size(), k.campiCompensi);
    const QStringList c = campi(comp[1]);
    ASSERT_EQ(c.size(), k.campiCompensi + 1);
    EXPECT_EQ(c.last(), QString());
    EXPECT_EQ(c[12] + c[13] + c[24], QStringLiteral("N%1%1").arg(k.anno));
    EXPECT_EQ(c[26], QStringLiteral("1.234,56"));
    const int e = k.tipo == formatoCU::profis2019 ? 1 : 0;
    EXPECT_EQ(c.mid(33 + e, 11).join(u'|'), QStringLiteral("7|134,56|1.100,00|200,00|20,00||0,00|3,00||0,00|1,00"));
  }
  EXPECT_TRUE(intestazioneCompensiProfis(formatoCU::profis2019)
                  .contains(QStringLiteral(";Somme non soggette: redditi "
                                           "esenti;Codice;Altre somme")));
  EXPECT_TRUE(
      intestazioneAnagraficaProfis(formatoCU::profis2018, 2018)
          .contains(QStringLiteral("Domicilio al 01/01/2018 Codice IRPEF;Fusione Comune;Domicilio al 01/01/2019 "
                                   "Comune;Domcilio al 01/01/2019 Provincia")));
}

// A PROFIS file that cannot be created is named, and no file is left,
// whichever of the three it is.
TEST(EsportazioniCU, UnFileProfisNonCreabileNonLasciaNulla) {
  EsportazioneProva p;
  ASSERT_TRUE(QDir(p.export_.path()).mkpath(QStringLiteral("CU/CRT_Dati_Comp.CSV")));
  EXPECT_TRUE(p.esporta(formatoCU::profis2019).contains(QStringLiteral("CRT_Dati_Comp.CSV")));
  EXPECT_EQ(p.file(), QStringList());
}

// EBRIDGE: the agent's two lines, two records of 754 a recipient, amounts
// with a decimal point on 12, the foreign residence.
TEST(EsportazioniCU, EbridgeAgcin15) {
  EsportazioneProva p;
  const qint64 estero =
      p.collaboratore(QStringLiteral("Anne"), QStringLiteral("Dupont"), QStringLiteral("DPNNNA80A41Z110W"));
  p.d.esegui(QStringLiteral("update dipendenti set estero = 1, citta = 'Francia', IDcomune = 0, IDprovincia = 0, "
                            "IDregione = 0 where id = %1")
                 .arg(estero));
  p.d.esegui("update esteri set codice = 215 where nome = 'Francia'");
  p.ricevuta(estero, "0", "0", "0");
  ASSERT_TRUE(riuscita(p.esporta(formatoCU::ebridge)));
  const QStringList l = righe(p.leggi(QStringLiteral("AGCIN15")));
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[0].size(), 1163);
  EXPECT_EQ(l[0].left(19), QStringLiteral("AU 01234567897     "));
  EXPECT_EQ(l[1], QStringLiteral("FD01234567897     01234567897         "));
  for (int i = 2; i < 6; ++i) EXPECT_EQ(l[i].size(), 754) << i;
  const auto pos = [](const QString& r, int da, int a) { return r.mid(da - 1, a - da + 1); };
  // Dupont comes first in tax-code order.
  EXPECT_EQ(pos(l[2], 223, 226), QStringLiteral("X215"));
  EXPECT_EQ(pos(l[2], 447, 458), QStringLiteral("000000000.00"));
  const QString& imposta = l[4];
  const QString& acconto = l[5];
  EXPECT_EQ(pos(imposta, 36, 51), QStringLiteral("VRDNCL80A01H501Z"));
  EXPECT_EQ(pos(imposta, 92, 116), riempito("NICCOLO'", 25));
  EXPECT_EQ(pos(imposta, 117, 125), QStringLiteral("01011980F"));
  EXPECT_EQ(pos(imposta, 156, 195), riempito("ROMA", 30) + QStringLiteral("00100VIA P"));
  EXPECT_EQ(pos(imposta, 447, 458), QStringLiteral("000000134.56"));
  EXPECT_EQ(pos(imposta, 463, 486), QStringLiteral("000000100.00000000020.00"));
  EXPECT_EQ(pos(acconto, 463, 486), QStringLiteral("000001000.00000000200.00"));
  EXPECT_EQ(pos(imposta, 617, 622), QStringLiteral("082019"));
  EXPECT_EQ(pos(imposta, 628, 639), QStringLiteral("000000003.00"));
  EXPECT_EQ(pos(imposta, 664, 666), QStringLiteral("07I"));
  EXPECT_EQ(pos(acconto, 664, 666), QStringLiteral("07A"));
  EXPECT_EQ(pos(acconto, 743, 754), QStringLiteral("000000015.00"));
}

// B.Point: three files of records of fixed length, one CR LF each; keys
// distinct for two people of the same letters; amounts in cents.
TEST(EsportazioniCU, BPoint770) {
  EsportazioneProva p;
  const qint64 rosso =
      p.collaboratore(QStringLiteral("Marco"), QStringLiteral("Rosso"), QStringLiteral("RSSMRC80A01H501W"));
  const qint64 rossi =
      p.collaboratore(QStringLiteral("Mario"), QStringLiteral("Rossi"), QStringLiteral("RSSMRA80A01H501U"));
  const qint64 li = p.collaboratore(QStringLiteral("Wei"), QStringLiteral("Li"), QStringLiteral("LIXWEI80A01Z210Y"));
  p.d.esegui(QStringLiteral("update dipendenti set lnascita = 'Pechino' where id = %1").arg(li));
  for (qint64 id : {rosso, rossi, li}) p.ricevuta(id, "0", "0", "0");
  p.d.esegui("update centriSportivi set IDregione = (select id from regions where nome = 'Sicilia')");
  ASSERT_TRUE(riuscita(p.esporta(formatoCU::bPoint)));
  const QByteArray perci = p.leggi(QStringLiteral("PERCI770"));
  EXPECT_FALSE(perci.contains("\r\n\r\n"));
  const QStringList a = righe(perci);
  const QStringList q = righe(p.leggi(QStringLiteral("QUADRI770")));
  const QStringList s = righe(p.leggi(QStringLiteral("SOSTI770")));
  ASSERT_EQ(a.size(), 4);
  ASSERT_EQ(q.size(), 4);
  ASSERT_EQ(s.size(), 1);
  for (const QString& r : a) EXPECT_EQ(r.size(), 458);
  for (const QString& r : q) EXPECT_EQ(r.size(), 2098);
  EXPECT_EQ(s[0].size(), 1448);
  const auto pos = [](const QString& r, int da, int a) { return r.mid(da - 1, a - da + 1); };
  // In tax-code order: Li, Rossi, Rosso, Verdi.
  QStringList chiavi;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pos(a[i], 1, 8), QStringLiteral("LA004321"));
    chiavi << pos(a[i], 9, 13);
    EXPECT_EQ(pos(q[i], 11, 15), chiavi.last());
    EXPECT_EQ(pos(q[i], 1, 10) + pos(q[i], 16, 25), QStringLiteral("LA19004321 00%1N2019N").arg(i + 1));
  }
  EXPECT_EQ(chiavi, (QStringList{QStringLiteral("LIWE "), QStringLiteral("ROSMA"), QStringLiteral("ROSM1"),
                                 QStringLiteral("VERNI")}));
  EXPECT_EQ(pos(a[0], 84, 134), QString(51, u' '));
  EXPECT_EQ(pos(a[3], 84, 134), riempito("ROMA", 35) + QStringLiteral("RM") + QString(14, u' '));
  EXPECT_EQ(pos(a[3], 135, 150), QStringLiteral("VRDNCL80A01H501Z"));
  EXPECT_EQ(pos(a[3], 349, 390), riempito("ROMA", 35) + QStringLiteral("00100RM"));
  EXPECT_EQ(pos(q[3], 32, 42), QStringLiteral("00000123456"));
  EXPECT_EQ(pos(q[0], 32, 42), QString(11, u'0'));
  EXPECT_EQ(pos(q[3], 54, 98), QStringLiteral("700000013456000001100000000002000000000002000"));
  EXPECT_EQ(pos(q[3], 910, 912), QStringLiteral("100"));
  EXPECT_EQ(pos(s[0], 1, 33), QStringLiteral("00432101234567897") + QString(16, u' '));
  EXPECT_EQ(pos(s[0], 162, 181), riempito("06 1234567", 20));
  EXPECT_EQ(pos(s[0], 700, 765),
            riempito("MARIA BIANCHI", 30) + riempito("ANNA", 20) + QStringLiteral("BNCNNA70A41H501P"));
  EXPECT_EQ(pos(s[0], 1024, 1026), QStringLiteral("NNS"));
}

// What the agent lacks for B.Point stops the export before any file.
TEST(EsportazioniCU, BPointSenzaCodiceAziendaORappresentante) {
  const struct {
    const char* rappresentante;
    const char* azienda;
    const char* messaggio;
  } casi[] = {{"Anna Bianchi", "", "Il codice dell'azienda in B.Point (sei cifre) non è stato impostato"},
              {"Anna Bianchi", "12A", "Il codice dell'azienda in B.Point (sei cifre) non è stato impostato"},
              {"Anna Bianchi", "1234567", "Il codice dell'azienda in B.Point (sei cifre) non è stato impostato"},
              {"Bianchi", "1",
               "Il rappresentante legale del centro 'A.S.D. AURORA' è indicato come \"Bianchi\": "
               "B.Point vuole il nome e il cognome, separati da uno spazio."},
              {" ", "1", "Il rappresentante legale del centro 'A.S.D. AURORA' non è stato indicato."}};
  for (const auto& k : casi) {
    EsportazioneProva p;
    p.d.esegui("update centriSportivi set rappLegale = ?", {QString::fromUtf8(k.rappresentante)});
    p.d.c.impostazioni.opzCuCodiceAziendaBPoint = QLatin1String(k.azienda);
    EXPECT_TRUE(p.esporta(formatoCU::bPoint).startsWith(QString::fromUtf8(k.messaggio))) << k.messaggio;
    EXPECT_EQ(p.file(), QStringList());
  }
  // The step that sets the code, for whoever is asked to take it.
  EsportazioneProva p;
  p.d.c.impostazioni.opzCuCodiceAziendaBPoint.clear();
  EXPECT_TRUE(p.esporta(formatoCU::bPoint).contains("brivanto --opzioni OPZ_CUBPOINTAZIENDA=codice"));
}

// A code or an amount that does not fit its field is never cut: the
// export stops naming the recipient and the field, and leaves no file.
TEST(EsportazioniCU, ValoreFuoriMisuraFermaLEsportazione) {
  const struct {
    int tipo;
    const char* modifica;
    const char* messaggio;
  } casi[] = {
      {formatoCU::zucchetti2018, "update dipendenti set codFiscale = 'VRDNCL80A01H501ZY'",
       "il campo \"codice fiscale\" vale \"VRDNCL80A01H501ZY\", più dei 16 caratteri del tracciato."},
      {formatoCU::ebridge, "update ricevute set totCompenso = 100000000000000",
       "l'importo \"altre somme non soggette\" (9.999.998.900,00) non entra in 12 caratteri del tracciato."},
      {formatoCU::bPoint, "update ricevute set totCompenso = 10000000000000",
       "l'importo \"lordo\" (1.000.000.000,00) non entra in 11 caratteri del tracciato."},
      {formatoCU::ebridge, "update ricevute set totCompenso = 0",
       "l'importo \"altre somme non soggette\" è negativo (-1.100,00): il tracciato non lo ammette."},
  };
  for (const auto& k : casi) {
    EsportazioneProva p;
    p.d.esegui(QLatin1String(k.modifica));
    const QString m = p.esporta(k.tipo);
    EXPECT_TRUE(m.startsWith(QStringLiteral("Verdi Niccolò ("))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8(k.messaggio))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("L'esportazione è stata interrotta: nessun file è stato creato.")))
        << m.toStdString();
    EXPECT_EQ(p.file(), QStringList());
  }
}
