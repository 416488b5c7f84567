/*
 * Writes the letters that end or extend a collaborator's contract as HTML documents. Each one
 * opens its document through apri, reads centre, collaborator and contract by the ids in x, writes
 * its text with riga and returns the result of chiudi. The letters differ in the dates they print:
 * the end in force, the earlier end, the day of the deed or today's. The two extension agreements
 * share one body, proroga, and supply subject, premise and pay clause, the last as a callback
 * because the contract is read inside. A missing centre drops its address block and the letter
 * goes on.
 */
#include "lettere_contratto.h"

#include <functional>

#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "parti_contratto.h"
#include "pezzi_lettere.h"
#include "ricerche.h"
#include "testi_contratto.h"

namespace brivanto {

namespace {

// Non-breaking blanks, since HTML would collapse ordinary ones and the first line would not be
// indented.
const QString rientroLettera = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
const QString aCapo4 = QStringLiteral("<BR><BR><BR><BR>");

// The laws of the heading as a clause: without brackets, with a comma.
QString leggi() { return riferimentiNormativi.mid(1, riferimentiNormativi.size() - 2) + QStringLiteral(", "); }

}  // namespace

namespace {

// Verdana and the common body tag for the letters here; only prefix, title and size vary, from 9
// in the extension agreements to 12.
bool apri(DocumentoHTML& d, const ContestoDocumento& x, const QString& prefisso, const QString& titolo, int dimensione) {
  return apriLettera(d, x, prefisso, titolo, dimensione, QStringLiteral("Verdana"), corpoLettera);
}

// The centre's letterhead: its name, address and tax numbers.
QString carta(Contesto c, const CentroDocumento& ce, const QString& inizio, const QString& fine, bool codiceSuRiga = true) {
  // The plain wording is used only when codiceSuRiga is false and there is a tax code; in the
  // other cases, an empty code included, rigaCodiceFiscale decides. proroga is the caller that
  // passes false.
  const QString codice = codiceSuRiga || ce.codiceFiscale().isEmpty()
                             ? rigaCodiceFiscale(ce)
                             : QStringLiteral("Codice fiscale ") + html(ce.codFiscale);
  // inizio and fine are markup and go in unescaped, unlike the centre's name.
  return inizio + html(ce.ragioneSociale) + QStringLiteral("<BR>") + indirizzoCentroSuRighe(c, ce.id) + rigaPartitaIva(ce) +
         codice + fine;
}

// The address stands in the right-hand cell, which is still open after it: chiusura has to end
// with the closing td and tr, or the table would be closed over an open cell.
QString destinatario(Contesto c, const CollaboratoreDocumento& dip, qint64 idDip, const QString& chiusura) {
  return QStringLiteral("<table width='100%' border=0><tr><td align=center  width='40%'>&nbsp;</td>   <td "
                        "width='20%'>&nbsp;</td>   <td align=left width='40%'>Gentile<br>") +
         html(dip.nominativo) + QStringLiteral("<br>") + indirizzoCollaboratoreSuRighe(c, idDip, false) + chiusura +
         QStringLiteral("</table>");
}

// The letterhead and the addressee, when their rows exist.
struct Parti {
  // Both rows are kept whether found or not; their trovato tells which.
  CentroDocumento ce;
  CollaboratoreDocumento dip;
};

// Letterhead and addressee are written independently, so one missing row does not take the other
// with it. The rows go back to the caller, which needs the centre again for place and signature.
Parti intestazione(DocumentoHTML& d, const ContestoDocumento& x, const QString& inizio, const QString& chiusura) {
  const Contesto c = d.contesto();
  Parti p{centroDocumento(c, x.idCentro), collaboratoreDocumento(c, x.idDip)};
  if (p.ce.trovato) d.riga(carta(c, p.ce, inizio, aCapo4));
  if (p.dip.trovato) d.riga(destinatario(c, p.dip, x.idDip, chiusura));
  return p;
}

// The earlier end, which the extension letters print as the one being moved. It comes back as text
// ready for daScrivere, without testoData.
QString ultimaProroga(Contesto c, const ContestoDocumento& x, const ContrattoDocumento& k) {
  return Ricerche(c.db, c.impostazioni).ultimaProroga(x.idContratto, k.fine, k.fineProlungata);
}

// "Milano lì, 01/03/2017", or "Data, 01/03/2017" without the centre's town.
QString luogoDataCessazione(const QString& luogo, const QString& data) {
  // Without a place the date alone decides: 01/03/2017 gives "Data, 01/03/2017", and no date gives
  // an empty text, not a lone "Data, ".
  if (luogo.trimmed().isEmpty()) return data.isEmpty() ? QString() : QStringLiteral("Data, ") + data;
  return luogoEData(luogo, QStringLiteral(" lì, "), data);
}

// The extension agreements: letterhead, subject, premises, the new end,
// the pay clause and the signatures.
EsitoStampa proroga(Contesto c, const ContestoDocumento& x, const QString& prefisso, const QString& oggetto,
                    const QString& rapporto, const std::function<QString(const ContrattoDocumento&)>& compenso) {
  // No coda: an extension agreement is always its own document.
  DocumentoHTML d(c, nullptr);
  if (!apri(d, x, prefisso, QStringLiteral("Stampa lettera prolungamento contratto"), 9)) return EsitoStampa::fallito;
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  if (ce.trovato) d.riga(carta(c, ce, QStringLiteral("<br><br>"), QStringLiteral("<BR><BR>"), false));
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // Printed three times, in the subject, in the premises and in the closing clause, so the
  // agreement names one signing date throughout.
  const QString firmato = daScrivere(testoData(k.dataContratto));
  // The pieces have to fit at the seams. oggetto ends in "del " because the date follows at once;
  // rapporto starts with a blank after the collaborator's name and closes its list item, as the
  // next one opens right behind it; compenso ends with a line break. The earlier end comes from
  // ultimaProroga and the new one from fineEffettiva: a term moved from 30/06/2017 to 31/12/2017
  // shows them in that order.
  d.riga(QStringLiteral("<br><br><b>OGGETTO</b>: ") + oggetto + firmato +
         QStringLiteral(".<br><br><center>Premesso che</center><br><ul><li>Tra la scrivente e ") + html(dip.nominativo) +
         rapporto + QStringLiteral("<li>La scadenza del contratto stipulato in data ") + firmato +
         QStringLiteral(" era stata fissata per il prossimo ") + daScrivere(ultimaProroga(c, x, k)) +
         QStringLiteral(";</li><li>Alla data odierna risulta necessario, stante la mancata realizzazione dell'oggetto "
                        "dell'incarico entro i termini di cui sopra, proseguire all'implementazione dell'oggetto stesso, "
                        "pertanto</li></ul><br><center>Si conviene e si stipula quanto segue</center><br><br>Il contratto "
                        "viene modificato e la scadenza originale viene prorogata sino al momento in cui si presume sin "
                        "d'ora che si sarà verificata la compiuta realizzazione dell'oggetto. Pur essendo obiettivamente "
                        "impossibile predeterminare con precisione il termine di scadenza, le parti individuano entro il ") +
         daScrivere(testoData(k.fineEffettiva)) + QStringLiteral(" la data presunta di fine contratto.<br>") + compenso(k) +
         QStringLiteral("Il collaboratore si impegna a comunicare tempestivamente alla Società l'ammontare di eventuali "
                        "altri compensi della stessa natura percepiti da altri soggetti, al fine di consentirle gli "
                        "adempimenti fiscali previsti.<br>Il collaboratore risponde delle inadempienze fiscali derivanti "
                        "dall'omessa o errata comunicazione e terrà indenne la Società da ogni conseguenza.<br>Per quanto "
                        "concerne gli altri punti del contratto, tutto rimane invariato, costituendo la presente scrittura "
                        "parte integrante e parziale modificazione del contratto stipulato in data ") +
         firmato + QStringLiteral(".<br><br>"));
  // Dated with the day of the extension deed held by the contract, not with the day of printing.
  d.riga(QStringLiteral("<br>") + luogoEData(localita(c, ce), QStringLiteral(" lì, "), testoData(k.attoProroga)) +
         QStringLiteral("<BR><BR>"));
  d.riga(firmeLettera(ce, QStringLiteral("Per accettazione")));
  return d.chiudi();
}

}  // namespace

EsitoStampa stampaLetteraRecesso(Contesto c, const ContestoDocumento& x) {
  DocumentoHTML d(c, nullptr);
  if (!apri(d, x, QStringLiteral("contrRECESSO_"), QStringLiteral("Stampa lettera termine contratto"), 12))
    return EsitoStampa::fallito;
  const Parti p = intestazione(d, x, QStringLiteral("<BR><BR>"), QStringLiteral("<BR><BR><BR></td></tr>"));
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // leggi() ends with a comma and a blank, so the sentence runs on to "la società" without the
  // brackets of the heading.
  d.riga(QStringLiteral("Raccomandata<br><br><b>OGGETTO: Cessazione di collaborazione</b><br><br>") + rientroLettera +
         QStringLiteral("In riferimento all'accordo sottoscritto, per l'anno sportivo in corso, relativo a prestazioni di "
                        "attività sportiva dilettantistica, ") +
         leggi() + QStringLiteral(" la società ") + rigaSede(c, p.ce));
  d.riga(QStringLiteral("<br><br><center><b>comunica che</b></center>"));
  // The end is fineEffettiva, and the letter bears today's date from the clock: a reprint on
  // another day is dated anew.
  d.riga(QStringLiteral("<br>la Sua collaborazione con la scrivente Società terminerà a partire dal ") +
         daScrivere(testoData(k.fineEffettiva)) +
         QStringLiteral(", secondo i termini e le modalità previste dall'accordo sottoscritto dalle parti.<br><br>") +
         luogoEData(localita(c, p.ce), QStringLiteral(" lì, "), testoData(c.orologio.oggi())) + aCapo4);
  // Only the right-hand cell is filled: the centre signs and the collaborator does not.
  d.riga(QStringLiteral("<table width='100%' border=0><tr><td align=center  width='40%'><br><br><br><br></td>   <td "
                        "width='20%'>&nbsp;</td>   <td align=center width='40%'>") +
         html(p.ce.ragioneSociale) + QStringLiteral("<br><br><br><hr size=1></td></tr></table>"));
  return d.chiudi();
}

// The one letter in this group that can also be part of a joined file, through coda.
EsitoStampa stampaLetteraFineContratto(Contesto c, const ContestoDocumento& x, StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!apri(d, x, QStringLiteral("contrTERMINE_"), QStringLiteral("Stampa lettera termine contratto"), 10))
    return EsitoStampa::fallito;
  // intestazione does not fit here, because place and date have to stand between letterhead and
  // addressee.
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  if (ce.trovato) d.riga(carta(c, ce, QStringLiteral("<BR>"), aCapo4));
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Place and date depend on the collaborator's row too: they head the addressee's block.
  if (dip.trovato) {
    d.riga(QStringLiteral("<p align=right>") + luogoEData(localita(c, ce), QStringLiteral(", "), testoData(c.orologio.oggi())) +
           QStringLiteral("</p>"));
    d.riga(destinatario(c, dip, x.idDip, QStringLiteral("<BR><BR><BR><BR></td></tr>")));
  }
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // The setting changes the subject and the announcement only. Prefix and title stay the same, so
  // neither version can be told from the other by its file name.
  const bool risoluzione = c.impostazioni.opzLetteraRisoluzione;
  d.riga(QStringLiteral("Raccomandata a mano<br><br><br><b>OGGETTO: ") +
         (risoluzione ? QStringLiteral("Risoluzione contratto") : QStringLiteral("Comunicazione di fine contratto")) +
         QStringLiteral("</b><br><br>") + rientroLettera +
         QStringLiteral("In riferimento all' accordo di prestazione di attività sportiva dilettantistica sottoscritto in "
                        "data ") +
         daScrivere(testoData(k.dataContratto)) + QStringLiteral(", "));
  const QString fine = daScrivere(testoData(k.fineEffettiva));
  // The brackets around the choice matter: + binds tighter than ?:, and without them the thanks
  // would be added to the second wording alone.
  d.riga((risoluzione ? QStringLiteral("la informiamo che tale accordo <b>terminerà in data ") + fine +
                            QStringLiteral("</b> alla luce della nuova normativa CONI e informativa GDPR.")
                      : QStringLiteral("le ricordiamo che tale accordo, con la scrivente società <b>termina in data ") +
                            fine + QStringLiteral("</b>.")) +
         QStringLiteral("<br><br>") + rientroLettera +
         QStringLiteral("Nel ringraziarLa per l'attività prestata, Le porgiamo distinti saluti.") + aCapo4);
  d.riga(firmeLettera(ce, QStringLiteral("Firma del collaboratore per accettazione e ricevuta")));
  return d.chiudi();
}

