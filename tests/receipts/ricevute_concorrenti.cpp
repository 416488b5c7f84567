// A second program working on the receipts of the same database, as
// another PC:
//
//   <data folder> salva <pc> <rounds>     stores that many receipts of
//                                         collaborator 1, contract 1 and 2
//                                         in turn
//   <data folder> stampa <pc> <ids…>      one print run of those receipts
//                                         into the data folder; prints the
//                                         document's path
//   <data folder> memorizza <pc>          "Calcola e memorizza" of November
//                                         2026 over every qualification row,
//                                         ticked, as the list was read before
//                                         the run; prints the count stored and
//                                         the summary's lines of those not
//   <data folder> sepa <pc> [invio]       the SEPA files of November 2026 of
//                                         centre 1, executed on 18/12/2026,
//                                         into the export folder of the data
//                                         folder; prints its messages. With
//                                         "invio", at each question it says
//                                         "domanda" and waits for a line on
//                                         its input, then answers Yes when
//                                         the line is "si", else as Enter
//                                         does; else it answers No. It
//                                         registers its PC online first, as
//                                         the program's start does
//   <data folder> completa <pc>           at 18:00 of the same day, the
//                                         SEPA files left half made that
//                                         its start finishes; prints its
//                                         messages
#include <QCoreApplication>
#include <QTextStream>

#include "composizione_ricevuta.h"
#include "contesto_di_prova.h"
#include "dati_ricevute.h"
#include "file_sepa_sospesi.h"
#include "memorizza_ricevute.h"
#include "stampa_ricevute_html.h"
#include "utenti_online.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() < 4) return 64;
  const qint32 pc = arg[3].toInt();
  test::ContestoDiProva c(arg[1], pc, QStringLiteral("PC%1").arg(pc), QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  const auto configurazione = configurazioneDatabase(arg[1]);
  if (!configurazione || !c.db.apri(*configurazione)) return 65;
  c.sessione.idPostazione = pc;
  if (arg[2] == QLatin1String("salva")) {
    ArchivioRicevute archivio(c.contesto());
    for (int i = 0; i < arg.value(4).toInt(); ++i) {
      NuovaRicevuta r;
      r.idContratto = 1 + i % 2;
      r.idDip = 1;
      r.dataPag = QDate(2026, 3, 1).addDays(i);
      r.annoRif = 2026;
      r.numMeseRif = 3;
      r.totCompenso = Money::daEuro(10);
      r.netto = r.totCompenso;
      r.frmSource = QStringLiteral("R");
      r.righe = {RigaRicevuta{}};
      r.righe[0].idQualContr = r.idContratto;
      if (!archivio.salva(r)) return 66;
    }
  } else if (arg[2] == QLatin1String("memorizza")) {
    QuerySlot q(c.db, QStringLiteral("righe"));
    if (!q.esegui(QStringLiteral("select contratti.id, contratti.idDip, qualContr.id as idQualContr from contratti, "
                                 "qualContr where qualContr.idContratto = contratti.id order by contratti.id")))
      return 70;
    QList<RigaElencoRicevute> righe;
    QList<GruppoElencoRicevute> gruppi;
    for (; !q.rs().fine(); q.rs().avanti()) {
      RigaElencoRicevute x;
      x.spuntata = true;
      x.idContratto = q.rs().intero(QStringLiteral("id"));
      x.idDip = q.rs().intero(QStringLiteral("idDip"));
      x.nominativo = QStringLiteral("CONTRATTO %1").arg(x.idContratto);
      x.idQualContr = q.rs().intero(QStringLiteral("idQualContr"));
      x.idQualifica = x.idSede = x.idCDC = x.idDisciplina = 1;
      x.compenso = x.parziale = Money::daEuro(100);
      x.quantita = 1;
      x.gruppo = int(gruppi.size());
      righe << x;
      gruppi << GruppoElencoRicevute{x.parziale, {}};
    }
    q.rs().chiudi();
    c.interazione.risposte = {true};
    const EsitoMemorizzazione e = MemorizzaRicevute(c.contesto()).memorizza(
        righe, gruppi,
        {1, QStringLiteral("NORD"), QStringLiteral("Sportivo"), QStringLiteral("Tutti"), false, 11, 2026,
         QStringLiteral("10/12/2026"), QString()});
    QTextStream out(stdout);
    out << e.idMemorizzate.size() << Qt::endl;
    for (const QString& riga : e.nonMemorizzate) out << riga << Qt::endl;
    return e.interrotta ? 71 : 0;
  } else if (arg[2] == QLatin1String("sepa")) {
    c.sessione.cartellaExport = arg[1] + QStringLiteral("/Exports");
    if (arg.value(4) == QLatin1String("invio"))
      c.interazione.mentreAperto = [&i = c.interazione] {
        if (!i.voci.last().domanda) return;
        QTextStream(stdout) << "domanda" << Qt::endl;
        const bool si = QTextStream(stdin).readLine() == QLatin1String("si");
        i.risposte = {si || !i.voci.last().noPredefinito};
      };
    UtentiOnline(c.db).registra(pc, c.postazione.nomeComputer(), 1, c.orologio.adesso());
    creaBonificiSEPA(c.contesto(), test::bonificiDiNovembre());
    QTextStream out(stdout);
    for (const auto& v : c.interazione.voci) out << v.testo << Qt::endl;
    return 0;
  } else if (arg[2] == QLatin1String("completa")) {
    c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
    completaFileSEPASospesi(c.contesto());
    QTextStream out(stdout);
    for (const auto& v : c.interazione.voci) out << v.testo << Qt::endl;
    return 0;
  } else if (arg[2] == QLatin1String("stampa")) {
    c.sessione.cartellaCompensi = arg[1];
    GiroStampaRicevute giro(c.contesto());
    for (int i = 4; i < arg.size(); ++i)
      if (!giro.preparaRicevuta(arg[i].toLongLong())) return 67;
    const std::optional<QString> file = stampaRicevuteHTML(c.contesto(), giro);
    if (!file) return 68;
    QTextStream(stdout) << *file << Qt::endl;
  }
  return c.interazione.voci.isEmpty() ? 0 : 69;
}
