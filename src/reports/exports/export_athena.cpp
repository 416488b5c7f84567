/*
 * Writes two ";" files, one with a line per receipt and one with a line per compensation paid by a
 * receipt. Both exports take the same path: build the query with the shared filters, read the
 * rows, open the file, write the heading, then turn each row into a line. The headings are fixed
 * texts kept apart from the functions that build the lines, so a column added, moved or dropped in
 * one must be changed in the other too.
 */
#include "export_athena.h"

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "lettura_report.h"
#include "date.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "numero_generale.h"
#include "pie_pagina_report.h"
#include "ricevute_export.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The code is trimmed and upper-cased first, so " b" gives "bonifico". An unknown or blank code
// gives an empty text, which leaves the payment field empty but in its place.
QString modoPagamento(const QString& codice) {
  const QString c = codice.trimmed().toUpper();
  if (c == u'A') return QStringLiteral("assegno");
  if (c == u'B') return QStringLiteral("bonifico");
  if (c == u'C') return QStringLiteral("contanti");
  return {};
}

// Gives 19 fields, matching the heading in exportAthenaRicevute: six that identify the receipt,
// twelve amounts and the payment mode.
QString rigaRicevuta(const RisultatoSQL& rs) {
  const auto euro = [&](const char* colonna) { return formatEuro(rs.importo(QLatin1String(colonna))); };
  const auto testo = [&](const char* colonna) { return testoCSV(rs.testo(QLatin1String(colonna))); };
  QStringList v{testo("cognome").toUpper(), testo("nome"), testo("codFiscale").toUpper(),
                QString::number(rs.intero(QStringLiteral("NumMeseRif"))),
                QString::number(rs.intero(QStringLiteral("annoRif"))),
                testoData(leggiData(rs.campo(QStringLiteral("dataPag"))))};
  // The order is that of the heading: the gross, the first band's taxable amount and taxes, the
  // second band's, then the reimbursements and the net.
  for (const char* colonna : {"totCompenso", "imponibile", "irpef", "addreg", "addcom", "imponibile2", "irpef2",
                              "addreg2", "addcom2", "rimborso", "totRimborsoViaggio", "netto"})
    v << euro(colonna);
  v << modoPagamento(rs.testo(QStringLiteral("pagamento")));
  return rigaExportCSV(v, true);
}

// The compensations paid by the receipts of the launcher's choices, by
// collaborator, payment and compensation.
QueryReport queryQualifiche(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  // The inner join on SR_Compensi gives one row per compensation: a receipt that paid three
  // appears three times, and one that paid none does not appear. The text ends inside the "where"
  // part, so the filters can add their conditions to it.
  q.sql = QStringLiteral(
      "select dipendenti.nome, dipendenti.cognome, dipendenti.codFiscale, ricevute.dataPag, ricevute.annoRif, "
      "ricevute.meseRif, SR_Compensi.idAttivitaSR, SR_Compensi.attivita, SR_Compensi.idSR, SR_Compensi.importo, "
      "SR_Compensi.minuti, SR_Compensi.turni, SR_Compensi.criterio "
      "from SR_Compensi join ricevute on ricevute.id = SR_Compensi.idRicevuta "
      "join contratti on contratti.id = ricevute.idContratto join dipendenti on dipendenti.id = ricevute.idDip "
      "where ricevute.deleted = 0 and contratti.deleted = 0 and dipendenti.deleted = 0");
  filtroCentroCostoContratto(p, q);
  filtriRicevuteExport(c, p, q, periodo);
  // The sort goes on after the filters, since no condition may follow "order by". The two ids at
  // the end keep a receipt's compensations together and in a fixed order.
  q.sql += QStringLiteral(
      " order by dipendenti.cognome, dipendenti.nome, ricevute.dataPag, ricevute.id, SR_Compensi.id");
  return q;
}

