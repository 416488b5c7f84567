#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "ricevute_di_prova.h"

// A small archive for the reports on the receipts' one: collaborators that
// may be deleted, contracts with their dates and lines, receipts with all
// their amounts and lines in euro.
namespace brivanto::test {

inline QVariant euro(double e) { return qlonglong(std::llround(e * Money::scala)); }

struct ArchivioReport : ::testing::Test, RicevuteDiProva {
  ArchivioReport() {
    QDir().mkpath(d.cartella.filePath(QStringLiteral("Export")));
    p.titolo = QStringLiteral("Report di prova");
    p.anno = 2025;
    p.mese = 0;
  }
  void esegui(const QString& sql, const QVariantList& valori = {}) { d.esegui(sql, valori); }
  void collaboratore(qint64 id, const QString& cognome, const QString& nome, int cancellato = 0) {
    esegui("insert into dipendenti (id, cognome, nome, deleted) values (?, ?, ?, ?)", {id, cognome, nome, cancellato});
  }
  void contratto(qint64 id, qint64 idDip, qint64 idCentro, int tipo = 1, int cancellato = 0,
                 const QString& inizio = {}, const QString& fine = {}, int qualifiche = 1) {
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, dataFineEFF, totQualifiche, deleted) "
           "values (?, ?, ?, ?, ?, ?, ?, ?)",
           {id, idDip, idCentro, tipo, inizio.isEmpty() ? QVariant() : inizio, fine.isEmpty() ? QVariant() : fine,
            qualifiche, cancellato});
  }
  // A contract line: qualification, discipline, site, cost centre.
  void riga(qint64 id, qint64 idContratto, qint64 qualifica, qint64 disciplina = 1, qint64 sede = 1,
            qint64 cdc = 1, double compenso = 0, int prevBudget = 0, int cancellata = 0) {
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso, prevBudget, "
           "deleted) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {id, idContratto, qualifica, disciplina, sede, cdc, euro(compenso), prevBudget, cancellata});
  }
  // A receipt of the contract's collaborator: reference month, payment day,
  // gross, taxable amounts and the taxes of the two bands.
  struct Ricevuta {
    qint64 id, idContratto, idDip;
    int anno, mese;
    QString pagata;
    double lordo, imponibile = 0, imponibile2 = 0, irpef = 0, irpef2 = 0, reg = 0, reg2 = 0, com = 0, com2 = 0,
                  netto = 0;
    int cancellata = 0;
  };
  void ricevuta(const Ricevuta& r) {
    static const char* const mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    esegui("insert into ricevute (id, idContratto, idDip, annoRif, meseRif, NumMeseRif, dataPag, totCompenso, "
           "imponibile, imponibile2, irpef, irpef2, addreg, addreg2, addcom, addcom2, netto, deleted) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {r.id, r.idContratto, r.idDip, r.anno, QString::fromLatin1(mesi[r.mese - 1]), r.mese, r.pagata,
            euro(r.lordo), euro(r.imponibile), euro(r.imponibile2), euro(r.irpef), euro(r.irpef2), euro(r.reg),
            euro(r.reg2), euro(r.com), euro(r.com2), euro(r.netto), r.cancellata});
  }
  // A receipt line as stored: its contract line, qualification, discipline,
  // site and cost centre, and its amounts.
  struct RigaRicevuta {
    qint64 idRicevuta, idQualContr, qualifica, disciplina, sede, cdc;
    double lordo, irpef = 0, reg = 0, com = 0, netto = 0;
    int cancellata = 0;
  };
  void rigaRicevuta(const RigaRicevuta& r) {
    esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idDisciplina, idSede, idCDC, totCompenso, "
           "irpef, addREG, addCOM, totNETTO, deleted) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {r.idRicevuta, r.idQualContr, r.qualifica, r.disciplina, r.sede, r.cdc, euro(r.lordo), euro(r.irpef),
            euro(r.reg), euro(r.com), euro(r.netto), r.cancellata});
  }
  static QStringList righe(const QString& testo) {
    QStringList r = testo.split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
  }
  // The rows of the page's table that begin so.
  static QStringList righeTabella(const QString& pagina, const QString& inizio) {
    QStringList r;
    for (const QString& riga : righe(pagina))
      if (riga.startsWith(inizio)) r << riga;
    return r;
  }
  // The amounts of a row as written ("1.234,56"), in cents.
  static QList<qint64> importi(const QString& riga) {
    static const QRegularExpression forma(QStringLiteral("(-?[\\d.]+,\\d\\d)"));
    QList<qint64> l;
    for (auto it = forma.globalMatch(riga); it.hasNext();)
      l << it.next().captured(1).remove(u'.').remove(u',').toLongLong();
    return l;
  }
  QString cartellaCSV() const { return d.cartella.filePath(QStringLiteral("Export")) + u'/'; }
};

}  // namespace brivanto::test
