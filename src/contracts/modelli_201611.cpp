// The default pair of contract models: A201611, the administrative
// (CO.CO.CO.) contract, and B201611, the amateur sports agreement.
#include <QStringList>

#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "modelli_contratto.h"
#include "parti_contratto.h"
#include "testi_contratto.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// Shared body tag: both models pass it to primaRigaContratto, so a change of margins here shows in
// A201611 and B201611 alike.
const QString corpo = QStringLiteral("<body topmargin=0 leftmargin=10>");
// Six non-breaking spaces, because HTML collapses a run of ordinary ones. They indent the a), b),
// c) cases typed by hand inside a single list item.
const QString rientro = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");

// The approval of the arbitration clause, when the installation asks for
// it: the line and the signature table again, in the administrative wording.
void approvazioneArbitrato(DocumentoHTML& d, bool dueRappresentanti) {
  // Without the option nothing is written, so both models can call this unconditionally as their
  // last step before chiudi().
  if (!d.contesto().impostazioni.opzArbitrato) return;
  d.riga(QStringLiteral("<br><br><br>Si approva espressamente la clausola n. 11 (controversie – collegio "
                        "arbitrale)<br><br><br>"));
  // Uses firmeCommittente for the B model too, although that one signs its main text with
  // tabellaFirme.
  d.riga(firmeCommittente(dueRappresentanti));
}

// The second line of a pay item: the incentive, when there is a share.
QString chiusuraCompenso(const RigaCompenso& r, const VociCompenso& v, bool lordo) {
  // Closes the list item that compensoA or compensoB left open, so it has to be written right
  // after one of them for the same row. A percentage that is not above the default Money adds no
  // incentive sentence, but the closing tag is still returned; skipping the call would leave the
  // item open.
  return (r.percentuale > Money() ? fraseIncentivo(v.quota, lordo) : QString()) + QStringLiteral("</li>");
}

// Tail shared by the gross and net wording of compensoA. It opens with a space because it is
// joined directly to "fiscale" or "fiscali".
const QString coda67 = QStringLiteral(
    " di cui agli articoli 67 e 69 del DPR 917/86 e successive modificazioni,  nonché all'articolo 37,  comma 1, "
    "lettera d) della Legge 342/2000 e successive modificazioni.");

// Builds the first part of an A pay article and leaves its list item open for chiusuraCompenso. As
// an example, a unit "mensile" and an amount "500,00" give "mensile lordo di € 500,00 che sarà
// assoggettato alla disciplina fiscale di cui agli articoli 67 e 69" when gross, and "mensile di €
// 500,00 al netto delle ritenute fiscali di cui agli articoli 67 e 69" when net.
QString compensoA(const VociCompenso& v, const QString& soggetto, bool lordo) {
  // The bold tag opened before the unit is closed inside whichever branch is chosen, and each
  // branch then opens a second one for the amount. A new branch has to keep that pairing.
  return QStringLiteral("<li>Per l'attività di <b>") + v.attivita() + QStringLiteral(" </b> ") + soggetto +
         QStringLiteral(" si impegna a riconoscere al collaboratore un corrispettivo <b>") + v.unita +
         (lordo ? QStringLiteral("</b> lordo di <b>€ ") + v.importo +
                      QStringLiteral("</b> che sarà assoggettato alla  disciplina fiscale") + coda67
                : QStringLiteral("</b> di <b>€ ") + v.importo + QStringLiteral("</b> al netto delle ritenute fiscali") +
                      coda67 + QStringLiteral("<br>"));
}

// The B counterpart of compensoA, also left open for chiusuraCompenso. It cites article 37 of law
// 342 instead of coda67. Both branches stop at "dell'articolo ", so the number that follows is
// written once for gross and net.
QString compensoB(const VociCompenso& v, const QString& soggettoEnte, bool lordo) {
  // One bold run covers "compenso", the unit and the amount. It is opened before the choice
  // between gross and net and closed inside each branch.
  return QStringLiteral("<li>") + soggettoEnte +
         QStringLiteral(" corrisponderà, nei tempi e con le modalità da concordarsi, per l'attività di <b>") +
         v.attivita() + QStringLiteral(" </b> un <b>compenso ") + v.unita +
         (lordo ? QStringLiteral(" lordo di € ") + v.importo +
                      QStringLiteral("</b> che sarà assoggettato alla disciplina fiscale dell'articolo ")
                : QStringLiteral(" di € ") + v.importo + QStringLiteral("</b> al netto delle ritenute fiscali dell'articolo ")) +
         QStringLiteral("37 della L. 342 del 21 novembre 2000.<br>");
}

