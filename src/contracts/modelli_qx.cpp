// The qx family: A201910qx, a CO.CO.CO. contract for secretarial work, and
// two sports agreements chosen by the qualification, I201910qx for
// instructors and C201910qx for sports coordinators. Every clause names the
// collaborator by the role and the centre by its legal form.
#include "date.h"
#include "impostazioni.h"
#include "modelli_contratto.h"
#include "parti_contratto.h"
#include "testi_contratto.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// Body tag that apri() hands to primaRigaContratto() for the three models, so a change to these
// margins moves all of them. The font is not part of it: each model sets its own through stile().
const QString corpo = QStringLiteral("<body topmargin=15 leftmargin=15 rightmargin=15 bottommargin=20>");

// Builds the output path, opens the document with its first line and then sets the 9-point font.
// The name is joined as "contr" + modello + "_" + opzCliente + "_" + id + formato. With modello
// "I201910qx" it starts "contrI201910qx_". Nothing is put between the id and formato, so formato
// has to bring its own dot. On false no style has been set, and both callers return
// EsitoStampa::fallito before they look up any data.
bool apri(DocumentoHTML& d, const char* modello, const ContestoDocumento& x, const QString& formato,
          const QString& famiglia) {
  // The context is taken from the document, so the path and the later lookups through d.contesto()
  // work from the same source.
  const Contesto c = d.contesto();
  if (!d.apri(percorsoContratti(c, QStringLiteral("contr") + QLatin1String(modello) + u'_' + c.impostazioni.opzCliente +
                                       u'_' + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(corpo, versioneNumeri())))
    return false;
  // Reached only once the file is open; it has to stay ahead of the clauses, which are written
  // after apri() returns.
  d.stile(9, famiglia);
  return true;
}

// Plural wording, to agree with "Gli importi erogati saranno" in articoliA(). articoliIC() speaks
// of a single "importo" and spells out its own "assoggettato", so a change to the tax wording has
// to be made in both places.
QString tassazione(bool lordo) {
  return lordo ? QStringLiteral("assoggettati alla disciplina fiscale") : QStringLiteral("al netto delle ritenute fiscali");
}

// Writes the whole numbered list of the secretarial contract, from <ol> to </ol>. The numbers come
// from the browser and not from the text: seven fixed clauses come first, then one per pay row, so
// with two rows the pay clauses are 8 and 9 and the tax clause is 10. For that reason no clause
// may quote another by number. The caller runs it only when the contract was found.
void articoliA(DocumentoHTML& d, const CentroDocumento& ce, const ContrattoDocumento& k, qint64 idContratto) {
  // The text has to begin with its article, because it is glued to literals ending in "del", "al"
  // or "dal" with no space. If it is "la Società", "del" gives "della Società" and "al" gives
  // "alla Società". Where no preposition merges with it, as after "con " or "autorizza ", the
  // literal keeps its own final space. Adding or dropping a space in these literals breaks the
  // words.
  const QString s = ce.soggetto();
  d.riga(QStringLiteral("<ol>"));
  d.riga(QStringLiteral("<li>Le premesse costituiscono parte integrante del presente accordo e ne formano il primo "
                        "patto.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore si obbliga ad effettuare la propria prestazione in piena autonomia "
                        "organizzativa ed operativa, salvo il necessario coordinamento generale con ") +
         s +
         QStringLiteral(", senza vincolo di subordinazione, con lavoro proprio, nel quadro di un rapporto unitario e "
                        "continuativo.</li>"));
  d.riga(QStringLiteral("<li>Le prestazioni del Collaboratore consisteranno nello svolgimento delle attività di "
                        "segreteria: raccolta delle iscrizioni, tenuta della prima nota e della cassa, accoglienza dei "
                        "frequentatori e, più in generale, tutti gli adempimenti amministrativi delle attività sportive "
                        "dilettantistiche del") +
         s +
         QStringLiteral(", quali contatti telefonici, gestione degli appuntamenti, registrazione degli iscritti e raccolta "
                        "delle quote.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore nello svolgimento del proprio incarico adotterà la diligenza richiesta dalla "
                        "natura della prestazione e dall'interesse del") +
         s + QStringLiteral(".</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore comunicherà al") + s + QStringLiteral(" la propria disponibilità di orario.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore collocherà la prestazione all'interno dell'orario di apertura degli "
                        "impianti.</li>"));
  d.riga(QStringLiteral("<li>Qualora eventi impeditivi non consentano la prestazione nei tempi concordati, il "
                        "Collaboratore ne darà comunicazione in tempo utile al") +
         s + QStringLiteral(", indicando il nominativo di un sostituto di gradimento del") + s +
         QStringLiteral("; in mancanza, il sostituto sarà designato dal") + s + QStringLiteral(".</li>"));
  // Each printable pay row becomes a clause of its own. With no rows the list runs straight on
  // from the substitute clause to the tax clause.
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto)) {
    const VociCompenso v = vociCompenso(d.contesto(), r);
    // Starts with a space and has no verb because it completes two different sentences: "erogherà
    // al Collaboratore" when the incentive is the whole pay, and "sarà incrementato con cadenza
    // mensile di" when it comes on top of an amount.
    const QString incentivo = QStringLiteral(" un compenso di natura incentivante di importo variabile non superiore a <b>") +
                              v.quota + QStringLiteral(" %</b> correlato all'andamento degli incassi nel mese di riferimento. ");
    const QString inizio = QStringLiteral("<li>Per l'attività oggetto del presente accordo, ") + s +
                           QStringLiteral(" erogherà al Collaboratore");
    // v.importo is printable text, so it is parsed back to Money to test for zero. Amount 0 with
    // 10 % prints the incentive alone; amount 8 with 0 % prints the amount alone; amount 8 with 10
    // % prints the amount followed by the monthly increase. Amount 0 with 0 % also falls into the
    // else branch and prints the clause with the zero amount.
    if (Money::leggi(v.importo) == Money() && r.percentuale > Money())
      d.riga(inizio + incentivo + QStringLiteral("</li>"));
    else
      d.riga(inizio + QStringLiteral(" quale compenso l'importo ") + v.unita + QStringLiteral(" di <b>€ ") + v.importo +
             QStringLiteral("</b>, onnicomprensive da erogare mensilmente in relazione alle ore effettivamente prestate.") +
             (r.percentuale > Money() ? QStringLiteral(" Tale importo sarà incrementato con cadenza mensile di") + incentivo
                                      : QString()) +
             QStringLiteral("</li>"));
  }
  d.riga(QStringLiteral("<li>Gli importi erogati saranno ") + tassazione(k.lordo()) +
         QStringLiteral(" di cui agli artt. 67 e 69, DPR 917/1986 e successive modificazioni, nonché all'art 37, coma 1, "
                        "lettera d), L n. 342/2000 e successive modificazioni.</li>"));
  // "Al punto precedente" refers by position to the clause just above, so a new clause placed
  // between the two would change what this one means.
  d.riga(QStringLiteral("<li>Qualora la prestazione non possa essere resa, il compenso di cui al punto precedente sarà "
                        "ridotto in proporzione all'attività non svolta.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore comunicherà all'inizio del rapporto, o al momento della percezione del "
                        "compenso, l'ammontare di eventuali altre somme della stessa natura percepite da altri soggetti; "
                        "egli risponde delle conseguenze dell'omessa o errata comunicazione e terrà indenne ") +
         s + QStringLiteral(" da ogni onere che ne derivi.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara di non essere titolare di partita IVA.</li>"));
  d.riga(QStringLiteral("<li>Il presente accordo ha la durata di <b>") + QString::number(k.mesi()) +
         QStringLiteral("</b> mesi con inizio il ") + testoData(k.inizio) + QStringLiteral(" e scadenza il ") +
         testoData(k.fine) + QStringLiteral(". Alla scadenza il presente contratto cesserà la propria efficacia.</li>"));
  d.riga(QStringLiteral("<li>Ciascuna delle parti potrà liberamente recedere dal presente accordo con un preavviso di "
                        "almeno trenta giorni, da comunicare all'altra parte mediante lettera raccomandata con avviso di "
                        "ricevimento.</li>"));
  // The letters A to D are plain text with line breaks inside a single list item, so an added
  // ground needs its letter typed by hand and the later ones shifted.
  d.riga(QStringLiteral("<li>Il presente contratto si intenderà risolto di diritto nei seguenti casi:<br>&nbsp;&nbsp;A. "
                        "comportamenti che non consentano la prosecuzione neppure temporanea del rapporto;<br>&nbsp;&nbsp;"
                        "B. comportamenti in contrasto con i principi ispiratori dell'attività sociale;<br>&nbsp;&nbsp;C. "
                        "comportamenti che provochino danni economici ovvero incidano negativamente sull'immagine del") +
         s + QStringLiteral(";<br>&nbsp;&nbsp;D. mancata corresponsione da parte del") + s +
         QStringLiteral(" del compenso pattuito.</li>"));
  // This literal also carries the closing </ol>. A further clause has to go before it, or it would
  // land outside the list.
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara di aver ricevuto l'informativa ai sensi del Decreto Legislativo 30 "
                        "giugno 2003 n. 196 e autorizza ") +
         s + QStringLiteral(" al trattamento e alla comunicazione dei dati personali necessari all'esecuzione del presente "
                            "accordo.</li></ol>"));
}

