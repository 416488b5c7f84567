// Report 3 over a small table of receipts: the columns by contract type,
// the flat-rate column, the months of a year or of a sports year, the
// rounding of the cells and the totals.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "report_comparativo.h"
#include "ricevute_di_prova.h"

using namespace brivanto;

namespace {

struct Comparativo : test::RicevuteDiProva, ::testing::Test {
  Comparativo() {
    // The fixed qualifications: 1 Istruttore, 2 Allenatore, 3 Coordinatore
    // sportivo, 4 Assistente (type 1), 5 Amministrazione (2), 6 Forfait (3).
    d.esegui("insert into qualifiche (id, idTipoContratto, descrizione, deleted) values (7, 2, 'Aiuto', 0), "
             "(8, 1, 'Zeta', 1)");
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Mario");
    contratto(10, 1, 1, 1);
    contratto(20, 1, 1, 2);
    contratto(30, 1, 1, 3);
    qualificaContratto(101, 10, 1, 1);
    qualificaContratto(102, 10, 8, 2);
    qualificaContratto(201, 20, 7, 2);
    qualificaContratto(301, 30, 6, 1);
    p.titolo = "Comparativo";
    p.anno = 2025;
    p.mese = 0;
  }
  // A receipt of the contract with one line per qualification row given.
  void lordi(qint64 contratto, int anno, int mese, const QString& pagata, const QList<std::pair<qint64, QString>>& righe) {
    // The total is worked out first because the receipt has to exist before its lines, which need
    // its id. Each amount must be readable text, since the parsed value is dereferenced unchecked.
    Money totale;
    for (const auto& [qc, lordo] : righe) totale += *Money::leggi(lordo);
    const qint64 id = ricevuta(contratto, anno, mese, pagata, {{"totCompenso", totale.formato()}});
    for (const auto& [qc, lordo] : righe) riga(id, qc, lordo);
  }
  // Runs the report with the current criteria and returns the page text, which is empty when the
  // report refuses to run. The SQL helper of the same name is reached through d.
  QString esegui() { return leggi(reportComparativo(d.c.contesto(), p)); }
  static QStringList intestazioni(const QString& pagina) {
    QStringList t;
    static const QRegularExpression cella("<font color='#FFFFFF'>([^<]*)</font></b></td>");
    const QString tabella = pagina.section("</tr>", 0, 0);
    for (const auto& m : cella.globalMatch(tabella)) t << m.captured(1);
    return t;
  }
  // The cells of a month's row, its label first.
  static QStringList rigaMese(const QString& pagina, const QString& etichetta) {
    // The label must match the whole cell: "marzo" for a calendar year, "settembre 2025" for a
    // sports year, where the months carry their year.
    const QString inizio = "<tr>\r\n<td align=left><b>" + etichetta + "</b></td>\r\n";
    const qsizetype da = pagina.indexOf(inizio);
    // A missing month gives an empty list, and the callers' value() then returns an empty string
    // instead of reading out of range.
    if (da < 0) return {};
    const QString riga = pagina.mid(da + inizio.size(), pagina.indexOf("</tr>", da) - da - inizio.size());
    QStringList celle;
    static const QRegularExpression importo("<td align=right>(?:<b>)?([-0-9.,]+)");
    for (const auto& m : importo.globalMatch(riga)) celle << m.captured(1);
    return celle;
  }
};

}  // namespace