// Writes the recitals of the A model as a single bulleted list: the first riga opens it and the
// last closes it, so the calls must keep their order.
void premesseA(DocumentoHTML& d, const CentroDocumento& ce) {
  const QString& s = ce.soggettoEnte;
  // Left without a full stop, since the sentence ends in one of two ways below: a plain stop, or a
  // colon and the list of promotion bodies.
  const QString iscritta =
      QStringLiteral("<p align=left><ul><li>") + s +
      QStringLiteral(" svolge attività sportiva dilettantistica ed è regolarmente iscritta agli Enti di promozione sportiva");
  // Trimmed first, so a field holding only blanks counts as empty and leaves no dangling colon.
  const QString enti = ce.entiProm.trimmed();
  // Upper casing is done on the raw text, before html(), so it cannot alter anything html() adds.
  d.riga(iscritta + (enti.isEmpty() ? QStringLiteral(".</li>") : QStringLiteral(": ") + html(enti.toUpper()) +
                                                                     QStringLiteral("</li>")));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" intende avvalersi di collaboratori per lo svolgimento di attività amministrative e "
                        "gestionali.</li><li>Il collaboratore possiede l'esperienza necessaria allo svolgimento "
                        "dell'incarico e ha dichiarato la propria disponibilità a prestare la propria opera.</li>"
                        "<li>Il collaboratore dichiara di non svolgere tale attività in forma professionale.</li>"));
  // This field decides more than the list of names: when it is blank, the whole passage on the law
  // 398/91 regime and the CONI register is left out as well, and the recital ends after
  // "(Finanziaria 2003)".
  const QString federazioni = ce.federazioni.trimmed();
  d.riga(QStringLiteral("<li>E' interesse delle parti stipulare un contratto contenente gli elementi specifici della "
                        "collaborazione coordinata e continuativa disciplinata dall'articolo 90  della Legge 289 del "
                        "27/12/2002 (Finanziaria 2003)") +
         (federazioni.isEmpty()
              ? QString()
              : QStringLiteral(" avendo ") + ce.soggetto() +
                    QStringLiteral(" fatto opzione per il regime agevolato Legge 398/91 ed essendo regolarmente "
                                   "iscritta al Registro del CONI, con particolare riferimento alle seguenti "
                                   "federazioni sportive: ") +
                    html(federazioni.toUpper())) +
         QStringLiteral("</li></ul></p>"));
}

