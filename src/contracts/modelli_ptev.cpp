// The rectified contracts of the PTEV family: A201404PTEV, a CO.CO.CO.
// contract paid by the hour, and B201402PTEV, a sports instructor's
// agreement paid by the hour and/or by a share of the monthly fees. The
// centre is always "la Società"; its clauses stand in a justified table and
// a page break falls in the middle of the articles.
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "modelli_contratto.h"
#include "parti_contratto.h"
#include "testi_contratto.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// Written between two items while the numbered list is still open, so the numbering runs on over
// the page: in articoliA the break falls between items 5 and 6, in articoliB between items 4 and
// 5. Closing the list around it would make the numbers start again from 1.
const QString interruzione = QStringLiteral("<br clear=all style='page-break-before:always'>");

// A blank field of a card is reported and printed as a line to fill in.
QString controllato(Contesto c, const QString& valore, const QString& avviso, int trattini) {
  // Only the test is trimmed: a value made of spaces counts as blank, while a filled one goes back
  // as it was, outer spaces included. A caller that minds those spaces has to trim the result
  // itself.
  if (!valore.trimmed().isEmpty()) return valore;
  // The message does not stop the print and nothing is written back to the card: the contract goes
  // on with the filler. It is raised at each call, so a contract that checks three blank fields
  // shows three messages.
  c.interazione.messaggio(avviso, titoloAttenzione, Icona::informazione);
  // With `trattini` at 20 this gives twenty underscores. It is plain text like the value it
  // replaces, so callers can pass either one through html() and toUpper() without telling them
  // apart.
  return QString(trattini, u'_');
}

// Shared by both models, so the same gap in the centre's card gives the same warning, although
// only the B model prints the federations.
const QString avvisoFederazioni =
    QStringLiteral("Il campo 'Federazioni Sportive Nazionali' nella scheda della Società è vuoto.");

