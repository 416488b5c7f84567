// One Brivanto run on a data folder, as one PC: it runs the start-up, then
// obeys one command a line on its standard input and answers one line on
// its standard output, so a test can drive two PCs at once.
//
//   verifica          the online check; answers with the state
//   blocca <id>       takes the lock on a collaborator; answers 1 or 0
//   sblocca <id>      releases it
//   bloccante <id>    the PC description of the collaborator's lock
//   contesa <id> <n>  n times: takes the lock, checks that the record holds
//                     this PC's number, releases it; answers how many times
//                     it took the lock and how many of those the record held
//                     another PC's number
//   scheda <id>       opens the collaborator's card and keeps it open;
//                     answers whether it is read-only and what it said
//   memorizza         saves the open card with no data; answers what it said
//   chiudischeda      closes the open card
//   chiudi            runs the shut-down and ends
#include <QCoreApplication>
#include <QTextStream>
#include <memory>

#include "avvio.h"
#include "blocchi_collaboratori.h"
#include "check_user_online.h"
#include "contesto_di_prova.h"
#include "finestra_registrata.h"
#include "presenze_web.h"
#include "scheda_collaboratore.h"

namespace {

using namespace brivanto;

struct Pc : test::ContestoDiProva {
  Pc(const QString& cartella, qint32 seriale, const QString& nome)
      : test::ContestoDiProva(cartella, seriale, nome, QDateTime::currentDateTime()) {}

  QString stato() const {
    int altri = 0;
    for (const auto& v : interazione.voci) altri += v.testo == testoAltriUtentiOnline;
    return QStringLiteral("utenti=%1 ricevute=%2 avvisi=%3 altri=%4")
        .arg(statoFinestra.utentiOnline)
        .arg(int(finestra.ricevute))
        .arg(altri)
        .arg(interazione.voci.size() - altri);
  }

  StatoFinestraPrincipale statoFinestra;
  test::FinestraRegistrata finestra;
};

// The last message, on one line.
QString ultimo(Pc& pc) {
  return pc.interazione.voci.isEmpty() ? QString() : pc.interazione.voci.last().testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString bloccante(Pc& pc, BlocchiCollaboratori& blocchi, qint64 id) {
  if (!pc.db.strSQL.esegui(QStringLiteral("select bloccato from dipendenti where id = ?"), {id}) ||
      pc.db.strSQL.rs().fine())
    return QStringLiteral("?");
  const qint64 bloccato = pc.db.strSQL.rs().intero(QStringLiteral("bloccato"));
  pc.db.strSQL.rs().chiudi();
  return QString::number(bloccato) + u' ' + blocchi.postazioneBloccante(bloccato);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() != 4) return 64;
  Pc pc(arg[1], arg[2].toInt(), arg[3]);
  Avvio avvio(pc.contesto(), pc.statoFinestra, pc.finestra);
  QTextStream uscita(stdout);
  QTextStream ingresso(stdin);
  if (!avvio.avvia()) return 65;
  uscita << "avviato " << pc.stato() << Qt::endl;
  BlocchiCollaboratori blocchi(pc.db, pc.sessione.idPostazione);
  PresenzeWEB web(pc.http, pc.interazione, indirizziWEB(pc.contesto()));
  std::unique_ptr<SchedaCollaboratore> scheda;
  for (QString riga = ingresso.readLine(); !riga.isNull(); riga = ingresso.readLine()) {
    const QStringList parti = riga.split(u' ', Qt::SkipEmptyParts);
    const QString comando = parti.value(0);
    const qint64 id = parti.value(1).toLongLong();
    if (comando == QStringLiteral("verifica")) {
      CheckUserOnline(pc.contesto(), pc.statoFinestra, pc.finestra);
      uscita << pc.stato() << Qt::endl;
    } else if (comando == QStringLiteral("blocca") || comando == QStringLiteral("sblocca")) {
      uscita << int(blocchi.bloccaCollaboratore(id, comando == QStringLiteral("blocca"))) << Qt::endl;
    } else if (comando == QStringLiteral("bloccante")) {
      uscita << bloccante(pc, blocchi, id) << Qt::endl;
    } else if (comando == QStringLiteral("contesa")) {
      int prese = 0, altrui = 0;
      for (int giro = parti.value(2).toInt(); giro > 0; --giro) {
        if (!blocchi.bloccaCollaboratore(id, true)) continue;
        ++prese;
        altrui += !bloccante(pc, blocchi, id).startsWith(QString::number(pc.sessione.idPostazione) + u' ');
        blocchi.bloccaCollaboratore(id, false);
      }
      uscita << prese << u' ' << altrui << Qt::endl;
    } else if (comando == QStringLiteral("scheda")) {
      pc.interazione.voci.clear();
      scheda = std::make_unique<SchedaCollaboratore>(pc.contesto(), web);
      scheda->apri(id);
      uscita << int(scheda->solaLettura) << u' ' << ultimo(pc) << Qt::endl;
    } else if (comando == QStringLiteral("memorizza") && scheda) {
      pc.interazione.voci.clear();
      scheda->controlla({});
      uscita << ultimo(pc) << Qt::endl;
    } else if (comando == QStringLiteral("chiudischeda") && scheda) {
      scheda->chiudi(0);
      scheda.reset();
      uscita << "chiusa" << Qt::endl;
    } else if (comando == QStringLiteral("chiudi")) {
      avvio.chiudi();
      uscita << "chiuso " << pc.stato() << Qt::endl;
      return 0;
    }
  }
  return 66;
}
