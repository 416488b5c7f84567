// The SEPA payments an earlier release left, made one record by the data
// upgrade: what each file sent is what it paid, never what a receipt
// changed since says.
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "file_sepa_sospesi.h"
#include "finestra_registrata.h"
#include "fix_generali.h"
#include "ricevuta_collaboratore.h"
#include "schema_cbi.h"

using namespace brivanto;

namespace {

const QTimeZone fusoDiRoma("Europe/Rome");

// Anna D'Angelo's November of 80,00 paid at 09:30 by one file, Marco
// Rossi's of 20,00 at 09:45 by another, of 14/12/2026.
struct PrimaDelRegistro : test::DatiRicevute {
  PrimaDelRegistro() {
    preparaBonifici();
    c.sessione.idUtenteCorrente = 1;
    esegui("update dipendenti set iban = 'IT07X0542811101000000654321' where id = 2");
    anna = salva(nuova(1, QDate(2026, 12, 10), 11, 80)).id;
    primo = crea(QTime(9, 30));
    marco = salva(nuova(3, QDate(2026, 12, 10), 11, 20)).id;
    secondo = crea(QTime(9, 45));
  }
  // The SEPA run of November at `ora`, Enter at every question: the file it
  // wrote, whose XML file must be one the bank takes.
  QString crea(QTime ora) {
    c.orologio.imposta(QDateTime(QDate(2026, 12, 14), ora, fusoDiRoma));
    test::conInvio(c.interazione);
    const EsitoBonificiSEPA e = creaBonificiSEPA(contesto(), test::bonificiDiNovembre());
    for (const QString& xml : e.fileXML) EXPECT_EQ(test::erroriSchemaCBI(xml), "") << xml.toStdString();
    return e.fileXML.isEmpty() ? QString() : QFileInfo(e.fileXML.first()).completeBaseName();
  }
  QString cartellaData() const { return c.sessione.cartellaExport + "/BonificiSEPA/2026/18-dic-2026"; }
  // The receipt stored in its place for `euro` on the card of an earlier
  // release, which left the new one the file's mark.
  qint64 cambiata(qint64 id, qint64 idContratto, qint64 euro, const QString& file) {
    const qint64 nuova = salva(this->nuova(idContratto, QDate(2026, 12, 10), 11, euro)).id;
    esegui("update ricevute set deleted = 1 where id = ?", {id});
    esegui("update ricevute set oldIDric = ?, idBonificoSEPA = ? where id = ?", {id, file, nuova});
    return nuova;
  }
  qint64 anna = 0, marco = 0;
  QString primo, secondo;
  test::FinestraRegistrata finestra;
};

QString testoDelFile(const QString& percorso) {
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
  return QString::fromUtf8(f.readAll());
}

}  // namespace