// Writes the articles as one ordered list whose numbers come from the position of the items, not
// from the text. Adding or moving an item therefore renumbers all that follow. Needs a contract
// that was found, since duration, dates and the gross or net choice come from `k`, while the fee
// rows are read again by `idContratto`.
void articoliA(DocumentoHTML& d, const ContrattoDocumento& k, qint64 idContratto) {
  d.riga(QStringLiteral("<ol>"));
  d.riga(QStringLiteral("<li>Le premesse costituiscono parte integrante e sostanziale del presente accordo e ne "
                        "formano il primo patto.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore si obbliga ad effettuare la propria prestazione in piena autonomia "
                        "organizzativa ed operativa, salvo il necessario coordinamento generale con la Società; "
                        "l'attività sarà resa senza vincolo di subordinazione, con lavoro proprio, nel quadro di un "
                        "rapporto unitario e continuativo.</li>"));
  d.riga(QStringLiteral("<li>Oggetto della prestazione, ai sensi dell'art. 2230 del codice civile, è il miglioramento "
                        "dei risultati dell'organizzazione sportiva attraverso la gestione dei soci, direttamente e con "
                        "l'ausilio di strumenti informatici, l'informazione e la promozione delle attività sociali "
                        "presso i soci e gli aspiranti soci, all'interno e all'esterno degli impianti, e la "
                        "collaborazione con i responsabili dei centri durante l'orario di apertura.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore nello svolgimento del proprio incarico adotterà la diligenza richiesta "
                        "dalla natura della prestazione e dall'interesse della Società.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore concorderà con la Società i tempi della prestazione, collocandola "
                        "all'interno dell'orario di apertura degli impianti.</li>"));
  d.riga(interruzione);
  // Sixth item, the first after the page break. No new list is opened here: the one from the top
  // of the function goes on.
  d.riga(QStringLiteral("<li>Qualora eventi impeditivi non consentano la prestazione nei tempi concordati, il "
                        "Collaboratore ne darà comunicazione alla Società in tempo utile, indicando il nominativo di un "
                        "sostituto di gradimento della stessa; in mancanza, il sostituto sarà designato dalla "
                        "Società.</li>"));
  // One item per fee row, starting from number 7. With two rows they are items 7 and 8 and the tax
  // sentence becomes item 9; with no rows the tax sentence is item 7 itself.
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto)) {
    // The row is turned into printable texts first; of these the model uses the activity and the
    // amount. The wording is by the hour for each row, and a percentage in the row is not looked
    // at here, unlike in compensoB.
    const VociCompenso v = vociCompenso(d.contesto(), r);
    d.riga(QStringLiteral("<li>La Società erogherà al Collaboratore per l'attività di <b>") + v.attivita() +
           QStringLiteral(" </b> quale compenso l'importo di <b>€ ") + v.importo +
           QStringLiteral("</b> per ogni ora effettivamente svolta. Tale importo sarà incrementato di un compenso di "
                          "natura incentivante variabile correlato all'andamento degli incassi nel mese di riferimento. "
                          "</li>"));
  }
  // fraseFiscale342 gives only the sentence, chosen by the contract's gross or net setting, so the
  // item tags are added here. It comes once, after the loop, because it holds for the contract as
  // a whole and not for a single row.
  d.riga(QStringLiteral("<li>") + fraseFiscale342(k.lordo()) + QStringLiteral("</li>"));
  d.riga(QStringLiteral("<li>Qualora la prestazione non possa essere resa, il compenso di cui al punto precedente sarà "
                        "ridotto in proporzione all'attività non svolta.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore comunicherà tempestivamente, e comunque all'inizio del rapporto o al "
                        "momento della percezione del compenso, l'ammontare di eventuali altre somme della stessa natura "
                        "percepite da altri soggetti, al fine di consentire alla Società gli adempimenti fiscali "
                        "previsti; egli risponde delle conseguenze dell'omessa o errata comunicazione e terrà indenne "
                        "la Società da ogni onere che ne derivi.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore dichiara di non essere titolare di partita IVA. </li>"));
  // The bold opened before "dal" is closed only after the end date, three pieces later, so start
  // and end stand in one bold run. The pieces must stay in this order for the tags to match.
  d.riga(QStringLiteral("<li>Il presente accordo avrà durata di <b>") + QString::number(k.mesi()) +
         QStringLiteral("</b> mesi a decorrere <b>dal ") + testoData(k.inizio) + QStringLiteral(" fino al ") +
         testoData(k.fine) + QStringLiteral("</b>.  Esso potrà essere prorogato esclusivamente in forma scritta.</li>"));
  d.riga(QStringLiteral("<li>Ciascuna delle parti potrà liberamente recedere dal presente accordo con un preavviso di "
                        "almeno trenta giorni, da comunicare all'altra parte mediante lettera con avviso di "
                        "ricevimento.</li>"));
  // The causes a to d are lettered by hand inside a single item, not with a nested list. A cause
  // added or removed needs its letter changed in the text, and the article numbers are not
  // touched.
  d.riga(QStringLiteral("<li>Le parti possono recedere per giusta causa, senza obbligo di preavviso, nelle seguenti "
                        "ipotesi:   a. comportamenti che non consentano la prosecuzione neppure temporanea del "
                        "contratto;  b. comportamenti in contrasto con i principi ispiratori dell'attività sociale;  c. "
                        "comportamenti del Collaboratore che provochino gravi danni economici ovvero incidano "
                        "negativamente sull'immagine della Società;  d. mancata corresponsione al Collaboratore del "
                        "compenso pattuito.</li>"));
  // The last item also closes the list opened at the top. An article added after it must take the
  // closing tag along, or it would fall outside the numbering.
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara di aver ricevuto l'informativa ai sensi del Decreto Legislativo "
                        "30 giugno 2003 n. 196 e autorizza il trattamento e la comunicazione dei dati personali "
                        "necessari all'esecuzione del presente accordo.</li></ol>"));
}