// What distinguishes the instructor's agreement from the coordinator's.
struct Ruolo {
  // Used twice, in the file name through apri() and in the "MOD." label. It is read as
  // QLatin1String, so it must stay within Latin-1, and it is a bare pointer, so it must refer to
  // text that outlives the Ruolo, as the literals used here do.
  const char* modello;
  // Without an article: it is the name that the opening paragraph gives the collaborator after
  // "per il seguito".
  QString nome;      // "Istruttore", "Coordinatore sportivo"
  // With a capital article, for use at the start of a clause; inside a sentence, after a
  // preposition, dopoPreposizione takes its place.
  QString soggetto;  // "L'Istruttore", "Il Coordinatore sportivo"
  // Glued to "al", "del": "all'Istruttore", "del Coordinatore sportivo".
  QString dopoPreposizione;
  // Written into the heading without html(), so it has to be text that is already valid as HTML.
  QString titolo;
  // Chooses between the two wordings wherever they differ. It is a plain two-way switch: a third
  // role set to false would get the coordinator's clauses.
  bool istruttore;
};

// Joins federations and promotion bodies, trimming both first so that a field holding only blanks
// counts as empty. "F1 " and "E1" give "F1, E1"; if one is empty the other comes back alone with
// no comma; if both are empty the result is empty. The text is not escaped, so callers pass it
// through html(). The secretarial contract uses it too, and puts a blank line to fill in where the
// result is empty.
QString affiliazioniIC(const CentroDocumento& ce) {
  const QString f = ce.federazioni.trimmed(), e = ce.entiProm.trimmed();
  if (!f.isEmpty() && !e.isEmpty()) return f + QStringLiteral(", ") + e;
  return f.isEmpty() ? e : f;
}