// Writes the numbered articles of the A model, from the opening of the list to its closing. The
// browser numbers them, so their order in the code is their number in the contract. The rows come
// in as a parameter because they are used twice: for the duties in the third article and for the
// pay articles.
void articoliA(DocumentoHTML& d, const CentroDocumento& ce, const ContrattoDocumento& k,
               const QList<RigaCompenso>& righe) {
  // The text is joined to "dal", "del" and "al" with no space between, so it has to begin with the
  // rest of the articulated preposition: a value starting with "la" reads "dalla", "della" and
  // "alla". Adding a space after those words would break the sentences.
  const QString s = ce.soggetto();
  // Takes one entry per printable row, in row order and with repeats kept. Each is passed through
  // html() before joining, so the separator stays outside the conversion.
  QStringList mansioni;
  for (const RigaCompenso& r : righe) mansioni << html(r.mansione);
  d.riga(QStringLiteral("<ol><li>Le premesse costituiscono parte integrante e sostanziale del presente atto e ne "
                        "formano il primo patto.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore si obbliga ad effettuare la propria prestazione in piena autonomia "
                        "organizzativa ed operativa, salvo il necessario coordinamento generale e programmatico "
                        "esercitato dal") +
         s +
         QStringLiteral("; pertanto l'attività' sarà svolta a titolo di collaborazione coordinata e continuativa, "
                        "senza vincolo di subordinazione, con lavoro proprio, e presso ") +
         ce.soggettoEnte + QStringLiteral(", nel quadro di un rapporto unitario e continuativo.</li>"));
  // The join puts " e " between all the entries: two rows "Cassa" and "Archivio" read "Cassa e
  // Archivio", and a third would add another " e ".
  d.riga(QStringLiteral("<li>Le prestazioni del collaboratore consisteranno nello svolgimento delle attività di "
                        "segreteria con particolare riferimento a: <b>") +
         mansioni.join(QStringLiteral(" e ")) + QStringLiteral("</b>.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore nello svolgimento del proprio incarico dovrà adottare la diligenza "
                        "richiesta dalla particolare natura della prestazione e nell'interesse del") +
         s + QStringLiteral(".</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore comunicherà al") + s + QStringLiteral(" la propria disponibilità di orario.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore non e' soggetto all'obbligo di giustificare le proprie assenze, ma, al "
                        "solo fine di garantire il regolare svolgimento dell'attività', dovrà darne comunicazione al") +
         s +
         QStringLiteral(" entro 24 ore, indicando anche il nominativo di un suo sostituto, purché di gradimento del") +
         s + QStringLiteral(" stessa. Qualora non venisse indicato il sostituto, questi sarà designato dal") + s +
         QStringLiteral(".</li>"));
  // The months come from k.mesi(), while the two dates are printed from the contract itself. The
  // twenty days for agreeing a renewal are fixed text, not read from settings.
  d.riga(QStringLiteral("<li>Il presente contratto avrà durata di <b>") + QString::number(k.mesi()) +
         QStringLiteral("</b> mesi a decorrere <b>dal ") + testoData(k.inizio) + QStringLiteral(" e fino al ") +
         testoData(k.fine) +
         QStringLiteral("</b>. Venti giorni prima della scadenza, le parti potranno concordare per scritto il rinnovo "
                        "del contratto stesso.</li>"));
  // The notice is part of the wording: fifteen days here, ten in articoliB. A change to one does
  // not reach the other.
  d.riga(QStringLiteral("<li>Ciascuna delle parti potrà recedere dal presente contratto con un preavviso di almeno "
                        "quindici giorni, da comunicare all'altra parte mediante lettera raccomandata con ricevuta di "
                        "ritorno.</li>"));
  // The three cases are lines of one list item, separated by breaks and indented with rientro, so
  // they do not use up article numbers.
  d.riga(QStringLiteral("<li>Il contratto potrà essere inoltre risolto di diritto nei seguenti casi:<br>") + rientro +
         QStringLiteral("a)  comportamenti che provocano danni economici al") + s + QStringLiteral("<br>") + rientro +
         QStringLiteral("b)  comportamenti che incidano negativamente sulla immagine del") + s +
         QStringLiteral("<br>") + rientro + QStringLiteral("c)  mancata corresponsione al collaboratore di quanto pattuito</li>"));
  // With no printable row the user is told which qualification field to check, but the document
  // goes on: the loop below writes no pay article and the closing article still follows.
  if (righe.isEmpty())
    d.contesto().interazione.messaggio(
        QStringLiteral("Nessuna qualifica trovata per il contratto selezionato. Verificare che sia stato attivato "
                       "almeno su una qualifica il campo 'Stampa nel contrato'."),
        titoloAttenzione, Icona::errore);
  // Each row becomes an article of its own and shifts the one after it. Nine articles come before,
  // so with one row the pay is number 10 and the closing article 11; with two rows the closing
  // article is 12.
  for (const RigaCompenso& r : righe) {
    const VociCompenso v = vociCompenso(d.contesto(), r);
    // These two calls form one list item, the first opening it and the second closing it. Nothing
    // that starts a new item may go between them.
    d.riga(compensoA(v, s, k.lordo()));
    d.riga(chiusuraCompenso(r, v, k.lordo()));
  }
  // Also closes the list opened by the first article, so this has to stay the last riga of the
  // function.
  d.riga(QStringLiteral("<li>Per quanto non espressamente previsto dal presente contratto le parti fanno riferimento "
                        "all'articolo 2222 del codice civile. La collaborazione è altresì regolata dall'articolo 90 "
                        "della L. 27-12-2002 n.289. Il collaboratore dichiara di non essere titolare di partita "
                        "IVA.</li></ol>"));
}