// An earlier release's data: Anna's receipt paid 80,00 by a file in place,
// Marco's 20,00 by a file left half made (never about to reach its name,
// or in place before its run stopped); each changed on the card since, to
// 90,00 and 30,00, and Marco's paid row purged by a repair. Upgraded, each
// file is recorded as sending what it sent; what each receipt says beyond,
// changed under a release that promised it stayed paid by that file, is
// left to the secretary and said so, by the card and by the run. The file
// left half made is completed, or, never near the bank and changed since,
// taken back and its receipt paid whole. Per collaborator, the files sent
// what the receipts say, but what is left to the secretary.
TEST(RegistroSEPA, LAggiornamentoRegistraCioCheOgniFileHaInviato) {
  for (const bool maiAlSuoNome : {true, false}) {
    SCOPED_TRACE(maiAlSuoNome ? "file mai arrivato al suo nome" : "file arrivato al suo nome");
    PrimaDelRegistro f;
    ASSERT_FALSE(f.primo.isEmpty());
    ASSERT_FALSE(f.secondo.isEmpty());
    const QString xml = f.cartellaData() + '/' + f.secondo + ".xml", pagina = f.cartellaData() + '/' + f.secondo + ".HTML";
    const QString testoXML = testoDelFile(xml), testoPagina = testoDelFile(pagina);
    // As the earlier release left them: the marks, no record, the second
    // file kept.
    f.esegui("delete from bonificiFileSEPA");
    f.esegui("delete from fileSEPA");
    f.esegui("create table fileSEPANonRinominati (idFile integer)");
    f.esegui("insert into fileSEPASospesi (idMessaggio, idPostazione, nomePC, processo, avvio, riservato, ricevute, "
             "percorsoXML, testoXML, percorsoPagina, testoPagina, cifre, quando) values (?, 2, 'PC2', 1, 'un avvio "
             "precedente', 0, 1, ?, ?, ?, ?, '0123456789abcdef', '2026-12-14 09:45:00')",
             {f.secondo, xml, testoXML, pagina, testoPagina});
    if (maiAlSuoNome) {
      f.esegui("insert into fileSEPANonRinominati (idFile) select id from fileSEPASospesi");
      ASSERT_TRUE(QFile::remove(xml) && QFile::remove(pagina));
    }
    const qint64 anna = f.cambiata(f.anna, 1, 90, f.primo);
    f.cambiata(f.marco, 3, 30, f.secondo);
    f.esegui("delete from qualRic where idRicevuta = ?", {f.marco});
    f.esegui("delete from ricevute where id = ?", {f.marco});

    f.esegui("update setup set valore = '69' where chiave = 'OPZ_GENFIX'");
    f.c.impostazioni.opzGenFix = 69;
    ASSERT_TRUE(fixGenerali(f.contesto(), f.finestra));
    EXPECT_EQ(f.colonna("select idMessaggio || ' ' || importo || ' ' || lasciato from bonificiFileSEPA order by "
                        "idMessaggio"),
              f.primo + " 800000 100000," + f.secondo + " 200000 100000");

    f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(18, 0), fusoDiRoma));
    test::conInvio(f.c.interazione);
    f.c.interazione.voci.clear();
    EXPECT_TRUE(completaFileSEPASospesi(f.contesto()));
    if (maiAlSuoNome) {
      EXPECT_NE(f.c.interazione.voce("sono state poi modificate o eliminate"), nullptr);
    }
    EXPECT_EQ(f.colonna("select stato from fileSEPA where idMessaggio = '" + f.secondo + "'"),
              maiAlSuoNome ? "5" : "3")
        << "taken back, or in place";
    const QString nuovo = f.crea(QTime(18, 0));
    EXPECT_TRUE(f.c.interazione.voce("D'ANGELO Anna Novembre 2026: file " + f.primo +
                                     ", € 80,00; € 10,00 non pagati da nessun file"));
    EXPECT_EQ(nuovo.isEmpty(), !maiAlSuoNome) << "the receipt taken back is paid whole, nothing else";
    EXPECT_EQ(f.bonificiSbagliati({f.cartellaData()},
                                  {{1, Money::daEuro(-10)}, {2, maiAlSuoNome ? Money() : Money::daEuro(-10)}}),
              QStringList());

    f.c.interazione.voci.clear();
    f.c.interazione.risposte = {false};
    EXPECT_FALSE(pagamentoSEPAConfermato(f.contesto(), anna, std::nullopt));
    EXPECT_TRUE(f.c.interazione.voce("per un importo di € 80,00. Di questa ricevuta € 10,00 non sono stati pagati da "
                                     "nessun file SEPA: la creazione dei file SEPA non li paga."));

    // Changed again: the next file sends what the receipt says beyond what
    // files sent and what is left, and its page counts as paid before only
    // what files sent.
    f.esegui("update ricevute set netto = 1000000, totCompenso = 1000000 where id = ?", {anna});
    const QString differenza = f.crea(QTime(19, 0));
    ASSERT_FALSE(differenza.isEmpty());
    QFile paginaDifferenza(f.cartellaData() + '/' + differenza + ".HTML");
    ASSERT_TRUE(paginaDifferenza.open(QIODevice::ReadOnly));
    // Windows-1252: "€" is 0x80, "à" 0xE0.
    const QByteArray testo = paginaDifferenza.readAll();
    EXPECT_TRUE(testo.contains("\x80 10,00</td>   <td>Differenza compenso Novembre 2026")) << differenza.toStdString();
    EXPECT_TRUE(testo.contains("di \x80 100,00, gi\xe0 pagati \x80 80,00)")) << testo.toStdString();
  }
}
