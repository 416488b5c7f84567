/*
 * Writes an HTML list of the collaborators who have a live contract ending in the chosen month or
 * year, narrowed by centre, contract type and site. query builds the select and the criteria lines
 * together, reportAnagrafico runs it and writes the page, and riga looks up the address and extra
 * compensation of each person. The centre, site and expiry conditions are separate "exists"
 * clauses, so different contracts of the same person can satisfy them.
 */
#include "report_anagrafico.h"

#include "ambiente_dati.h"
#include "compensi.h"
#include "cornice_report.h"
#include "date.h"
#include "documento_html.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "lettura_report.h"
#include "orologio.h"
#include "pie_pagina_report.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// " and exists" a contract of the collaborator (with a line, for a site)
// meeting the conditions.
void esisteContratto(QueryReport& q, bool conRiga, const QStringList& condizioni, const QVariantList& valori) {
  // Testing with "exists" instead of joining the contracts keeps one row per collaborator, however
  // many contracts match. The values must be in the order of the question marks in the conditions.
  q.clausola(QStringLiteral("exists (select 1 from contratti k ") +
                 (conRiga ? QStringLiteral("join qualContr r on r.idContratto = k.id ") : QString()) +
                 QStringLiteral("where k.idDip = dipendenti.id and ") + condizioni.join(QStringLiteral(" and ")) +
                 u')',
             valori);
}

// The chosen centre, the contract type and the authorised centres go into one clause, so a single
// contract must meet them all. The type counts only together with a centre: without one it enters
// neither the query nor the criteria.
void provaCentro(const Contesto& c, const ParametriReport& p, QueryReport& q) {
  QStringList condizioni;
  QVariantList valori;
  if (p.idCentro > 0) {
    condizioni << QStringLiteral("k.idCentro = ?");
    valori << p.idCentro;
    if (p.idTipoContratto > 0) {
      condizioni << QStringLiteral("k.IDtipoContratto = ?");
      valori << p.idTipoContratto;
    }
  }
  // This limit applies even when no centre is chosen; an empty filter adds no condition. The
  // criteria lines mention the chosen centre, not this limit.
  if (const Filtro centri = filtroIdIn(QStringLiteral("k.idCentro"), c.impostazioni.centriAuth); !centri.sql.isEmpty()) {
    condizioni << centri.sql;
    valori += centri.valori;
  }
  if (!condizioni.isEmpty()) esisteContratto(q, false, condizioni, valori);
  if (p.idCentro <= 0) return;
  q.criterio(QStringLiteral("Centratti attivi con il centro sportivo: ") + html(p.centro));
  if (p.idTipoContratto > 0) q.criterio(QStringLiteral("Tipo di contratto: ") + html(p.tipoContratto));
}

// The site is held on the contract's line, not on the contract, hence the join asked for with
// true. The chosen site and the authorised ones must be met by the same line.
void provaSede(const Contesto& c, const ParametriReport& p, QueryReport& q) {
  QStringList condizioni;
  QVariantList valori;
  if (p.idSede > 0) {
    condizioni << QStringLiteral("r.idSede = ?");
    valori << p.idSede;
  }
  if (const Filtro sedi = filtroIdIn(QStringLiteral("r.idSede"), c.impostazioni.sediAuth); !sedi.sql.isEmpty()) {
    condizioni << sedi.sql;
    valori += sedi.valori;
  }
  if (!condizioni.isEmpty()) esisteContratto(q, true, condizioni, valori);
  if (p.idSede > 0) q.criterio(QStringLiteral("Sede: ") + html(p.sede));
}

// A live contract ending in the year (and month); none in a year not chosen.
void provaScadenza(const ParametriReport& p, QueryReport& q) {
  // A month outside 1 to 12 means the whole year. The end is excluded: month 2 of 2024 runs from 1
  // February to before 1 March, and no month runs from 1 January 2024 to before 1 January 2025.
  const bool unMese = p.mese >= 1 && p.mese <= 12;
  const QDate inizio(p.anno, unMese ? p.mese : 1, 1);
  if (p.anno < 1 || !inizio.isValid())
    q.clausola(QStringLiteral("1 = 0"));
  else
    esisteContratto(q, false, {QStringLiteral("k.deleted = 0"), QStringLiteral("k.dataFineEFF >= ?"),
                               QStringLiteral("k.dataFineEFF < ?")},
                    {valoreData(inizio), valoreData(inizio.addMonths(unMese ? 1 : 12))});
  q.criterio(QStringLiteral("Periodo di scadenza del contratto: ") + nomeMeseElenco(p.mese) + u' ' +
             QString::number(p.anno));
}

