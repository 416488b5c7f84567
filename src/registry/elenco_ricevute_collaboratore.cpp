/*
 * Lists the receipts of one collaborator for a year and carries out what the card offers on a
 * chosen one: allowing a change, deleting it, showing its stored tax breakdown, printing it.
 * visRicevuteDIP builds the rows, and the other actions take such a row back, relying on its id,
 * type, text and first cell. Each action runs its checks in a fixed order and stops at the first
 * refusal, with questions to the user placed after the checks that would block anyway. Settings
 * decide the year basis, the visible centres and sites and the print format.
 */
#include "elenco_ricevute_collaboratore.h"

#include <QDir>

#include "ambiente_dati.h"
#include "composizione_ricevuta.h"
#include "contratti_collaboratore.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "numerazione_ricevute.h"
#include "permessi.h"
#include "ricerche.h"
#include "ricevuta_collaboratore.h"
#include "ricevute.h"
#include "sessione.h"
#include "stampa_ricevute_html.h"
#include "stampa_ricevute_pdf.h"

namespace brivanto {

namespace {

// The text breaks off after "Sei sicuro di voler ", so the caller has to append the verb, its
// object and the question mark.
QString intestazioneDomanda(const QString& azione) {
  return QStringLiteral("Sono presenti delle ricevute successive alla data di pagamento pertanto la ") + azione +
         QStringLiteral(" di questa ricevuta può alterare i calcoli delle ritenute IRPEF, addizionali regionali e "
                        "comunali.\r\n\r\nPotrebbe essere poi necessario effettuare un conguaglio MANUALE a fine "
                        "anno. Sei sicuro di voler ");
}

}  // namespace

// Both passes print the same rate, region and municipality; only the amounts and the band lines
// differ between IMPOSTA (index 0) and ACCONTO (index 1).
QString testoRipartizione(const RipartizioneSalvata& r) {
  QString testo;
  for (int fascia = 0; fascia < 2; ++fascia) {
    const FasciaSalvata& f = r.fasce[fascia];
    testo += fascia == 0 ? QStringLiteral("        ***** IMPOSTA *****\r\n\r\n")
                         : QStringLiteral("\r\n        ***** ACCONTO *****\r\n\r\n");
    testo += QStringLiteral("- IRPEF:\r\n  ") + r.aliqIRPEF + QStringLiteral("% di ") + formatEuro(f.imponibile) +
             QStringLiteral(" = ") + formatEuro(f.irpef) + QStringLiteral("\r\n\r\n- ADDIZIONALE REGIONALE ") +
             r.regione.toUpper() + QStringLiteral(":\r\n") + righeBande(f.regionale, QStringLiteral("  ")) +
             QStringLiteral("\r\n- ADDIZIONALE COMUNALE ") + r.comune.toUpper() + QStringLiteral(":\r\n") +
             righeBande(f.comunale, QStringLiteral("  "));
  }
  return testo;
}

void stampaRicevutaScheda(const Contesto& c, qint64 idRicevuta, qint64 idTipo) {
  // Flat-rate receipts leave here, before the wait object and the print run are created, because
  // they have a print routine of their own.
  if (idTipo == tipoForfettario) {
    stampaRicevutaForfait(c, idRicevuta);
    return;
  }
  AttesaInterazione attesa(c.interazione);
  GiroStampaRicevute giro(c);
  if (const EsitoSemplice e = giro.preparaRicevuta(idRicevuta); !e) {
    c.interazione.messaggio(e.motivo(), titoloAttenzione, Icona::errore);
    return;
  }
  // Any value other than "PDF" prints through HTML. The PDF files go to the "Ricevute" folder
  // under the program folder.
  if (c.impostazioni.opzExtR == QLatin1String("PDF"))
    stampaRicevutePDF(c, giro, QDir(c.sessione.cartellaProgramma).filePath(QStringLiteral("Ricevute")), false, true);
  else
    stampaRicevuteHTML(c, giro);
}

// A failed read returns an empty list, while a year without receipts returns the total row alone,
// "TOTALE 0 RICEVUTE". The caption is set in both cases.
QList<RigaRicevuteDip> ElencoRicevuteCollaboratore::visRicevuteDIP(int annoRif, int annoPagamento) {
  const bool competenza = c_.impostazioni.opzCalcolo == 1;
  const int anno = competenza ? annoRif : annoPagamento;
  didascalia = competenza ? QStringLiteral("Elenco delle ricevute relative all'anno di riferimento %1 (COMPETENZA)")
                                .arg(anno)
                          : QStringLiteral("Elenco delle ricevute relative all'anno di pagamento %1 (CASSA)").arg(anno);
  QString sql = QStringLiteral(
      "select ricevute.*, contratti.IDtipoContratto as tipo, contratti.idCentro as centro from ricevute "
      "join contratti on contratti.id = ricevute.idContratto where contratti.idDip = ? and ricevute.deleted = 0");
  // Values are bound by position, so each must be appended in the order its condition joins the
  // text: collaborator, centres, sites, year.
  QVariantList valori{idDip};
  if (const Filtro f = filtroIdIn(QStringLiteral("contratti.idCentro"), c_.impostazioni.centriAuth);
      !f.sql.isEmpty()) {
    sql += QStringLiteral(" and ") + f.sql;
    valori += f.valori;
  }
  if (const Filtro f = filtroIdIn(QStringLiteral("qualRic.idSede"), c_.impostazioni.sediAuth); !f.sql.isEmpty()) {
    // "exists" instead of a join: a receipt with three rows on authorised sites would otherwise
    // come out three times and be counted three times in the totals.
    sql += QStringLiteral(" and exists (select 1 from qualRic where qualRic.idRicevuta = ricevute.id and ") + f.sql +
           u')';
    valori += f.valori;
  }
  const Filtro delAnno = filtroAnnoRicevute(competenza, anno);
  sql += QStringLiteral(" and ") + delAnno.sql;
  valori += delAnno.valori;
  QList<RigaRicevuteDip> righe;
  QuerySlot lettura(c_.db, QStringLiteral("elencoRicevuteDip"));
  // The payment order is needed by the running total below, which adds up the receipts as they are
  // read.
  if (!lettura.esegui(sql + QStringLiteral(" order by ricevute.dataPag, ricevute.id"), valori)) return righe;
  const bool gestione = abilitatoGestione(c_.impostazioni, c_.sessione);
  const Money soglia = impostaSoglie(anno).sogliaEsenzione;
  Ricerche ricerche(c_.db, c_.impostazioni);
  // Totals, amounts and cells 1 to 9 of a row share one order; a column added to one has to be
  // added to the others, and the loop bound of 9 changed too.
  std::array<Money, 9> totali{};
  Money progressivo;
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    const auto m = [&rs](const char* colonna) { return rs.importo(QString::fromLatin1(colonna)); };
    RigaRicevuteDip r;
    r.idRicevuta = rs.intero(QStringLiteral("id"));
    r.idTipo = rs.intero(QStringLiteral("tipo"));
    r.idCentro = rs.intero(QStringLiteral("centro"));
    r.testo = u'#' + QString::number(rs.intero(QStringLiteral("idContratto"))) + u' ' +
              rs.testo(QStringLiteral("descrContratto"));
    const QDate pagata = leggiData(rs.campo(QStringLiteral("dataPag")));
    // Added before the cells are built, so a row's progressive figure includes the row itself. The
    // "extra" amount is added only for display and not carried on: fees of 100 and 50 with an
    // extra of 10 on the first show 110, then 150.
    progressivo += m("totCompenso");
    // Taxable amount, IRPEF and surtaxes are each the sum of the two stored bands. The colour
    // rules below read index 1 (taxable) and index 2 (IRPEF) by position.
    const std::array<Money, 9> importi{m("totCompenso"),
                                       m("imponibile") + m("imponibile2"),
                                       m("irpef") + m("irpef2"),
                                       m("addreg") + m("addreg2"),
                                       m("addcom") + m("addcom2"),
                                       m("TrattFP") + m("TrattGA") + m("TrattVarie"),
                                       m("rimborso"),
                                       m("totRimborsoViaggio"),
                                       m("netto")};
    // Must stay the first cell: elimina reads it back as the period for its question and its log
    // line.
    r.celle << (rs.testo(QStringLiteral("meseRif")).left(3) + u' ' + rs.testo(QStringLiteral("annoRif")) + u' ' +
                rs.testo(QStringLiteral("periodoRif")))
                   .trimmed();
    const qint64 idLUL = rs.intero(QStringLiteral("idLUL"));
    const qint64 lul = idLUL > 0 ? ricerche.recuperaNumeroLUL(idLUL) : 0;
    const QString giorno = QStringLiteral("%1 %2").arg(pagata.day(), 2, 10, QChar(u'0')).arg(nomeMese(pagata.month()).left(3).toLower());
    for (int i = 0; i < 9; ++i) {
      r.celle << (gestione ? formatEuro(importi[i]) : QStringLiteral("xxx"));
      // Without the right the totals stay at zero, so the last row shows formatted zeros where the
      // receipts show "xxx".
      totali[i] = gestione ? totali[i] + importi[i] : Money();
    }
    r.celle << (gestione && lul != 0 ? QString::number(lul) : QString()) << giorno
            << (gestione ? formatEuro(m("extra")) : QStringLiteral("xxx"))
            << (gestione ? formatEuro(progressivo + m("extra")) : QStringLiteral("xxx"))
            << rs.testo(QStringLiteral("pagamento"));
    if (importi[2] > Money()) r.colore = ColoreRicevuta::conIrpef;
    r.grassetto = m("irpef2") > Money();
    // Comes after the IRPEF colour and replaces it. With a threshold of 5000, an untaxed receipt
    // that brings the running total to 5100 is marked, one that brings it to exactly 5000 is not.
    // Without the right the colour is withheld, as it would hint at the hidden amounts.
    if (gestione && importi[1] == Money() && progressivo > soglia) r.colore = ColoreRicevuta::sopraSoglia;
    righe << r;
  }
  RigaRicevuteDip totale;
  totale.testo = QStringLiteral("TOTALE %1 RICEVUTE").arg(righe.size());
  totale.colore = ColoreRicevuta::totale;
  // The empty cell stands under the period and keeps the nine totals in their columns. The row
  // ends there, with 10 cells against the 15 of a receipt.
  totale.celle << QString();
  for (Money t : totali) totale.celle << formatEuro(t);
  righe << totale;
  return righe;
}