// Writes the lettered premises shared by the two sports agreements, opening and closing its own
// list. r.istruttore changes some words inside the items but not their number or order, so a
// premise keeps the same letter in both models.
void premesseIC(DocumentoHTML& d, const CentroDocumento& ce, const Ruolo& r) {
  // The form that opens a sentence, unlike soggetto(), which articoliIC() uses after prepositions.
  // It is a reference into ce, which the caller keeps alive for the whole call.
  const QString& s = ce.soggettoEnte;
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  d.riga(QStringLiteral("<ol style='list-style-type: lower-alpha'>"));
  d.riga(QStringLiteral("<li>") + s +
         (r.istruttore ? QStringLiteral(" è una SOCIETA'") : QStringLiteral(" è una ") + ce.tipoEnte.toUpper()) +
         QStringLiteral(" SPORTIVA DILETTANTISTICA ai sensi dell'art. 90, L 289/2002 s.m.i.</li>"));
  d.riga(QStringLiteral("<li>") + s + QStringLiteral(" svolge attività sportiva dilettantistica ed è affiliata a ") +
         html(affiliazioniIC(ce)) + QStringLiteral("</li>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" è in possesso del riconoscimento del Coni ed è regolarmente iscritta nel registro delle Società "
                        "ed Associazioni sportive quale ") +
         (r.istruttore ? ce.tipoEnte.toLower() : ce.tipoEnte) + QStringLiteral(" sportiva dilettantistica</li>"));
  d.riga(QStringLiteral("<li>") + s + QStringLiteral(" intende avvalersi di ") +
         (r.istruttore ? QStringLiteral("istruttori sportivi dilettanti") : QStringLiteral("collaboratori sportivi dilettanti")) +
         QStringLiteral(" per lo svolgimento diretto di attività sportiva dilettantistica, ai sensi dell'art. 67, comma 1, "
                        "lett. M del DPR 917/1986 e successive modificazioni, dell'art. 37 della L 342/2000, dell'art. 90 "
                        "della L 289/2002 e dell'art. 35 del DL 30.12.2008 convertito in L 14/2009;</li>"));
  d.riga(QStringLiteral("<li>") + r.soggetto +
         QStringLiteral(" dichiara che la prestazione svolta non rientra tra quelle definite professionistiche "
                        "dall'ordinamento sportivo e deve considerarsi prestazione svolta da sportivo dilettante;</li>"));
  d.riga(QStringLiteral("<li>Le parti intendono stipulare un accordo di collaborazione ai sensi delle norme richiamate in "
                        "epigrafe.</li>"));
  d.riga(QStringLiteral("</ol>"));
}

