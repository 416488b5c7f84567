/*
 * Writes the payment order for a list of receipts as an HTML page in the compensation folder, then
 * opens it with the shell. The page's start and end are common to all payment modes; between them
 * one function lists cash or cheques and another lists transfers grouped by paying account. Each
 * reads the receipts again from the database by id and keeps only those whose stored payment code
 * matches the mode, so a mixed list is filtered here. The file must close without error before it
 * is opened.
 */
#include "ordini_pagamento.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "intestazione_bonifici.h"
#include "orologio.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// What sets one payment mode apart: the file name's prefix, the page title and the code stored in
// ricevute.pagamento.
struct Modello {
  const char* file;
  const char* titolo;
  const char* pagamento;
};

Modello modello(ModoPagamento m) {
  switch (m) {
    case ModoPagamento::contanti: return {"ordContanti_", "Pagamento in contanti", "C"};
    case ModoPagamento::assegni: return {"ordAssegni_", "Emissione di assegni", "A"};
    // Transfers leave the switch for the return below it, which also serves a value outside the
    // cases.
    case ModoPagamento::bonifici: break;
  }
  return {"ordBonifici_", "Ordine di bonifico", "B"};
}

// The size fills every %1, so table text changes with it while the body stays at 10pt.
QString stile(int punti) {
  const QString p = QString::number(punti);
  return QStringLiteral("  <style>   <!--       body         { font-family: Trebuchet MS; font-size: 10pt }       td    "
                        "       { font-family: Trebuchet MS; font-size: %1pt }       table        { font-family: "
                        "Trebuchet MS; font-size: %1pt }       th           { font-family: Trebuchet MS; font-size: "
                        "%1pt; font-weight: bold }   --></style>")
      .arg(p);
}

// The receipt's own period text wins; month and year are used only when it is blank or just
// spaces.
QString causale(const Ricevuta& r) {
  if (!r.periodoRif.trimmed().isEmpty()) return QStringLiteral("Compenso ") + r.periodoRif;
  return QStringLiteral("Compenso ") + r.meseRif + u' ' + r.testoAnnoRif();
}

QString euroTesto(Money m) { return QStringLiteral("€ ") + formatEuro(m); }

// " in (0, ?, ?, …)" and its values.
QString elencoIn(const QList<qint64>& ids, QVariantList& valori) {
  // The leading 0 keeps the SQL valid when there are no ids: the list is then "(0)", where an
  // empty pair of brackets could fail. Ids 7 and 9 give " in (0, ?, ?)" and append 7 and 9 to
  // whatever valori already holds, so callers must mind the order.
  QString in = QStringLiteral(" in (0");
  for (qint64 id : ids) {
    in += QStringLiteral(", ?");
    valori << id;
  }
  return in + u')';
}

