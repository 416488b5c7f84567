/*
 * Composes the two HTML passages of a receipt purely from the arguments, keeping nothing between
 * calls. testoDichiarazione chooses by contract type between sportivo and amministrativo, and both
 * join the small phrase helpers into one long sentence. The helpers carry their own leading or
 * trailing spaces and commas, so a piece moved or reworded has to keep the separators its
 * neighbours count on. testoAutocertificazione stands apart and draws its two boxes through
 * casella.
 */
#include "testi_ricevuta.h"

#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"

namespace brivanto {

namespace {

// A stored value in the text: escaped, apostrophes as backticks.
QString v(const QString& valore) { return html(QString(valore).replace(u'\'', u'`')); }

// Starts with a space because callers append it straight after a comma. The surname is uppercased
// before it is escaped; the other way round would uppercase the entities too, turning &amp; into
// &AMP;.
QString sottoscritto(const DatiDichiarazione& d) {
  return QStringLiteral(" il/la sottoscritto/a <b>") + v(d.cognome.toUpper()) + u' ' + v(d.nome) + QStringLiteral("</b>");
}

// The caller passes the opening words with their spaces, since the wordings differ: " nato/a a "
// in some, " nato a " in another.
QString nascita(const DatiDichiarazione& d, const char* nato) {
  return QString::fromUtf8(nato) + v(d.lNascita) + QStringLiteral(" il ") + testoData(d.dNascita);
}

// Without the date the opening words are returned alone. What follows begins with its own space,
// so the words stay apart either way, and a doubled space does not show in HTML.
QString riferimento(const char* inizio, const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  return QString::fromUtf8(inizio) + (o.dataContratto ? QStringLiteral("del ") + testoData(d.dataContratto) : QString());
}

// Empty unless the indennita option is on and the federation is more than blanks. The trailing ",
// " belongs to the phrase, so leaving it out leaves no stray comma.
QString fraseTessera(const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  if (!o.indennita || d.federazione.trimmed().isEmpty()) return {};
  return QStringLiteral("con tessera ") + v(d.federazione.trimmed()) + QStringLiteral(", ");
}

// Follows the same rule as fraseTessera, but sits after the centre's address, inside sede.
QString fraseConi(const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  if (!o.indennita || d.coni.trimmed().isEmpty()) return {};
  return QStringLiteral("iscritta al registro CONI con il n° ") + v(d.coni.trimmed()) + QStringLiteral(", ");
}

// Ends in ", " with or without the CONI phrase, so callers append their next word directly.
QString sede(const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  return QStringLiteral("da <b>") + v(d.ragioneSociale) + QStringLiteral("</b> con sede in ") + v(d.indirizzoCentro) +
         QStringLiteral(", ") + fraseConi(d, o);
}

QString parola(const OpzioniDichiarazione& o) { return o.indennita ? QStringLiteral("indennità") : QStringLiteral("compenso"); }

// Shared by the sedeLegale wording of both contract types.
const QString articoliTuir = QStringLiteral(
    " relativo a prestazioni di attività sportiva dilettantistica (art. 67 c.1 lettera m e art. 69 c.2 TUIR dpr "
    "917/1986, e art. 25 della Legge 133 del 13/5/1999), ");

// Both wordings share the tail and the personal details. The sedeLegale one has a fixed role and
// ignores qualifica and the card phrase, though the CONI phrase can still reach it through sede.
QString sportivo(const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  const QString coda = sede(d, o) + QStringLiteral("quale ") + parola(o) +
                       QStringLiteral(" per le prestazioni effettuate nell'esercizio diretto di attività sportiva "
                                      "dilettantistica, le seguenti somme:");
  const QString residenza = nascita(d, " nato/a a ") + QStringLiteral(" e residente in  ") +
                            v(d.indirizzoCollaboratore) + QStringLiteral(" Codice fiscale ") + v(d.codFiscale);
  const QString inizio = riferimento("In riferimento all'accordo ", d, o);
  if (o.sedeLegale)
    return inizio + articoliTuir + QStringLiteral("in qualità di <b>allenatore sportivo dilet.</b>,") +
           sottoscritto(d) + residenza + QStringLiteral(", dichiara di ricevere ") + coda;
  // Only an unset qualifica drops the phrase; one set to an empty text would still print the words
  // around an empty bold.
  const QString qualifica =
      d.qualifica ? QStringLiteral("in qualità di <b>") + v(*d.qualifica) + QStringLiteral("</b>,") : QString();
  return inizio +
         QStringLiteral(" relativo a prestazioni di attività sportiva dilettantistica ex articolo 25 Legge 13/5/1999 "
                        "n.133 e articolo 37 Legge 342/2000 e successive modifiche, ") +
         qualifica + sottoscritto(d) + residenza + QStringLiteral(", ") + fraseTessera(d, o) +
         QStringLiteral("dichiara di ricevere ") + coda;
}

// Unlike sportivo, the tail does not name the payment: the general wording puts parola before
// "dichiara di ricevere", and the sedeLegale one leaves it out.
QString amministrativo(const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  const QString coda = sede(d, o) + QStringLiteral("le seguenti somme:");
  if (o.sedeLegale)
    return riferimento("In riferimento al contratto di collaborazione coordinata e continuativa ", d, o) +
           articoliTuir + QStringLiteral("in qualità di <b>amministrativo/gestionale</b>,") + sottoscritto(d) +
           nascita(d, " nato/a a ") + QStringLiteral(" e residente in  ") + v(d.indirizzoCollaboratore) +
           QStringLiteral(" Codice fiscale ") + v(d.codFiscale) + QStringLiteral(", dichiara di ricevere ") + coda;
  // The amministrativoGestionale option wins over the contract's own qualification. With neither,
  // the sentence runs from the reference straight to " ai sensi", which brings its own space.
  const QString qualifica = o.amministrativoGestionale
                                ? QStringLiteral(" relativo a prestazioni di carattere amministrativo gestionale")
                                : d.qualifica ? QStringLiteral(" relativo a prestazioni di ") + v(*d.qualifica)
                                              : QString();
  return riferimento("In riferimento al contratto di collaborazione ", d, o) + qualifica +
         QStringLiteral(" ai sensi dell'Articolo 90 della Legge 289 del 27/12/2002 e degli Articoli 67 e 69 del  DPR "
                        "917 del 22/12/86 (Testo Unico delle Imposte sui Redditi),") +
         sottoscritto(d) + nascita(d, " nato a ") + QStringLiteral(" e residente in ") + v(d.indirizzoCollaboratore) +
         QStringLiteral(" Codice fiscale ") + v(d.codFiscale) + QStringLiteral(", ") + fraseTessera(d, o) +
         QStringLiteral("quale ") + parola(o) + QStringLiteral(" per le prestazioni suddette dichiara di ricevere ") +
         coda;
}

// segno goes in as ready HTML, unescaped, so that "&nbsp;" can fill an unticked box. spazio is ""
// or " " and changes only the blanks inside the tags; its first character is read, so it must not
// be null.
QString casella(const QString& segno, const char* spazio) {
  return QStringLiteral("<td ") + QString::fromLatin1(spazio) +
         QStringLiteral("width=25 height=25><table border=1 width=100% height=100% cellspacing=0 cellpadding=0") +
         (spazio[0] ? QStringLiteral(" >") : QStringLiteral(">")) +
         QStringLiteral("<tr><td align=center width=25 height=25><font size=+1><b>") + segno +
         QStringLiteral("</b></font></td></tr></table></td>");
}

}  // namespace

// Type 3 yields a marker, not a sentence: leggiRicevute compares the stored text with it to pick
// out flat-rate receipts, so the two must stay equal.
QString testoDichiarazione(const DatiDichiarazione& d, const OpzioniDichiarazione& o) {
  switch (d.tipoContratto) {
    case 1: return sportivo(d, o);
    case 2: return amministrativo(d, o);
    case 3: return marcatoreForfait;
    default: return {};
  }
}

// The threshold is only printed, never compared: conRitenuta alone decides the tick. With false, X
// goes beside "NON superano" and the other box gets a blank.
QString testoAutocertificazione(const QString& cognome, const QString& nome, Money soglia, bool conRitenuta) {
  const QString segnoNon = conRitenuta ? QStringLiteral("&nbsp;") : QStringLiteral("X");
  const QString segnoSi = conRitenuta ? QStringLiteral("X") : QStringLiteral("&nbsp;");
  const QString limite = formatEuro(soglia);
  return QStringLiteral("Il/La sottoscritto/a <b>") + v(cognome.toUpper()) + u' ' + v(nome) +
         QStringLiteral("</b> ") + dichiarazioneCompensiPercepiti +
         QStringLiteral("<center><table border=0 cellpadding=0 cellspacing=0><tr>") +
         casella(segnoNon, "") + QStringLiteral("<td >&nbsp;<b>NON</b> superano il limite annuo di € ") + limite +
         QStringLiteral("</td><td  width=35>&nbsp;</td>") + casella(segnoSi, " ") +
         QStringLiteral("<td >&nbsp;superano il limite annuo di € ") + limite +
         QStringLiteral("</td></tr></table></center>");
}

}  // namespace brivanto