// No value means go ahead: either no print date is recorded, and nothing is asked, or the user
// accepted. The refusal carries no message, since the user has just answered No.
std::optional<Rifiuto> ElencoRicevuteCollaboratore::stampata(qint64 idRicevuta, const QString& azione) {
  const QString data = Ricerche(c_.db, c_.impostazioni).dataStampaRicevuta(idRicevuta);
  if (data.trimmed().isEmpty() ||
      c_.interazione.domanda(QStringLiteral("La ricevuta risulta già stampata il giorno ") + data +
                                 QStringLiteral(", \r\nnon è quindi consigliabile ") + azione +
                                 QStringLiteral(" perché potrebbe compromettere l'integrità dei dati.\r\n\r\nSei sicuro "
                                                "di voler procedere?"),
                             titoloAttenzione, Icona::errore, true))
    return std::nullopt;
  return Rifiuto{};
}

// Only decides, and writes nothing. A printed receipt that is not the last one takes three
// separate confirmations, and a No to any of them ends in a silent refusal.
EsitoAzione<> ElencoRicevuteCollaboratore::modificabile(const RigaRicevuteDip& riga, bool ultima) {
  if (riga.totale() || riga.idRicevuta < 1) return Rifiuto{};
  if (!abilitato(6, c_.impostazioni, c_.sessione)) return dici(c_, testoNonAutorizzatoModifiche);
  if (solaLettura) return rifiuto(c_, testoSchedaSolaLettura, {}, titoloAttenzione, Icona::informazione);
  if (const std::optional<QString> no = rifiutoRigheNascoste(c_, riga.idRicevuta, false)) return avvisa(c_, *no);
  if (Ricerche(c_.db, c_.impostazioni).ricevutaConLULValidato(riga.idRicevuta))
    return avvisa(c_, QStringLiteral("Non è possibile modificare la ricevuta selezionata perché è stata utilizzata per "
                                     "vidimare un cedolino paga."));
  const QString data = Ricerche(c_.db, c_.impostazioni).dataStampaRicevuta(riga.idRicevuta);
  if (!data.trimmed().isEmpty() &&
      !c_.interazione.domanda(QStringLiteral("La ricevuta risulta già stampata il giorno ") + data +
                                  QStringLiteral(", \r\nnon è quindi consigliabile effettuare delle modifiche perché "
                                                 "potrebbero compromettere l'integrità dei dati.\r\n\r\nSei sicuro di "
                                                 "voler procedere?"),
                              titoloAttenzione, Icona::errore, true))
    return Rifiuto{};
  // Whether later receipts exist is not looked up here: the caller says so through `ultima`.
  if (!ultima && !c_.interazione.domanda(intestazioneDomanda(QStringLiteral("modifica")) +
                                             QStringLiteral("modificare questa ricevuta?"),
                                         titoloAttenzione, Icona::errore, true))
    return Rifiuto{};
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler modificare la ricevuta?"), titoloAttenzione,
                              Icona::domanda, true))
    return Rifiuto{};
  return Fatto{};
}

