// The 201611A family: A201611A, a secretarial and front-desk CO.CO.CO.
// contract with fixed duties, and B201611A, a sports instructor's agreement
// that names the collaborator by the contract's qualifications.
#include <QStringList>

#include "date.h"
#include "impostazioni.h"
#include "modelli_contratto.h"
#include "parti_contratto.h"
#include "testi_contratto.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// Both print functions pass this body tag to primaRigaContratto, so a change to the margins here
// moves the layout of both models.
const QString corpo = QStringLiteral("<body topmargin=15 leftmargin=15 rightmargin=15 bottommargin=20>");

// Builds the name by plain concatenation: "contr", the model code, an underscore, opzCliente, an
// underscore, the formatted contract id and then formato. For model A201611A it therefore starts
// with "contrA201611A_". Nothing is put between the id and formato, so a dot before an extension
// has to arrive inside formato.
QString percorso(Contesto c, const char* modello, qint64 idContratto, const QString& formato) {
  return percorsoContratti(c, QStringLiteral("contr") + QLatin1String(modello) + u'_' + c.impostazioni.opzCliente +
                                  u'_' + idSeiCifre(idContratto) + formato);
}

// The federations and the promotion bodies the centre belongs to.
QString affiliazioni(const CentroDocumento& ce) {
  // The result is raw text, not HTML, so both premise functions pass it through html() before
  // printing. With " Alfa " and "Beta" it gives "Alfa, Beta"; with one of the two blank it gives
  // the other alone and no comma; with both blank it gives an empty string, which the callers test
  // to choose their wording.
  QStringList a;
  // The trimmed copies live in the initializer list's array until the loop ends, so holding them
  // by reference is valid.
  for (const QString& t : {ce.federazioni.trimmed(), ce.entiProm.trimmed()})
    if (!t.isEmpty()) a << t;
  return a.join(QStringLiteral(", "));
}

// Completes the tax sentence of both agreements, after either the gross or the net wording. The
// leading space is part of the text because the sentences it follows end without one.
const QString coda133 = QStringLiteral(
    " di cui agli articoli 67 e 69, del D.P.R.  917 del 1986 e successive modificazioni, nonché all’art.25 comma 1 "
    "della Legge 133 del 1999 e s.m.i.");
// The gross wording, shared by both models and chosen when k.lordo() holds. The net wording is not
// shared: model A begins it with "Gli importi erogati" and model B with "Tali importi", so each
// keeps its own literal.
const QString assoggettati = QStringLiteral("Gli importi erogati saranno assoggettati alla disciplina fiscale");

// A sentence to be placed inside a list item that is already open: it has its own leading space
// and adds no list tags. compensoA appends it after the fixed amount.
QString incentivoA(const QString& quota) {
  return QStringLiteral(" Tale importo sarà incrementato con cadenza mensile di un compenso di natura incentivante di "
                        "importo variabile non superiore a <b>") +
         quota + QStringLiteral(" %</b> correlato all'andamento degli incassi nel mese di riferimento. ");
}

// Turns one compensation row into one complete list item of model A. A zero amount with a 10
// percent share prints only the incentive; an amount of 300 with a 10 percent share prints the
// amount followed by incentivoA; an amount of 300 with no share prints the amount alone. The
// conditions look at the numbers in r, while the printed figures are the ready texts in v.
QString compensoA(const RigaCompenso& r, const VociCompenso& v, const QString& s) {
  const QString attivita =
      QStringLiteral("<li>Per l'attività di <b>") + v.attivita() + QStringLiteral(" </b> ") + s;
  // A row with neither an amount nor a share fails this test on its second half and goes on to the
  // fixed wording, where it is printed with its amount.
  if (r.compenso == Money() && r.percentuale > Money())
    return attivita +
           QStringLiteral(" erogherà al Collaboratore un compenso di natura incentivante di importo variabile non "
                          "superiore a <b>") +
           v.quota + QStringLiteral(" %</b> correlato all'andamento degli incassi nel mese di riferimento. </li>");
  // The parentheses around the conditional are needed because + binds more tightly than both > and
  // ?:. Without them the whole sentence built so far would become part of the condition.
  return attivita + QStringLiteral(" erogherà al Collaboratore quale compenso l'importo ") + v.unita +
         QStringLiteral(" di <b>€ ") + v.importo + QStringLiteral("</b>, onnicomprensive da erogare mensilmente.") +
         (r.percentuale > Money() ? incentivoA(v.quota) : QString()) + QStringLiteral("</li>");
}

