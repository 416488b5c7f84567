/*
 * Splits the service detail stored as text in each receipt and writes one line per service,
 * repeating the receipt's own fields in front. The query supplies the receipts, elencoPrestazioni
 * divides the detail into entries, and campiServizio cuts an entry into fields. A receipt whose
 * detail yields no entry adds no line.
 */
#include "export_sportrick.h"

#include <QRegularExpression>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "lettura_report.h"
#include "date.h"
#include "interazione.h"
#include "pagina_ricevuta_pdf.h"
#include "ricevute_export.h"
#include "sessione.h"

namespace brivanto {

// Returns five fields when there is a unit amount, otherwise three. "Corso: A: 1.200,00 €" gives
// "Corso: A", "1.200,00" and an empty field.
QStringList campiServizio(const QString& voce) {
  // Name, ": ", total, " €", then optionally " (" unit " € x " quantity
  // [" minuti" | " turni"] ")"; the name is greedy, so the last ": " before
  // the amount ends it.
  static const QRegularExpression forma(QStringLiteral(
      "^(.*): (-?[0-9.]+,[0-9]{2}) €(?: \\((-?[0-9.]+,[0-9]{2}) € x ([^ )]+)(?: (minuti|turni))?\\))?\\s*$"),
      QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = forma.match(voce.trimmed());
  // An entry of another form is kept whole in the activity field, so its text still reaches the
  // file.
  if (!m.hasMatch()) return {testoCSV(voce.trimmed()), QString(), QString()};
  QStringList campi{testoCSV(m.captured(1).trimmed()), m.captured(2)};
  // Group 3 tells whether the unit part is there. The unit itself may still be absent: "Yoga:
  // 30,00 € (10,00 € x 3)" gives five fields with the last one empty.
  if (m.hasCaptured(3))
    campi << m.captured(3) << m.captured(4) << m.captured(5);
  else
    campi << QString();
  return campi;
}

namespace {

QueryReport query(const Contesto& c, const ParametriReport& p, EsitoSemplice& periodo) {
  QueryReport q;
  // The contract must belong to the same collaborator as the receipt. The left join does not
  // itself drop a receipt whose collaborator is not found; the name is then blank.
  q.sql = QStringLiteral(
      "select ricevute.id, ricevute.SportRick, ricevute.annoRif, ricevute.meseRif, ricevute.dataPag, "
      "dipendenti.cognome, dipendenti.nome from ricevute join contratti on contratti.id = ricevute.idContratto "
      "and contratti.idDip = ricevute.idDip left join dipendenti on dipendenti.id = ricevute.idDip "
      "where ricevute.deleted = 0 and contratti.deleted = 0");
  filtriRicevuteExport(c, p, q, periodo);
  filtroCentroCostoContratto(p, q);
  q.sql += QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, ricevute.dataPag, ricevute.id");
  return q;
}

}  // namespace

std::optional<QString> exportSportRick(const Contesto& c, const ParametriReport& p) {
  AttesaInterazione attesa(c.interazione);
  EsitoSemplice periodo = riuscito();
  const QueryReport q = query(c, p, periodo);
  QuerySlot slot(c.db, QStringLiteral("exportSportRick"));
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  // Tested before the file is opened, so that a selection without receipts creates none.
  if (slot.rs().fine()) {
    nessunaRicevuta(c);
    return std::nullopt;
  }
  FileReport file(c, c.sessione.cartellaExport, QStringLiteral("ExportSportRick"), QStringLiteral(".csv"));
  if (!file.apri()) return std::nullopt;
  file.riga(QStringLiteral("Collaboratore;data pagamento;anno competenza;mese competenza;attività;totale;"
                           "importo unitario; quantità;unità di misura"));
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    // Built once per receipt and put before each of its services.
    const QStringList ricevuta{
        testoCSV(rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome"))),
        testoData(leggiData(rs.campo(QStringLiteral("dataPag")))), QString::number(rs.intero(QStringLiteral("annoRif"))),
        testoCSV(rs.testo(QStringLiteral("meseRif")))};
    const QString dettaglio = rs.testo(QStringLiteral("SportRick"));
    for (const QString& voce : elencoPrestazioni(dettaglio).voci) file.riga(rigaExportCSV(ricevuta + campiServizio(voce)));
  }
  return file.chiudiEApri();
}

}  // namespace brivanto
