// The QRU family: A201808QRU, an engagement letter for administrative work
// between the "committente" and the "prestatore", and B201808QRU, an amateur
// sports performance contract with the "Istruttore". Both are laid out as
// headed articles and end with the specific approval of named articles.
#include "date.h"
#include "impostazioni.h"
#include "modelli_contratto.h"
#include "parti_contratto.h"
#include "testi_contratto.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// One body tag for both models of the family, handed to the first line of the file by inizia.
const QString corpo = QStringLiteral("<body topmargin=15 leftmargin=15 rightmargin=15 bottommargin=20>");

// Joins title and text as they are, without escaping, so that the text can hold lists of its own.
// Anything that comes from the data must go through html() before it gets here. The articles with
// dates or fee rows in the middle are instead written piece by piece with d.riga.
QString articolo(const QString& titolo, const QString& testo) {
  return QStringLiteral("<p><b>") + titolo + QStringLiteral("<br></b>") + testo + QStringLiteral("</p>");
}

// The file and the first lines; the contract; the collaborator's sentence
// and the title element, which here come before the heading.
struct Inizio {
  // inizia fills the three members by position, so their order here and in its initialiser must
  // stay the same.
  ContrattoDocumento k;
  CollaboratoreDocumento dip;
  // Ready-made HTML, with the name already escaped; empty when the collaborator was not found.
  QString collaboratore;
};