// Writes the premises as one bulleted list. The first call opens the list and the last one closes
// it, so a premise added at either end has to take the tag over.
void premesseA(DocumentoHTML& d, const CentroDocumento& ce) {
  const QString& s = ce.soggettoEnte;
  const QString affiliata = affiliazioni(ce);
  d.riga(QStringLiteral("<ul><li>") + s + QStringLiteral(" è una ") + ce.tipoEnte.toUpper() +
         QStringLiteral(" SPORTIVA DILETTANTISTICA ai sensi dell'articolo 90 della L.289/2002</li>"));
  // Model A has this premise in every case: without recorded affiliations it falls back to a
  // general sentence. Model B can leave the premise out altogether. The names are put in upper
  // case before html() runs, so that only the names are changed and not what html() may add to
  // them.
  d.riga(affiliata.isEmpty()
             ? QStringLiteral("<li>") + s +
                   QStringLiteral(" svolge attività sportiva dilettantistica ed è regolarmente affiliata a Federazioni "
                                  "o Enti di Promozione Sportiva</li>")
             : QStringLiteral("<li>") + s +
                   QStringLiteral(" svolge attività sportiva dilettantistica ed è affiliata alla Federazione/Ente di "
                                  "promozione sportiva <b>") +
                   html(affiliata.toUpper()) + QStringLiteral("</b></li>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" è in possesso del Riconoscimento del Coni ed è regolarmene iscritta nel Registro delle Società "
                        "ed Associazioni sportive quale ") +
         ce.soggetto() + QStringLiteral(" sportiva dilettantistica</li>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" intende avvalersi di collaboratori coordinati e continuativi per lo svolgimento di attività "
                        "amministrative e gestionali di natura non professionale, così come disciplinate dall'art. 67, "
                        "lett. m) del DPR917/1986 (tuir)</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore è in possesso della necessaria esperienza e si è dichiarato disponibile "
                        "allo svolgimento dell'incarico.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara che l'attività oggetto del presente accordo non viene da lui "
                        "svolta in forma professionale.</li>"));
  d.riga(QStringLiteral("<li>Le parti intendono stipulare un contratto di collaborazione coordinata e continuativa ai "
                        "sensi delle norme richiamate in epigrafe.</li></ul>"));
}