// A sports contract (type 1) is one of "compensi"; any other one is named
// CO.CO.CO.
EsitoStampa stampaLetteraDimissioni(Contesto c, const ContestoDocumento& x, int idTipoContratto) {
  const bool sportivo = idTipoContratto == 1;
  DocumentoHTML d(c, nullptr);
  if (!apri(d, x, sportivo ? QStringLiteral("contrCESS-COMPENSI_") : QStringLiteral("contrCESS-COCOCO_"),
            sportivo ? QStringLiteral("Stampa lettera cessazione contratto compensi")
                     : QStringLiteral("Stampa lettera cessazione contratto CO.CO.CO."),
            12))
    return EsitoStampa::fallito;
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Here the collaborator writes to the centre, so the usual order is turned round: the sender's
  // address first, on the left, and the centre after it as addressee.
  if (dip.trovato) d.riga(html(dip.nominativo) + QStringLiteral("<br>") + indirizzoCollaboratoreSuRighe(c, x.idDip, true));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  const QString luogo = localita(c, ce);
  // Place and date sit in this table, under the centre's address, and go missing with it.
  // attoCessazione dates the letter, while cessazione, used below, is the last working day.
  if (ce.trovato)
    d.riga(QStringLiteral("<br><br><br><br><table width='100%' border=0><tr><td align=center  width='40%'>&nbsp;</td>   "
                          "<td width='20%'>&nbsp;</td>   <td align=left width='40%'>Spett.le<br>") +
           html(ce.ragioneSociale) + QStringLiteral("<BR>") + indirizzoCentroSuRighe(c, ce.id) + rigaPartitaIva(ce) +
           rigaCodiceFiscale(ce) + QStringLiteral("<br><br>") +
           luogoDataCessazione(luogo, testoData(k.attoCessazione)) + QStringLiteral("<BR><BR><BR><BR></td></tr></table>"));
  d.riga(QStringLiteral("OGGETTO: Risoluzione dal contratto di collaborazione.<br><br><br>"));
  const QString capoverso = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
  // With inizio 01/09/2016 and cessazione 28/02/2017 the first is printed as the start of the
  // contract and the second as "ultimo giorno di lavoro".
  d.riga(capoverso + QStringLiteral("Con la presente io sottoscritto/a ") + html(dip.nominativo) +
         QStringLiteral(", intendo risolvere anticipatamente il contratto di Collaborazione Coordinata e Continuativa ") +
         (sportivo ? QStringLiteral("per prestazioni di attività sportiva dilettantistica")
                   : QStringLiteral("a carattere Amministrativo - Gestionale")) +
         QStringLiteral(" instaurato con Voi  dal giorno ") + daScrivere(testoData(k.inizio)) + QStringLiteral(".<br>") +
         capoverso + QStringLiteral("Vogliate  pertanto considerare il ") + daScrivere(testoData(k.cessazione)) +
         QStringLiteral(" come mio ultimo giorno di lavoro presso la Vs. società.<br>") + capoverso +
         QStringLiteral("Pregandovi di prendere atto di quanto sopra comunicato, con l'occasione porgo distinti "
                        "saluti.<br><br>"));
  // The signatures lie on a diagonal: the collaborator's in the right cell of the first row, the
  // centre's acceptance in the left cell of the second.
  d.riga(QStringLiteral("<br><br><br><br><br><table width='100%' border=0><tr><td align=center width='40%' "
                        "valign=top>&nbsp;</td>   <td width='20%'>&nbsp;</td>   <td align=center width='40%'>In "
                        "fede<br><br><br><hr size=1></td></tr><tr><td align=center width='40%' valign=top>Per "
                        "accettazione<br><br>") +
         html(ce.ragioneSociale) +
         QStringLiteral("<br><br><br><hr size=1></td>   <td width='20%'>&nbsp;</td>   <td align=center "
                        "width='40%'>&nbsp;</td></tr></table>"));
  return d.chiudi();
}