// Lists the receipts of one mode in a single table, with the total summed from the rows as they
// are written. If the query fails the page still gets its heading and a total of zero.
void contantiOAssegni(const Contesto& c, FileTesto& f, ModoPagamento modo, qint64 idCentro, QuerySlot& q,
                      const QList<qint64>& ids) {
  const bool assegni = modo == ModoPagamento::assegni;
  Ricerche ricerche(c.db, c.impostazioni);
  f.scriviRiga(htmlRighe(ricerche.indirizzoStampa(
      idCentro, Ricerche::Soggetto::centro,
      {.html = true, .partitaIva = true, .codiceFiscale = true, .ragioneSociale = true})));
  f.scriviRiga(QStringLiteral("<br><br><center><b><font size=+2>") +
               (assegni ? QStringLiteral("EMISSIONE DI ASSEGNI") : QStringLiteral("Pagamento in contanti")) +
               QStringLiteral("</font></b><br>"));
  f.scriviRiga(assegni ? intestazioneTabella({QStringLiteral("#"), QStringLiteral("Beneficiario"),
                                              QStringLiteral("NUMERO ASSEGNO"), QStringLiteral("IMPORTO"),
                                              QStringLiteral("CAUSALE")})
                       : intestazioneTabella({QStringLiteral("#"), QStringLiteral("Beneficiario"),
                                              QStringLiteral("IMPORTO"), QStringLiteral("CAUSALE")}));
  QVariantList valori;
  const QString in = elencoIn(ids, valori);
  // Added after the ids because its placeholder comes last in the query.
  valori << QString::fromLatin1(modello(modo).pagamento);
  Money totale;
  int n = 0;
  if (q.esegui(QStringLiteral("select ricevute.* from ricevute inner join dipendenti on ricevute.idDip = dipendenti.id "
                              "where ricevute.id") +
                   in + QStringLiteral(" and ricevute.pagamento = ? order by ricevute.nominativo, ricevute.id"),
               valori))
    for (RisultatoSQL& riga = q.rs(); !riga.fine(); riga.avanti()) {
      // Cash and cheques pay the compensation only.
      const Ricevuta r = leggiRicevuta(riga);
      const Money importo = r.netto;
      totale += importo;
      const QString allineamento = assegni ? QStringLiteral("center") : QStringLiteral("right");
      // The arguments are filled in before the name and reason are joined on, so a "%1" inside
      // those texts is left alone.
      f.scriviRiga(QStringLiteral("<tr>   <td align=%1>%2</td>   <td>").arg(allineamento).arg(++n) +
                   html(testoMostrato(r.nominativo)) + QStringLiteral("</td>") +
                   (assegni ? QStringLiteral("   <td align=center>&nbsp;</td>") : QString()) +
                   QStringLiteral("   <td align=right>") + euroTesto(importo) + QStringLiteral("</td>   <td>") +
                   html(causale(r)) + QStringLiteral("</td></tr>"));
    }
  // The label spans the columns before the amount: number, payee and cheque number for cheques,
  // the first two for cash.
  f.scriviRiga(QStringLiteral("<tr><td colspan=%1 align=right><b>TOTALE</b></td><td align=right><b>").arg(assegni ? 3 : 2) +
               euroTesto(totale) + QStringLiteral("</b></td><td>&nbsp;</td></tr>"));
  f.scriviRiga(QStringLiteral("</table></center><br><br><br>Data _______________________<br><br><br>"));
}

// Runs in two passes: it first gathers the receipts in order of paying account, then reads their
// collaborators and writes the rows, with a new heading at each change of account. The total
// covers all accounts together.
void bonifici(const Contesto& c, FileTesto& f, qint64 idCentro, QuerySlot& q, const QList<qint64>& ids) {
  // Receipts that name no account are listed under the centre's default
  // one; nothing is written back to them.
  QVariantList valori{Ricerche(c.db, c.impostazioni).contoPredefinito(idCentro)};
  // The default account is already first in valori, since its placeholder stands in the select
  // list, ahead of the ids.
  const QString in = elencoIn(ids, valori);
  Money totale;
  int n = 0;
  qint64 conto = -1;
  bool prima = true;
  QList<std::pair<qint64, Ricevuta>> righe;  // the paying account, the receipt
  QList<qint64> idCollaboratori;
  if (q.esegui(QStringLiteral("select ricevute.*, case when ricevute.idContiC > 0 then ricevute.idContiC else ? end "
                              "as conto from ricevute inner join dipendenti on ricevute.idDip = dipendenti.id where "
                              "ricevute.id") +
                   in + QStringLiteral(" and ricevute.pagamento = 'B' order by conto, ricevute.nominativo, ricevute.id"),
               valori))
    for (RisultatoSQL& riga = q.rs(); !riga.fine(); riga.avanti()) {
      // Rows are copied out because the same slot is handed to leggiCollaboratori afterwards.
      righe.append({riga.intero(QStringLiteral("conto")), leggiRicevuta(riga)});
      idCollaboratori << righe.last().second.idDip;
    }
  // Never a transfer without its IBAN: when the collaborators cannot be
  // read the page lists no receipt, as when the receipts cannot be.
  const auto collaboratori = leggiCollaboratori(q, idCollaboratori);
  // Emptying the list also keeps the loop below from reaching into collaboratori when it holds no
  // value.
  if (!collaboratori) righe.clear();
  for (const auto& [contoRiga, r] : righe) {
    // Relies on the query's order by conto: receipts of one account come together, so each account
    // gets one run of rows numbered from 1.
    if (contoRiga != conto) {
      f.scrivi(intestazioneBonifici(c, contoRiga, idCentro, prima, {}));
      conto = contoRiga;
      prima = false;
      // Here n is the number of rows already written for this account. At n = 9 a heading precedes
      // row 10, at n = 19 row 20, so the pages hold rows 1 to 9, then 10 to 19. The numbering runs
      // on across them.
      n = 0;
    } else if (c.impostazioni.ordiniSuCartaIntestata != 0 && (n + 1) % 10 == 0) {
      // Letterhead paper holds ten rows a page, the first page nine.
      f.scrivi(intestazioneBonifici(c, conto, idCentro, false, {}));
    }
    const Collaboratore k = collaboratori->value(r.idDip);
    // Transfers pay daPagare(), whereas the cash and cheque list pays netto.
    const Money importo = r.daPagare();
    totale += importo;
    QString iban = html(k.iban);
    const QString intestatario = k.intestatarioIBAN.trimmed();
    if (!intestatario.isEmpty()) iban += QStringLiteral("<br>intestato a ") + html(intestatario.toUpper());
    f.scriviRiga(QStringLiteral("<tr>   <td align=right>%1</td>   <td>").arg(++n) + html(testoMostrato(r.nominativo)) +
                 QStringLiteral("</td>   <td align=center>") + iban + QStringLiteral("</td>   <td align=right>") +
                 euroTesto(importo) + QStringLiteral("</td>   <td>") + html(causale(r)) + QStringLiteral("</td></tr>"));
  }
  // Still true only when no row was written; the heading is then printed with account 0 so that
  // the total has one above it.
  if (prima) f.scrivi(intestazioneBonifici(c, 0, idCentro, true, {}));
  f.scriviRiga(QStringLiteral("<tr><td colspan=3 align=right><b>TOTALE</b></td><td align=right><b>") + euroTesto(totale) +
               QStringLiteral("</b></td><td>&nbsp;</td></tr>"));
  f.scriviRiga(rigaData());
}

}  // namespace

