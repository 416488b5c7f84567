// The payment orders of the receipts screen: the documents written from
// the receipts of the list, which only read the database.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "dati_ricevute.h"
#include "ordini_pagamento.h"

using namespace brivanto;

namespace {

// Sets up two bank accounts, stores receipts with a chosen payment method and checks the HTML of
// the payment orders printed from them. Each test saves its receipts through ricevuta, adjusts
// some rows by SQL where needed, then passes the ids to documento, which prints the order and
// returns its text for comparison. The order of the ids matters, since it stands for the rows of
// the list.
struct Ordini : test::DatiRicevute {
  Ordini() {
    c.sessione.cartellaReports = cartella.filePath(QStringLiteral("Reports"));
    QDir().mkpath(c.sessione.cartellaReports);
    // The two accounts differ on purpose: 10 has a branch number, while 11 has none, keeps its
    // IBAN in lower case and is the one flagged by contoDEF.
    esegui("insert into contiCorrenti (id, idCentro, Sigla, Banca, agenzia, indirizzo, cap, citta, prov, iban, "
           "contoDEF) values (10, 1, 'BPM', 'Banco BPM', '12', 'Via Verdi 3', '20121', 'Milano', 'MI', "
           "'IT60X0542811101000000123456', 0), (11, 1, 'INT', 'Intesa', '', 'Piazza Scala 1', '20121', 'Milano', "
           "'MI', 'it02l1234512345123456789012', 1)");
  }
  // Every receipt is paid on 10 December 2026, so mese alone tells apart those of one contract. An
  // idConto of 0 stores the receipt without an account.
  qint64 ricevuta(qint64 idContratto, int mese, qint64 euro, const char* pagamento, qint64 idConto = 0) {
    NuovaRicevuta r = nuova(idContratto, QDate(2026, 12, 10), mese, euro);
    r.pagamento = QString::fromLatin1(pagamento);
    r.idContiC = idConto;
    return salva(r).id;
  }
  QString documento(ModoPagamento modo, const QList<qint64>& righe) {
    const std::optional<QString> percorso = stampaOrdiniPagamento(contesto(), modo, 1, righe);
    EXPECT_TRUE(percorso);
    // The ASSERT macros can't be used in a function that returns a value, so a failed print is
    // recorded above and yields an empty text here instead of reading a missing path.
    if (!percorso) return {};
    EXPECT_EQ(QFileInfo(*percorso).absolutePath(), c.sessione.cartellaCompensi)
        << "with the receipts, not among the temporary files";
    QFile f(*percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is decoded with the code page its own header declares, otherwise the euro signs in
    // the expected strings wouldn't match.
    return daCp1252(f.readAll());
  }
};

}  // namespace

TEST(OrdiniPagamento, ContantiUnaVoltaPerRicevutaTicketONo) {
  Ordini f;
  const qint64 a = f.ricevuta(1, 10, 100, "C");
  const qint64 b = f.ricevuta(3, 10, 50, "C");
  const qint64 assegno = f.ricevuta(2, 10, 70, "A");
  // The reimbursement is added so that a wrong sum would show: the cash row must stay at 100,00
  // and not become 130,00.
  f.esegui("update ricevute set totRimborsoViaggio = ? where id = ?", {Money::daEuro(30).valoreSQL(), a});
  // The list repeats a, holds a 0 that stands for no receipt, and includes a cheque that a cash
  // order must leave out.
  const QString t = f.documento(ModoPagamento::contanti, {a, a, a, 0, b, assegno});
  EXPECT_TRUE(t.startsWith("<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>Pagamento in contanti</title><body topmargin=0 leftmargin=10><!-- Brivanto v"));
  EXPECT_TRUE(t.contains("<br><br><center><b><font size=+2>Pagamento in contanti</font></b><br>\r\n"));
  EXPECT_TRUE(t.contains("Polisportiva Nord ASD<br>Via dello Sport 1<br>20121 Milano (MI)<br>C.F. 91234567890"));
  // The three spaces after the row tag match numbered rows only, as the total row has none.
  EXPECT_EQ(t.count("<tr>   <td align=right>"), 2) << "a receipt shown on several rows is listed once";
  EXPECT_TRUE(t.contains("<tr>   <td align=right>1</td>   <td>D'ANGELO Anna</td>   <td align=right>€ 100,00</td>   "
                         "<td>Compenso Ottobre 2026</td></tr>"))
      << "cash pays the net alone";
  EXPECT_TRUE(t.contains("<tr><td colspan=2 align=right><b>TOTALE</b></td><td align=right><b>€ 150,00</b></td>"));
  EXPECT_TRUE(t.contains("</table></center><br><br><br>Data _______________________<br><br><br>\r\n"));
  EXPECT_FALSE(t.contains("</i>"));
  EXPECT_TRUE(t.endsWith("</body></html>\r\n"));
  EXPECT_EQ(f.c.azioni.eventi.size(), 1) << "the document is opened";

  // From the same receipts only the cheque is kept, and it is numbered 1 although it comes last in
  // the list. The cheque number cell is left blank, and this extra column makes the total's label
  // span three columns instead of two.
  const QString c = f.documento(ModoPagamento::assegni, {a, b, assegno});
  EXPECT_TRUE(c.contains("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>NUMERO ASSEGNO</font></b></td>"));
  EXPECT_TRUE(c.contains("<tr>   <td align=center>1</td>   <td>D'ANGELO Anna</td>   <td align=center>&nbsp;</td>   "
                         "<td align=right>€ 70,00</td>"));
  EXPECT_TRUE(c.contains("<tr><td colspan=3 align=right><b>TOTALE</b></td><td align=right><b>€ 70,00</b></td>"));
}

TEST(OrdiniPagamento, BonificiUnaSezionePerContoSenzaScrivereNulla) {
  Ordini f;
  const qint64 a = f.ricevuta(1, 10, 100, "B", 10);
  const qint64 b = f.ricevuta(3, 10, 50, "B");  // no account: the centre's default one (11)
  f.esegui("update ricevute set totRimborsoViaggio = ? where id = ?", {Money::daEuro(30).valoreSQL(), a});
  // The spaces and lower case check that the account holder's name is trimmed and put in capitals
  // before it is printed.
  f.esegui("update dipendenti set intestatarioIBAN = ' mario rossi ' where id = 2");
  const QString t = f.documento(ModoPagamento::bonifici, {a, 0, b});
  EXPECT_EQ(t.count("DISPOSIZIONE DI BONIFICI"), 2);
  const qsizetype seconda = t.indexOf("Spett.le <br>Intesa<br>Piazza Scala 1");
  // The position of 130,00 marks the row of the first receipt: the heading of account 10 must come
  // before it and that of account 11 after it.
  EXPECT_LT(t.indexOf("Spett.le <br>Banco BPM Ag.12<br>Via Verdi 3<br>20121 Milano (MI)"), t.indexOf("€ 130,00"));
  EXPECT_TRUE(t.contains("addebitandoli sul conto IT60X0542811101000000123456:"));
  EXPECT_GT(seconda, t.indexOf("€ 130,00")) << "the default account's section follows";
  // Our own IBAN is stored in lower case for this account and printed in capitals.
  EXPECT_TRUE(t.contains("addebitandoli sul conto IT02L1234512345123456789012:"));
  EXPECT_TRUE(t.contains("<tr>   <td align=right>1</td>   <td>D'ANGELO Anna</td>   <td "
                         "align=center>it60x0542811101000000123456</td>   <td align=right>€ 130,00</td>"))
      << "a transfer pays the net and the travel reimbursement";
  EXPECT_TRUE(t.contains("<tr>   <td align=right>1</td>   <td>ROSSI Marco</td>   <td align=center><br>intestato a "
                         "MARIO ROSSI</td>"))
      << "numbering restarts in every section";
  EXPECT_TRUE(t.contains("</table></center><br><br>Data _______________________<br><br>\r\n<table width='100%'"));
  EXPECT_TRUE(t.contains("<div class='page'>&nbsp;</div>"));
  // The total adds up both accounts: 100 plus 30 of travel from the first, 50 from the second.
  EXPECT_TRUE(t.contains("<tr><td colspan=3 align=right><b>TOTALE</b></td><td align=right><b>€ 180,00</b></td>"))
      << "one total of every section";
  EXPECT_FALSE(t.contains("</i>"));
  // Receipt b was printed under account 11, yet its row must still hold 0: the default is applied
  // to the document only.
  EXPECT_EQ(f.colonna(QStringLiteral("select idContiC from ricevute where id = %1").arg(b)), "0")
      << "printing reads only";
}

TEST(OrdiniPagamento, CartaIntestataDieciRighePerPagina) {
  Ordini f;
  f.c.impostazioni.ordiniSuCartaIntestata = 1;
  f.esegui("delete from contiCorrenti where id = 11");
  QList<qint64> ids;
  // Twelve months for two contracts give 24 receipts, and one more makes 25. They all name account
  // 10, so each further heading counted below comes from a page break and not from a change of
  // account.
  for (int mese = 1; mese <= 12; ++mese) ids << f.ricevuta(1, mese, 10, "B", 10) << f.ricevuta(2, mese, 10, "B", 10);
  ids << f.ricevuta(3, 1, 10, "B", 10);
  const QString t = f.documento(ModoPagamento::bonifici, ids);
  EXPECT_EQ(t.count("DISPOSIZIONE DI BONIFICI"), 3) << "25 rows: pages of 9, 10 and 6";
  const qsizetype seconda = t.indexOf("DISPOSIZIONE DI BONIFICI", t.indexOf("DISPOSIZIONE DI BONIFICI") + 1);
  // The breaks fall before rows 10 and 20, so row 9 closes the first page, while row 10 lies
  // between the second heading and the third.
  EXPECT_LT(t.indexOf("<td align=right>9</td>"), seconda);
  EXPECT_GT(t.indexOf("<td align=right>10</td>"), seconda);
  EXPECT_LT(t.indexOf("<td align=right>10</td>"), t.lastIndexOf("DISPOSIZIONE DI BONIFICI"));
  EXPECT_TRUE(t.contains("<td align=right>25</td>")) << "numbering goes on across pages";
  // Each page opens with its own blank space, which leaves room for the printed letterhead.
  EXPECT_EQ(t.count("<div style='margin-top:52.5mm;'/>"), 3);
  EXPECT_FALSE(t.contains("Polisportiva Nord ASD")) << "no heading of ours on letterhead paper";
}

// An account that gives only its bank's name: the address block has no
// empty lines or parentheses.
TEST(OrdiniPagamento, BancaSenzaIndirizzo) {
  Ordini f;
  f.esegui("update contiCorrenti set indirizzo = '', cap = '', citta = '', prov = '' where id = 11");
  const QString t = f.documento(ModoPagamento::bonifici, {f.ricevuta(3, 10, 50, "B", 11)});
  // The cell must close right after the bank's name: a line break left by an empty street or town,
  // or a branch label without a number, would come in between.
  EXPECT_TRUE(t.contains("Spett.le <br>Intesa</td>")) << t.toStdString();
  EXPECT_FALSE(t.contains("()"));
}
