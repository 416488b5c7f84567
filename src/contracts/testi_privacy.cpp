/*
 * Builds the fixed HTML of the privacy notices, in the 2003 and the GDPR wording, as lists of
 * consecutive fragments. The functions take no arguments and read no stored data, so nothing in
 * the text depends on the collaborator or the centre. Three constants hold the passages that
 * privacy2003 and informativaGDPR share, and editing one changes both notices. The entries of a
 * list belong in the output from first to last, because some leave a tag open that a later one
 * closes or fills. The rights under the GDPR form their own list, and privacyBreve uses none of
 * the constants.
 */
#include "testi_privacy.h"

namespace brivanto {

namespace {

// A whole paragraph, opened and closed here, so it can be joined after any block without touching
// the tags around it. privacy2003 and informativaGDPR both put it after their heading, inside the
// first entry, so it does not count as an entry of its own. The text names no law and no article,
// which is what lets one wording serve under both headings; a reference to either law added here
// would also appear in the other notice. The compiler joins adjacent literals without adding a
// blank, so a piece broken in mid-sentence keeps its own, as "modalità " does.
const QString ringraziamento = QStringLiteral(
    "<p>Nel ringraziarLa per averci fornito i Suoi dati personali, portiamo a Sua conoscenza le finalità e le modalità "
    "del trattamento cui essi sono destinati.</p>");

// Opens the ul list and closes its three items but not the list, so each user has to supply the
// closing ul tag. informativaGDPR adds it at once, in the same entry; privacy2003 ends its third
// entry with this constant and begins the fourth with the closing tag. Putting the tag in here
// would close the list twice in both notices unless both functions were changed with it. A notice
// can add an item of its own before closing, without altering what the other prints. The title
// above the list stays with each notice, as the two differ.
const QString destinatari = QStringLiteral(
    "<ul><li>personale della società incaricato del trattamento;</li><li>enti e organismi preposti alla verifica "
    "dell'osservanza degli obblighi di legge;</li><li>consulente del lavoro incaricato dell'elaborazione delle paghe, "
    "della contabilità e degli adempimenti fiscali.</li>");

// Only the tail of a paragraph: it closes a p that it never opens, so the text joined before it
// has to open one and leave it open. Both users do so with the bold title about the consequences
// of a refusal, which ends in a line break, so the sentence follows on a new line of the same
// paragraph. In privacy2003 it completes the second entry, after two other sections; in
// informativaGDPR the title and this sentence make up the fourth entry. With an opening p of its
// own, the title and the sentence would fall into two paragraphs.
const QString rifiuto = QStringLiteral(
    "L'eventuale rifiuto di fornire i dati essenziali comporta l'impossibilità di perfezionare il contratto.</p>");

}  // namespace

// Returns four entries that do not match the sections one to one: the first holds the heading, the
// thanks and the purposes, the second the methods, the obligation and the refusal, the third the
// recipients, the fourth the rights. The third ends inside the open list of destinatari and the
// fourth starts by closing it, so anything written between them would land in that list. The a),
// b) and c) of the rights are plain text inside an item and have to be relettered by hand when a
// point is added or removed; the outer numbers come from ol.
QStringList privacy2003() {
  return {
      QStringLiteral("<center><h3>Informativa ai sensi dell'art. 13 del D.lgs 196/03 - Codice sulla Privacy</h3><h4>"
                     "(pubblicato sulla Gazzetta Ufficiale 29 luglio 2003, Serie generale n. 174, Supplemento ordinario "
                     "n. 123/L)</h4></p></center><p>&nbsp;</p>") +
          ringraziamento +
          QStringLiteral("<p><b>Finalità del trattamento<br></b>I dati sono trattati per l'instaurazione, lo svolgimento "
                         "e la cessazione del rapporto di lavoro, per l'adempimento degli obblighi previdenziali, di "
                         "sicurezza e igiene del lavoro e fiscali, per la tenuta della contabilità e per le coperture "
                         "assicurative della responsabilità del datore di lavoro.</p>"),
      QStringLiteral("<p><b>Modalità del trattamento<br></b>Il trattamento avviene prevalentemente con strumenti "
                     "elettronici e i dati sono conservati su supporti elettronici, cartacei e di altro tipo, nel "
                     "rispetto delle misure minime di sicurezza dell'Allegato B del Codice.</p><p><b>Natura "
                     "obbligatoria<br> </b>Il conferimento di tutti i dati è obbligatorio; la lettera d) del comma 4 "
                     "dell'articolo 26 consente il trattamento senza consenso per la gestione del rapporto di lavoro. I "
                     "dati relativi allo stato di salute non sono mai diffusi.</p><p><b>Conseguenze del rifiuto dei dati "
                     "<br></b>") +
          rifiuto,
      QStringLiteral("<p><b>Soggetti a cui potranno essere comunicati i dati personali<br></b>I dati potranno essere "
                     "comunicati a: </p>") +
          destinatari,
      QStringLiteral("</ul><p><b>Diritti dell'interessato<br></b>L'interessato può esercitare i diritti dell'articolo 7 "
                     "del Codice:<ol><li>ottenere la conferma dell'esistenza dei dati che lo riguardano e la loro "
                     "comunicazione in forma intelligibile;</li><li>ottenere l'indicazione dell'origine dei dati, delle "
                     "finalità e modalità del trattamento, della logica applicata, degli estremi del titolare e dei "
                     "responsabili e dei soggetti ai quali i dati possono essere comunicati;</li><li>ottenere a) "
                     "l'aggiornamento, la rettificazione o l'integrazione dei dati; b) la cancellazione, la "
                     "trasformazione in forma anonima o il blocco dei dati trattati in violazione di legge; c) "
                     "l'attestazione che tali operazioni sono state portate a conoscenza di coloro ai quali i dati sono "
                     "stati comunicati;</li><li>opporsi, in tutto o in parte: a) per motivi legittimi al trattamento dei "
                     "dati che lo riguardano; b) al trattamento a fini di invio di materiale pubblicitario o di vendita "
                     "diretta.</li></ol>"),
  };
}

// Returns six entries, and here each one closes the tags it opens, so nothing an entry prints
// depends on a tag left open by its neighbour. To keep that true, the closing ul tag follows
// destinatari in the fifth entry, and in the fourth the title opens the paragraph that rifiuto
// closes. One entry holds one section, apart from the first, which joins the heading and the
// thanks. The rights of the person concerned are not included: dirittiGDPR returns them, so a
// document with both takes both lists. The retention section has no counterpart in privacy2003.
QStringList informativaGDPR() {
  return {
      QStringLiteral("<center><h3>Informativa ai sensi del Regolamento (UE) 679/2016 - GDPR</h3><h4>(pubblicato sulla "
                     "Gazzetta Ufficiale Europea L. 119 il 4 maggio 2016)</h4></center>") +
          ringraziamento,
      QStringLiteral("<p><b>Finalità del trattamento<br></b>Il trattamento si fonda sull'art. 6 lettera b) del GDPR ed è "
                     "necessario all'esecuzione del rapporto di lavoro e delle misure precontrattuali, all'adempimento "
                     "degli obblighi previdenziali, di sicurezza e fiscali, alla tenuta della contabilità e alle "
                     "coperture assicurative.</p>"),
      QStringLiteral("<p><b>Natura obbligatoria<br></b>Il conferimento dei dati è necessario per l'instaurazione del "
                     "rapporto di lavoro; i dati relativi allo stato di salute non sono mai diffusi.</p>"),
      QStringLiteral("<p><b>Conseguenze del rifiuto dei dati<br></b>") + rifiuto,
      QStringLiteral("<p><b>Soggetti destinatari dei dati personali<br></b>I dati potranno essere comunicati a:</p>") +
          destinatari + QStringLiteral("</ul>"),
      QStringLiteral("<p><b>Periodo di conservazione dei dati<br></b>Il titolare conserva i dati fino al venir meno "
                     "delle finalità per cui sono raccolti e per il tempo richiesto dalle norme sulla tenuta delle "
                     "scritture contabili.</p>"),
  };
}

// Returns thirteen entries. The first joins the section's title to the heading of art. 15, and
// art. 16 keeps heading and text in one entry; from art. 17 on, a heading and its numbered list
// are two adjacent entries. The wording refers to its own numbering: point 3 of art. 17 excludes
// paragraphs 1 and 2, and points 3 and 4 of art. 20 speak of paragraph 1, so inserting or moving
// an item of those lists means correcting the references. A lettered list sits inside an item of
// the numbered one, so that item closes only after it.
QStringList dirittiGDPR() {
  return {
      QStringLiteral("<p><b>Diritti dell'interessato<br></b>In relazione al trattamento di dati personali l'interessato "
                     "ha diritto, ai sensi degli artt. 15 - 20e 77 GDPR:</p><p><u>-art. 15 (Diritto di accesso "
                     "dell'interessato):</u></p>"),
      QStringLiteral("<ol><li>L'interessato ha il diritto di ottenere dal titolare del trattamento la conferma che sia o "
                     "meno in corso un trattamento di dati personali che lo riguardano e in tal caso di ottenere "
                     "l'accesso ai dati personali e alle seguenti informazioni:<ol type='a'><li>le finalità del "
                     "trattamento;</li><li>le categorie di dati personali in questione;</li><li>i destinatari o le "
                     "categorie di destinatari a cui i dati personali sono stati o saranno comunicati;</li><li>quando "
                     "possibile, il periodo di conservazione dei dati personali previsto oppure i criteri utilizzati per "
                     "determinare tale periodo;</li><li>l'esistenza del diritto di chiedere al titolare la rettifica o la "
                     "cancellazione dei dati personali o la limitazione del trattamento o di opporsi al loro "
                     "trattamento;</li><li>il diritto di proporre reclamo a un'autorità di controllo;</li><li>qualora i "
                     "dati non siano raccolti presso l'interessato, tutte le informazioni disponibili sulla loro "
                     "origine;</li><li>l'esistenza di un processo decisionale automatizzato, compresa la "
                     "profilazione.</li></ol></li><li>Qualora i dati personali siano trasferiti a un paese terzo o a "
                     "un'organizzazione internazionale, l'interessato ha il diritto di essere informato dell'esistenza di "
                     "garanzie adeguate.</li><li>Il titolare del trattamento fornisce una copia dei dati personali "
                     "oggetto di trattamento.</li><li>Il diritto di ottenere una copia non deve ledere i diritti e le "
                     "libertà altrui.</li></ol>"),
      QStringLiteral("<p><u>-art. 16 (Diritto di rettifica):</u><p>L'interessato ha il diritto di ottenere dal titolare "
                     "del trattamento la rettifica dei dati personali inesatti che lo riguardano senza ingiustificato "
                     "ritardo e, tenuto conto delle finalità del trattamento, l'integrazione dei dati personali "
                     "incompleti.</p>"),
      QStringLiteral("<p><u>- art. 17 (Diritto alla cancellazione - \"diritto all'oblio\"):</u></p>"),
      QStringLiteral("<ol><li>L'interessato ha il diritto di ottenere dal titolare del trattamento la cancellazione dei "
                     "dati personali che lo riguardano senza ingiustificato ritardo, se sussiste uno dei motivi "
                     "seguenti:<ol type='a'><li>i dati personali non sono più necessari rispetto alle finalità per le "
                     "quali sono stati raccolti o altrimenti trattati;</li><li>l'interessato revoca il consenso e non "
                     "sussiste altro fondamento giuridico per il trattamento;</li><li>l'interessato si oppone al "
                     "trattamento e non sussiste alcun motivo legittimo prevalente per procedere;</li><li>i dati personali "
                     "sono stati trattati illecitamente;</li><li>i dati personali devono essere cancellati per adempiere "
                     "un obbligo legale;</li><li>i dati personali sono stati raccolti relativamente all'offerta di "
                     "servizi della società dell'informazione.</li></ol></li><li>Il titolare del trattamento, se ha reso "
                     "pubblici dati personali ed è obbligato a cancellarli, adotta le misure ragionevoli per informare "
                     "gli altri titolari che trattano i dati della richiesta di cancellazione.</li><li>I paragrafi 1 e 2 "
                     "non si applicano nella misura in cui il trattamento sia necessario:<ol type='a'><li>per l'esercizio "
                     "del diritto alla libertà di espressione e di informazione;</li><li>per l'adempimento di un obbligo "
                     "legale o per l'esecuzione di un compito di interesse pubblico;</li><li>per motivi di interesse "
                     "pubblico nel settore della sanità pubblica;</li><li>a fini di archiviazione nel pubblico interesse, "
                     "di ricerca scientifica o storica o a fini statistici;</li><li>per l'accertamento, l'esercizio o la "
                     "difesa di un diritto in sede giudiziaria.</li></ol></li></ol>"),
      QStringLiteral("<p><u>- art. 18 (Diritto di limitazione di trattamento):</u><p>"),
      QStringLiteral("<ol><li>L'interessato ha il diritto di ottenere dal titolare del trattamento la limitazione del "
                     "trattamento quando ricorre una delle seguenti ipotesi:<ol type='a'><li>l'interessato contesta "
                     "l'esattezza dei dati personali, per il periodo necessario al titolare per verificarla;</li><li>il "
                     "trattamento è illecito e l'interessato si oppone alla cancellazione dei dati chiedendo invece che "
                     "ne sia limitato l'utilizzo;</li><li>benché il titolare non ne abbia più bisogno, i dati sono "
                     "necessari all'interessato per l'accertamento, l'esercizio o la difesa di un diritto in sede "
                     "giudiziaria;</li><li>l'interessato si è opposto al trattamento, in attesa della verifica in merito "
                     "all'eventuale prevalenza dei motivi legittimi del titolare.</li></ol></li><li>Se il trattamento è "
                     "limitato, i dati personali sono trattati, salvo che per la conservazione, soltanto con il consenso "
                     "dell'interessato o per la tutela di un diritto in sede giudiziaria o per motivi di interesse "
                     "pubblico rilevante.</li><li>L'interessato che ha ottenuto la limitazione è informato dal titolare "
                     "prima che detta limitazione sia revocata.</li></ol>"),
      QStringLiteral("<p><u>- art. 20 (Diritto alla portabilità dei dati):</u><p>"),
      QStringLiteral("<ol><li>L'interessato ha il diritto di ricevere in un formato strutturato, di uso comune e leggibile "
                     "da dispositivo automatico i dati personali che lo riguardano forniti a un titolare del trattamento "
                     "e ha il diritto di trasmetterli a un altro titolare senza impedimenti qualora:<ol type='a'><li>il "
                     "trattamento si basi sul consenso o su un contratto;</li><li>il trattamento sia effettuato con mezzi "
                     "automatizzati.</li></ol></li><li>L'interessato ha il diritto di ottenere la trasmissione diretta "
                     "dei dati personali da un titolare del trattamento all'altro, se tecnicamente fattibile.</li><li>Il "
                     "diritto di cui al paragrafo 1 lascia impregiudicato l'articolo 17 e non si applica al trattamento "
                     "necessario per l'esecuzione di un compito di interesse pubblico.</li><li>Il diritto di cui al "
                     "paragrafo 1 non deve ledere i diritti e le libertà altrui.</li></ol>"),
      QStringLiteral("<p><u>- art. 77 (Diritto di proporre reclamo all'autorità di controllo)</u><p>"),
      QStringLiteral("<ol><li>Fatto salvo ogni altro ricorso amministrativo o giurisdizionale, l'interessato che ritenga "
                     "che il trattamento che lo riguarda violi il Regolamento ha il diritto di proporre reclamo a "
                     "un'autorità di controllo, segnatamente nello Stato membro in cui risiede abitualmente, lavora "
                     "oppure del luogo ove si è verificata la presunta violazione.</li><li>L'autorità di controllo a cui "
                     "è stato proposto il reclamo informa il reclamante dello stato o dell'esito del reclamo, compresa la "
                     "possibilità di un ricorso giurisdizionale.</li></ol>"),
      QStringLiteral("<p><u>- art. 7 (Diritto di accesso ai dati personali ed altri diritti)</u><p>"),
      QStringLiteral("<ol><li>L'interessato ha diritto di ottenere la conferma dell'esistenza o meno di dati personali "
                     "che lo riguardano e la loro comunicazione in forma intelligibile.</li><li>L'interessato ha diritto "
                     "di ottenere l'indicazione:<ol type='a'><li>dell'origine dei dati personali;</li><li>delle finalità "
                     "e modalità del trattamento;</li><li>della logica applicata in caso di trattamento effettuato con "
                     "strumenti elettronici;</li><li>degli estremi identificativi del titolare e dei responsabili;</li>"
                     "<li>dei soggetti o delle categorie di soggetti ai quali i dati possono essere comunicati.</li></ol>"
                     "</li><li>L'interessato ha diritto di ottenere:<ol type='a'><li>l'aggiornamento, la rettificazione "
                     "ovvero l'integrazione dei dati;</li><li>la cancellazione, la trasformazione in forma anonima o il "
                     "blocco dei dati trattati in violazione di legge;</li><li>l'attestazione che tali operazioni sono "
                     "state portate a conoscenza di coloro ai quali i dati sono stati comunicati.</li></ol></li><li>"
                     "L'interessato ha diritto di opporsi, in tutto o in parte:<ol type='a'><li>per motivi legittimi al "
                     "trattamento dei dati personali che lo riguardano;</li><li>al trattamento a fini di invio di "
                     "materiale pubblicitario o di vendita diretta.</li></ol></li></ol>"),
  };
}

// The first entry holds the title and the introduction and opens the numbered list; the other five
// add its nine items, one, two, two, one and three to an entry. The items need that opening for
// their numbers, so the introduction has to be printed first. The numbers are not in the text: the
// retention period comes ninth, and an item added before it makes it tenth with no other change.
// The ten years are part of that sentence, while informativaGDPR gives no number of years. Changes
// to the shared constants do not reach this text.
QStringList privacyBreve() {
  return {
      QStringLiteral("<p align='center'><b>Informativa art. 13 GDPR 2016/679</b></p><p align='left'><br>Egregio "
                     "Collaboratore, il Regolamento UE 2016/679 (GDPR) tutela le persone rispetto al trattamento dei "
                     "dati personali, che deve essere improntato ai principi di correttezza, liceità e trasparenza. Ai "
                     "sensi dell'art. 13 del GDPR Le forniamo pertanto le seguenti informazioni:</p> <ol>"),
      QStringLiteral("<li><p align='left'>I dati da Lei forniti (dati anagrafici, di residenza, di fatturazione e del "
                     "conto corrente) sono oggetto delle operazioni di trattamento dell'art. 4 n. 2) del GDPR, su "
                     "supporto cartaceo ed elettronico.</li>"),
      QStringLiteral("<li><p align='left'>Il trattamento ha la finalità di adempiere agli obblighi amministrativi, "
                     "contabili e fiscali di legge connessi alla collaborazione, come descritto dall'art. 6 del GDPR "
                     "2016/679.</li><li> <p align='left'>Il trattamento è svolto dagli operatori incaricati e dagli "
                     "istituti bancari di riferimento per il pagamento dei compensi.</li>"),
      QStringLiteral("<li><p align='left'>Il conferimento dei dati è obbligatorio e il consenso non è richiesto ai "
                     "sensi dell'art. 9 comma 2 lettera b) del GDPR 2016/679; il rifiuto di fornirli impedisce "
                     "l'instaurazione del rapporto.</li><li><p align='left'>Lei ha diritto di ottenere la conferma "
                     "dell'esistenza dei dati che La riguardano e la loro comunicazione.</li>"),
      QStringLiteral("<li><p align='left'>Lei ha diritto di ottenere a) l'aggiornamento, la rettificazione o "
                     "l'integrazione dei dati; b) la cancellazione, la trasformazione in forma anonima o il blocco dei "
                     "dati; c) l'attestazione che tali operazioni sono state portate a conoscenza di coloro ai quali i "
                     "dati sono stati comunicati.</li>"),
      QStringLiteral("<li><p align='left'>Ove applicabili, Lei ha i diritti degli artt. 15-21 del GDPR e il diritto di "
                     "reclamo all'autorità di controllo.</li><li> <p align='left'>I dati non saranno comunicati ad "
                     "altri soggetti se non per obbligo di legge (Agenzia delle Entrate, CONI, federazioni sportive)."
                     "</li><li><p align='left'>Che i suoi dati saranno conservati per 10 anni dalla data di fine "
                     "rapporto di lavoro.</li>"),
  };
}

}  // namespace brivanto