// Writes the numbered clauses of model A. The browser or viewer numbers them from the list tags,
// so the order of the calls is the numbering of the contract. The first call opens the list and
// the last one closes it; every call between must write whole items.
void articoliA(DocumentoHTML& d, const CentroDocumento& ce, const ContrattoDocumento& k, qint64 idContratto) {
  // Literals that end in "del", "al" or "dal" are joined to this text with no space, while those
  // ending in "con " keep theirs. How the joined words read depends on how this text begins, so
  // keep the ending of each literal when editing a clause.
  const QString s = ce.soggetto();
  // The option changes two clauses in this model: the duty of diligence, which gains the colours
  // and uniform, and the duration, which loses the number of months.
  const bool colori = d.contesto().impostazioni.opzColoriSociali;
  d.riga(QStringLiteral("<ol><li>Le premesse costituiscono parte integrante e sostanziale del presente accordo e ne "
                        "formano il primo patto.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore si obbliga ad effettuare la propria prestazione in piena autonomia "
                        "organizzativa ed operativa, salvo il necessario coordinamento generale e programmatico con ") +
         s +
         QStringLiteral("; pertanto l'attività sarà resa senza vincolo di subordinazione, con lavoro proprio, nel "
                        "quadro di un rapporto unitario e continuativo.</li>"));
  d.riga(QStringLiteral("<li>Le prestazioni del Collaboratore consisteranno nello svolgimento delle attività di "
                        "segreteria, con particolare riferimento alla raccolta delle iscrizioni, alla tenuta della prima "
                        "nota e della cassa, all'accoglienza dei frequentatori e, più in generale, allo svolgimento di "
                        "tutti gli adempimenti connessi con la gestione amministrativa delle attività sportive "
                        "dilettantistiche del") +
         s +
         QStringLiteral(" quali, a titolo esemplificativo, contatti telefonici, gestione degli appuntamenti, "
                        "registrazione degli iscritti e raccolta delle quote di frequenza.</li>"));
  // Both branches end the sentence and close the item, so the text before them must leave the item
  // open.
  d.riga(QStringLiteral("<li>Il collaboratore nello svolgimento del proprio incarico dovrà adottare la diligenza "
                        "richiesta dalla particolare natura della prestazione e dall'interesse del") +
         s +
         (colori ? QStringLiteral(" aderendo ai principi ispiratori dell'attività sociale, e adottando colori e divisa "
                                  "del") +
                       s + QStringLiteral(" Sportiva.</li>")
                 : QStringLiteral(".</li>")));
  d.riga(QStringLiteral("<li>Il collaboratore comunicherà al") + s +
         QStringLiteral(", e concorderà con essa, i tempi di adempimento della prestazione. Ferma rimanendo la peculiare "
                        "natura del rapporto, il Collaboratore si impegna a distribuire la prestazione, collocandola "
                        "all'interno dell'orario di apertura degli impianti. Tale collocazione verrà indicata dal "
                        "Collaboratore e, sulla scorta di tale indicazione, concordata con ") +
         s + QStringLiteral(" in funzione delle esigenze organizzative della stessa.  </li>"));
  d.riga(QStringLiteral("<li>Qualora si verifichino eventi impeditivi della prestazione nei tempi così come sopra "
                        "predeterminati, il Collaboratore, al fine di garantire comunque lo svolgimento dell'attività "
                        "sportiva dei frequentatori, darà comunicazione al") +
         s +
         QStringLiteral(" in tempo utile, indicando anche il nominativo di un suo sostituto, purché di gradimento del") +
         s + QStringLiteral(" stessa. Qualora non venisse indicato il sostituto, questi sarà designato dal") + s +
         QStringLiteral(". </li>"));
  // Each row becomes a clause of its own in the main list, so the number of rows shifts everything
  // after it. Six clauses come before: with two rows the compensation takes numbers 7 and 8 and
  // the tax clause is number 9; with no rows the tax clause is number 7.
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto))
    d.riga(compensoA(r, vociCompenso(d.contesto(), r), s));
  // The conditional picks the start of the sentence and coda133 ends it in both cases, so the two
  // starts must both read on into "di cui agli articoli".
  d.riga(QStringLiteral("<li>") +
         (k.lordo() ? assoggettati : QStringLiteral("Gli importi erogati saranno al netto delle ritenute fiscali")) +
         coda133 + QStringLiteral("</li>"));
  d.riga(QStringLiteral("<li>Qualora la prestazione non possa essere resa per cause imputabili al Collaboratore, il "
                        "compenso di cui al punto precedente sarà ridotto in proporzione all'attività non svolta.</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore si impegna a comunicare tempestivamente, e comunque all'inizio del "
                        "rapporto o al momento della percezione del suddetto importo, l'ammontare di eventuali altre "
                        "somme della stessa natura percepite da altri soggetti, al fine di consentire al") +
         s +
         QStringLiteral(" di effettuare gli adempimenti anche fiscali previsti dalla normativa di settore. Il "
                        "Collaboratore sarà responsabile per eventuali inadempienze anche fiscali derivanti "
                        "dall'omessa o errata comunicazione dei predetti compensi, e sarà comunque obbligato a tenere "
                        "indenne ") +
         s +
         QStringLiteral(" per eventuali conseguenze anche di carattere economico derivanti dalla suddetta mancata "
                        "comunicazione</li>"));
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara di non essere titolare di partita IVA.</li>"));
  // With the option set only the two dates are printed; otherwise the length in months from
  // k.mesi() comes first and the same dates follow. The sentence on written extension is the same
  // in both branches and has to be edited twice.
  d.riga(colori ? QStringLiteral("<li>Il presente accordo avrà durata a decorrere <b>dal ") + testoData(k.inizio) +
                      QStringLiteral("</b> fino al <b>") + testoData(k.fine) +
                      QStringLiteral("</b>.  Esso potrà essere prorogato esclusivamente in forma scritta.</li>")
                : QStringLiteral("<li>Il presente accordo avrà durata di mesi <b>") + QString::number(k.mesi()) +
                      QStringLiteral("</b> a decorrere <b>dal ") + testoData(k.inizio) + QStringLiteral(" fino al ") +
                      testoData(k.fine) +
                      QStringLiteral("</b>.  Esso potrà essere prorogato esclusivamente in forma scritta.</li>"));
  d.riga(QStringLiteral("<li>Ciascuna delle Parti potrà liberamente recedere dal presente accordo con un preavviso di "
                        "almeno trenta giorni, da comunicare all'altra Parte mediante lettera raccomandata con ricevuta "
                        "di ritorno.</li>"));
  d.riga(QStringLiteral("<li>Le Parti possono recedere per giusta causa e, quindi, senza obbligo di preavviso nelle "
                        "seguenti ipotesi:   a. comportamenti che non consentano la prosecuzione neppure temporanea del "
                        "contratto;  b. comportamenti in contrasto con i principi ispiratori dell'attività sociale;  c. "
                        "comportamenti del Collaboratore che provocano gravi danni economici ovvero incidano "
                        "negativamente sull'immagine del") +
         s + QStringLiteral(";  d. mancata corresponsione al Collaboratore del corrispettivo pattuito.</li>"));
  // Also closes the list opened by the first clause. A clause added after this one would fall
  // outside the numbering unless the closing tag moves with it.
  d.riga(QStringLiteral("<li>Il Collaboratore dichiara di aver ricevuto l'informativa ai sensi dell' art. 13 del d.lgs. "
                        "196/2003 - Codice della privacy – art. 13 del Regolamento Generale UE sulla protezione dei dati "
                        "personali n. 679/2016 e autorizza ") +
         s +
         QStringLiteral(" al trattamento dei dati personali ed alle comunicazioni a terzi dei dati stessi per ottemperare "
                        "agli obblighi connessi con il presente accordo</li></ol>"));
}