// Writes the recitals of the B model, lettered a, b, c and so on by the list style, in a single
// call.
void premesseB(DocumentoHTML& d, const CentroDocumento& ce) {
  // Trimming serves only to test for blanks; a non-blank list is printed as stored, without the
  // upper casing that premesseA applies. The space before it is added only when there is a list,
  // so that the full stop otherwise follows "Sportive" directly.
  d.riga(QStringLiteral("<ol style='list-style-type: lower-alpha'><li>") + ce.soggettoEnte +
         QStringLiteral(" svolge attività sportiva dilettantistica ed è affiliata alle Federazioni Sportive") +
         (ce.federazioni.trimmed().isEmpty() ? QString() : u' ' + html(ce.federazioni)) +
         QStringLiteral(".</li><li>") + ce.soggettoEnte +
         QStringLiteral(" intende avvalersi di allenatori/istruttori per lo svolgimento dell'attività sportiva "
                        "dilettantistica.</li><li>Il collaboratore possiede la necessaria competenza professionale e "
                        "si è dichiarato disponibile a prestare la propria attività.</li><li>Le parti intendono "
                        "stipulare un accordo ai sensi dell'articolo 37 della Legge 21/11/2000 n.342, con riferimento "
                        "all'esercizio diretto di attività sportive dilettantistiche.</li></ol>"));
}