// The common start of both models. An empty result means only that the file could not be opened; a
// contract or collaborator that is not found still gives a value, and the caller has to look at
// `trovato`. `d` must be already built by the caller, who goes on writing to it and closes it.
std::optional<Inizio> inizia(DocumentoHTML& d, const ContestoDocumento& x, const QString& formato, const char* modello,
                             const QString& ruolo) {
  const Contesto c = d.contesto();
  // With model A201808QRU and an installation code AB the name starts with contrA201808QRU_AB_,
  // followed by the id and by `formato`, which brings its own dot. The code goes in as it is
  // because this is a file name; etichetta, which prints it on the page, escapes it.
  if (!d.apri(percorsoContratti(c, QStringLiteral("contr") + QLatin1String(modello) + u'_' + c.impostazioni.opzCliente +
                                       u'_' + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(corpo, versioneNumeri())))
    return std::nullopt;
  d.stile(9, QStringLiteral("Arial"));
  // The values in braces are evaluated from left to right, so the contract is read before the
  // collaborator. The last pair of braces leaves the sentence empty until the collaborator is
  // known to exist.
  Inizio i{contrattoDocumento(c, x.idContratto), collaboratoreDocumento(c, x.idDip), {}};
  if (i.dip.trovato) {
    // `ruolo` is the name by which the clauses call this person from here on, "prestatore" or
    // "Istruttore". It must agree with the fixed text of the articles and with the signature
    // table.
    i.collaboratore = QStringLiteral("il/la sig./sig.ra <b>") + html(i.dip.nominativo) + QStringLiteral("</b> ") +
                      i.dip.residenza() + QStringLiteral(" per il seguito <b>") + ruolo + QStringLiteral("</b>");
    // The title is set here, before the callers write their heading; without a collaborator no
    // title is set.
    d.titolo(i.dip.nominativo, i.dip.codFiscale);
  }
  return i;
}

// Prints the model and the installation code, for instance MOD. A201808QRU_AB. The caller must
// pass the same model string it gave to inizia, otherwise the label on the page and the file name
// would disagree.
QString etichetta(Contesto c, const char* modello) {
  return QStringLiteral("<p align='right'><font size='1'>MOD. ") + QLatin1String(modello) + u'_' +
         html(c.impostazioni.opzCliente) + QStringLiteral("</font></p>");
}

// The article numbers are part of the titles and not made by a list. Whoever adds or removes an
// article has to renumber the following ones by hand, together with the mention of article 3
// inside article 4 and the list of approved articles in stampaContrattoA201808QRU. Needs a
// contract that was found, for its dates and its gross or net choice.
void articoliA(DocumentoHTML& d, const ContrattoDocumento& k, qint64 idContratto) {
  d.riga(articolo(QStringLiteral("Art. 1 Premesse"),
                  QStringLiteral("Le premesse costituiscono parte integrante del presente contratto ed esprimono la "
                                 "volontà delle parti.")));
  d.riga(articolo(QStringLiteral("Art. 2 Oggetto del contratto"),
                  QStringLiteral("Il prestatore si impegna a svolgere l'attività di amministrazione e gestione "
                                 "dell'associazione sportiva dilettantistica.")));
  d.riga(articolo(QStringLiteral("Art. 3 Qualificazione del contratto"),
                  QStringLiteral("<ol><li>Il rapporto è di natura autonoma, senza vincolo di subordinazione, continuativo "
                                 "e a carattere prevalentemente personale, ai sensi degli articoli 2222 e seguenti e 2229 "
                                 "e seguenti del codice civile e dell'art. 90, comma 3, della legge 27 dicembre 2002 n. "
                                 "289.</li><li>La presente clausola esprime la volontà delle parti.</li></ol>")));
  // The last point refers to article 3 by number, so the two must move together.
  d.riga(articolo(
      QStringLiteral("Art. 4 Modalità di esecuzione"),
      QStringLiteral("<ol><li>Il prestatore opera in piena autonomia nell'ambito dei programmi generali concordati con il "
                     "consiglio direttivo, al quale riferisce per iscritto o verbalmente quando gli sia richiesto.</li>"
                     "<li>La prestazione è personale; il prestatore può farsi sostituire, a propria cura e spese, da "
                     "persone di sua scelta preventivamente comunicate, che il committente può rifiutare.</li><li>Il "
                     "prestatore si astiene da attività in concorrenza con il committente, mantiene la riservatezza e non "
                     "compie atti in pregiudizio del committente.</li><li>Il committente non interferisce nella "
                     "prestazione oltre la verifica generale della sua rispondenza all'articolo 3.</li></ol>")));
  d.riga(articolo(QStringLiteral("Art. 5 Incompatibilità"),
                  QStringLiteral("Il prestatore dichiara, sotto la propria responsabilità, di non trovarsi in alcuna "
                                 "situazione di impedimento o di incompatibilità.")));
  // Written without articolo because the two dates fall inside the first point. The eight days of
  // notice are fixed text and do not come from the contract.
  d.riga(QStringLiteral("<p><b>Art. 6 Durata del contratto e facoltà di recesso<br></b><ol><li>Il presente contratto viene "
                        "stipulato a tempo determinato a far data dal ") +
         testoData(k.inizio) + QStringLiteral(" e fino al ") + testoData(k.fine) +
         QStringLiteral(".</li> <li>La gravidanza, la malattia o l'infortunio che impediscano la prestazione sospendono "
                        "il rapporto, se il committente lo ritiene, e lo prorogano per un periodo pari alla sospensione."
                        "</li><li>Il committente può recedere anticipatamente dal contratto, senza obbligo di "
                        "motivazione, con un preavviso di 8 (otto) giorni.</li><li>Il prestatore può recedere con un "
                        "preavviso di 8 (otto) giorni; in tal caso gli è dovuto il corrispettivo dell'attività svolta in "
                        "proporzione all'utilità del risultato.</li></ol>"));
  // Leaves two elements open on purpose: the numbered list and its first point, which has to hold
  // the lettered list of the fees. They are closed only by the long line after the loop. Gross or
  // net is said once here for all the rows.
  d.riga(QStringLiteral("<p><b>Art. 7 Corrispettivo</b><br><ol><li>A fronte della prestazione sopra pattuita il "
                        "committente corrisponderà al prestatore il seguente corrispettivo al ") +
         (k.lordo() ? QStringLiteral("lordo") : QStringLiteral("netto")) +
         QStringLiteral(" di qualsiasi eventuale onere fiscale e/o previdenziale previsto dalla normativa vigente:"));
  // Lettered list inside point 1. Two fee rows become A and B and the travel expenses C; with no
  // rows the travel expenses are A, so the list is never empty.
  d.riga(QStringLiteral("<ol type='A'>"));
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto)) {
    // The unit comes from the row, so one wording serves for different kinds of pay. Only unit and
    // amount are used: a share of the fees in the row is not printed by this model.
    const VociCompenso v = vociCompenso(d.contesto(), r);
    d.riga(QStringLiteral("<li>compenso ") + v.unita + QStringLiteral(" quantificato in euro ") + v.importo +
           QStringLiteral(" da corrispondersi entro il giorno dieci del mese successivo a quello di riferimento</li>"));
  }
  // Closes from the inside out what was opened above: the list of the two refunds, the travel
  // item, the capital-letter list and point 1. Points 2 and 3 then go back to the outer list,
  // which ends here with the paragraph. Moving text across these tags changes the level at which
  // it is numbered.
  d.riga(QStringLiteral("<li>Trasferte: premesso che la sede di lavoro si intende convenuta nel domicilio del committente "
                        ", sarà riconosciuto il seguente trattamento di trasferta:<ol type='a'><li>rimborso spese "
                        "chilometriche per uso veicolo personale;</li><li>rimborso analitico delle spese sostenute a "
                        "presentazione di documentata nota.</li></ol></li></ol></li><li>I rimborsi verranno saldati al "
                        "ricevimento di documento fiscale idoneo.</li><li>Le trattenute di legge sui suddetti compensi "
                        "saranno a carico delle rispettive parti così come definito dalle vigenti norme.</li></ol></p>"));
  d.riga(articolo(QStringLiteral("Art. 8 Elezione di domicilio"),
                  QStringLiteral("Il prestatore elegge domicilio, in via esclusiva, all'indirizzo indicato in epigrafe.")));
  d.riga(articolo(QStringLiteral("Art. 9 Trattamento dei dati personali relativi al prestatore"),
                  QStringLiteral("L'associazione tratta i dati del prestatore solo per l'esecuzione dell'incarico e per i "
                                 "relativi obblighi di legge; l'informativa ai sensi del D.Lgs. 196/2003 è stata resa e la "
                                 "sottoscrizione del presente contratto vale quale consenso.")));
  d.riga(articolo(QStringLiteral("Art. 10 Modifiche"),
                  QStringLiteral("Ogni modifica al presente contratto deve essere fatta per iscritto; la mancata "
                                 "applicazione di una clausola, anche ripetuta, non ne comporta l'abrogazione.")));
  d.riga(articolo(QStringLiteral("Art. 11 Clausola compromissoria"),
                  QStringLiteral("Ogni controversia è devoluta al collegio arbitrale costituito secondo il regolamento "
                                 "dell'ente di promozione sportiva al quale l'associazione è affiliata.")));
}