// Builds one list item from two independent halves, the hourly amount and the share of the monthly
// fees. A row with 15 and 0 gives only the first sentence, 0 and 30 only the second, 15 and 30
// both in the same item, and 0 and 0 an empty item that still takes a number.
QString compensoB(const RigaCompenso& r, const VociCompenso& v, bool lordo) {
  QString voce = QStringLiteral("<li>");
  // The comparison is strict and made against a default Money, so an amount equal to it leaves the
  // sentence out. The text comes from `v`, while the decision is taken on the raw row, where the
  // value can still be compared.
  if (r.compenso > Money())
    voce += QStringLiteral("La Società erogherà al collaboratore per la qualifica di <b>") + v.attivita() +
            QStringLiteral("</b>, nei tempi e con le modalità di volta in volta da concordarsi, l'importo di <b>€ ") +
            v.importo + QStringLiteral("</b> per ciascuna ora effettivamente svolta. Tale importo sarà ") +
            (lordo ? QStringLiteral("assoggettato alla disciplina fiscale") : QStringLiteral("al netto delle ritenute fiscali")) +
            QStringLiteral(" di cui agli artt. 67 e 69, DPR 917/1986 e successive modificazioni.");
  // A separate test and not an else, so that a row with both values gets both sentences. The text
  // opens with a space to stand apart from the hourly sentence already in `voce`. The inner choice
  // needs its parentheses, because + binds tighter than the conditional operator.
  if (r.percentuale > Money())
    voce += QStringLiteral(" La Società erogherà al collaboratore un importo nella misura del <b>") + v.quota +
            QStringLiteral(" %</b> di quanto incassato mensilmente dalla Società a titolo di quote di frequenza "
                           "versate dagli iscritti alla disciplina sportiva di competenza del collaboratore, dedotte "
                           "le spese. ") +
            (lordo ? QStringLiteral("Anche tale importo sarà assoggettato alla disciplina fiscale")
                   : QStringLiteral("Anche detto importo sarà al netto delle ritenute fiscali")) +
            QStringLiteral(" di cui agli art. 67 e 69, DPR 917/1986 e successive modificazioni.");
  return voce + QStringLiteral("</li>");
}

// Writes the seven premises, lettered a to g by the list style and not by the text. It takes only
// the federations, so it can be printed even when the contract was not found.
void premesseB(DocumentoHTML& d, const QString& federazioni) {
  d.riga(QStringLiteral("<center><b>Premesso che</b></center>"));
  d.riga(QStringLiteral("<ol style='list-style-type: lower-alpha'>"));
  d.riga(QStringLiteral("<li>La Società è una SOCIETA' SPORTIVA DILETTANTISTICA ai sensi dell'art. 90, L 289/2002</li>"));
  // `federazioni` is the card's value, a line of 26 underscores when the field is blank, or empty
  // when the centre was not found; the sentence is written in each of these cases.
  d.riga(QStringLiteral("<li>La Società svolge attività sportiva dilettantistica ed è affiliata a ") + html(federazioni) +
         QStringLiteral("</li>"));
  d.riga(QStringLiteral("<li>La Società è in possesso del riconoscimento del CONI ed è regolarmente iscritta nel "
                        "Registro delle Società e Associazioni Sportive Dilettantistiche;</li>"));
  d.riga(QStringLiteral("<li>La Società intende avvalersi di collaboratori sportivi dilettanti per lo svolgimento "
                        "diretto di attività sportiva dilettantistica, ai sensi dell'art. 67, comma 1, lett. m), DPR "
                        "917/1986 come modificato dall'art. 25, L 133/1999, dall'art. 37, L 342/2000 e dall'art. 90, L "
                        "289/2002, e come interpretato dall'art. 35, DL 30.12.2008 conv. in L 14/2009;</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore è in possesso della necessaria esperienza e competenza tecnico sportiva e "
                        "si è dichiarato disponibile allo svolgimento dell'incarico;</li>"));
  d.riga(QStringLiteral("<li>La prestazione del collaboratore non rientra tra quelle definite professionistiche "
                        "dall'ordinamento sportivo e deve considerarsi prestazione svolta da sportivo dilettante;</li>"));
  d.riga(QStringLiteral("<li>Le parti intendono stipulare un accordo di collaborazione ai sensi delle norme richiamate "
                        "in epigrafe.</li>"));
  d.riga(QStringLiteral("</ol>"));
}