// Writes the numbered articles of the B model. Unlike articoliA it takes the contract id and reads
// the printable rows itself, as it needs them only for the pay; the qualifications come ready-made
// in elenchi.
void articoliB(DocumentoHTML& d, const CentroDocumento& ce, const CollaboratoreDocumento& dip,
               const ContrattoDocumento& k, const ElenchiContratto& elenchi, qint64 idContratto) {
  // Joined to "al", "dal" and "del" without a space, as in articoliA, but also used after "tra "
  // and "In mancanza, ", where the space is part of the literal.
  const QString s = ce.soggetto();
  d.riga(QStringLiteral("<ol><li>Le premesse sono parte integrante del contratto."));
  // The courses are named only if there are disciplines and idQualifica is 3; in every other case
  // the sentence ends with a full stop. A contract with idQualifica 2 therefore shows no courses
  // even when its discipline list is filled. Each branch closes the list item itself.
  d.riga(QStringLiteral("<li>") + ce.soggettoEnte + QStringLiteral(" si avvale in forma saltuaria dell'attività del sig. <b>") +
         html(dip.nominativo) + QStringLiteral("</b> in qualità di <b>") + html(elenchi.qualifiche) +
         QStringLiteral("</b>, nell'ambito dell'attività sportiva dilettantistica da essa svolta") +
         (!elenchi.discipline.isEmpty() && k.idQualifica == 3
              ? QStringLiteral(", con particolare riferimento ai corsi didattici sportivi di <u><b>") +
                    html(elenchi.discipline) + QStringLiteral(".</b></u></li>")
              : QStringLiteral(".</li>")));
  d.riga(QStringLiteral("<li>Il collaboratore indicherà al") + s +
         QStringLiteral(", e concorderà con essa, i giorni e le ore disponibili in cui si svolgerà la propria attività "
                        "organizzativa.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore svolgerà la propria attività in piena autonomia, nell’ambito dei "
                        "programmi predisposti dal") +
         s +
         QStringLiteral(", con  l’espressa esclusione di qualsiasi rapporto di lavoro subordinato o di collaborazione "
                        "coordinata e continuativa.</li>"));
  d.riga(QStringLiteral("<li>In caso di assenza od impedimento, il collaboratore provvederà a segnalare il nominativo "
                        "di un suo sostituto, che dovrà riportare il gradimento del") +
         s +
         QStringLiteral(", in tempo utile per il regolare funzionamento dell’attività sportiva sociale. In mancanza, ") +
         s + QStringLiteral(" provvederà alla sostituzione.</li>"));
  d.riga(QStringLiteral("<li>Le prestazioni effettuate dal presente collaboratore in favore del") + s +
         QStringLiteral(" sono svolte nell’esercizio diretto di attività sportive dilettantistiche e rientrano, "
                        "pertanto, tra quelle disciplinate dall’articolo 37 della L.342 del 21 novembre 2000 recante "
                        "disposizioni tributarie in materia di associazioni sportive dilettantistiche.</li>"));
  // Six articles come before the pay, so each row pushes the following ones down: with one row the
  // article on the dates is number 8, with two it is number 9. When there are no rows, nothing is
  // written and no message is shown here.
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto)) {
    const VociCompenso v = vociCompenso(d.contesto(), r);
    // Opens the list item that the next call closes, as in articoliA, but with ce.soggettoEnte as
    // the subject, because here the name starts the sentence.
    d.riga(compensoB(v, ce.soggettoEnte, k.lordo()));
    d.riga(chiusuraCompenso(r, v, k.lordo()));
  }
  d.riga(QStringLiteral("<li>Il presente accordo ha inizio il <b>") + testoData(k.inizio) +
         QStringLiteral("</b> e scadenza il <b>") + testoData(k.fine) +
         QStringLiteral("</b>. Esso potrà essere prorogato mediante scambio di lettera tra le parti.</li>"));
  // The ten days are fixed text, separate from the fifteen of the A model.
  d.riga(QStringLiteral("<li>Ciascuna delle parti potrà recedere dal presente accordo con un preavviso di almeno "
                        "<b>10</b> giorni, da comunicare all'altra parte mediante lettera raccomandata con ricevuta "
                        "di ritorno.</li>"));
  d.riga(QStringLiteral("<li>L'accordo s'intende risolto di diritto nei seguenti casi:</br>"));
  d.riga(rientro + QStringLiteral("a)  Comportamenti in contrasto con i principi associativi da parte del presente "
                                  "collaboratore;<br>") +
         rientro + QStringLiteral("b)  Comportamenti che provocano danni economici ovvero incidano negativamente "
                                  "sull'immagine del") +
         s + QStringLiteral(";<br>") + rientro +
         QStringLiteral("c)  Comportamenti che provochino gravi sanzioni sportive;<br>") + rientro +
         QStringLiteral("d)  Mancata corresponsione dei compensi nei termini stabiliti da parte del") + s +
         QStringLiteral(".</li>"));
  // Closes the numbered list opened by the first article, so further articles have to be added
  // before this call.
  d.riga(QStringLiteral("<li>Eventuali controversie che dovessero insorgere tra ") + s +
         QStringLiteral(" e il collaboratore saranno sottoposte ad un Collegio arbitrale composto da tre membri di cui "
                        "due designati da ciascuna parte ed il terzo designato dai primi due.  Il Collegio deciderà "
                        "secondo equità e le sue decisioni sono inappellabili.</li></ol>"));
}

}  // namespace