EsitoStampa stampaLetteraProlungamento(Contesto c, const ContestoDocumento& x, int idTipoContratto) {
  const bool sportivo = idTipoContratto == 1;
  DocumentoHTML d(c, nullptr);
  if (!apri(d, x, sportivo ? QStringLiteral("contrPROL-COMPENSI_") : QStringLiteral("contrPROL-COCOCO_"),
            QStringLiteral("Prolungamento contratto"), 12))
    return EsitoStampa::fallito;
  const Parti p = intestazione(d, x, aCapo4, QStringLiteral("<BR><BR><BR><BR></td></tr>"));
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // The two wordings carry the laws differently: the sports one as riferimentiNormativi with its
  // brackets, the other as the clause from leggi(). With "(legge X)" that is "(legge X) " against
  // "legge X, ". The new end is fineProlungata here, while proroga prints fineEffettiva.
  d.riga(rientroLettera +
         QStringLiteral("Con la presente Le comunichiamo che, come già stabilito con accordi verbali, il suo contratto ") +
         (sportivo ? QStringLiteral("per prestazioni sportive dilettantistiche ") + riferimentiNormativi + u' '
                   : QStringLiteral(" di collaborazione coordinata e continuativa,  ") + leggi() +
                         QStringLiteral("nell'ambito delle attività di segreteria, ")) +
         QStringLiteral("già in essere fino alla data del ") + daScrivere(ultimaProroga(c, x, k)) +
         QStringLiteral(", viene prorogato fino al <u><b>") + daScrivere(testoData(k.fineProlungata)) +
         QStringLiteral("</b></u>."));
  // The date is attoProroga, as in proroga, so the letter keeps the day of the deed when printed
  // again.
  d.riga(QStringLiteral("<br><br><br>") + rientroLettera + QStringLiteral("Rimaniamo a disposizione per ulteriori chiarimenti.") +
         QStringLiteral("<br><br><br>") + rientroLettera +
         luogoEData(localita(c, p.ce), QStringLiteral(" lì, "), testoData(k.attoProroga)) + aCapo4);
  d.riga(firmeLettera(p.ce, QStringLiteral("Per accettazione")));
  return d.chiudi();
}

