/*
 * Reads the chosen receipts in one query and fills two text files in a single pass over the rows.
 * Each row adds its head and amount records to the receipts file, and the first row of each
 * collaborator also adds a master-data record to the other file. The pass relies on rows sorted by
 * collaborator id. Both files must open before it starts and both must close well after it,
 * otherwise no paths are returned.
 */
#include "export_alyante.h"

#include <QFile>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cornice_report.h"
#include "lettura_report.h"
#include "date.h"
#include "funzioni_testo.h"
#include "pie_pagina_report.h"
#include "ricevute_export.h"
#include "sessione.h"

namespace brivanto {

namespace {

QString testo(const RisultatoSQL& rs, const char* colonna) { return testoCSV(rs.testo(QLatin1String(colonna))); }
QString data(const RisultatoSQL& rs, const char* colonna) {
  return testoData(leggiData(rs.campo(QLatin1String(colonna))));
}

QStringList recordRicevuta(const RisultatoSQL& rs) {
  // One T record opens the receipt and the R records that follow carry its amounts, so the order
  // of the list matters.
  QStringList righe{rigaExportCSV({QStringLiteral("T"), QString::number(rs.intero(QStringLiteral("idDip"))),
                                   testo(rs, "codFiscale").toUpper(), QString::number(rs.intero(QStringLiteral("id"))),
                                   data(rs, "dataPag"), testo(rs, "iban")})};
  const auto m = [&](const char* colonna) { return rs.importo(QLatin1String(colonna)); };
  const QString mese = QString::number(rs.intero(QStringLiteral("NumMeseRif")));
  const QString anno = QString::number(rs.intero(QStringLiteral("annoRif")));
  // The two tax bands are booked as one amount: an irpef of 20 and an irpef2 of 5 give a single
  // IRPEF record of 25.
  const std::pair<const char*, Money> importi[] = {{"LORDO", m("totCompenso")},
                                                   {"IRPEF", m("irpef") + m("irpef2")},
                                                   {"ADREG", m("addreg") + m("addreg2")},
                                                   {"ADCOM", m("addcom") + m("addcom2")},
                                                   {"RIMBO", m("totRimborsoViaggio") + m("rimborso")}};
  // LORDO is written even at zero, so a receipt has at least one R record; the other amounts are
  // left out unless above zero.
  for (const auto& [codice, importo] : importi)
    if (importo > Money() || QLatin1String(codice) == QLatin1String("LORDO"))
      righe << rigaExportCSV({QStringLiteral("R"), QLatin1String(codice), formatEuro(importo), mese, anno});
  return righe;
}

QString recordAnagrafica(const RisultatoSQL& rs) {
  return rigaExportCSV({QString::number(rs.intero(QStringLiteral("idCollaboratore"))), testo(rs, "cognome"),
                        testo(rs, "nome"), data(rs, "dnascita"), testo(rs, "lnascita"), testo(rs, "codFiscale"),
                        testo(rs, "indirizzo"), testo(rs, "comune"), testo(rs, "cap"), testo(rs, "provincia")});
}

}  // namespace

std::optional<QStringList> exportAlyante(const Contesto& c, const ParametriReport& p) {
  EsitoSemplice periodo = riuscito();
  const QueryReport q = queryRicevuteExport(c, p, QStringLiteral("dipendenti.id, ricevute.id"), periodo);
  QuerySlot slot(c.db, QStringLiteral("exportAlyante"));
  // `periodo` is filled while the query is built, so this check has to come after it.
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  if (slot.rs().fine()) {
    nessunaRicevuta(c);
    return std::nullopt;
  }
  const QString cartella = p.esportaCSV ? p.cartellaCSV : c.sessione.cartellaExport + u'/';
  // The clock is read once, so both names carry the same stamp even if time moves on between the
  // two files.
  const QString timbro = timbroReport(c.orologio) + QStringLiteral(".txt");
  FileReport ricevute(c, cartella, QStringLiteral("exportAlyanteRicevute_") + timbro);
  FileReport anagrafiche(c, cartella, QStringLiteral("exportAlyanteAnagrafiche_") + timbro);
  if (!ricevute.apri() || !anagrafiche.apri()) return std::nullopt;
  qint64 precedente = -1;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    for (const QString& riga : recordRicevuta(rs)) ricevute.riga(riga);
    const qint64 collaboratore = rs.intero(QStringLiteral("idCollaboratore"));
    // Comparing with the previous row is enough because the query sorts by dipendenti.id: ids 7,
    // 7, 9 give two master-data records. Another sort order would repeat collaborators.
    if (collaboratore != precedente) anagrafiche.riga(recordAnagrafica(rs));
    precedente = collaboratore;
  }
  const std::optional<QString> primo = ricevute.chiudi();
  // When the first close fails the second is not attempted and `secondo` stays empty, so the
  // single test below covers both failures.
  const std::optional<QString> secondo = primo ? anagrafiche.chiudi() : std::nullopt;
  if (!secondo) {
    // The two files go together: one alone would book receipts whose
    // collaborators Alyante does not know.
    if (primo) QFile::remove(*primo);
    return std::nullopt;
  }
  apriConShell(cartella, c.azioni);
  return QStringList{*primo, *secondo};
}

}  // namespace brivanto
