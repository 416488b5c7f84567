/*
 * Builds privacy notices and a sports engagement letter as HTML, each alone or as one part of a
 * joined file. Each of them opens a DocumentoHTML, reads the rows it needs, writes its text with
 * riga and returns the result of chiudi. A null coda means a document of its own; the joined
 * prints pass their StampaInCoda instead, which holds the shared file and the primoDocumento flag.
 * They run the parts in reading order, call separa between them and stop at the first one that
 * fails. The contract's signing date picks the 2003 or the full GDPR notice.
 */
#include "informative.h"

#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "parti_contratto.h"
#include "pezzi_lettere.h"
#include "ricerche.h"
#include "testi_privacy.h"

namespace brivanto {

namespace {

const QString titoloInformativa = QStringLiteral("Stampa informativa privacy");

// Gives the three notices one look, 8 pt Arial on the common body tag. The engagement letter calls
// apriLettera itself, having its own font, title and margins.
bool apri(DocumentoHTML& d, const ContestoDocumento& x, const QString& prefisso) {
  return apriLettera(d, x, prefisso, titoloInformativa, 8, QStringLiteral("Arial"), corpoLettera);
}

// The signature goes in the left cell; the other two only hold the width. The argument is put in
// as markup, so it must already be escaped.
QString firmaRicevuta(const QString& cella) {
  return QStringLiteral("<table width='100%' border=0><tr><td align=center  width='40%'><br>") + cella +
         QStringLiteral("<br><br><br><hr size=1></td>   <td width='20%'>&nbsp;</td>   <td align=center "
                        "width='40%'></td></tr></table>");
}

// The name to sign under, or a blank line to write it in.
QString sottoscritto(const CollaboratoreDocumento& dip) {
  return dip.trovato ? html(dip.nominativo) : QString(45, u'_');
}

// The centre's name, address and tax numbers, the VAT number only when it
// is not the tax code.
CentroDocumento intestazione(DocumentoHTML& d, const ContestoDocumento& x) {
  const Contesto c = d.contesto();
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  if (ce.trovato)
    d.riga(QStringLiteral("<h2><center>") + html(ce.ragioneSociale) + QStringLiteral("<BR>") +
           indirizzoCentroSuRighe(c, ce.id) + rigaCodiceFiscale(ce) + rigaPartitaIva(ce, true) +
           QStringLiteral("</center></h2>"));
  // Returned even when not found: the callers reuse the row for the controller's sentence and do
  // not test trovato again.
  return ce;
}

// "Il titolare del trattamento dei dati è" the centre, its tax code and
// what follows them, the parts there are.
QString titolare(const CentroDocumento& ce, const QStringList& seguito = {}) {
  const QString codice = ce.codiceFiscale().isEmpty() ? QString() : QStringLiteral("Codice Fiscale ") + html(ce.codiceFiscale());
  // The paragraph is left open for the caller to end. With centre "Alfa", code 123 and "Via Po 1"
  // as seguito, the text after "è" reads "Alfa , Codice Fiscale 123, Via Po 1".
  return QStringLiteral("<p><b>Il titolare del trattamento dei dati</b> è ") +
         unisciParti(QStringList{unisciParti({html(ce.ragioneSociale), codice}, QStringLiteral(" , "))} + seguito,
                     QStringLiteral(", "));
}

// A joined file of the collaborator card: its name, and what is written
// when a document of it had nothing to write.
bool unaParte(Contesto c, EsitoStampa esito) {
  // A part without a template is reported but does not stop the joined file: only fallito gives
  // false.
  if (esito == EsitoStampa::senzaModello)
    c.interazione.messaggio(avvisoSenzaModello(), titoloAttenzione, Icona::informazione);
  return esito != EsitoStampa::fallito;
}

// The name depends on the prefix and the collaborator, not on the contract, so two contracts of
// one person lead to the same name. The extension is the opzExtC setting; the formato argument of
// the joined prints goes only to stampaContratto.
QString percorsoUnito(Contesto c, const ContestoDocumento& x, const QString& prefisso) {
  return percorsoContratti(c, prefisso + soloAlfanumerici(Ricerche(c.db, c.impostazioni).codFiscaleDip(x.idDip)) +
                                  u'.' + c.impostazioni.opzExtC);
}

}  // namespace

EsitoStampa stampaInformativaPrivacy(Contesto c, const ContestoDocumento& x, StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!apri(d, x, QStringLiteral("PrivacyXB_"))) return EsitoStampa::fallito;
  const CentroDocumento ce = intestazione(d, x);
  const QStringList righe = privacy2003();
  // Stops before the last row, which is written below together with the controller's name. With
  // four rows, 0 to 2 go out here and 3 is left for righe.last().
  for (qsizetype i = 0; i + 1 < righe.size(); ++i) d.riga(righe[i]);
  const Impostazioni& imp = c.impostazioni;
  // The payroll office, as the settings name it: "“Studio”, P.Iva: 0123",
  // the parts there are.
  const QString studio = unisciParti(
      {imp.opzConsulenteNome.trimmed().isEmpty() ? QString() : QStringLiteral("“") + html(imp.opzConsulenteNome) + QStringLiteral("”"),
       imp.opzConsulentePIva.trimmed().isEmpty() ? QString() : QStringLiteral("P.Iva: ") + html(imp.opzConsulentePIva)},
      QStringLiteral(", "));
  // righe.last() needs at least one row in privacy2003(). The studio is inserted into a sentence
  // that holds without it: "è lo studio incaricato dei servizi", or "è lo studio “Alfa”, P.Iva:
  // 0123, incaricato dei servizi". The last part of the final list closes the paragraph.
  d.riga(righe.last() + titolare(ce) +
         QStringLiteral(".</p><p><b>Il responsabile del trattamento dati</b> personali comuni e sensibili per "
                        "l’instaurazione del rapporto di lavoro e corresponsione della retribuzione è lo studio ") +
         (studio.isEmpty() ? QString() : studio + QStringLiteral(", ")) +
         QStringLiteral("incaricato dei servizi di elaborazione delle paghe, della contabilità e degli adempimenti "
                        "fiscali.</p> <p>Per esercitare i diritti previsti all'art. 7 del Codice della Privacy, sopra "
                        "elencati , l 'interessato dovrà rivolgere richiesta scritta all'Azienda ") +
         unisciParti({rigaSede(c, ce),
                      ce.codiceFiscale().isEmpty() ? QString()
                                                   : QStringLiteral("Codice Fiscale ") + html(ce.codiceFiscale()) + u'.',
                      QStringLiteral("C/A del Responsabile del trattamento dati.</p>")},
                     QStringLiteral(", ")));
  // No test of trovato is needed here: sottoscritto puts underscores in place of a missing
  // collaborator.
  d.riga(QStringLiteral("<p>Il/la sottoscritto/a ") + sottoscritto(collaboratoreDocumento(c, x.idDip)) +
         QStringLiteral(", acquisite le informazioni fornite dal titolare del trattamento ai sensi dell'articolo 13 del "
                        "D.Lgs. 196/2003, presta il suo libero consenso al trattamento e alla comunicazione dei propri dati "
                        "personali per le finalità indicate e al trattamento dei dati sensibili nei limiti delle stesse "
                        "finalità, dichiarando di avere ricevuto copia della presente informativa.</p><p></p>"));
  d.riga(firmaRicevuta(QStringLiteral("Firma del collaboratore per accettazione e ricevuta")));
  return d.chiudi();
}