// As in articoliA, the numbers are typed in the titles. Article 4 refers to article 6, article 8
// refers to article 4, and the approval in stampaContrattoB201808QRU names the articles one by
// one: all of these must follow a change in the numbering.
void articoliB(DocumentoHTML& d, const ContrattoDocumento& k, qint64 idContratto) {
  d.riga(articolo(QStringLiteral("Articolo 1 – Richiamo alle premesse"),
                  QStringLiteral("Le premesse costituiscono parte integrante e sostanziale del presente contratto.")));
  d.riga(articolo(QStringLiteral("Articolo 2 – Oggetto del contratto"),
                  QStringLiteral("L'Istruttore presta la propria attività sportiva dilettantistica esclusivamente in "
                                 "favore della società e si tessera quale socio della federazione o dell'ente di "
                                 "promozione sportiva al quale la società aderirà.")));
  // Put together by hand because the dates stand in the middle of the sentence; the tags are the
  // same ones articolo would write.
  d.riga(QStringLiteral("<p><b>Articolo 3 – Durata<br></b>Il presente accordo ha durata dal ") + testoData(k.inizio) +
         QStringLiteral(" al ") + testoData(k.fine) +
         QStringLiteral(". A tale data il contratto cesserà senza tacito rinnovo o proroga; ogni rinnovo o proroga, "
                        "anche alle medesime condizioni, richiederà un nuovo accordo sottoscritto dalle parti.</p>"));
  // The letters a to h come from the list type, so their order is the order of the text. Letter g,
  // on the other pay received in the year, points to article 6 by number.
  d.riga(articolo(
      QStringLiteral("Art. 4 - Modalità di svolgimento del rapporto"),
      QStringLiteral("Con la sottoscrizione della presente scrittura l'istruttore si impegna a:<ol type='a'><li>partecipare "
                     "agli aggiornamenti e alle riunioni secondo il calendario fissato dall'allenatore o dal direttore "
                     "tecnico della società;</li><li>rispettare le norme federali e i regolamenti interni;</li><li>tenere "
                     "un comportamento leale e corretto, condurre una vita consona all'attività sportiva dilettantistica, "
                     "non assumere alcolici o sostanze che ne riducano il rendimento;</li><li>non assumere sostanze vietate "
                     "dalle norme antidoping e comunicare alla società, in particolare al suo medico sociale, ogni farmaco "
                     "prescritto;</li><li>collaborare alle esigenze degli sponsor, indossando la divisa sociale nelle "
                     "manifestazioni e durante le ore di insegnamento e di assistenza;</li><li>sottoporsi alle visite "
                     "mediche previste dalle norme federali o richieste dallo staff medico della società;</li><li>comunicare, "
                     "al momento del pagamento del compenso di cui all'articolo 6 o delle sue rate, gli altri compensi "
                     "della stessa natura percepiti nello stesso anno solare da altre società sportive dilettantistiche;"
                     "</li><li>coordinare le attività della società secondo quanto concordato con il suo consiglio "
                     "direttivo.</li></ol>")));
  d.riga(articolo(QStringLiteral("Art. 5 - Modalità di svolgimento del rapporto - Impegni della società"),
                  QStringLiteral("La società si impegna a:<ol type='a'><li>fornire ogni supporto tecnico e organizzativo, "
                                 "quali impianti e attrezzature per gli allenamenti.</li></ol>")));
  // The first choice changes only the layout: for gross pay the title is a paragraph of its own,
  // for net pay it is followed by a line break. The second gives the word. Letter a is left open
  // at the end, so that the rows can stand inside it.
  d.riga((k.lordo() ? QStringLiteral("<p><b>Art. 6 - Compenso</b></p>") : QStringLiteral("<p><b>Art. 6 - Compenso</b><br>")) +
         QStringLiteral("<ol type='a'><li>A fronte del puntuale adempimento degli impegni assunti dall’Istruttore, la "
                        "società si impegna a corrisponde allo stesso i <font color='#FF0000'>sotto indicati compensi al ") +
         (k.lordo() ? QStringLiteral("lordo") : QStringLiteral("netto")) +
         QStringLiteral(" di qualsiasi eventuale onere fiscale e/o previdenziale previsto dalla normativa vigente. </font>"));
  // A bulleted list within letter a, so the number of fee rows does not move the letters b, c and
  // d that follow.
  d.riga(QStringLiteral("<ul>"));
  // Each row gives exactly one bullet, whichever branch below it takes.
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto)) {
    const VociCompenso v = vociCompenso(d.contesto(), r);
    const QString voce = QStringLiteral("<li><b>") + v.attivita() + QStringLiteral("</b>");
    // Begins by closing a bold that it does not open: it must directly follow `v.quota`, and the
    // text before the quota must have opened the tag. Both places that use it do so.
    const QString quota = QStringLiteral(" %</b> di quanto incassato mensilmente dalla Società a titolo di quote di "
                                         "frequenza versate dagli iscritti alla disciplina sportiva di sua competenza, "
                                         "dedotte le spese.");
    // Four cases. A row with 300 and 20 gives the amount followed by its increase of 20 %; 300 and
    // 0 only the amount; 0 and 20 only the share, worded as a sum of its own; 0 and 0 an empty
    // bullet without the activity. The amount is tested first because the share is worded
    // differently when there is an amount to increase.
    if (r.compenso > Money())
      d.riga(voce + QStringLiteral(", importo ") + v.unita + QStringLiteral(" di <b>€ ") + v.importo +
             QStringLiteral("</b>.") +
             (r.percentuale > Money() ? QStringLiteral(" Tale importo verrà incrementato nella misura del <b>") + v.quota + quota
                                      : QString()) +
             QStringLiteral("</li>"));
    else if (r.percentuale > Money())
      d.riga(voce + QStringLiteral(", un importo nella misura del <b>") + v.quota + quota + QStringLiteral("</li>"));
    else
      d.riga(QStringLiteral("<li></li>"));
  }
  // Ends the bullets and then letter a, left open before the loop. The next line counts on this to
  // start at letter b.
  d.riga(QStringLiteral("</ul></li>"));
  // Letters b, c and d. Letter c speaks of the pay "di cui alla lettera a)", which holds only
  // while the rows stay inside the first item. The threshold of 10.000,00 is fixed text: no amount
  // of the contract is compared with it.
  d.riga(QStringLiteral("<li>Le parti prendono atto del regime fiscale previsto dall'art. 37 della legge 342/2000 e "
                        "dall'art. 67, comma 1, lett. m) del DPR 917/86: sui compensi complessivi inferiori a € 10.000,00 "
                        "percepiti dall'Istruttore in ciascun anno solare la società non opera ritenute, mentre oltre "
                        "tale soglia di esenzione applica le ritenute di legge.</li><li>Il compenso di cui alla lettera "
                        "a) è pattuito per l'intera durata del contratto e non è frazionabile per singole prestazioni."
                        "</li><li>Nessun compenso è dovuto quando lesioni, infortuni o malattie non derivanti "
                        "dall'attività sportiva impediscano la prestazione.</li></ol>"));
  // Two paragraphs under a single title, where articolo would give one.
  d.riga(QStringLiteral("<p><b>Articolo 7 – Diritti di immagine<br></b>L'Istruttore partecipa, senza ulteriore compenso, "
                        "alle interviste, alle trasmissioni e alle iniziative pubblicitarie della società o dei suoi "
                        "sponsor.</p><p>L'Istruttore autorizza ogni utilizzo dell'immagine della squadra e della propria "
                        "per le finalità pubblicitarie della società e dei suoi sponsor.</p>"));
  // The grounds listed here repeat duties set out in article 4 and name it by number; a change
  // there has to be carried over.
  d.riga(articolo(QStringLiteral("Articolo 8 – Risoluzione del contratto"),
                  QStringLiteral("Il contratto si risolve per giusta causa quando l'Istruttore sia privo del certificato "
                                 "di idoneità medica o violi gli impegni dell'articolo 4 (norme antidoping, sostanze "
                                 "stupefacenti, alcolici); le parti possono inoltre risolverlo consensualmente e ciascuna "
                                 "può recedere con lettera raccomandata con avviso di ricevimento e un preavviso di almeno "
                                 "20 (venti) giorni.")));
  d.riga(articolo(QStringLiteral("Articolo 9 – Autorizzazione del trattamento dati"),
                  QStringLiteral("Ai sensi del D.Lgs. 196/2003 l'Istruttore dichiara di aver ricevuto l'informativa di cui "
                                 "all'articolo 13 e la sottoscrizione del presente contratto vale quale consenso.")));
  d.riga(articolo(QStringLiteral("Articolo 10 – Clausola compromissoria"),
                  QStringLiteral("Ogni controversia è devoluta al collegio arbitrale costituito secondo il regolamento "
                                 "della federazione o dell'ente di promozione sportiva dell'associazione.")));
}