// The qualifications as the subject of the sports agreement's clauses:
// "L'Istruttore" and "dall'Istruttore", "Il Preparatore" and "dal Preparatore".
struct SoggettoQualifica {
  // Only the first letter of the list decides the article for the whole of it: "Istruttore,
  // Preparatore" gives "L'Istruttore, Preparatore". The letter is lowered before the test, so "I"
  // and "i" count alike. An h or an accented vowel is not among the five letters and takes "Il ".
  // The test uses the raw text, while nomi keeps the result of html(), so users of nomi must not
  // escape it again.
  explicit SoggettoQualifica(const QString& elenco) : nomi(html(elenco)) {
    // The emptiness check must come first, since front() may not be called on an empty string. An
    // empty list is treated as beginning with a consonant.
    const bool vocale = !elenco.isEmpty() && QStringLiteral("aeiou").contains(elenco.front().toLower());
    // The spacing belongs to the article: the elided form has no space after the apostrophe and
    // the full form ends with one, so soggetto() can simply join the two parts.
    articolo = vocale ? QStringLiteral("L'") : QStringLiteral("Il ");
    preposizione = vocale ? QStringLiteral("l'") : QStringLiteral(" ");
  }
  QString soggetto() const { return articolo + nomi; }
  // Meant to follow a literal that ends in "dal" or "del" with no space: "dal" gives
  // "dall'Istruttore" or "dal Preparatore", and "del" gives "dell'Istruttore" or "del
  // Preparatore". A trailing space in the literal would split the elided form.
  QString dopoPreposizione() const { return preposizione + nomi; }
  // Already passed through html(), so it is ready to be placed in the page; model B prints it
  // directly in the collaborator's paragraph and hands it to the signature table.
  QString nomi;
  QString articolo;
  QString preposizione;
};