EsitoStampa stampaInformativaGDPR(Contesto c, const ContestoDocumento& x, StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!apri(d, x, QStringLiteral("PrivacyGDPR_XB_"))) return EsitoStampa::fallito;
  const CentroDocumento ce = intestazione(d, x);
  // The fixed rows go out first, since the PEC paragraph below refers to the rights as "sopra
  // elencati".
  for (const QString& riga : informativaGDPR() + dirittiGDPR()) d.riga(riga);
  // Address, e-mail and PEC follow the centre's name and code; the two labels are dropped with
  // their empty values.
  QString t = titolare(ce, {html(ce.indirizzo), ce.email.isEmpty() ? QString() : QStringLiteral("email ") + html(ce.email),
                            ce.emailPEC.isEmpty() ? QString() : QStringLiteral("PEC ") + html(ce.emailPEC)});
  // The paragraph on exercising the rights names a PEC address, so it is left out without one. Its
  // opening tag also ends the controller's paragraph, as HTML closes an open p when another
  // begins; the tag written after this block closes whichever is open.
  if (!ce.emailPEC.isEmpty())
    t += QStringLiteral("<p>Per esercitare i diritti previsti all'art. 15 -20  del Regolamento EU GDPR e 7 D.Lgs 196/2003, "
                        "sopra elencati, l'interessato dovrà rivolgere richiesta all'indirizzo PEC ") +
         html(ce.emailPEC);
  d.riga(t + QStringLiteral("</p>"));
  d.riga(QStringLiteral("<p>Il/la sottoscritto/a ") + sottoscritto(collaboratoreDocumento(c, x.idDip)) +
         QStringLiteral(", acquisite le informazioni fornite dal titolare del trattamento ai sensi dell'articolo 13 del "
                        "Regolamento UE 679/2016 e 13 D.Lgs 196/2003, presta il suo libero consenso affinché il Titolare, i "
                        "Responsabili e i soggetti indicati trattino e comunichino i suoi dati personali per le finalità "
                        "descritte.</p> <p>Esprimo il consenso per eventuali trattamenti di dati personali definiti "
                        "''sensibili'' nei limiti in cui sia strumentale per le finalità  del trattamento elencate nella "
                        "presente informativa, dichiarando di avere ricevuto copia della presente informativa.</p>"));
  d.riga(firmaRicevuta(QStringLiteral("Firma (leggibile)")));
  return d.chiudi();
}