// Same scheme as articoliA: one ordered list numbered by position, with the fee rows in the
// middle. `discipline` arrives already checked by the caller, so a blank field shows here as a
// line to fill in, and it is escaped only at this point.
void articoliB(DocumentoHTML& d, const ContrattoDocumento& k, const QString& discipline, qint64 idContratto) {
  d.riga(QStringLiteral("<ol>"));
  d.riga(QStringLiteral("<li>Le premesse costituiscono parte integrante del presente accordo.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore nella propria qualità di istruttore sportivo e nell'ambito dell'attività "
                        "sportiva dilettantistica svolta dalla Società, si impegna a svolgere attività didattica nei "
                        "corsi sportivi per la disciplina <b>") +
         html(discipline) +
         QStringLiteral("</b>, con particolare riferimento all'insegnamento della tecnica per l'esecuzione dei "
                        "movimenti sportivi e dell'uso degli attrezzi, all'assistenza ai praticanti durante lo "
                        "svolgimento degli esercizi e alla verifica periodica dei loro progressi, collettivi e "
                        "individuali. Il collaboratore si impegna altresì a presenziare alle gare e/o manifestazioni "
                        "sportive alle quali la Società dovesse partecipare con una sua rappresentativa.</li>"));
  d.riga(QStringLiteral("<li>Le prestazioni oggetto del presente accordo sono svolte nell'esercizio diretto di attività "
                        "sportive dilettantistiche, così come definite dall'art. 35, DL 207/2008 convertito con L "
                        "14/2009, e rientrano tra quelle disciplinate dall'art. 37, L 342/2000, dall'art. 67 lett. m) "
                        "del DPR 917/86 e dall'art. 90, L 289/2002.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore svolgerà la propria attività in piena autonomia, tenendo conto dei "
                        "programmi predisposti annualmente dalla Società, con l'espressa esclusione di qualsiasi vincolo "
                        "di subordinazione e di assoggettamento alle direttive della Società e senza inserzione "
                        "nell'organizzazione gerarchica della stessa.</li>"));
  d.riga(interruzione);
  d.riga(QStringLiteral("<li>Le parti si danno reciprocamente atto che la prestazione oggetto del presente accordo è di "
                        "natura sportiva dilettantistica, così come definita dall'art. 67, comma 1, lett. m), DPR "
                        "917/1986 e dall'art. 35, DL 30.12.2008 conv. in L 14/2009, e non rientra tra quelle "
                        "professionistiche.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore indicherà alla Società, e concorderà con essa, i giorni e le ore in cui si "
                        "renderà disponibile per svolgere l'attività oggetto del presente accordo.</li>"));
  d.riga(QStringLiteral("<li>Qualora eventi impeditivi non consentano la prestazione nei tempi concordati, il "
                        "collaboratore ne darà comunicazione preventiva alla Società, anche indicando il nominativo di "
                        "un sostituto di gradimento della stessa; in mancanza, provvederà la Società alla temporanea "
                        "sostituzione.</li>"));
  // The rows start at item 8, after four items before the page break and three after it. Each row
  // stays one item even when it has both an hourly amount and a share, so two rows take 8 and 9
  // and the VAT statement becomes 10. The gross or net choice is the contract's, the same for each
  // row.
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto))
    d.riga(compensoB(r, vociCompenso(d.contesto(), r), k.lordo()));
  d.riga(QStringLiteral("<li>Il collaboratore dichiara di non essere titolare di partita IVA.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore comunicherà all'inizio del rapporto, o al momento della percezione del "
                        "compenso, l'ammontare di eventuali ulteriori compensi della stessa natura percepiti da altri "
                        "soggetti; egli risponde delle conseguenze dell'omessa o errata comunicazione e terrà indenne la "
                        "Società da ogni onere che ne derivi.</li>"));
  // Here months, start and end each have their own bold run, unlike the single run over both dates
  // in articoliA.
  d.riga(QStringLiteral("<li>Il presente accordo ha la durata di <b>") + QString::number(k.mesi()) +
         QStringLiteral(" mesi</b> con inizio il <b>") + testoData(k.inizio) + QStringLiteral("</b> e scadenza il <b>") +
         testoData(k.fine) + QStringLiteral("</b>. Esso potrà essere prorogato esclusivamente in forma scritta.</li>"));
  d.riga(QStringLiteral("<li>Ciascuna delle parti potrà liberamente recedere dal presente accordo con un preavviso di "
                        "almeno trenta giorni, da comunicare all'altra parte mediante lettera raccomandata con avviso "
                        "di ricevimento.</li>"));
  // Hand-lettered causes inside one item, as in articoliA, but running from a to e: the letters
  // must be kept in step with the text when a cause is added.
  d.riga(QStringLiteral("<li>Le parti possono recedere per giusta causa, senza obbligo di preavviso, nelle seguenti "
                        "ipotesi:   a. comportamenti che non consentano la prosecuzione neppure temporanea del "
                        "contratto;  b. comportamenti del collaboratore in contrasto con i principi ispiratori "
                        "dell'attività sociale;  c. comportamenti del collaboratore che provochino danni economici "
                        "ovvero incidano negativamente sull'immagine della Società;  d. comportamenti del collaboratore "
                        "che provochino gravi sanzioni sportive;  e. mancata corresponsione da parte della Società dei "
                        "compensi nei termini stabiliti.</li>"));
  d.riga(QStringLiteral("<li>Il collaboratore dichiara di aver ricevuto l'informativa ai sensi del Decreto Legislativo "
                        "30 giugno 2003 n. 196 e autorizza il trattamento e la comunicazione dei dati personali "
                        "necessari all'esecuzione del presente accordo.</li>"));
  d.riga(QStringLiteral("</ol>"));
}

}  // namespace

