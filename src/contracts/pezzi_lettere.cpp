/*
 * Supplies the pieces that letters are assembled from: opening the file, address blocks, lines for
 * the tax numbers, place and date, and the signature table. Address and tax lines come back
 * escaped and are empty or shorter when a value is missing, so a letter can join them without
 * testing each one. The plain helpers luogoEData, daScrivere and partitaIvaDaStampare return text
 * as given, and escaping it is left to the caller.
 */
#include "pezzi_lettere.h"

#include "documento_contratto.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "ricerche.h"

namespace brivanto {

namespace {

// The lines of an address block come back as lines, its values escaped.
QString suRighe(const QString& blocco) {
  // Escapes the whole block first and then restores only the line breaks, so other markup in the
  // values stays visible text.
  return html(blocco).replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("<br>"));
}

// Restores leading zeros lost in an all-digit postcode: "187" becomes "00187". Anything with
// another character is only trimmed.
QString capCinqueCifre(const QString& cap) {
  const QString t = cap.trimmed();
  bool cifre = !t.isEmpty();
  for (QChar ch : t) cifre = cifre && ch.isDigit();
  return cifre ? t.rightJustified(5, u'0') : t;
}

}  // namespace

// The file of a letter: its prefix and the collaborator's tax code, whose
// letters and digits alone make the name, so no stored value can lead the
// file out of the contracts folder.
bool apriLettera(DocumentoHTML& d, const ContestoDocumento& x, const QString& prefisso, const QString& titolo,
                 int dimensione, const QString& famiglia, const QString& tagBody) {
  const Contesto c = d.contesto();
  const QString cf = Ricerche(c.db, c.impostazioni).codFiscaleDip(x.idDip);
  // The style is written only once the file is open; on false the caller has no letter to
  // continue.
  if (!d.apri(percorsoContratti(c, prefisso + soloAlfanumerici(cf) + u'.' + c.impostazioni.opzExtC),
              primaRigaLettera(titolo, cf, tagBody)))
    return false;
  d.stile(dimensione, famiglia);
  return true;
}

QString indirizzoCentroSuRighe(Contesto c, qint64 idCentro) {
  Ricerche::OpzioniIndirizzo righe;
  righe.html = true;
  return suRighe(Ricerche(c.db, c.impostazioni).indirizzoStampa(idCentro, Ricerche::Soggetto::centro, righe));
}

// The tax code line is added only when asked for and not blank, so no bare "C.F." is left under
// the address.
QString indirizzoCollaboratoreSuRighe(Contesto c, qint64 idDip, bool conCodiceFiscale) {
  Ricerche ricerche(c.db, c.impostazioni);
  Ricerche::OpzioniIndirizzo righe;
  righe.html = true;
  QString t = suRighe(ricerche.indirizzoStampa(idDip, Ricerche::Soggetto::collaboratore, righe));
  const QString cf = ricerche.codFiscaleDip(idDip).trimmed();
  if (conCodiceFiscale && !cf.isEmpty()) t += QStringLiteral("<br>C.F. ") + html(cf);
  return t;
}

// With diversaDalCodice, a VAT number equal to the tax code is suppressed to avoid printing it
// twice. The padded form is compared: "1234567890" against a tax code "01234567890" counts as
// equal and gives "".
QString partitaIvaDaStampare(const CentroDocumento& ce, bool diversaDalCodice) {
  const QString piva = ce.partitaIva().trimmed();
  return diversaDalCodice && piva == ce.codiceFiscale().trimmed() ? QString() : piva;
}

QString rigaPartitaIva(const CentroDocumento& ce, bool diversaDalCodice) {
  const QString piva = partitaIvaDaStampare(ce, diversaDalCodice);
  return piva.isEmpty() ? QString() : QStringLiteral("<br>Partita IVA ") + html(piva) + QStringLiteral("<br>");
}

QString rigaCodiceFiscale(const CentroDocumento& ce) {
  return ce.codiceFiscale().isEmpty() ? QString()
                                      : QStringLiteral("<br>Codice fiscale ") + html(ce.codFiscale) + QStringLiteral("<br>");
}

// The parts are joined raw and escaped once at the end. Without an address the phrase "con sede
// in" goes too, leaving the name alone.
QString rigaSede(Contesto c, const CentroDocumento& ce) {
  if (!ce.trovato) return {};
  const QString indirizzo =
      unisciParti({ce.via, capCinqueCifre(ce.cap), Ricerche(c.db, c.impostazioni).comuneProvincia(ce.idComune, true)});
  return html(unisciParti({ce.ragioneSociale, indirizzo.isEmpty() ? QString() : QStringLiteral("con sede in ") + indirizzo},
                          QStringLiteral(", ")));
}

QString localita(Contesto c, const CentroDocumento& ce) {
  if (!ce.trovato) return {};
  const QString comune = Ricerche(c.db, c.impostazioni).comuneProvincia(ce.idComune, true);
  // Keeps what precedes the first parenthesis, so "Roma (RM)" loses its province; a name without
  // one is kept whole.
  const qsizetype parentesi = comune.indexOf(u'(');
  return html(parentesi < 0 ? comune : comune.left(parentesi));
}

// The separator appears only between two non-blank parts: "Roma", ", " and "01/02/2024" give
// "Roma, 01/02/2024", while a blank place gives the date alone.
QString luogoEData(const QString& luogo, const QString& separatore, const QString& data) {
  if (luogo.trimmed().isEmpty()) return data.trimmed();
  if (data.trimmed().isEmpty()) return luogo.trimmed();
  return luogo + separatore + data;
}

// A blank value becomes ten underscores, a space to fill in by hand.
QString daScrivere(const QString& testo) { return testo.trimmed().isEmpty() ? QString(10, u'_') : testo; }

// The signatures sit on two rows, the centre at the right of the first and the collaborator at the
// left of the second. The centre's name is escaped here, but collaboratore is not and must arrive
// ready for the page.
QString firmeLettera(const CentroDocumento& ce, const QString& collaboratore) {
  return QStringLiteral("<table width='100%' border=0><tr><td align=center  width='40%'><br><br><br><br></td>   <td "
                        "width='20%'>&nbsp;</td>   <td align=center width='40%'>") +
         html(ce.ragioneSociale) +
         QStringLiteral("<br><br><br><hr size=1></td></tr><tr><td align=center  width='40%'><br>") + collaboratore +
         QStringLiteral("<br><br><br><hr size=1></td>   <td width='20%'>&nbsp;</td>   <td align=center "
                        "width='40%'></td></tr></table>");
}

}  // namespace brivanto