// "per la disciplina " becomes "per le discipline " for several disciplines.
QString plurale(QString testo, const QString& discipline) {
  // A comma is the only sign of several disciplines: "nuoto" leaves the text alone, "nuoto,
  // tennis" turns it plural. The search is for the exact phrase with its final space, so a clause
  // that words it differently stays singular without notice. The replacement covers the whole
  // clause passed in, not just the first match.
  if (discipline.contains(u',')) testo.replace(QStringLiteral("per la disciplina "), QStringLiteral("per le discipline "));
  return testo;
}

// Writes the numbered clauses of both sports agreements, with r.istruttore choosing the wording
// where they part. discipline arrives unescaped: plurale() looks for commas in the raw list, while
// html() is applied to the copy that is printed. k supplies the dates, the duration and the tax
// choice, so the caller calls this only when the contract was found.
void articoliIC(DocumentoHTML& d, const CentroDocumento& ce, const ContrattoDocumento& k, const Ruolo& r,
                const QString& discipline, qint64 idContratto) {
  const QString s = ce.soggetto();
  d.riga(QStringLiteral("<ol>"));
  d.riga(QStringLiteral("<li>Le premesse costituiscono parte integrante del presente accordo.</li>"));
  // The instructor gets two clauses here and the coordinator one, so from this point the same
  // clause has a different number in each model: the one on direct sports activity is 4 for the
  // instructor and 3 for the coordinator.
  if (r.istruttore) {
    // The clause is put together in full before plurale() sees it, since the phrase to change sits
    // in the middle, right before the list of disciplines.
    d.riga(plurale(QStringLiteral("<li>L'Istruttore nella propria qualità di istruttore sportivo  e nell'ambito "
                                  "dell'attività sportiva dilettantistica svolta dal") +
                       s + QStringLiteral(", si impegna a svolgere attività didattica nei corsi sportivi per la disciplina ") +
                       html(discipline) +
                       QStringLiteral(", con particolare riferimento all'insegnamento della tecnica per l'esecuzione dei "
                                      "movimenti sportivi e dell'uso degli attrezzi, all'assistenza ai praticanti e alla "
                                      "verifica periodica dei loro progressi, collettivi e individuali. L'Istruttore si "
                                      "impegna altresì a presenziare alle gare e/o manifestazioni sportive alle quali ") +
                       s + QStringLiteral(" dovesse partecipare con una sua rappresentativa.</li>"),
                   discipline));
    d.riga(QStringLiteral("<li>L'Istruttore si assume la piena responsabilità che gli esercizi impartiti vengano svolti "
                          "senza pregiudicare in alcun modo l'incolumità psico-fisica degli allievi.</li>"));
  } else {
    // The phrase here is "per la disciplina di ", which still contains the text plurale() searches
    // for, so several disciplines give "per le discipline di ".
    d.riga(plurale(QStringLiteral("<li>Il Coordinatore sportivo nell'ambito dell'attività sportiva dilettantistica "
                                  "organizzata dal") +
                       s + QStringLiteral(" svolgerà attività didattica nei corsi sportivi per la disciplina di ") +
                       html(discipline) +
                       QStringLiteral(". Egli convoca e coordina le riunioni tecniche e organizzative, raccoglie le ore "
                                      "offerte dagli istruttori e con loro predispone la programmazione delle attività per "
                                      "ogni disciplina e specialità, che trasmette al") +
                       s +
                       QStringLiteral("; redige i verbali delle riunioni, sottoscritti da tutti gli istruttori; presenzia "
                                      "alle gare e alle manifestazioni alle quali ") +
                       s + QStringLiteral(" partecipa, anche al di fuori degli orari concordati.</li>"),
                   discipline));
  }
  d.riga(QStringLiteral("<li>Le prestazioni oggetto del presente accordo sono svolte nell'esercizio diretto di attività "
                        "sportive dilettantistiche, così come definite dall'art. 35 del DL 207/2008 convertito con L "
                        "14/2009, e rientrano tra quelle disciplinate dall'art. 37 della L 342/2000, dall'art. 67 lett. m) "
                        "del DPR 917/86 e dall'art. 90 della L 289/2002.</li>"));
  // The + binds tighter than the ?:, so the "+ s" inside the parentheses belongs to the
  // coordinator's branch alone. For the instructor the piece is empty and the sentence runs on as
  // "in piena autonomia, con l'espressa esclusione".
  d.riga(QStringLiteral("<li>") + r.soggetto + QStringLiteral(" svolgerà la propria attività in piena autonomia") +
         (r.istruttore ? QString()
                       : QStringLiteral(", tenendo conto dei programmi predisposti annualmente dal") + s) +
         QStringLiteral(", con l'espressa esclusione di qualsiasi vincolo di subordinazione e di assoggettamento alle "
                        "direttive del") +
         s + QStringLiteral(" e senza inserzione nella sua organizzazione gerarchica.</li>"));
  d.riga(QStringLiteral("<li>Le parti si danno reciprocamente atto che la prestazione è di natura sportiva "
                        "dilettantistica, così come definita dall'art. 67, comma 1, lett. m) del DPR 917/1986 e dall'art. "
                        "35 del DL 30.12.2008, e non rientra tra quelle professionistiche.</li>"));
  d.riga(QStringLiteral("<li>") + r.soggetto + QStringLiteral(" indicherà al") + s +
         QStringLiteral(" i giorni e le ore in cui si renderà disponibile.</li>"));
  // Both branches yield exactly one clause, so the numbering is not shifted further. In the
  // instructor's text s appears once glued to "al" and once as the subject after "provvederà ",
  // which is why only the second literal ends in a space.
  d.riga(r.istruttore
             ? QStringLiteral("<li>Qualora eventi impeditivi non consentano la prestazione nei tempi concordati, "
                              "l'Istruttore ne darà comunicazione al") +
                   s + QStringLiteral(", potendo indicare un sostituto di suo gradimento; in mancanza, provvederà ") + s +
                   QStringLiteral(" alla temporanea sostituzione.</li>")
             : QStringLiteral("<li>Il Coordinatore sportivo comunicherà al") + s +
                   QStringLiteral(" gli eventi che gli impediscano la prestazione, così da consentire il regolare "
                                  "svolgimento dell'attività sportiva.</li>"));
  // One clause per printable row, as in articoliA(), but only the amount is taken from
  // vociCompenso(), and it is worded as pay per hour. The unit and the percentage that the
  // secretarial contract prints play no part here. The loop variable is called riga because r is
  // already the role.
  for (const RigaCompenso& riga : righeStampabili(d.contesto(), idContratto))
    d.riga(QStringLiteral("<li>") + ce.soggettoEnte + QStringLiteral(" erogherà al") + r.dopoPreposizione +
           QStringLiteral(" nei tempi e con le modalità di volta in volta da concordarsi, l'importo di € ") +
           vociCompenso(d.contesto(), riga).importo + QStringLiteral(" per ogni ora effettivamente prestata. Tale importo sarà ") +
           (k.lordo() ? QStringLiteral("assoggettato alla disciplina fiscale")
                      : QStringLiteral("al netto delle ritenute fiscali")) +
           QStringLiteral(" di cui agli artt. 67 e 69, DPR 917/1986 e successive modificazioni.</li>"));
  d.riga(QStringLiteral("<li>") + r.soggetto + QStringLiteral(" dichiara di non essere titolare di partita IVA.</li>"));
  d.riga(QStringLiteral("<li>") + r.soggetto +
         QStringLiteral(" comunicherà all'inizio del rapporto, o al momento della percezione del compenso, l'ammontare di "
                        "eventuali altre somme della stessa natura percepite da altri soggetti; risponde delle "
                        "conseguenze dell'omessa o errata comunicazione e terrà indenne ") +
         s + QStringLiteral(" da ogni onere che ne derivi.</li>"));
  d.riga(QStringLiteral("<li>Il presente accordo ha la durata di ") + QString::number(k.mesi()) +
         QStringLiteral(" mesi con inizio il ") + testoData(k.inizio) + QStringLiteral(" e scadenza il ") +
         testoData(k.fine) + QStringLiteral(". Alla scadenza esso cesserà la propria efficacia.</li>"));
  d.riga(QStringLiteral("<li>Ciascuna delle parti potrà liberamente recedere dal presente accordo con un preavviso di "
                        "almeno trenta giorni, da comunicare all'altra parte mediante lettera raccomandata con avviso di "
                        "ricevimento.</li>"));
  // Only the opening words depend on the role; grounds A to E are common. "Del" is glued to
  // r.dopoPreposizione, giving "dell'Istruttore" or "del Coordinatore sportivo", and to s in the
  // same way for the centre.
  d.riga((r.istruttore ? QStringLiteral("<li>Il presente accordo si risolverà di diritto senza alcuna formalità nelle "
                                        "seguenti ipotesi:")
                       : QStringLiteral("<li>Il contratto si risolverà di diritto senza alcuna formalità nelle seguenti "
                                        "ipotesi:")) +
         QStringLiteral(" A. comportamenti che non consentano la prosecuzione neppure temporanea del rapporto; B. "
                        "comportamenti del") +
         r.dopoPreposizione + QStringLiteral(" in contrasto con i principi ispiratori dell'attività sociale; C. "
                                              "comportamenti del") +
         r.dopoPreposizione + QStringLiteral(" che provochino danni economici ovvero incidano negativamente sull'immagine del") +
         s + QStringLiteral("; D. comportamenti del") + r.dopoPreposizione +
         QStringLiteral(" che provochino gravi sanzioni sportive; E. mancata corresponsione da parte del") + s +
         QStringLiteral(" dei compensi nei termini stabiliti.</li>"));
  d.riga(QStringLiteral("<li>") + r.soggetto +
         QStringLiteral(" dichiara di aver ricevuto l'informativa ai sensi del Decreto Legislativo 30 giugno 2003 n. 196 "
                        "e autorizza ") +
         s + QStringLiteral(" al trattamento e alla comunicazione dei dati personali necessari all'esecuzione del presente "
                            "accordo.</li>"));
  d.riga(QStringLiteral("</ol>"));
}