EsitoStampa stampaPrivacyBreve(Contesto c, const ContestoDocumento& x, StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // Shares its prefix with the full GDPR notice: printed alone, both use the same name for one
  // collaborator.
  if (!apri(d, x, QStringLiteral("PrivacyGDPR_XB_"))) return EsitoStampa::fallito;
  for (const QString& riga : privacyBreve()) d.riga(riga);
  const Impostazioni& imp = c.impostazioni;
  // The contract's date as text; it is parsed further down to date the notice, which thus bears
  // the day of the contract and not of the print.
  const QString firmato = Ricerche(c.db, c.impostazioni).recuperaDataContratto(x.idContratto);
  // The data controller as the settings name him, the parts there are; none
  // of them, and the rights clause opens the item.
  const auto parte = [](const char* prima, const QString& valore) {
    // The words in front are fixed UTF-8 text, and only the setting is escaped. A blank setting
    // gives an empty part: parte("fax ", "") leaves no lone "fax".
    return valore.trimmed().isEmpty() ? QString() : QString::fromUtf8(prima) + html(valore);
  };
  // Name, seat and representative form one comma list and the contacts a second, bracketed one, so
  // the contacts stay together whichever of the others is missing. The name goes in without parte,
  // having no words before it.
  const QString chi = unisciParti({html(imp.opzTitolareNome), parte("con sede in ", imp.opzTitolareIndirizzo),
                                   parte("in persona del legale rappresentante ", imp.opzTitolareRappresentante)},
                                  QStringLiteral(", ")) +
                      traParentesi(unisciParti({parte("email ", imp.opzTitolareEmail), parte("fax ", imp.opzTitolareFax)},
                                               QStringLiteral(", ")));
  // Starts without its article because two sentences share it, one opening with "I " and one going
  // on with "; i ". The closing tags end the list item opened in the next statement and an ol that
  // the rows of privacyBreve() have to leave open.
  const QString diritti = QStringLiteral("diritti degli artt. 15-21 del GDPR 2016/679 si esercitano via email, via fax o "
                                         "presso la sede.</li></ol>");
  d.riga(QStringLiteral("<li><p align='left'>") +
         (chi.trimmed().isEmpty() ? QStringLiteral("I ") + diritti
                                  : QStringLiteral("Il titolare del trattamento dei dati è ") + chi.trimmed() +
                                        QStringLiteral("; i ") + diritti) +
         QStringLiteral("<p align='left'><b>Ciò premesso, siamo a Sua completa disposizione per fornire "
                        "ogni chiarimento in merito alla presente informativa, al GDPR 2016/679 ed a quant’altro Lei "
                        "ritenga opportuno chiederci.</b></p> <p align='left'>") +
         luogoEData(html(imp.opzTitolareCitta), QStringLiteral(", lì "), testoData(leggiDataTesto(firmato))) +
         QStringLiteral("<br> &nbsp;</p>"));
  d.riga(firmaRicevuta(QStringLiteral("Firma per ricevuta")));
  return d.chiudi();
}