// Prints the administrative contract from top to bottom in the order of the calls: heading,
// parties, recitals, articles, date and signatures. Centre, collaborator and contract are read one
// at a time, and a record that is not found leaves out its own part without stopping the print.
// Only a failed opening returns early.
EsitoStampa stampaContrattoA201611(Contesto c, const ContestoDocumento& x, const QString& formato,
                                   StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // The format is appended straight after the number, so the dot of the extension has to come with
  // it. The opening comes before any data is read, and if it fails the function returns with
  // nothing written to d.
  if (!d.apri(percorsoContratti(c, QStringLiteral("contrA201611_") + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(corpo, versioneProgramma())))
    return EsitoStampa::fallito;
  d.stile(10, QStringLiteral("Verdana"));
  d.riga(QStringLiteral("<p align='right'><font size='1'>MOD. A201611</font></p><h3>CONTRATTO DI COLLABORAZIONE "
                        "COORDINATA E CONTINUATIVA</h3><h5>") +
         riferimentiNormativi + QStringLiteral("</h5>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // Only the paragraph naming the centre depends on it being found; the recitals and the signature
  // table below use ce in either case.
  if (ce.trovato)
    d.riga(QStringLiteral("<p align=center><b>Con la presente scrittura privata, a valere a tutti gli effetti di legge "
                          "tra</b><br><br></p><p align=left>la <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> (di seguito denominata ") + ce.tipoEnte +
           QStringLiteral(") con sede legale in ") + ce.sede(legaleRappresentante, legaliRappresentanti) +
           QStringLiteral("</p><p align=center><b>e</b></p>"));
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // The title is set inside this block because it is made of the collaborator's name and tax code.
  if (dip.trovato) {
    d.riga(QStringLiteral("<p align=left>il/la sig./ra <b>") + html(dip.nominativo) +
           QStringLiteral("</b> (di seguito denominato/a Collaboratore), ") + dip.domicilio() + QStringLiteral("</p>"));
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  premesseA(d, ce);
  d.riga(QStringLiteral("<p align=center><b>tutto ciò premesso tra le parti si stipula e si conviene quanto segue:</b></p>"));
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // Without the contract's record all the articles are skipped, and the rows are not read either.
  // The date line and the signatures still follow.
  if (k.trovato) articoliA(d, ce, k, righeStampabili(c, x.idContratto));
  d.riga(QStringLiteral("<p><i>Letto, confermato e sottoscritto in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p>"));
  d.riga(firmeCommittente(ce.dueRappresentanti));
  approvazioneArbitrato(d, ce.dueRappresentanti);
  // The outcome of the print is whatever closing the document returns, so a caller must not take a
  // successful opening as the final result.
  return d.chiudi();
}

// Follows the same sequence as stampaContrattoA201611, with its own recitals and articles. It also
// collects the lists of qualifications and disciplines, which the second article needs.
EsitoStampa stampaContrattoB201611(Contesto c, const ContestoDocumento& x, const QString& formato,
                                   StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // The prefix differs from that of the A model, so the two models printed for one contract id do
  // not share a file name.
  if (!d.apri(percorsoContratti(c, QStringLiteral("contrB201611_") + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(corpo, versioneProgramma())))
    return EsitoStampa::fallito;
  d.stile(10, QStringLiteral("Verdana"));
  d.riga(QStringLiteral("<p align='right'><font size='1'>MOD. B201611</font></p><h3><center><b>ACCORDO PER LA "
                        "PRESTAZIONE DI ATTIVITA' SPORTIVA DILETTANTISTICA</b></h3><h5>") +
         riferimentiNormativi + QStringLiteral("</h5></center><p></p>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // Passes sede() its own wording for the representatives, singular first and plural second, where
  // the A model uses the shared constants. Both phrases begin with a comma because they continue
  // the address.
  if (ce.trovato)
    d.riga(QStringLiteral("<p>Tra la ") + html(ce.ragioneSociale) + QStringLiteral(" con sede in ") +
           ce.sede(QStringLiteral(", in persona del suo Amministratore e legale rappresentante "),
                             QStringLiteral(", nelle persone dei suoi Amministratori e legali rappresentanti ")) +
           QStringLiteral(" qui di seguito denominata <b>") + ce.tipoEnte + QStringLiteral("</b><p align=center>e</p>"));
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Declared outside the block because articoliB, further down, takes it as a parameter. It is
  // filled only when the collaborator is found.
  ElenchiContratto elenchi;
  if (dip.trovato) {
    elenchi = elenchiContratto(c, x.idContratto, Qt::CaseSensitive);
    d.riga(QStringLiteral("<p>il/la sig./sig.ra <b>") + html(dip.nominativo) + QStringLiteral("</b> ") + dip.residenza() +
           QStringLiteral(" qui di seguito denominato <b>collaboratore</b></p>"));
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  premesseB(d, ce);
  d.riga(QStringLiteral("<p align=center><b>Si conviene quanto segue:</b></p>"));
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  // Depends on the contract's record alone, and gets the collaborator and the lists as they were
  // left above.
  if (k.trovato) articoliB(d, ce, dip, k, elenchi, x.idContratto);
  d.riga(QStringLiteral("<p></p><p><i>Letto, firmato e confermato in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p><p></p>"));
  // Names the signing parties explicitly, unlike firmeCommittente in the A model; the flag for two
  // representatives comes from the centre in both.
  d.riga(tabellaFirme(QStringLiteral("collaboratore"), ce.soggettoEnte, ce.dueRappresentanti));
  approvazioneArbitrato(d, ce.dueRappresentanti);
  return d.chiudi();
}

}  // namespace brivanto