// Prints either sports agreement from start to finish; the two public functions differ only in the
// Ruolo they pass. Data is looked up as the page needs it: contract and collaborator first, then
// the centre, followed by premises, clauses and signatures. A contract, collaborator or centre
// that is not found does not stop the print; the parts that depend on it are left out or stay
// empty.
EsitoStampa sportivo(Contesto c, const ContestoDocumento& x, const QString& formato, StampaInCoda* coda, const Ruolo& r) {
  DocumentoHTML d(c, coda);
  if (!apri(d, r.modello, x, formato, QStringLiteral("Arial"))) return EsitoStampa::fallito;
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Declared outside the block because the clauses and the signature table need it later. Without
  // a collaborator it is never filled by elenchiContratto().
  ElenchiContratto elenchi;
  QString collaboratore;
  if (dip.trovato) {
    elenchi = elenchiContratto(c, x.idContratto, Qt::CaseInsensitive);
    // Only prepared here and written further down, because the page names the centre first and the
    // collaborator after the "e" that joins the parties.
    collaboratore = QStringLiteral("il/la sig./sig.ra <b>") + html(dip.nominativo) + QStringLiteral("</b> ") +
                    dip.residenza() + QStringLiteral(" per il seguito <b><i><u>") + r.nome + QStringLiteral("</u></i></b>");
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  d.riga(QStringLiteral("<p align='right'><font size='1'>MOD. ") + QLatin1String(r.modello) + u'_' +
         html(c.impostazioni.opzCliente) + QStringLiteral("</font></p><center><h3>") + r.titolo +
         QStringLiteral("</h3><h5>") + riferimentiNormativi + QStringLiteral("</h5></center><p></p>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // The table tag in this literal sits inside an HTML comment, so no table is opened and none has
  // to be closed at the end. The secretarial contract does open one for real.
  if (ce.trovato)
    d.riga(QStringLiteral("<!--<table border=0 width='95%' align=center><tr><td valign=top align=justify>--><p>Tra <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> con sede legale in ") +
           ce.sede(legaleRappresentante, legaliRappresentanti) + QStringLiteral(" per il seguito denominata <b>") +
           ce.tipoEnte + QStringLiteral("</b></p><p align=center>e</p>"));
  // Written in any case: if the collaborator was not found, the paragraph is simply empty.
  d.riga(QStringLiteral("<p>") + collaboratore + QStringLiteral("</p>"));
  premesseIC(d, ce, r);
  d.riga(QStringLiteral("<p align=center><b>Si conviene e si stipula quanto segue:</b></p>"));
  // Without a contract row the numbered clauses are skipped as a whole, while the date line and
  // the signatures below are still written.
  if (k.trovato) articoliIC(d, ce, k, r, elenchi.discipline, x.idContratto);
  d.riga(QStringLiteral("<p><i>Letto, firmato e confermato in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p>"));
  // The qualifications come from elenchi and are escaped before the space is added. The centre is
  // named here with soggettoEnte, the form that stands on its own.
  d.riga(tabellaFirme(html(elenchi.qualifiche) + u' ', ce.soggettoEnte, ce.dueRappresentanti));
  // The outcome of closing the document is the outcome of the print, so nothing may be written to
  // d after this.
  return d.chiudi();
}

}  // namespace

// Follows the same steps as sportivo() but does not share its code: the font is Verdana, the
// premises are a bulleted list instead of a lettered one, the body sits in a table, and the
// clauses come from articoliA(). A change to the common premises therefore has to be made here as
// well as in premesseIC().
EsitoStampa stampaContrattoA201910qx(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // This spelling goes into the file name only. The "MOD." label below has its own literal, so
  // renaming the model means changing both.
  if (!apri(d, "A201910QX", x, formato, QStringLiteral("Verdana"))) return EsitoStampa::fallito;
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  d.riga(QStringLiteral("<p align=right><font size='1'>MOD. A201910qx_") + html(c.impostazioni.opzCliente) +
         QStringLiteral("</font></p><h3><center><b>CONTRATTO DI COLLABORAZIONE COORDINATA E CONTINUATIVA PER LO "
                        "SVOLGIMENTO DI ATTIVITÀ INERENTI ALL'AMMINISTRAZIONE E INFORMAZIONE ATTIVITÀ "
                        "ISTITUZIONALI</h3><h5>") +
         riferimentiNormativi + QStringLiteral("</h5> </center>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // Opens a table cell that holds the rest of the contract, down to the date line. It is closed
  // near the end under the same ce.trovato test, and the two conditions have to stay alike or the
  // tags no longer match.
  if (ce.trovato)
    d.riga(QStringLiteral("<p align=center>tra</p><table border=0 width='90%' align=center><tr><td valign=top "
                          "align=justify>La <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> con sede legale in ") +
           ce.sede(legaleRappresentante, legaliRappresentanti) + QStringLiteral(" per il seguito denominata <b>") +
           ce.tipoEnte + QStringLiteral("</b><p align=center>e</p>"));
  QString affiliazioni = affiliazioniIC(ce);
  // With no affiliation on record the page gets 27 underscores, a line to be filled in by hand,
  // where the sports agreements print the empty text.
  if (affiliazioni.isEmpty()) affiliazioni = QString(27, u'_');
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  if (dip.trovato) {
    // Gives the collaborator's domicilio(), whereas the sports agreements print residenza(). It
    // can be written at once, as the centre has already been named above.
    d.riga(QStringLiteral("<p>il/la sig./ra <b>") + html(dip.nominativo) + QStringLiteral("</b>, ") + dip.domicilio() +
           QStringLiteral(" per il seguito <i><b><u>Collaboratore</u></b></i></p>"));
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  const QString& s = ce.soggettoEnte;
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  d.riga(QStringLiteral("<ul><li>") + s + QStringLiteral(" è una ") + ce.tipoEnte.toUpper() +
         QStringLiteral(" SPORTIVA DILETTANTISTICA ai sensi dell'art. 90, L 289/2002 s.m.i.</li>"));
  // Upper-casing comes before html(), so it works on the names themselves and not on entities
  // produced by escaping. The underscores of the blank line pass through unchanged.
  d.riga(QStringLiteral("<li>") + s + QStringLiteral(" svolge attività sportiva dilettantistica ed è affiliata a <b>") +
         html(affiliazioni.trimmed().toUpper()) + QStringLiteral("</b></li>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" è in possesso del riconoscimento del Coni ed è regolarmente iscritta nel registro delle Società "
                        "ed Associazioni sportive quale ") +
         ce.tipoEnte + QStringLiteral(" sportiva dilettantistica</li>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" intende avvalersi di collaboratori sportivi dilettanti per lo svolgimento diretto di attività "
                        "sportiva dilettantistica, ai sensi dell'art. 67, comma 1, lett. m) del DPR 917/1986, come "
                        "modificato dall'art. 25 della L 133/1999, dall'art. 37 della L 342/2000 e dall'art. 90 della L "
                        "289/2002, e come interpretato dall'art. 35 del DL 30.12.2008 convertito in L 14/2009;</li>"));
  d.riga(QStringLiteral("<li>Le parti intendono instaurare un rapporto di collaborazione coordinata e continuativa ai "
                        "sensi delle norme richiamate in epigrafe.</li>"));
  d.riga(QStringLiteral("</ul>"));
  d.riga(QStringLiteral("<p align=center><b>Tutto ciò premesso tra le parti si stipula e si conviene quanto segue:</b></p>"));
  if (k.trovato) articoliA(d, ce, k, x.idContratto);
  d.riga(QStringLiteral("<p><i>Letto, confermato e sottoscritto in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p><p></p>"));
  // Counterpart of the table opened with the centre's paragraph. The signatures come after it and
  // so stand outside the table.
  if (ce.trovato) d.riga(QStringLiteral("</td></tr></table>"));
  // Needs only to know whether two representatives sign. Qualifications are not passed, and this
  // function never loads them, unlike sportivo() with tabellaFirme().
  d.riga(firmeCommittente(ce.dueRappresentanti));
  return d.chiudi();
}

EsitoStampa stampaContrattoI201910qx(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     StampaInCoda* coda) {
  // The values fill Ruolo by position: modello, nome, soggetto, dopoPreposizione, titolo,
  // istruttore. Four neighbouring ones are QString, so two swapped by mistake would still compile.
  // The temporary lives until sportivo() returns. "l'Istruttore" has no leading space, so that
  // "al" before it gives "all'Istruttore".
  return sportivo(c, x, formato, coda,
                  {"I201910qx", QStringLiteral("Istruttore"), QStringLiteral("L'Istruttore"),
                   QStringLiteral("l'Istruttore"),
                   QStringLiteral("ACCORDO PER LA PRESTAZIONE DI ATTIVITÀ SPORTIVA DILETTANTISTICA IN QUALITÀ DI ISTRUTTORE"),
                   true});
}

EsitoStampa stampaContrattoC201910qx(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     StampaInCoda* coda) {
  // The leading space in " Coordinatore sportivo" is needed: the clauses glue it straight to "al"
  // and "del", and without it they would read "alCoordinatore". The final false selects the
  // coordinator's wording in premesseIC() and articoliIC().
  return sportivo(c, x, formato, coda,
                  {"C201910qx", QStringLiteral("Coordinatore sportivo"), QStringLiteral("Il Coordinatore sportivo"),
                   QStringLiteral(" Coordinatore sportivo"),
                   QStringLiteral("ACCORDO PER LA PRESTAZIONE DI ATTIVITÀ SPORTIVA DILETTANTISTICA IN QUALITÀ DI "
                                  "COORDINATORE SPORTIVO"),
                   false});
}

}  // namespace brivanto