// Writes the premises as a lettered list, opened near the start and closed by the last premise.
// Because the affiliation premise may be missing, the letters after it are not fixed: the one on
// the Coni recognition is c when the affiliation is printed and b when it is not.
void premesseB(DocumentoHTML& d, const CentroDocumento& ce, const SoggettoQualifica& q) {
  const QString& s = ce.soggettoEnte;
  const QString affiliata = affiliazioni(ce);
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  d.riga(QStringLiteral("<ol style='list-style-type: lower-alpha'>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" è una SOCIETA' SPORTIVA DILETTANTISTICA ai sensi dell'art. 90, L 289/2002</li>"));
  // There are three outcomes. Recorded affiliations are named as they stand; without them the
  // general sentence appears only when opzColoriSociali is set; otherwise nothing is written and
  // the following premises move up by one letter.
  if (!affiliata.isEmpty())
    d.riga(QStringLiteral("<li>") + s + QStringLiteral(" svolge attività sportiva dilettantistica ed è affiliata a ") +
           html(affiliata) + QStringLiteral("</li>"));
  else if (d.contesto().impostazioni.opzColoriSociali)
    d.riga(QStringLiteral("<li>") + s +
           QStringLiteral(" svolge attività sportiva dilettantistica ed è regolarmente affiliata a Federazioni o Enti di "
                          "Promozione Sportiva</li>"));
  d.riga(QStringLiteral("<li>") + s +
         QStringLiteral(" è in possesso del riconoscimento del Coni ed è regolarmene iscritta nel Registro delle Società "
                        "ed Associazioni sportive quale ") +
         ce.tipoEnte + QStringLiteral(" sportiva dilettantistica</li>"));
  d.riga(QStringLiteral("<li>") + ce.soggetto() +
         QStringLiteral(" intende avvalersi di collaboratori sportivi dilettanti per lo svolgimento diretto di attività "
                        "sportiva dilettantistica, così come previsto 67, comma 1, lett. m), DPR 917/1986 come "
                        "modificato dall'art. 25 L 133/1999 e successive modificazioni, dall'art. 37, L n. 342/2000, "
                        "dall'art. 90 L. 289/2002 e successive modificazioni; e come interpretato dall'art. 35, DL "
                        "30.12.2008 conv. in L n. 14/2009;);</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" è in possesso della necessaria esperienza e competenza tecnico sportiva e si è dichiarato "
                        "disponibile allo svolgimento dell'incarico;</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" dichiara che la prestazione svolta non rientra tra quelle definite professionistiche "
                        "dall'ordinamento sportivo e deve, pertanto, considerarsi prestazione svolta da sportivo "
                        "dilettante</li>"));
  d.riga(QStringLiteral("<li>Le parti intendono stipulare un accordo di collaborazione sportiva dilettantistica ai "
                        "sensi delle norme richiamate in epigrafe.</li></ol>"));
}

// The percentage of the monthly takings of the collaborator's discipline.
QString quotaIncassi(const QString& quota, const QString& s) {
  // Starts inside bold text that the caller has opened and closes it after the percent sign, so
  // the text before each call must end with the opening bold tag. It also ends with a full stop,
  // which leaves the caller only the item to close.
  return quota + QStringLiteral(" %</b> di quanto incassato mensilmente dal") + s +
         QStringLiteral(" a titolo di quote di frequenza versate dagli iscritti alla disciplina sportiva di sua "
                        "competenza, dedotte le spese.");
}

// A row with neither an amount nor a share is printed with its amount of
// 0,00, so that every printable qualification stands in the list.
QString compensoB(const RigaCompenso& r, const VociCompenso& v, const QString& s) {
  const QString voce = QStringLiteral("<li><b>") + v.attivita() + QStringLiteral("</b>");
  // The share replaces the amount only when the amount is zero or less and the share is positive.
  // An amount of 0 with a 20 percent share prints the share alone, while 400 with 20 percent goes
  // on to the line below and prints both.
  if (r.compenso <= Money() && r.percentuale > Money())
    return voce + QStringLiteral(", un importo nella misura del <b>") + quotaIncassi(v.quota, s) + QStringLiteral("</li>");
  // The increase is added only for a positive share, so a row of 400 with no share ends after the
  // amount. The parentheses keep the comparison and the conditional apart from the concatenation,
  // which binds more tightly.
  return voce + QStringLiteral(", importo ") + v.unita + QStringLiteral(" di <b>€ ") + v.importo + QStringLiteral("</b>.") +
         (r.percentuale > Money() ? QStringLiteral(" Tale importo verrà incrementato nella misura del <b>") +
                                        quotaIncassi(v.quota, s)
                                  : QString()) +
         QStringLiteral("</li>");
}

// Writes the fifteen numbered clauses of model B. Unlike in model A their number does not depend
// on the rows, because the compensation is a list nested inside the ninth clause. The disciplines
// arrive as raw text and are escaped here, whereas the names in q are already escaped.
void articoliB(DocumentoHTML& d, const CentroDocumento& ce, const ContrattoDocumento& k, const SoggettoQualifica& q,
               const QString& discipline, qint64 idContratto) {
  const QString s = ce.soggetto();
  // The option reaches further here than in model A: it adds the principles and uniform to the
  // teaching clause, the anti-doping and medical certificate duties to the clause on competence,
  // and chooses the dates-only wording of the duration.
  const bool colori = d.contesto().impostazioni.opzColoriSociali;
  // A comma stands for more than one discipline: "Nuoto" gives "per la disciplina" and "Nuoto,
  // Judo" gives "per le discipline". The test is made on the raw text, before html(), and serves
  // two clauses, which must agree in number.
  const bool piu = discipline.contains(u',');
  const QString elencoDiscipline = html(discipline);
  d.riga(QStringLiteral("<ol><li>Le premesse  costituiscono parte integrante del presente accordo</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" nella propria qualità di istruttore sportivo e nell'ambito dell'attività sportiva "
                        "dilettantistica svolta dal") +
         s + QStringLiteral(", si impegna a svolgere attività didattica nei corsi sportivi ") +
         (piu ? QStringLiteral("per le discipline <b>") : QStringLiteral("per la disciplina <b>")) + elencoDiscipline +
         QStringLiteral("</b>, con particolare riferimento  all'insegnamento della tecnica per l'esecuzione dei "
                        "movimenti sportivi e dell'uso degli attrezzi, all'assistenza ai praticanti durante lo "
                        "svolgimento degli esercizi e dell'attività sportiva, alla verifica periodica dei progressi "
                        "collettivi ed individuali dei praticanti. ") +
         q.soggetto() +
         QStringLiteral(" si impegna altresì a presenziare alle gare e/o manifestazioni sportive alle quali "
                        "eventualmente ") +
         s + QStringLiteral(" dovesse partecipare con una sua rappresentativa") +
         (colori ? QStringLiteral(", ad aderire ai principi ispiratori dell'attività sociale, e ad adottare colori e "
                                  "divisa del") +
                       s + QStringLiteral(" Sportiva.</li>")
                 : QStringLiteral(".</li>")));
  // Repeats the singular or plural choice with other prepositions. The option's branch has to
  // begin with a space and no punctuation, since it continues the sentence on the pupils' safety.
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" nella propria qualità di istruttore sportivo e nell'ambito dell'attività sportiva "
                        "dilettantistica svolta dal") +
         s + QStringLiteral(", dichiara di avere le competenze ed i titoli necessari all'insegnamento ") +
         (piu ? QStringLiteral("delle discipline di <b>") : QStringLiteral("della disciplina di <b>")) +
         elencoDiscipline + QStringLiteral("</b> e di essere aggiornato sulla didattica e le relative metodiche. ") +
         q.soggetto() +
         QStringLiteral(" si assume la piena responsabilità che gli esercizi impartiti vengano svolti senza pregiudicare "
                        "in alcun modo l'incolumità psico-fisica degli allievi") +
         (colori ? QStringLiteral(" nel pieno rispetto delle norme anti-doping. Si impegna, inoltre, a mantenere valida "
                                  "la propria certificazione medica di idoneità all’attività sportiva "
                                  "dilettantistica.</li>")
                 : QStringLiteral(".</li>")));
  d.riga(QStringLiteral("<li>Le prestazioni oggetto del presente accordo sono svolte dal") + q.dopoPreposizione() +
         QStringLiteral(" nell'esercizio diretto di attività sportive dilettantistiche, così come definite dall'art 35, "
                        "DL n. 207/2008 convertito con L n. 14/2009, rientrando, pertanto, tra quelle disciplinate "
                        "dall'art. 37, L 342/2000 e successive modificazioni, dall'art. 67 lett.m) del DPR 917/86, "
                        "nonché dell'art. 90, L 289/2002 e successive modificazioni.</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" svolgerà la propria attività in piena autonomia, tenendo conto dei programmi predisposti "
                        "annualmente dal") +
         s + QStringLiteral(", con l'espressa esclusione di qualsiasi vincolo di subordinazione e di assoggettamento alle "
                            "direttive del") +
         s + QStringLiteral(" e senza inserzione nell'organizzazione gerarchica della stessa.</li>"));
  d.riga(QStringLiteral("<li>Le Parti si danno reciprocamente atto che le prestazioni oggetto del presente accordo deve "
                        "intendersi ricondotta tra quelle di natura sportiva dilettantistica così come specificamente "
                        "definita dall'art. 67, comma 1, lett. m),  DPR 917/1986 e dall'art. 35, DL 30.12.2008 conv. in "
                        "L n. 14/2009. La prestazione svolta dal") +
         q.dopoPreposizione() +
         QStringLiteral(" non rientra tra quelle definite professionistiche dall'ordinamento sportivo e deve, pertanto, "
                        "considerarsi prestazione svolta da sportivo dilettante.</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() + QStringLiteral(" indicherà al") + s +
         QStringLiteral(", e sulla scorta di tale indicazione concorderà con essa, i giorni e le ore in cui si renderà "
                        "disponibile per svolgere l'attività oggetto del presente accordo.</li>"));
  d.riga(QStringLiteral("<li>Qualora si verifichino eventi impeditivi all'esecuzione della prestazione nei tempi così "
                        "come sopra predeterminati, ") +
         q.dopoPreposizione() + QStringLiteral(" si impegna a darne comunicazione preventiva al") + s +
         QStringLiteral(" onde consentire il regolare svolgimento dell'attività didattica, anche indicando il "
                        "nominativo di un suo sostituto che dovrà ottenere il gradimento del") +
         s + QStringLiteral(" stessa. In mancanza, provvederà ") + s +
         QStringLiteral(" alla temporanea sostituzione.</li>"));
  // Leaves both the clause and a nested lettered list open. The rows written next become a, b, c
  // inside clause 9, and the line after the loop closes the two in reverse order, so nothing else
  // should be written at this level in between.
  d.riga(QStringLiteral("<li>") + ce.soggettoEnte +
         QStringLiteral(" erogherà, nei tempi e con le modalità di volta in volta da concordarsi, i seguenti compensi "
                        "per le sottoindicate qualifiche:<ol type='a'>"));
  for (const RigaCompenso& r : righeStampabili(d.contesto(), idContratto))
    d.riga(compensoB(r, vociCompenso(d.contesto(), r), s));
  // Closes the nested list first, so that the tax sentence stands in the body of the same clause,
  // below the rows it refers to, and then closes the clause.
  d.riga(QStringLiteral("</ol>") +
         (k.lordo() ? assoggettati : QStringLiteral("Tali importi saranno al netto delle ritenute fiscali")) + coda133 +
         QStringLiteral("</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() + QStringLiteral(" dichiara di non essere titolare di partita IVA.</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" si impegna a comunicare tempestivamente e, comunque all'inizio del rapporto o al momento "
                        "della percezione del corrispettivo, l'ammontare di eventuali ulteriori compensi della stessa "
                        "natura percepiti da altri soggetti, al fine di consentire al") +
         s +
         QStringLiteral(" di effettuare gli adempimenti, anche fiscali, previsti dalla normativa di settore. ") +
         q.soggetto() +
         QStringLiteral(" sarà responsabile per eventuali inadempienze anche fiscali derivanti dall'omessa o errata "
                        "comunicazione dei predetti compensi e sarà comunque obbligato a tenere indenne ") +
         s +
         QStringLiteral(" per eventuali conseguenze, anche di carattere economico, derivanti dalla suddetta mancata "
                        "comunicazione.</li>"));
  // Follows the same rule as the duration clause of model A, with its own wording: dates alone
  // when the option is set, months and dates otherwise.
  d.riga(colori ? QStringLiteral("<li>Il presente accordo ha la durata a decorrere dal <b>") + testoData(k.inizio) +
                      QStringLiteral("</b> fino al <b>") + testoData(k.fine) +
                      QStringLiteral("</b>. Esso potrà essere prorogato esclusivamente in forma scritta.</li>")
                : QStringLiteral("<li>Il presente accordo ha la durata di <b>") + QString::number(k.mesi()) +
                      QStringLiteral(" mesi</b> con inizio il <b>") + testoData(k.inizio) +
                      QStringLiteral("</b> e scadenza il <b>") + testoData(k.fine) +
                      QStringLiteral("</b>. Esso potrà essere prorogato esclusivamente in forma scritta.</li>"));
  d.riga(QStringLiteral("<li>Ciascuna delle Parti potrà liberamente recedere dal presente accordo con un preavviso di "
                        "almeno trenta giorni, da comunicare all'altra Parte mediante lettera raccomandata con ricevuta "
                        "di ritorno.</li>"));
  d.riga(QStringLiteral("<li>Le Parti possono recedere per giusta causa e, quindi, senza obbligo di preavviso nelle "
                        "seguenti ipotesi:   a. comportamenti che non consentano la prosecuzione neppure temporanea del "
                        "contratto  b. comportamenti del") +
         q.dopoPreposizione() +
         QStringLiteral(" in contrasto con i principi ispiratori dell'attività sociale;  c. comportamenti del") +
         q.dopoPreposizione() + QStringLiteral(" che provocano danni economici ovvero incidano negativamente sull'immagine del") +
         s + QStringLiteral(";  d. comportamenti del") + q.dopoPreposizione() +
         QStringLiteral(" che provochino gravi sanzioni sportive;  e. mancata corresponsione da parte del") + s +
         QStringLiteral(" dei compensi nei termini stabiliti nel presente accordo.</li>"));
  d.riga(QStringLiteral("<li>") + q.soggetto() +
         QStringLiteral(" dichiara di aver ricevuto l'informativa ai sensi dell' art. 13 del d.lgs. 196/2003 - Codice "
                        "della privacy – art. 13 del Regolamento Generale UE sulla protezione dei dati personali n. "
                        "679/2016 e autorizza ") +
         s +
         QStringLiteral(" al trattamento dei dati personali ed alle comunicazioni a terzi dei dati stessi per ottemperare "
                        "agli obblighi connessi con il presente accordo.</li>"));
  // The closing tag has a line of its own here, so a clause can be added after the privacy one
  // without touching its text, as long as it comes before this line.
  d.riga(QStringLiteral("</ol>"));
}

}  // namespace