// An unfinished paragraph on purpose: it ends with a space after "specificamente", and each model
// adds its own list of articles and the closing tag. The two articles of the civil code ask for
// some clauses to be approved specifically in writing, which is why another signature table
// follows it.
const QString approvazione = QStringLiteral(
    "<p>Le parti dichiarano che ogni clausola del presente contratto è stata oggetto di specifica trattativa e, ai "
    "sensi e per gli effetti degli articoli 1341 e 1342 del codice civile, approvano specificamente ");

}  // namespace

// Writes label and heading, the two parties, the premises, the articles with a first signature,
// the approval with a second one. A missing centre or collaborator leaves its text out and the
// print goes on. Failure is returned directly only when inizia could not open the file.
EsitoStampa stampaContrattoA201808QRU(Contesto c, const ContestoDocumento& x, const QString& formato,
                                      StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  const auto i = inizia(d, x, formato, "A201808QRU", QStringLiteral("prestatore"));
  // Without an open file nothing more may be written, so the function leaves before the first
  // d.riga and without chiudi(). After this test `i` can be used with no further check.
  if (!i) return EsitoStampa::fallito;
  d.riga(etichetta(c, "A201808QRU") +
         QStringLiteral("<center><h3>LETTERA DI INCARICO PER ATTIVITÀ AMMINISTRATIVO-GESTIONALE</h3></center>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // The whole paragraph depends on the centre, including "Tra" and the "e" that leads to the other
  // party. The paragraph after it is written in any case, and is empty without a collaborator.
  if (ce.trovato)
    d.riga(QStringLiteral("<p align=center>Tra<br><b>") + html(ce.ragioneSociale) + QStringLiteral("</b> con sede legale in ") +
           ce.sede(legaleRappresentante, legaliRappresentanti) +
           QStringLiteral(" che nel prosieguo della presente scrittura sarà denominata anche <b>committente</b></p><p "
                          "align=center>e</p>"));
  d.riga(QStringLiteral("<p>") + i->collaboratore + QStringLiteral("</p>"));
  d.riga(QStringLiteral("<p align=center><b>Premesso</b></p>"));
  d.riga(QStringLiteral("<ol>"));
  d.riga(QStringLiteral("<li>che il committente necessita di un'assistenza di natura non professionale nell'attività "
                        "amministrativa e gestionale per l'organizzazione delle attività dell'associazione sportiva "
                        "dilettantistica;</li>"));
  d.riga(QStringLiteral("<li>che il prestatore possiede le capacità professionali e tecniche a ciò necessarie;</li>"));
  d.riga(QStringLiteral("</ol>"));
  d.riga(QStringLiteral("<p align=center><b>Si conviene e si stipula quanto segue:</b></p>"));
  // Built once because the same table is written twice, under the articles and under the approval.
  // It is prepared outside the test on the contract since the last one is written in both cases.
  const QString firme = tabellaFirme(QStringLiteral("prestatore"), QStringLiteral("committente"), ce.dueRappresentanti);
  // With a contract the document has articles, date, signatures, approval and signatures again.
  // Without one, only the final table follows the premises, so there is never an approval of
  // articles that were not printed.
  if (i->k.trovato) {
    articoliA(d, i->k, x.idContratto);
    d.riga(QStringLiteral("<p><i>Letto, firmato e confermato in data: ") + testoData(i->k.dataContratto) +
           QStringLiteral("</i></p>"));
    d.riga(firme);
    // The numbers and titles repeat those typed in articoliA by hand. Articles 1, 2 and 8 are left
    // out of the approval. A renumbering there must be made here as well.
    d.riga(approvazione +
           QStringLiteral("le clausole di cui agli articoli 3 (Qualificazione del contratto), 4 (Modalità di esecuzione), "
                          "5 (Incompatibilità), 6 (Durata del contratto e facoltà di recesso), 7 (Corrispettivo), 9 "
                          "(Consenso al trattamento dei dati personali), 10 (Modifiche) e 11 (Clausola compromissoria)."
                          "</p>"));
  }
  // Signs the approval when there is one, and is the only signature when the contract was not
  // found.
  d.riga(firme);
  return d.chiudi();
}

// Same path as the A model, with the sports text and "Istruttore" as the role. The premises also
// name the collaborator and the address of the centre, so they draw on both records and not only
// on fixed text.
EsitoStampa stampaContrattoB201808QRU(Contesto c, const ContestoDocumento& x, const QString& formato,
                                      StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // The role is written here with a capital, as in the clauses of articoliB and in the signature
  // table.
  const auto i = inizia(d, x, formato, "B201808QRU", QStringLiteral("Istruttore"));
  if (!i) return EsitoStampa::fallito;
  d.riga(etichetta(c, "B201808QRU") +
         QStringLiteral("<center><h3>CONTRATTO DI PRESTAZIONE SPORTIVA DILETTANTISTICA</h3></center>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  if (ce.trovato)
    d.riga(QStringLiteral("<p>Con la presente scrittura privata, da valere ad ogni effetto di ragione e di legge, tra le "
                          "parti:</p><p><b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> con sede legale in ") +
           ce.sede(legaleRappresentante, legaliRappresentanti) +
           QStringLiteral(" per il seguito denominata <b>Società</b></p><p align=center>e</p>"));
  d.riga(QStringLiteral("<p>") + i->collaboratore + QStringLiteral("</p>"));
  // Escaped once and then used in premises c and d. It is taken from the record and not from the
  // ready sentence, which also holds the residence and the role. Without a collaborator it stays
  // as empty as the record's name.
  const QString nominativo = html(i->dip.nominativo);
  d.riga(QStringLiteral("<p align=center><b>Premesso</b></p>"));
  d.riga(QStringLiteral("<ol type='a'>"));
  // Written outside the test on the centre: if that was not found, the address is whatever the
  // returned record holds, and the letters of the following premises do not change.
  d.riga(QStringLiteral("<li>che la società svolge la propria attività nelle seguenti strutture sportive di ") +
         html(ce.indirizzo) + QStringLiteral(",</li>"));
  d.riga(QStringLiteral("<li>che la società è affiliata a un ente di promozione sportiva riconosciuto dal CONI ed è "
                        "iscritta nel Registro nazionale delle associazioni e società sportive dilettantistiche del "
                        "CONI,</li>"));
  d.riga(QStringLiteral("<li>che la società, nell’ambito dello svolgimento dell’attività di cui sopra, intende avvalersi "
                        "delle prestazioni sportive di ") +
         nominativo + QStringLiteral(",</li>"));
  d.riga(QStringLiteral("<li>che ") + nominativo +
         QStringLiteral(" si è dichiarato disponibile ad esercitare la propria attività sportiva dilettantistica per il "
                        "corrente anno in favore della società ,</li>"));
  d.riga(QStringLiteral("<li>che le parti prendono atto delle norme della federazione o dell'ente al quale la società "
                        "sarà affiliata,</li>"));
  d.riga(QStringLiteral("<li>che le parti intendono instaurare un rapporto di prestazione sportiva dilettantistica ai sensi "
                        "dell'art. 37 della legge 342/2000 e dell'art. 67, comma 1, lett. m) del DPR 917/86, senza "
                        "vincolo di subordinazione ed estraneo alla legge 91/81.</li>"));
  d.riga(QStringLiteral("</ol>"));
  d.riga(QStringLiteral("<p align=center><b>Si conviene e si stipula quanto segue:</b></p>"));
  // As in the A model, one table for both signatures, here with the names "Istruttore" and "La
  // Società".
  const QString firme = tabellaFirme(QStringLiteral("Istruttore"), QStringLiteral("La Società"), ce.dueRappresentanti);
  if (i->k.trovato) {
    // The articles, the date and the approval stand or fall together with the contract, so the
    // list of approved articles always has the articles above it.
    articoliB(d, i->k, x.idContratto);
    d.riga(QStringLiteral("<p>&nbsp;</p><p>&nbsp;</p><p><i>Letto, firmato e confermato in data: ") +
           testoData(i->k.dataContratto) + QStringLiteral("</i></p><p>&nbsp;</p>"));
    d.riga(firme);
    // Completes and closes the paragraph begun in `approvazione`. The numbers follow the titles
    // typed in articoliB; articles 3, on the duration, and 6, on the pay, are not among those
    // approved.
    d.riga(QStringLiteral("<p>&nbsp;</p>") + approvazione +
           QStringLiteral("gli articoli 1 (richiamo alle premesse), 2 (oggetto del contratto), 4 (impegni "
                          "dell’Istruttore), 5 (impegni della società), 7 (diritti di immagine), 8 (risoluzione del "
                          "contratto), 9 (autorizzazione al trattamento dati) e 10 (clausola compromissoria).</p>"));
  }
  // Second signature, under the approval; without a contract it follows the premises directly and
  // is the only one.
  d.riga(firme);
  return d.chiudi();
}

}  // namespace brivanto
