/*
 * Writes the standard instructors' contract into the database as one row of `modelliContratti` and
 * a series of `testiModelli` rows that point to it. The wording stands in constant arrays, and a
 * text's place in its array gives its `ordine`. Premises go in as tipo P, articles as tipo A, each
 * series counted from 1, and the table of declarations closes the articles. The first write that
 * fails ends the work with 0; otherwise the id of the new model comes back.
 */
#include "ambiente_dati.h"
#include "riparazioni_fix.h"
#include "sessione.h"

namespace brivanto {

namespace {

// A typed apostrophe is stored as a backtick, as every text of the data.
QString testoDato(const char* testo) { return QString::fromUtf8(testo).replace(u'\'', u'`'); }

// The list refers to its strings and does not own them. The entries of `articoli` keep theirs for
// the whole run because that array is a constant at namespace scope; an Articolo copied out of a
// temporary would not.
struct Articolo {
  const char* titolo;
  std::initializer_list<const char*> commi;
};

// These are typed with plain apostrophes, which testoDato turns into backticks on the way to the
// table. Moving an entry changes the `ordine` it is stored with.
const char* const premesse[] = {
    "L'istruttore possiede le competenze tecniche e le qualifiche federali necessarie per lo svolgimento "
    "dell'attività sportiva oggetto del presente accordo;",
    "l'associazione ha necessità di avvalersi di un'assistenza tecnica qualificata per lo svolgimento della "
    "propria attività sportiva dilettantistica;",
    "i compensi erogati nell'esercizio diretto di attività sportive dilettantistiche sono disciplinati dall'art. 67, "
    "comma 1, lettera m) del TUIR e dall'art. 37 della legge 342 del 21 novembre 2000;",
    "l'associazione ha deliberato di avvalersi della collaborazione dell'istruttore alle condizioni che seguono;",
    "l'attività affidata costituisce esercizio diretto di attività sportiva dilettantistica;",
    "l'istruttore dichiara che la prestazione resa rientra nella pratica sportiva dilettantistica diretta e non "
    "costituisce attività professionale.",
};

// The article number is not typed here: testoArticolo gets it from the position, so an article put
// in the middle renumbers those after it. The numbers of the paragraphs are typed in their text
// and must be kept in step by hand. The four backslashes around SETTORE, INIZIO and FINE are two
// in the stored text.
const Articolo articoli[] = {
    {"PREMESSA", {"1. Le premesse formano parte integrante e sostanziale del presente accordo."}},
    {"OGGETTO DEL CONTRATTO",
     {"1. L'associazione affida all'istruttore, che accetta, l'attività di istruttore nel settore \\\\SETTORE\\\\.",
      "2. L'attività si svolge presso gli impianti indicati dall'associazione."}},
    {"IMPEGNI DELL'ISTRUTTORE",
     {"1. L'istruttore si impegna a svolgere l'attività con diligenza e secondo i programmi concordati.",
      "2. L'istruttore si impegna a rispettare lo statuto e i regolamenti dell'associazione."}},
    {"PRESTAZIONE A CARICO DELL'ISTRUTTORE",
     {"1. L'istruttore organizza la propria attività in piena autonomia, nel rispetto degli orari degli impianti.",
      "2. L'istruttore comunica tempestivamente ogni impedimento allo svolgimento della prestazione."}},
    {"COMPENSO DELL'ISTRUTTORE",
     {"1. Per l'attività svolta è riconosciuto il compenso indicato nella scheda allegata.",
      "2. Il compenso è corrisposto mensilmente, al netto delle ritenute previste dalla legge."}},
    {"DURATA DELL'INCARICO",
     {"1. Il presente accordo ha durata dal \\\\INIZIO\\\\ al \\\\FINE\\\\ e non si rinnova tacitamente."}},
    {"RISOLUZIONE ANTICIPATA",
     {"1. Ciascuna parte può recedere con preavviso scritto di quindici giorni.",
      "2. L'inadempimento grave degli obblighi assunti consente la risoluzione immediata dell'accordo."}},
    {"DEFINIZIONE DEL RAPPORTO",
     {"1. Le parti si danno atto che il presente accordo non costituisce rapporto di lavoro subordinato."}},
    {"AUTORIZZAZIONE AL TRATTAMENTO DATI",
     {"1. L'istruttore autorizza l'associazione al trattamento dei propri dati personali per le finalità del presente "
      "accordo e per gli adempimenti di legge."}},
    {"CLAUSOLA COMPROMISSORIA",
     {"1. Ogni controversia relativa al presente accordo è devoluta a un collegio arbitrale secondo le norme "
      "dell'ente di affiliazione."}},
    {"MODIFICHE E NULLITÀ",
     {"1. Ogni modifica al presente accordo richiede la forma scritta.",
      "2. La nullità di una clausola non comporta la nullità dell'intero accordo."}},
    {"INCEDIBILITÀ DEL CONTRATTO, DOMICILIAZIONE",
     {"1. Il presente accordo non può essere ceduto a terzi.",
      "2. Le parti eleggono domicilio agli indirizzi indicati in epigrafe."}},
    {"AUTONOMIA DELLE PARTI",
     {"1. Per quanto non previsto dal presente accordo si applicano le norme del codice civile."}},
};

// Kept apart from the articles because it is stored as it stands: the apostrophes here quote the
// style attribute, and as backticks they would break the HTML.
const char* const dichiarazioni =
    "<table border=1 cellpadding=4 style='border-collapse: collapse'>"
    "<tr><td width=30 height=30>&nbsp;</td><td>Dichiaro di non avere in essere altri incarichi sportivi con altre "
    "associazioni o società sportive dilettantistiche.</td></tr>"
    "<tr><td width=30 height=30>&nbsp;</td><td>Dichiaro di avere in essere altri incarichi sportivi con altre "
    "associazioni o società sportive dilettantistiche e mi impegno a comunicarli ai fini fiscali.</td></tr>"
    "</table>";

// Gives the heading in bold and the paragraphs below it, with a break between them and none after
// the last. Article 6 begins "<b>ART. 6 DURATA DELL`INCARICO</b><br>1. Il presente accordo".
QString testoArticolo(int numero, const Articolo& a) {
  QStringList commi;
  for (const char* comma : a.commi) commi << testoDato(comma);
  return QStringLiteral("<b>ART. %1 %2</b><br>").arg(numero).arg(testoDato(a.titolo)) + commi.join(QStringLiteral("<br>"));
}

}  // namespace

// The title and the subtitle are written here with backticks already in them, since they do not
// pass through testoDato.
qint64 creaModelloIstruttori(const Contesto& c) {
  AmbienteDati& db = c.db;
  if (!db.strSQL3.esegui(
          QStringLiteral("insert into modelliContratti (descrizione, idTipoContratto, titolo, sottotitolo, attivo, "
                         "pElenco, dimFont, aElenco, idUtente, deleted) values (?, 1, ?, ?, 1, 0, 8, 4, ?, 0)"),
          {QStringLiteral("Contratto Istruttori"),
           QStringLiteral("ACCORDO PER LA PRESTAZIONE DI ATTIVITA` SPORTIVA DILETTANTISTICA"),
           QStringLiteral("(Ai sensi dell`articolo 37 della l. 342 del 21 novembre 2000)"), c.sessione.idUtenteCorrente}))
    return 0;
  // Read before the texts are inserted, because each of their rows carries this id as its
  // idModello.
  const qint64 id = db.ultimoID(QStringLiteral("modelliContratti"));
  const QString voce = QStringLiteral("insert into testiModelli (idModello, tipo, ordine, testo) values (?, ?, ?, ?)");
  int ordine = 0;
  // The counter is raised before use, so the six premises are stored as 1 to 6.
  for (const char* p : premesse)
    if (!db.strSQL3.esegui(voce, {id, QStringLiteral("P"), ++ordine, testoDato(p)})) return 0;
  // The articles have a count of their own; without the reset the first would be headed ART. 7.
  ordine = 0;
  // One number serves both as the row's order and as the number printed in the heading, so the two
  // cannot drift apart.
  for (const Articolo& a : articoli) {
    ++ordine;
    if (!db.strSQL3.esegui(voce, {id, QStringLiteral("A"), ordine, testoArticolo(ordine, a)})) return 0;
  }
  // After the thirteen articles `ordine` is 13, so the declarations are stored as 14, with no
  // "ART." heading.
  if (!db.strSQL3.esegui(voce, {id, QStringLiteral("A"), ordine + 1, QString::fromUtf8(dichiarazioni)})) return 0;
  return id;
}

}  // namespace brivanto