// Writes the document from top to bottom, reading each record just before the block that needs it.
// A centre, collaborator or contract that is not found leaves out its own block and the print goes
// on. The function itself reports failure only when the file can't be opened; otherwise the result
// is the one of chiudi().
EsitoStampa stampaContrattoA201404PTEV(Contesto c, const ContestoDocumento& x, const QString& formato,
                                       StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // The name is the fixed prefix, the id as idSeiCifre writes it and `formato` joined as it is, so
  // `formato` must bring its own dot. This has to come before any line is written, and on failure
  // the function leaves without calling chiudi().
  if (!d.apri(percorsoContratti(c, QStringLiteral("contrA201404_PTEV_") + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(QStringLiteral("<body topmargin=30 leftmargin=30 rightmargin=30 bottommargin=30>"),
                                 versioneNumeri())))
    return EsitoStampa::fallito;
  d.stile(10, QStringLiteral("Verdana"));
  d.riga(QStringLiteral("<p align='right'><font size='1'>MOD. A201404_PTEV</font></p><center><b>CONTRATTO DI "
                        "COLLABORAZIONE COORDINATA E CONTINUATIVA PER LO SVOLGIMENTO DI ATTIVITA' AMMINISTRATIVO "
                        "GESTIONALI</b><br><font style='font-size:10pt'>(ai sensi degli artt. 67 e 69  DPR 22.12.1986 "
                        "n. 917 e successive modificazioni; art.25  L 13.5.1999 n. 133 e successive modificazioni, art. "
                        "61, co. 3, DLGS 10 settembre 2003 n. 276)</font> </center><br>"));
  // Kept for the whole function: the same record decides at the end whether the table has to be
  // closed and how many representatives sign.
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  QString enti;
  if (ce.trovato) {
    // Opens a table and a cell that stay open through the collaborator, the premises and the
    // articles, which gives them the justified column. The closing line near the end depends on
    // the same `ce.trovato`, and the two conditions must stay equal.
    d.riga(QStringLiteral("<center>tra<br><br></center><table border=0 width='90%' align=center><tr><td valign=top "
                          "align=justify>La <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> (di seguito denominata <b>Società</b>) con sede legale in ") +
           ce.sede(legaleRappresentante, legaliRappresentanti) +
           QStringLiteral("<br><center>e</center><br>"));
    // Called for its warning alone: this model doesn't print the federations, so the returned text
    // is dropped. The same holds for the discipline below; of the three checks only the one on the
    // promotion bodies gives a text to the contract.
    controllato(c, ce.federazioni, avvisoFederazioni, 20);
    enti = controllato(c, ce.entiProm,
                       QStringLiteral("Il campo 'Enti di promozione sportiva' nella scheda della Società è vuoto."), 20);
    controllato(c, ce.disciplina, QStringLiteral("Il campo 'Disciplina' nella scheda della Società è vuoto. "), 20);
  }
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  if (dip.trovato) {
    d.riga(QStringLiteral("il/la sig./ra <b>") + html(dip.nominativo) +
           QStringLiteral("</b> (per il seguito <b>Collaboratore</b>), ") + dip.domicilio() + QStringLiteral("<br>"));
    // The title needs the name and tax code, so it is set as soon as the collaborator is known,
    // which in this model is after the centre's paragraph.
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  d.riga(QStringLiteral("<br><center><b>Premesso che</b></center><br>"));
  d.riga(QStringLiteral("<ul><li>La Società è una SOCIETA' SPORTIVA DILETTANTISTICA ai sensi dell'articolo 90 della "
                        "L.289/2002</li>"));
  // Trimmed here because controllato returns filled values with their outer spaces. The change to
  // capitals comes before html(), so that it works on the plain text and not on what html()
  // produces. Without a centre `enti` is empty and the bold is left with nothing in it.
  d.riga(QStringLiteral("<li>La Società svolge attività sportiva dilettantistica ed è affiliata alla Federazione/Ente di "
                        "promozione sportiva <b>") +
         html(enti.trimmed().toUpper()) + QStringLiteral("</b></li>"));
  d.riga(QStringLiteral("<li>La Società è in possesso del riconoscimento del CONI ed è regolarmente iscritta nel "
                        "Registro delle Società e Associazioni Sportive Dilettantistiche.</li>"));
  d.riga(QStringLiteral("<li>La Società intende avvalersi di collaboratori coordinati e continuativi per lo "
                        "svolgimento di attività amministrativo gestionali di natura non professionale, ai sensi "
                        "dell'art. 67, lett. m) del DPR 917/1986.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore è in possesso dell'esperienza necessaria e si è dichiarato disponibile "
                        "allo svolgimento dell'incarico.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara di non svolgere tale attività in forma professionale.</li>"));
  d.riga(QStringLiteral("<li>Le parti intendono stipulare un contratto di collaborazione ai sensi delle norme "
                        "richiamate in epigrafe.</li>"));
  d.riga(QStringLiteral("</ul>"));
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  d.riga(QStringLiteral("<center><b>tutto ciò premesso tra le parti si stipula e si conviene quanto segue:</b></center><br>"));
  // Only the articles depend on the contract being found. The date line and the signatures below
  // are written in any case, with the date held by `k` as it was returned.
  if (k.trovato) articoliA(d, k, x.idContratto);
  d.riga(QStringLiteral("<br><br><i>Letto, confermato e sottoscritto in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i><br><br><br>"));
  // The table opened with the centre's paragraph.
  if (ce.trovato) d.riga(QStringLiteral("</td></tr></table>"));
  // Comes after the table is closed, so the signatures are laid out on the full page and not
  // inside the justified cell.
  d.riga(firmeCommittente(ce.dueRappresentanti));
  return d.chiudi();
}

// Same document scheme as the A model, but contract and collaborator are read before the heading,
// because the heading names the collaborator's qualifications. The sentence on the collaborator is
// therefore prepared early and written later, after the one on the centre.
EsitoStampa stampaContrattoB201402PTEV(Contesto c, const ContestoDocumento& x, const QString& formato,
                                       StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!d.apri(percorsoContratti(c, QStringLiteral("contrB201402_PTEV_") + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(QStringLiteral("<body topmargin=25 leftmargin=25 rightmargin=25 bottommargin=30>"),
                                 versioneNumeri())))
    return EsitoStampa::fallito;
  d.stile(12, QStringLiteral("Verdana"));
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Both lists stay empty when the collaborator is not found; the heading and the articles then
  // print without qualifications and disciplines.
  ElenchiContratto elenchi;
  QString collaboratore;
  if (dip.trovato) {
    // The lists are looked up by contract and not by collaborator, even though they are read only
    // when the collaborator exists. The last argument asks for comparisons that ignore case.
    elenchi = elenchiContratto(c, x.idContratto, Qt::CaseInsensitive);
    collaboratore = QStringLiteral("il/la sig./sig.ra <b>") + html(dip.nominativo) + QStringLiteral("</b> ") + dip.residenza() +
                    QStringLiteral(" per il seguito <b>collaboratore</b><br><br>");
    // The checked text replaces the list itself, so articoliB receives either the disciplines or
    // twenty underscores and needs no test of its own.
    elenchi.discipline = controllato(
        c, elenchi.discipline, QStringLiteral("Il campo 'Settore/Disciplina' nella scheda del collaboratore è vuoto."), 20);
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  d.riga(QStringLiteral("<p align='right'><font size='1'>MOD. B201402_PTEV</font></p><center><b>ACCORDO PER LA "
                        "PRESTAZIONE DI ATTIVITA' SPORTIVA DILETTANTISTICA</b><br><b>IN QUALITA' DI ") +
         html(elenchi.qualifiche.toUpper()) +
         QStringLiteral("</b><br><font style='font-size:10pt'>(ai sensi dell'art. 90, L 27.12.2002 n. 289; degli artt. "
                        "67 e 69, DPR 22.12.1986 n. 917 e successive modificazioni;<br>dell'art. 25, L 13.5.1999 n. 133 "
                        "e successive modificazioni,<br> dell'art.37, L 21.11.2000 n. 342 e successive modificazioni; "
                        "dell'art. 35, DL 30.12.2008 conv. in L 27.2.2009 n. 14)</font></center><br><br>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  QString federazioni;
  if (ce.trovato) {
    // The table opens after the heading, which stays outside the justified column, and is closed
    // before the signatures under the same condition.
    d.riga(QStringLiteral("<table border=0 width='95%' align=center><tr><td valign=top align=justify>Tra la <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> con sede legale in ") + ce.sede(legaleRappresentante, legaliRappresentanti) +
           QStringLiteral(" per il seguito denominata <b>Società</b><br><center>e</center><br>"));
    federazioni = controllato(c, ce.federazioni, avvisoFederazioni, 26);
  }
  // Falls inside the centre's cell, right after the "e" that joins the two parties. When the
  // collaborator was not found this is an empty line.
  d.riga(collaboratore);
  premesseB(d, federazioni);
  d.riga(QStringLiteral("<center><b>Si conviene e si stipula quanto segue:</b></center><br>"));
  // The articles are skipped when there is no contract, while premises, date line and signatures
  // still come out.
  if (k.trovato) articoliB(d, k, elenchi.discipline, x.idContratto);
  d.riga(QStringLiteral("<br><i>Letto, firmato e confermato in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i><br><br>"));
  if (ce.trovato) d.riga(QStringLiteral("</td></tr></table>"));
  // Uses the two role names by which the text calls the parties, so a change of "collaboratore" or
  // "Società" in the clauses should reach this line too.
  d.riga(tabellaFirme(QStringLiteral("collaboratore"), QStringLiteral("La Società"), ce.dueRappresentanti));
  return d.chiudi();
}

}  // namespace brivanto