QueryReport query(const Contesto& c, const ParametriReport& p) {
  QueryReport q;
  // The select already has a "where", which the added clauses continue with "and"; the sort can
  // therefore be appended only after the three filters. The final id gives namesakes a fixed
  // order.
  q.sql = QStringLiteral("select id, cognome, nome, sesso, codFiscale, lnascita, dnascita, telCasa, telCell, email, "
                         "PagamPref, iban, federazione, ScadTessera from dipendenti where deleted = 0");
  provaCentro(c, p, q);
  provaSede(c, p, q);
  provaScadenza(p, q);
  q.sql += QStringLiteral(" order by cognome, nome, codFiscale, id");
  return q;
}

// The federation and, when there is one, the card's expiry in brackets.
QString federazione(const RisultatoSQL& rs) {
  const QString scadenza = rs.testo(QStringLiteral("ScadTessera")).trimmed();
  // An expiry that cannot be read as a date is printed as the text found, so it is not lost from
  // the list.
  const QDate giorno = leggiData(rs.campo(QStringLiteral("ScadTessera")));
  return rs.testo(QStringLiteral("federazione")) + u' ' +
         (scadenza.isEmpty() ? QString() : u'(' + (giorno.isValid() ? testoData(giorno) : scadenza) + u')');
}

// The cells must follow the order of the fourteen headings in reportAnagrafico. The address and
// the compensation are looked up again for each row, so the work grows with the list.
QString riga(const Contesto& c, const RisultatoSQL& rs, int numero) {
  const qint64 id = rs.intero(QStringLiteral("id"));
  const QString email = html(rs.testo(QStringLiteral("email")));
  const QDate oggi = c.orologio.oggi();
  const QString indirizzo = Ricerche(c.db, c.impostazioni).indirizzoStampa(id, Ricerche::Soggetto::collaboratore, {});
  // The year and the closing day both come from the program's clock, which also supplies the year
  // in the column heading.
  const Money extra = CompensiCollaboratore(c.db, c.impostazioni, c.orologio).importoCompensiExtra(id, oggi.year(), oggi);
  return QStringLiteral("<tr><td align=right>") + QString::number(numero) + QStringLiteral("</td>") +
         cellaTesto(rs.testo(QStringLiteral("cognome"))) + cellaTesto(rs.testo(QStringLiteral("nome"))) +
         cellaCentrata(rs.testo(QStringLiteral("sesso"))) +
         cellaCentrata(rs.testo(QStringLiteral("codFiscale")).toUpper()) +
         cellaTesto(rs.testo(QStringLiteral("lnascita")) + QStringLiteral(", ") +
                    testoData(leggiData(rs.campo(QStringLiteral("dnascita"))))) +
         cellaTesto(indirizzo) + QStringLiteral("<td align=right>") + html(rs.testo(QStringLiteral("telCasa"))) +
         QStringLiteral("</td><td align=right>") + html(rs.testo(QStringLiteral("telCell"))) +
         QStringLiteral("</td><td align=center><a href='mailto:") + email + QStringLiteral("'>") + email +
         QStringLiteral("</a></td>") + cellaCentrata(rs.testo(QStringLiteral("PagamPref"))) +
         cellaTesto(rs.testo(QStringLiteral("iban"))) + cellaTesto(federazione(rs)) + cellaImporto(extra) +
         QStringLiteral("</tr>");
}

}  // namespace

// Gives no value when the rows cannot be read or the file cannot be opened. The query runs first,
// so a failed read does not open a report file.
std::optional<QString> reportAnagrafico(const Contesto& c, const ParametriReport& p) {
  const QueryReport q = query(c, p);
  // The slot has to outlive the loop below, which reads its rows while the page is being written.
  QuerySlot slot(c.db, QStringLiteral("reportAnagrafico"));
  if (!leggiRigheReport(c, slot, q.sql, q.valori)) return std::nullopt;
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("Anagrafico"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  QStringList intestazione = intestazioneReport(p.titolo);
  intestazione.last() += QStringLiteral("<br>");
  for (const QString& linea : intestazione) file.riga(linea);
  file.riga(aperturaTabella({"#", "Cognome", "Nome", "Sesso", "Codice fiscale", "Luogo e data di nascita", "Indirizzo",
                             "Telefono", "Cellulare", "Email", "Pagamento preferito", "IBAN", "Federazione",
                             QStringLiteral("Compensi Extra ") + QString::number(c.orologio.oggi().year())}));
  // Raised before use, so the first row is numbered 1.
  int numero = 0;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) file.riga(riga(c, rs, ++numero));
  // The table is closed first, so that the criteria and the footer stand below it.
  file.riga(QStringLiteral("</table><br>") + q.criteri + QStringLiteral("<br><br>") + piePaginaReport(c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

}  // namespace brivanto
