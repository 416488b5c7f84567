#pragma once

#include <QComboBox>
#include <QStandardItemModel>
#include <QTreeView>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "servizio_presenze_finto.h"

namespace brivanto::test {

// A club talking to the fake web attendance service, on 14 March 2026.
// NORD (1) and SUD (2); Mario Rossi (1) at NORD on contract 10, with an
// hours row at the PISCINA site (100, Nuoto) and a days row (101, Tennis);
// Anna Bianchi (2) on contract 11, which starts on 30 March, with a lessons
// row (110); Luca Verdi (3), the sector manager of row 100, on contract 12
// (row 120); Rossi's flat-rate refund 13 (row 130); Carla Neri (4), whose
// contract 14 at SUD (row 140) ended on 14 March.
struct ClubWEB : DatiAperti {
  ClubWEB() : DatiAperti(QDateTime(QDate(2026, 3, 14), QTime(10, 0))) {
    c.sessione.urlPresenzeWeb = servizio.base();
    esegui("insert into centriSportivi (id, sigla, NomeCentro, codfiscale) values "
           "(1, 'NORD', 'Polisportiva Nord', '01234567890'), (2, 'SUD', 'Polisportiva Sud', '09876543210')");
    esegui("insert into sedi (id, sigla) values (2, 'piscina')");
    esegui("insert into discipline (id, descrizione) values (2, 'Nuoto'), (3, 'Tennis')");
    esegui("insert into ccosti (id, descrizione) values (2, 'Corsi adulti')");
    esegui("insert into dipendenti (id, nome, cognome, codFiscale, email, telCell) values "
           "(1, 'Mario', 'Rossi', 'RSSMRA80A01H501U', 'mario@rossi.it', '+39 3331234567'), "
           "(2, 'Anna', 'Bianchi', 'BNCNNA85B41F205X', '', ''), (3, 'Luca', 'Verdi', 'VRDLCU70C03L219Y', '', ''), "
           "(4, 'Carla', 'Neri', 'NRECRL90D44H501Z', '', '')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, totQualifiche) values "
           "(10, 1, 1, 1, '2025-09-01', '2026-06-30', '2026-06-30', 2), "
           "(11, 2, 1, 1, '2026-03-30', '2026-06-30', '2026-06-30', 1), "
           "(12, 3, 1, 1, '2025-09-01', '2026-06-30', '2026-06-30', 1), "
           "(13, 1, 1, 3, '2025-09-01', '2026-06-30', '2026-06-30', 1), "
           "(14, 4, 2, 1, '2025-09-01', '2026-06-30', '2026-03-14', 1)");
    esegui("insert into qualContr (id, idContratto, idSede, idQualifica, idDisciplina, idCcosti, idUMcompenso, "
           "compenso, idResponsabile) values (100, 10, 2, 1, 2, 2, 1, 200000, 3), (101, 10, 1, 2, 3, 1, 2, 500000, 0), "
           "(110, 11, 1, 1, 2, 1, 5, 150000, 0), (120, 12, 1, 2, 2, 1, 1, 100000, 0), "
           "(130, 13, 1, 6, 1, 1, 1, 10000, 0), (140, 14, 1, 1, 2, 1, 1, 100000, 0)");
  }
  // Rossi and his rows published with these web ids (0 leaves one out).
  void pubblicaRossi(qint64 idUtente, qint64 idRiga100, qint64 idRiga101) {
    esegui("update centriSportivi set idPresenze = '5' where id = 1");
    esegui("update dipendenti set idPresenze = ?, okWeb = 1 where id = 1", {idUtente});
    esegui("update qualContr set idPresenze = ?, okWeb = 1 where id = 100", {idRiga100});
    esegui("update qualContr set idPresenze = ?, okWeb = 1 where id = 101", {idRiga101});
  }
  QStringList messaggi() const {
    QStringList m;
    for (const auto& v : c.interazione.voci) m << v.testo;
    return m;
  }
  // The pages asked of the service, in order.
  QStringList pagine() const {
    QStringList p;
    for (const auto& r : servizio.richieste) p << r.percorso.mid(1);
    return p;
  }

  ServizioPresenzeFinto servizio;
};

// The items behind a tree or list view.
inline QStandardItemModel* modelloVista(QWidget& finestra, const char* vista) {
  return qobject_cast<QStandardItemModel*>(controllo<QTreeView>(finestra, vista)->model());
}

// The entry of a combo chosen by its text, as the user would.
inline void scegliVoce(QWidget& finestra, const char* combo, const QString& testo) {
  auto* c = controllo<QComboBox>(finestra, combo);
  const int i = c->findText(testo);
  EXPECT_GE(i, 0) << combo << " " << testo.toStdString();
  c->setCurrentIndex(i);
}

}  // namespace brivanto::test