EsitoStampa stampaProrogaIstruttore(Contesto c, const ContestoDocumento& x) {
  // " di <b>nuoto e fitness</b>" after the courses and the qualification;
  // nothing without the setting.
  const QString discipline = c.impostazioni.opzDisciplineProroga.trimmed().isEmpty()
                                 ? QString()
                                 : QStringLiteral(" di <b>") + html(c.impostazioni.opzDisciplineProroga) +
                                       QStringLiteral("</b>");
  // Already a text amount, so unlike compTotale below it does not go through formatEuro.
  const QString euro = Ricerche(c.db, c.impostazioni).compensoContrattoEuro(x.idContratto);
  // The callback holds discipline and euro by reference; both outlive its use, as proroga calls it
  // before returning.
  return proroga(
      c, x, QStringLiteral("contrPROROGA_ISTR_JQ_"),
      QStringLiteral("Proroga accordo per la prestazione di attività sportiva dilettantistica in  qualità di "
                     "allenatore/istruttore del "),
      QStringLiteral(" è in essere un contratto di collaborazione sportiva avente per oggetto l'insegnamento diretto "
                     "dell'attività sportiva nei corsi") +
          discipline + QStringLiteral(" organizzati dalla scrivente;</li>"),
      [&](const ContrattoDocumento&) {
        // No blank after "istruttore": discipline brings its own. With the setting "nuoto" the
        // line reads "istruttore di nuoto, nei tempi", without it "istruttore, nei tempi".
        return QStringLiteral("La Società erogherà al collaboratore per la qualifica di istruttore") + discipline +
               QStringLiteral(", nei tempi e con le modalità di volta in volta da concordarsi, l'importo orario di € ") +
               euro +
               QStringLiteral(", al lordo di ritenute fiscali da applicarsi per la parte eccedente i 10.000,00 euro "
                              "lordi annui.<br>");
      });
}

