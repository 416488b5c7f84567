// A second program storing receipts from the collaborator card on the same
// database, as another PC:
//
//   <data folder> <pc> <rounds>   stores that many receipts of collaborator
//                                 1 on contract 1 for November, 100 € each
#include <QCoreApplication>

#include "configurazione_database.h"
#include "contesto_di_prova.h"
#include "ricevuta_collaboratore.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() < 4) return 64;
  const qint32 pc = arg[2].toInt();
  test::ContestoDiProva c(arg[1], pc, QStringLiteral("PC%1").arg(pc), QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  const auto configurazione = configurazioneDatabase(arg[1]);
  if (!configurazione || !c.db.apri(*configurazione)) return 65;
  c.sessione.idPostazione = pc;
  c.sessione.idUtenteCorrente = 1;
  RicevutaCollaboratore ricevuta(c.contesto());
  ricevuta.idDip = 1;
  ricevuta.nome = QStringLiteral("Anna");
  ricevuta.cognome = QStringLiteral("Neri");
  for (int i = 0; i < arg[3].toInt(); ++i) {
    ricevuta.campi.mese = 11;
    ricevuta.campi.annoRif = ricevuta.campi.annoPagamento = 2026;
    ricevuta.campi.dataPag = QStringLiteral("10/12/2026");
    for (const VoceContratto& v : ricevuta.contrattiDelMese())
      if (v.id == 1) ricevuta.scegliContratto(v);
    ricevuta.lordoDigitato(QStringLiteral("100"));
    if (!ricevuta.calcola()) return 66;
    c.interazione.risposte = {true, false};
    if (!ricevuta.memorizza()) return 67;
  }
  return 0;
}