TEST_F(Comparativo, ColonneDiTuttiITipiEArrotondamenti) {
  // Sums are rounded once, at the end. Two lines of 33.3350 make 66.67, whereas rounding each to
  // 33.34 first would give 66.68. On the flat-rate side 80 + 0.0050 = 80.0050 goes up to 80,01.
  lordi(10, 2025, 3, "2025-03-31", {{101, "33,3350"}, {102, "50,00"}});
  lordi(10, 2025, 3, "2025-03-31", {{101, "33,3350"}});
  lordi(20, 2025, 4, "2025-04-30", {{201, "10,00"}});
  lordi(30, 2025, 3, "2025-03-31", {{301, "80,00"}});
  lordi(30, 2025, 3, "2025-03-31", {{301, "0,0050"}});
  lordi(10, 2024, 3, "2024-03-31", {{101, "999,00"}});
  const QString pagina = esegui();
  EXPECT_EQ(intestazioni(pagina), QStringList({"Mese", "Allenatore", "Assistente", "Coordinatore sportivo", "Istruttore",
                                               "Zeta", "Aiuto", "Amministrazione", "Rimborsi forfetari", "TOTALE"}))
      << "type 2 after every type 1, whatever its description; a qualification deleted since keeps the money "
         "paid under it";
  EXPECT_EQ(rigaMese(pagina, "marzo"),
            QStringList({"0,00", "0,00", "0,00", "66,67", "50,00", "0,00", "0,00", "80,01", "196,68"}));
  EXPECT_EQ(rigaMese(pagina, "aprile"),
            QStringList({"0,00", "0,00", "0,00", "0,00", "0,00", "10,00", "0,00", "0,00", "10,00"}));
  // A month without receipts still has its row, with eight columns and the total.
  EXPECT_EQ(rigaMese(pagina, "gennaio").size(), 9);
  EXPECT_TRUE(pagina.contains("<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>66,67</font></b></td>\r\n"
                              "<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>50,00</font></b></td>\r\n"
                              "<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>10,00</font></b></td>\r\n"
                              "<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>0,00</font></b></td>\r\n"
                              "<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>80,01</font></b></td>\r\n"
                              "<td align=right bgcolor='#000080'><b><font color='#FFFFFF'>206,68</font></b></td></tr>"));
  p.anno = 2024;
  EXPECT_FALSE(intestazioni(esegui()).contains("Zeta")) << "no column for a deleted qualification paid nothing";
  p.anno = 2025;
  EXPECT_TRUE(pagina.contains("</table><br><b>Criteri di selezione</b><br>Periodo di riferimento:  2025 (COMPETENZA)"));

  // With a single contract type chosen, the columns of the others disappear and TOTALE covers just
  // what is left.
  p.idTipoContratto = 3;
  p.tipoContratto = "Rimborsi";
  const QString forfetari = esegui();
  EXPECT_EQ(intestazioni(forfetari), QStringList({"Mese", "Rimborsi forfetari", "TOTALE"}));
  EXPECT_EQ(rigaMese(forfetari, "marzo"), QStringList({"80,01", "80,01"}));
  EXPECT_TRUE(forfetari.contains("Criteri di selezione</b><br>Tipo di contratto: Rimborsi<br>Periodo di riferimento:"));

  p.idTipoContratto = 2;
  const QString amministrativi = esegui();
  EXPECT_EQ(intestazioni(amministrativi), QStringList({"Mese", "Aiuto", "Amministrazione", "TOTALE"}));
  EXPECT_EQ(rigaMese(amministrativi, "aprile"), QStringList({"10,00", "0,00", "10,00"}));
}

TEST_F(Comparativo, AnnoSportivoCassaESedeMeseSenzaAnno) {
  // August 2025 lies just before the sports year and August 2026 closes it, so these receipts test
  // both ends: 1,00 must stay out and 4,00 must be in.
  lordi(10, 2025, 8, "2025-08-31", {{101, "1,00"}});
  lordi(10, 2025, 9, "2025-10-05", {{101, "2,00"}});
  lordi(10, 2026, 8, "2026-08-31", {{101, "4,00"}});
  lordi(30, 2025, 9, "2025-10-05", {{301, "8,00"}});
  p.anno = 0;
  p.annoSportivo = "set. 2025 - ago. 2026";
  const QString pagina = esegui();
  // Eight amounts instead of nine: nothing was paid under the deleted Zeta, so it has no column.
  // Istruttore is at index 3 and the flat rate at index 6.
  EXPECT_EQ(rigaMese(pagina, "settembre 2025"), QStringList({"0,00", "0,00", "0,00", "2,00", "0,00", "0,00", "8,00", "10,00"}));
  EXPECT_EQ(rigaMese(pagina, "agosto 2026").value(3), "4,00");
  EXPECT_LT(pagina.indexOf("settembre 2025"), pagina.indexOf("gennaio 2026"));
  EXPECT_LT(pagina.indexOf("gennaio 2026"), pagina.indexOf("agosto 2026"));
  EXPECT_EQ(pagina.indexOf("agosto 2025"), -1);

  // The September receipts were paid on 5 October, so by cash their 8,00 moves to the October row.
  p.perCassa = true;
  EXPECT_EQ(rigaMese(esegui(), "ottobre 2025").value(6), "8,00") << "by the month of payment";
  p.idSede = 2;
  p.sede = "Nord";
  EXPECT_EQ(rigaMese(esegui(), "ottobre 2025").value(3), "0,00") << "the line's site";

  // A month with neither a calendar year nor a sports year is refused: the page is empty and the
  // user gets a message.
  p.annoSportivo.clear();
  p.mese = 3;
  EXPECT_EQ(esegui(), QString());
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Indicare l'anno delle ricevute.");
}