// Opens the document, then writes the heading, the parties, the premises, the clauses and the
// signatures in page order, and returns the outcome of closing it. A centre, collaborator or
// contract that is not found does not stop the print: only the part guarded by its trovato flag is
// left out.
EsitoStampa stampaContrattoA201611A(Contesto c, const ContestoDocumento& x, const QString& formato,
                                    StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  // Opening comes before the contract is read and before anything is written; on failure the
  // function returns at once and chiudi() is not called here.
  if (!d.apri(percorso(c, "A201611A", x.idContratto, formato), primaRigaContratto(corpo, versioneNumeri())))
    return EsitoStampa::fallito;
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  d.stile(9, QStringLiteral("Verdana"));
  // Not const because the short heading is made by cutting the end off this text. The string
  // removed below must match that end letter for letter, its leading space and accented letter
  // included, otherwise remove() finds nothing and the full title is printed.
  QString titolo = QStringLiteral("CONTRATTO DI COLLABORAZIONE COORDINATA E CONTINUATIVA PER LO SVOLGIMENTO DI "
                                  "ATTIVITA' INERENTI ALL'AMMINISTRAZIONE E INFORMAZIONE ATTIVITÀ SOCIALI");
  if (c.impostazioni.opzIntestazioneBreve) titolo.remove(QStringLiteral(" E INFORMAZIONE ATTIVITÀ SOCIALI"));
  d.riga(QStringLiteral("<p align=right><font size='1'>MOD. A201611A_") + html(c.impostazioni.opzCliente) +
         QStringLiteral("</font></p><h3><center><b>") + titolo + QStringLiteral("</h3><h5>") + riferimentiNormativi +
         QStringLiteral("</h5> </center>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // Leaves a table cell open, so that the rest of the agreement up to the signing date is laid out
  // inside it. The same ce.trovato test guards the closing tags near the end; the two conditions
  // have to stay alike or the tags no longer pair.
  if (ce.trovato)
    d.riga(QStringLiteral("<p align=center>tra</p><table border=0 width='90%' align=center><tr><td valign=top "
                          "align=justify>La <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> (di seguito denominata <b>") + ce.tipoEnte +
           QStringLiteral("</b>) con sede legale in ") + ce.sede(legaleRappresentante, legaliRappresentanti) + QStringLiteral("<p align=center>e</p>"));
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Without a collaborator both the paragraph and the call to titolo() are skipped, and the page
  // goes on to the premises.
  if (dip.trovato) {
    d.riga(QStringLiteral("<p>il/la sig./ra <b>") + html(dip.nominativo) +
           QStringLiteral("</b> (per il seguito <b>Collaboratore</b>), ") + dip.domicilio() + QStringLiteral("</p>"));
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  premesseA(d, ce);
  d.riga(QStringLiteral("<p align=center><b>tutto ciò premesso tra le parti si stipula e si conviene quanto segue:</b></p>"));
  // The clauses need the contract's dates and tax treatment, so they are printed only when the
  // record was found. The introductory sentence above and the signatures below do not depend on
  // it.
  if (k.trovato) articoliA(d, ce, k, x.idContratto);
  d.riga(QStringLiteral("<p><i>Letto, confermato e sottoscritto in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p><p></p>"));
  // The table opened with the centre's paragraph.
  if (ce.trovato) d.riga(QStringLiteral("</td></tr></table>"));
  // Comes after the table has been closed, so the signatures are not confined to the width of the
  // cell that holds the text.
  d.riga(firmeCommittente(ce.dueRappresentanti));
  return d.chiudi();
}

// Follows the same course as the other model, except that the collaborator and the contract's
// lists are read before the heading, because the heading already names the qualifications.
EsitoStampa stampaContrattoB201611A(Contesto c, const ContestoDocumento& x, const QString& formato,
                                    StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!d.apri(percorso(c, "B201611A", x.idContratto, formato), primaRigaContratto(corpo, versioneNumeri())))
    return EsitoStampa::fallito;
  const ContrattoDocumento k = contrattoDocumento(c, x.idContratto);
  d.stile(9, QStringLiteral("Arial"));
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  // Stays as constructed by default when the collaborator is not found, since the lists are read
  // only inside the following block. The heading, q and the clauses use it in either case.
  ElenchiContratto elenchi;
  if (dip.trovato) {
    elenchi = elenchiContratto(c, x.idContratto, Qt::CaseSensitive);
    d.titolo(dip.nominativo, dip.codFiscale);
  }
  // Must be built after the lists are filled: it works out the names and the article once, in its
  // constructor, and does not follow later changes to elenchi.
  const SoggettoQualifica q(elenchi.qualifiche);
  // Takes the qualifications from elenchi and not from q.nomi, because the upper case has to be
  // applied to the raw text before html().
  d.riga(QStringLiteral("<p align='right'><font size='1'>MOD. B201611A_") + html(c.impostazioni.opzCliente) +
         QStringLiteral("</font></p><center><h3>ACCORDO PER LA PRESTAZIONE DI ATTIVITA' SPORTIVA DILETTANTISTICA<br>IN "
                        "QUALITA' DI ") +
         html(elenchi.qualifiche.toUpper()) + QStringLiteral("</h3><h5>") + riferimentiNormativi +
         QStringLiteral("</h5></center><p></p>"));
  const CentroDocumento ce = centroDocumento(c, x.idCentro);
  // The table tags stand inside an HTML comment, so no table is opened in this model and, unlike
  // in model A, there is none to close at the end. Bringing them back into use would require
  // matching closing tags before the signatures.
  if (ce.trovato)
    d.riga(QStringLiteral("<!--<table border=0 width='95%' align=center><tr><td valign=top align=justify>--><p>Tra <b>") +
           html(ce.ragioneSociale) + QStringLiteral("</b> con sede legale in ") + ce.sede(legaleRappresentante, legaliRappresentanti) +
           QStringLiteral(" per il seguito denominata <b>") + ce.tipoEnte + QStringLiteral("</b></p><p align=center>e</p>"));
  // An empty paragraph takes the place of the collaborator when none is found. q.nomi goes in
  // without html() because the constructor has already applied it.
  d.riga(dip.trovato ? QStringLiteral("<p>il/la sig./sig.ra <b>") + html(dip.nominativo) +
                           QStringLiteral("</b> ") + dip.residenza() + QStringLiteral(" per il seguito <b><i><u>") + q.nomi +
                           QStringLiteral("</u></i></b></p>")
                     : QStringLiteral("<p></p>"));
  premesseB(d, ce, q);
  d.riga(QStringLiteral("<p align=center><b>Si conviene e si stipula quanto segue:</b></p>"));
  // The disciplines are handed over raw, since articoliB looks for the comma and escapes them
  // itself; escaping them here as well would do it twice.
  if (k.trovato) articoliB(d, ce, k, q, elenchi.discipline, x.idContratto);
  d.riga(QStringLiteral("<p><i>Letto, firmato e confermato in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p>"));
  // This model's signature table receives the qualifications and the centre's name, where model A
  // passes only whether there are two representatives.
  d.riga(tabellaFirme(q.nomi + u' ', ce.soggettoEnte, ce.dueRappresentanti));
  return d.chiudi();
}

}  // namespace brivanto