EsitoStampa stampaProrogaAmministrativo(Contesto c, const ContestoDocumento& x) {
  return proroga(
      c, x, QStringLiteral("contrPROROGA_AMM_JQ_"),
      QStringLiteral("proroga contratto di collaborazione coordinata continuativa a carattere amministrativo gestionale "
                     "del "),
      QStringLiteral(" è in essere un contratto di collaborazione coordinata avente per oggetto il supporto "
                     "amministrativo alla società sportiva: il controllo quotidiano degli ingressi dei soci, dei "
                     "certificati medici, dei tesseramenti e dell'iscrizione al registro CONI;</li>"),
      [](const ContrattoDocumento& k) {
        // The pay is the total for the whole engagement, compTotale, where the instructor's
        // agreement gives an hourly amount.
        return QStringLiteral("Si precisa che il compenso dovuto dalla Società al collaboratore per l'intera durata "
                              "dell'incarico stabilito è di € ") +
               formatEuro(k.compTotale) +
               QStringLiteral(", al lordo di ritenute fiscali da applicarsi per la parte eccedente i 10.000,00 euro "
                              "lordi annui.<br>");
      });
}

// Chooses by the type in x, where stampaLetteraDimissioni and stampaLetteraProlungamento take it
// as an argument.
EsitoStampa stampaProrogaPerTipo(Contesto c, const ContestoDocumento& x) {
  if (x.tipoContratto == 2) return stampaProrogaAmministrativo(c, x);
  if (x.tipoContratto == 1) return stampaProrogaIstruttore(c, x);
  // Other types get a message and no file: nessunDocumento tells the caller that nothing was
  // printed, as distinct from fallito, which the letters return when their document cannot be
  // opened.
  c.interazione.messaggio(QStringLiteral("La lettera è disponibile solamente per i contratti amministrativi e istruttori"),
                          titoloAttenzione, Icona::nessuna);
  return EsitoStampa::nessunDocumento;
}

}  // namespace brivanto