EsitoStampa stampaLetteraIncarico(Contesto c, const ContestoDocumento& x, StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!apriLettera(d, x, QStringLiteral("IncaricoXB_"), QStringLiteral("Stampa lettera d'incarico"), 8,
                   QStringLiteral("Times New Roman"), QStringLiteral("<body topmargin=5 leftmargin=50 rightmargin=50>")))
    return EsitoStampa::fallito;
  Ricerche ricerche(c.db, c.impostazioni);
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // Only the letterhead depends on trovato; ce is used again below for the town and the signature.
  if (ce.trovato) {
    // Empty when the number is not to be printed, and the whole line goes with it.
    const QString piva = partitaIvaDaStampare(ce, true);
    d.riga(QStringLiteral("<p>") + html(ce.ragioneSociale) + QStringLiteral("<BR>") + indirizzoCentroSuRighe(c, ce.id) +
           (ce.codiceFiscale().isEmpty() ? QString() : QStringLiteral("<br>Codice fiscale ") + html(ce.codFiscale)) +
           (piva.isEmpty() ? QString() : QStringLiteral("<br>Partita IVA ") + html(piva)) + QStringLiteral("</p>"));
  }
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // A missing collaborator leaves the addressee empty, and the letter is still printed.
  const QString destinatario =
      dip.trovato ? html(dip.nominativo) + QStringLiteral("<br>") + indirizzoCollaboratoreSuRighe(c, x.idDip, true) : QString();
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // Trimmed before the test below, so that a qualification of blanks alone counts as none.
  const QString qualifica = html(ricerche.qualificaContratto(x.idContratto).trimmed());
  // Dated with the contract's date, so a reprint on another day bears the same one. The
  // qualification hangs before the full stop: ", quale istruttore." or just ".".
  d.riga(QStringLiteral("<center><h3>Lettera di incarico per prestazioni sportive dilettantistiche</h3></center><p></p><p "
                        "align=right>") +
         luogoEData(html(ricerche.comuneProvincia(ce.idComune, false)), QStringLiteral(", "), testoData(k.dataContratto)) +
         QStringLiteral("<br><br>") + destinatario +
         QStringLiteral("<br></p><p ALIGN='JUSTIFY'>Stante la disponibilità da Lei dimostrata di collaborare al miglior "
                        "svolgimento dell’attività sportiva dilettantistica e delle manifestazioni sportive indette e/o "
                        "organizzate dal ns. ente sportivo, ho il piacere di comunicarLe che il consiglio direttivo ha "
                        "deliberato di accettare la sua collaborazione quale preposto alla gestione e all’esercizio "
                        "diretto dell’attività sportiva dilettantistica indetta dalla scrivente Società") +
         (qualifica.isEmpty() ? QString() : QStringLiteral(", quale ") + qualifica) + QStringLiteral(".</p>"));
  d.riga(QStringLiteral("<p ALIGN='JUSTIFY'>Per lo svolgimento di detto incarico potrà utilizzare le ns. strutture e la ns. "
                        "sede.</p><p ALIGN='JUSTIFY'>I responsabili della segreteria prenderanno con Lei gli opportuni "
                        "contatti per le modalità di svolgimento della sua prestazione.</p><p ALIGN='JUSTIFY'>Stante la "
                        "sua qualifica di “sportivo dilettante” le saranno riconosciuti i compensi lordi previsti dal "
                        "combinato disposto di cui agli art. 67 primo comma lett. M) e 69 comma secondo dpr 917/86 e della "
                        "legge di bilancio 2018 del 27/12/2017 n. 205 e successive modificazioni per un ammontare di euro ") +
         formatEuro(ricerche.compensoContratto(x.idContratto)) + QStringLiteral(" / ora.</p>"));
  // Prints k.fine, whereas stampaLetteraRecesso and stampaLetteraFineContratto print
  // fineEffettiva.
  d.riga(QStringLiteral("<p ALIGN='JUSTIFY'>La sua attività potrà essere svolta dalla data sottoscrizione del contratto e fino "
                        "al ") +
         daScrivere(testoData(k.fine)) +
         QStringLiteral(". I compensi saranno corrisposti mensilmente sulla base di un riepilogo dettagliato delle "
                        "prestazioni, mediante bonifico bancario e/o assegno; prima di ogni pagamento Lei ci invierà "
                        "un'autocertificazione sul superamento o meno della fascia esente prevista per i compensi sportivi "
                        "dilettantistici, e sull'eccedenza sarà applicata la ritenuta attualmente prevista su tale tipo di "
                        "compenso.</p>"));
  d.riga(QStringLiteral("<p ALIGN='JUSTIFY'>Le spese sostenute per attività svolte fuori dal domicilio indicato Le saranno "
                        "rimborsate se documentate, nei limiti delle norme fiscali sulle prestazioni sportive "
                        "dilettantistiche e dei regolamenti della società.</p><p ALIGN='JUSTIFY'>Ai sensi dell'art. 13 del "
                        "decreto legislativo n° 196 del 30 giugno 2003 i Suoi dati saranno trattati esclusivamente per le "
                        "finalità istituzionali.</p>"));
  d.riga(QStringLiteral("<p ALIGN='JUSTIFY'>Nel caso in cui Lei concordasse con quanto sopra esposto, la preghiamo di "
                        "restituirci copia della presente sottoscritta per accettazione.</p><p ALIGN='JUSTIFY'>Con "
                        "l’occasione porgiamo i ns. migliori saluti.</p><p></p>"));
  d.riga(QStringLiteral("<table width='100%' border=0><tr><td align=center  width='30%'>Per conferma accettazione<br>Il "
                        "Collaboratore<br><br><br><br><hr size=1></td>   <td width='40%'>&nbsp;</td>   <td align=center "
                        "width='30%' valign=top>Il Legale Rappresentante<br>") +
         html(ce.ragioneSociale) + QStringLiteral("<br><br><br><br><hr size=1></td></tr></table>"));
  return d.chiudi();
}