EsitoAzione<> ElencoRicevuteCollaboratore::elimina(const RigaRicevuteDip& riga, bool ultima) {
  if (!abilitato(6, c_.impostazioni, c_.sessione)) return dici(c_, testoNonAutorizzatoModifiche);
  if (riga.totale() || riga.idRicevuta < 1) return Rifiuto{};
  if (const std::optional<QString> no = rifiutoRigheNascoste(c_, riga.idRicevuta, true)) return avvisa(c_, *no);
  if (Ricerche(c_.db, c_.impostazioni).ricevutaConLULValidato(riga.idRicevuta))
    return avvisa(c_, QStringLiteral("Non è possibile eliminare la ricevuta selezionata perché è stata utilizzata per "
                                     "vidimare un cedolino paga. Occorre prima annullare il cedolino."));
  if (const std::optional<Rifiuto> no = stampata(riga.idRicevuta, QStringLiteral("eliminarla"))) return *no;
  if (solaLettura) return rifiuto(c_, testoSchedaSolaLettura, {}, titoloAttenzione, Icona::informazione);
  // The text obtained here is passed on to the archive's deletion below, so this step has to come
  // before it and its refusal ends the action.
  const EsitoAzione<QString> pagataCon = pagamentoSEPAConfermato(c_, riga.idRicevuta, std::nullopt);
  if (!pagataCon) return pagataCon.rifiuto();
  const QString periodo = riga.celle.value(0);
  // One question either way: the warning about later receipts replaces the plain confirmation,
  // whereas modificabile asks both.
  const bool si =
      ultima ? c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare la ricevuta selezionata relativa al "
                                                     "contratto ") +
                                          riga.testo + QStringLiteral(" di ") + periodo + u'?',
                                      titoloAttenzione, Icona::domanda, true)
             : c_.interazione.domanda(intestazioneDomanda(QStringLiteral("cancellazione")) +
                                          QStringLiteral("eliminare questa ricevuta?"),
                                      titoloAttenzione, Icona::errore, true);
  if (!si) return Rifiuto{};
  // On failure the reason is shown and the function leaves, so the log line, the final message and
  // the refresh flag follow only a deletion that succeeded.
  if (const EsitoSemplice e = ArchivioRicevute(c_).elimina(riga.idRicevuta, *pagataCon); !e)
    return avvisa(c_, e.motivo());
  scriviLog(c_, 6,
            QStringLiteral("Eliminata ricevuta ") + periodo + QStringLiteral(" per ") + riga.testo +
                QStringLiteral(" di ") + nome + u' ' + cognome + QStringLiteral(" [id: %1]").arg(riga.idRicevuta),
            QStringLiteral("-"));
  c_.interazione.messaggio(QStringLiteral("Operazione effettuata"), QStringLiteral("Eliminazione ricevuta"),
                           Icona::informazione);
  c_.sessione.aggiornaLista = true;
  return Fatto{};
}

