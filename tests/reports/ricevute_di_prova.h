#pragma once

// A small table of receipts for the reports' tests: centres, collaborators
// and contracts as each test needs them, receipts with the amounts named,
// and the written page or file read back.
#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "cp1252.h"
#include "money.h"
#include "parametri_report.h"

namespace brivanto::test {

struct RicevuteDiProva {
  explicit RicevuteDiProva(const QDateTime& adesso = QDateTime(QDate(2026, 1, 20), QTime(10, 0))) : d(adesso) {
    d.c.sessione.cartellaReports = d.cartella.filePath(QStringLiteral("Reports"));
    QDir().mkpath(d.c.sessione.cartellaReports);
  }
  void centro(qint64 id, const QString& nome) {
    d.esegui("insert into centriSportivi (id, NomeCentro, deleted) values (?, ?, 0)", {id, nome});
  }
  void collaboratore(qint64 id, const QString& cognome, const QString& nome, const QString& codFiscale = {}) {
    d.esegui("insert into dipendenti (id, cognome, nome, codFiscale, deleted) values (?, ?, ?, ?, 0)",
             {id, cognome, nome, codFiscale});
  }
  void contratto(qint64 id, qint64 idDip, qint64 idCentro, qint64 tipo = 1, int compLordo = 1, int deleted = 0) {
    d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, compLordo, deleted) values (?, ?, ?, ?, ?, ?)",
             {id, idDip, idCentro, tipo, compLordo, deleted});
  }
  // A live receipt of the contract; `importi` maps columns to Italian
  // amounts ("1.000,00"), `altro` other columns to their values. Its id.
  qint64 ricevuta(qint64 idContratto, int annoRif, int mese, const QString& dataPag,
                  const QMap<QString, QString>& importi, const QVariantMap& altro = {}) {
    QStringList colonne{"idContratto", "idDip", "annoRif", "NumMeseRif", "meseRif", "dataPag", "deleted"};
    QVariantList valori{idContratto, idDip(idContratto), annoRif, mese, nomeMese(mese), dataPag, 0};
    for (auto i = importi.begin(); i != importi.end(); ++i) {
      colonne << i.key();
      valori << Money::leggi(i.value()).value().valoreSQL();
    }
    for (auto i = altro.begin(); i != altro.end(); ++i) {
      colonne << i.key();
      valori << i.value();
    }
    QStringList segnaposti;
    for (qsizetype k = 0; k < colonne.size(); ++k) segnaposti << "?";
    d.esegui("insert into ricevute (" + colonne.join(", ") + ") values (" + segnaposti.join(", ") + ")", valori);
    return d.righe("select max(id) from ricevute").toLongLong();
  }
  // A qualification row of a contract, and a line of a receipt on it.
  void qualificaContratto(qint64 id, qint64 idContratto, qint64 idQualifica, qint64 idSede = 1) {
    d.esegui("insert into qualContr (id, idContratto, idQualifica, idSede, deleted) values (?, ?, ?, ?, 0)",
             {id, idContratto, idQualifica, idSede});
  }
  void riga(qint64 idRicevuta, qint64 idQualContr, const QString& lordo, int deleted = 0) {
    d.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idSede, totCompenso, deleted) select ?, id, "
             "idQualifica, idSede, ?, ? from qualContr where id = ?",
             {idRicevuta, Money::leggi(lordo).value().valoreSQL(), deleted, idQualContr});
  }
  qint64 idDip(qint64 idContratto) {
    return d.righe(QStringLiteral("select idDip from contratti where id = %1").arg(idContratto)).toLongLong();
  }
  static QString nomeMese(int mese) {
    static const char* nomi[] = {"",       "gennaio",   "febbraio", "marzo",    "aprile",   "maggio",  "giugno",
                                 "luglio", "agosto",    "settembre", "ottobre", "novembre", "dicembre"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese]) : QString();
  }
  // The file a report wrote, as text; "" when it wrote none.
  static QString leggi(const std::optional<QString>& percorso) {
    if (!percorso) return {};
    QFile f(*percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return daCp1252(f.readAll());
  }

  DatiAperti d;
  ParametriReport p;
};

}  // namespace brivanto::test