namespace {

// The notice of the contract's signing date: the 2003 one before the GDPR
// applied (or without a date), the GDPR one from then.
EsitoStampa informativaDelContratto(Contesto c, const ContestoDocumento& x, StampaInCoda* coda) {
  // Compared as text, which follows the calendar only as long as the date is written year, month,
  // day with leading zeros. "2018-05-24" gives the 2003 notice and "2018-05-25" the GDPR one; an
  // empty text sorts before both and gives the 2003 one.
  const QString firmato = Ricerche(c.db, c.impostazioni).recuperaDataContratto(x.idContratto);
  return firmato < QLatin1String("2018-05-25") ? stampaInformativaPrivacy(c, x, coda)
                                               : stampaInformativaGDPR(c, x, coda);
}

}  // namespace

EsitoStampa stampaInformativaPrivacyXB(Contesto c, const ContestoDocumento& x) {
  return informativaDelContratto(c, x, nullptr);
}

// The engagement letter's style block, the first of the file, governs the
// contract and the notice after it.
EsitoStampa stampaIncaricoContrattoPrivacyXB(Contesto c, const ContestoDocumento& x, const QString& formato,
                                            const ChiediSceltaContratto& chiedi) {
  StampaInCoda coda(c);
  if (!coda.apri(percorsoUnito(c, x, QStringLiteral("IncContrPrivacyXB_")), false)) return EsitoStampa::fallito;
  // Has to run before primoDocumento is cleared: this is the part that brings the style block.
  if (!unaParte(c, stampaLetteraIncarico(c, x, &coda))) return EsitoStampa::fallito;
  // From here on the parts count as later ones, so the style of the letter stays in force.
  coda.primoDocumento = false;
  coda.separa();
  if (!unaParte(c, stampaContratto(c, x, formato, &coda, chiedi))) return EsitoStampa::fallito;
  coda.separa();
  // chiudi runs only after the notice has succeeded, and its failure makes the whole print fail.
  if (!unaParte(c, informativaDelContratto(c, x, &coda)) || !coda.chiudi()) return EsitoStampa::fallito;
  // Also the result when a part had no template and was only reported.
  return EsitoStampa::scritto;
}

EsitoStampa stampaContrattoPrivacyYD(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     const ChiediSceltaContratto& chiedi) {
  StampaInCoda coda(c);
  if (!coda.apri(percorsoUnito(c, x, QStringLiteral("ContrPrivacyYD_")), false)) return EsitoStampa::fallito;
  // The file must be open by now. No letter comes before the contract here to set a style, so it
  // is written directly; clearing primoDocumento next marks both parts as later ones.
  coda.file().scriviRiga(stileCSS(8, QStringLiteral("Arial")));
  coda.primoDocumento = false;
  if (!unaParte(c, stampaContratto(c, x, formato, &coda, chiedi))) return EsitoStampa::fallito;
  coda.separa();
  if (!unaParte(c, stampaPrivacyBreve(c, x, &coda)) || !coda.chiudi()) return EsitoStampa::fallito;
  return EsitoStampa::scritto;
}

}  // namespace brivanto