// Reads the figures saved with the receipt and recalculates nothing, so later changes of the rates
// do not alter the text. No value when the receipt row cannot be read.
std::optional<QString> ElencoRicevuteCollaboratore::ripartizione(qint64 idRicevuta) {
  const std::optional<RisultatoSQL> rs = leggiRiga(c_, QStringLiteral("ricevute"), idRicevuta);
  if (!rs) return std::nullopt;
  Ricerche ricerche(c_.db, c_.impostazioni);
  RipartizioneSalvata r;
  // A stored rate that cannot be converted falls back to 23 percent. This affects only the printed
  // rate, as the IRPEF amounts come from their own columns.
  const Aliquota aliquota =
      Aliquota::daValore(rs->campo(QStringLiteral("aliqIRPEF"))).value_or(Aliquota::percento(23));
  r.aliqIRPEF = aliquota.testo();
  r.regione = ricerche.nomeRegione(rs->intero(QStringLiteral("idRegione")));
  r.comune = ricerche.nomeComune(rs->intero(QStringLiteral("idComune")));
  for (int i = 0; i < 2; ++i) {
    // The first band's columns have no suffix and the second's end in "2": "irpef", then "irpef2".
    // testiSalvati counts the bands from 1, hence i + 1.
    const QString s = i == 0 ? QString() : QStringLiteral("2");
    FasciaSalvata& f = r.fasce[i];
    f.imponibile = rs->importo(QStringLiteral("imponibile") + s);
    f.irpef = rs->importo(QStringLiteral("irpef") + s);
    f.regionale = testiSalvati(*rs, TipoAddizionale::regionale, i + 1);
    f.comunale = testiSalvati(*rs, TipoAddizionale::comunale, i + 1);
  }
  return testoRipartizione(r);
}