// Gives 13 fields in the order of the heading in exportAthenaQualifiche. The month is the text of
// meseRif here, while the receipts export writes the number in NumMeseRif. Minutes and shifts are
// read as doubles, so a fractional quantity is not cut to a whole number.
QString rigaCompenso(const RisultatoSQL& rs) {
  const auto testo = [&](const char* colonna) { return testoCSV(rs.testo(QLatin1String(colonna))); };
  const auto numero = [&](const char* colonna) { return numeroGenerale(rs.campo(QLatin1String(colonna)).toDouble()); };
  return rigaExportCSV({testo("nome"), testo("cognome"), testo("codFiscale").toUpper(),
                        testoData(leggiData(rs.campo(QStringLiteral("dataPag")))),
                        QString::number(rs.intero(QStringLiteral("annoRif"))), testo("meseRif"),
                        QString::number(rs.intero(QStringLiteral("idAttivitaSR"))), testo("attivita"), testo("idSR"),
                        formatEuro(rs.importo(QStringLiteral("importo"))), numero("minuti"), numero("turni"),
                        testo("criterio")});
}

}  // namespace

std::optional<QString> exportAthenaRicevute(const Contesto& c, const ParametriReport& p) {
  EsitoSemplice periodo = riuscito();
  // On a cash basis a collaborator's receipts follow the payment date, otherwise the year and
  // month they refer to. The receipt id comes last to settle ties, so the same data gives the same
  // order.
  const QString ordine = QStringLiteral("dipendenti.cognome, dipendenti.nome, ") +
                         (p.perCassa ? QStringLiteral("ricevute.dataPag")
                                     : QStringLiteral("ricevute.annoRif, ricevute.NumMeseRif")) +
                         QStringLiteral(", centriSportivi.NomeCentro, ricevute.id");
  const QueryReport q = queryRicevuteExport(c, p, ordine, periodo);
  QuerySlot slot(c.db, QStringLiteral("exportAthenaRicevute"));
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  FileReport file(c, c.sessione.cartellaExport,
                  QStringLiteral("exportAthenaRicevute_") + timbroReport(c.orologio) + QStringLiteral(".csv"));
  if (!file.apri()) return std::nullopt;
  file.riga(QStringLiteral(
      "Cognome;Nome;CodiceFiscale;MeseRiferimento;AnnoRiferimento;DataRicevuta;CompensoLordo;ImponibileFascia1;"
      "ritIRPEFFascia1;ritAddRegionaleFascia1;ritAddComunaleFascia1;ImponibileFascia2;ritIRPEFFascia2;"
      "ritAddRegionaleFascia2;ritAddComunaleFascia2;RimborsiVari;RimborsiViaggio;CompensoNetto;ModPagamento"));
  // Emptiness is not tested before this loop, unlike in exportAthenaQualifiche: a successful read
  // without rows leaves a file with the heading alone.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) file.riga(rigaRicevuta(rs));
  return file.chiudiEApri();
}

std::optional<QString> exportAthenaQualifiche(const Contesto& c, const ParametriReport& p) {
  // Lives until the function returns, so it spans the query, the writing and the early exits.
  AttesaInterazione attesa(c.interazione);
  EsitoSemplice periodo = riuscito();
  const QueryReport q = queryQualifiche(c, p, periodo);
  QuerySlot slot(c.db, QStringLiteral("exportAthenaQualifiche"));
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  // Tested before the file is opened, so a selection without compensations leaves no file behind.
  if (slot.rs().fine()) {
    nessunaRicevuta(c);
    return std::nullopt;
  }
  FileReport file(c, c.sessione.cartellaExport, QStringLiteral("ExportAthenaQualifiche"), QStringLiteral(".csv"));
  if (!file.apri()) return std::nullopt;
  file.riga(QStringLiteral("Nome;Cognome;CodFiscale;Data pagamento;Anno competenza;Mese competenza;ID attività;"
                           "Attività;ID compenso;Compenso;Minuti;Turni;Criterio"));
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) file.riga(rigaCompenso(rs));
  return file.chiudiEApri();
}

}  // namespace brivanto