// Skips rows without a receipt and a repeat of the id just kept: 7, 7, 0, 7, 9 gives 7, 9. Repeats
// that are apart stay, as in 7, 9, 7, but the SQL "in" list still returns such a receipt once.
QList<qint64> ricevuteDellElenco(const QList<qint64>& idRicevuteRighe) {
  QList<qint64> ids;
  for (qint64 id : idRicevuteRighe)
    if (id > 0 && (ids.isEmpty() || ids.last() != id)) ids << id;
  return ids;
}

// Returns the path of the written file, or no value when it could not be opened or closed.
std::optional<QString> stampaOrdiniPagamento(const Contesto& c, ModoPagamento modo, qint64 idCentro,
                                             const QList<qint64>& idRicevuteRighe) {
  const Modello m = modello(modo);
  // Only the extension follows the setting: the content is the same HTML, and any value but "DOC"
  // gives HTML.
  const QString formato = c.impostazioni.opzExtP == QLatin1String("DOC") ? QStringLiteral("DOC") : QStringLiteral("HTML");
  // The Italian locale writes the month's short name, and the time to the second tells one run's
  // file from the next.
  const QString nome = QString::fromLatin1(m.file) +
                       QLocale(QLocale::Italian).toString(c.orologio.adesso(), QStringLiteral("ddMMMyyyy-HHmmss")) +
                       u'.' + formato;
  // Beside the receipts they pay, with the documents the user keeps.
  const QString percorso = QDir(c.sessione.cartellaCompensi).filePath(nome);
  FileTesto f;
  if (!apriFile(f, percorso, c.interazione)) return std::nullopt;
  const bool perBonifico = modo == ModoPagamento::bonifici;
  f.scriviRiga(QStringLiteral("<html><title>") + QString::fromUtf8(m.titolo) +
               QStringLiteral("</title><body topmargin=0 leftmargin=10>") + commentoVersione());
  f.scriviRiga(stile(perBonifico ? 10 : 8));
  if (perBonifico)
    f.scriviRiga(QStringLiteral("  <style>   <!--       div.Page     { page-break-after: always; page-break-inside: "
                                "avoid; }    --></style>"));
  QuerySlot q(c.db, QStringLiteral("ordiniPagamento"));
  const QList<qint64> ids = ricevuteDellElenco(idRicevuteRighe);
  if (perBonifico)
    bonifici(c, f, idCentro, q, ids);
  else
    contantiOAssegni(c, f, modo, idCentro, q, ids);
  f.scriviRiga(riquadroFirma());
  f.scriviRiga(QStringLiteral("</body></html>"));
  // The single writes above are not checked, so a failure is looked for here, before the file is
  // shown to the user.
  if (!f.chiudi()) {
    segnalaFileNonCreato(percorso, f.errore(), c.interazione);
    return std::nullopt;
  }
  apriConShell(percorso, c.azioni);
  return percorso;
}

}  // namespace brivanto