// `nascita` tells whether the place of birth is filled in. The caller supplies it, and the refusal
// names the control "cComNascita" so that the focus can go there.
EsitoAzione<> ElencoRicevuteCollaboratore::stampa(const RigaRicevuteDip& riga, bool nascita, bool rimborsoViaggio) {
  if (!abilitato(6, c_.impostazioni, c_.sessione)) return dici(c_, testoNonAutorizzatoModifiche);
  if (riga.totale() || riga.idRicevuta < 1) return Rifiuto{};
  if (!nascita)
    return avvisa(c_,
                  QStringLiteral("Per poter stampare ") +
                      (rimborsoViaggio ? QStringLiteral("il rimborso di viaggio") : QStringLiteral("la ricevuta")) +
                      QStringLiteral(" è necessario indicare il comune o lo stato estero di nascita nella sezione "
                                     "ANAGRAFICA del collaboratore!"),
                  QStringLiteral("cComNascita"));
  // An ordinary receipt goes through the routine that picks flat-rate, PDF or HTML and tells its
  // own errors. The travel refund needs a print run prepared here, and is printed only if that
  // preparation succeeds.
  if (!rimborsoViaggio) {
    stampaRicevutaScheda(c_, riga.idRicevuta, riga.idTipo);
    return Fatto{};
  }
  GiroStampaRicevute giro(c_);
  if (const EsitoSemplice e = giro.preparaRicevuta(riga.idRicevuta); !e) return avvisa(c_, e.motivo());
  stampaRimborsoViaggio(c_, giro);
  return Fatto{};
}

}  // namespace brivanto
