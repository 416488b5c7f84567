/*
 * Builds the letters as lines of HTML and writes them one after the other into a single document.
 * stampaCertificazioni drives the work: one condition on the receipts first gives the grouped
 * sums, which decide who gets a letter and in what order, and then, narrowed to one collaborator,
 * the regional and municipal rates quoted in that letter. The document is created only once the
 * sums are known, so a failed or empty reading leaves no file. The two heading functions put the
 * name in bold first, because the signature lines of the letter reuse the part up to the end of
 * the bold.
 */
#include "cu_lettere.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>

#include "aliquota.h"
#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "calcolo_ritenute.h"
#include "cu_riepilogo.h"
#include "date.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "motore_ritenute.h"
#include "orologio.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The sums of one collaborator's receipts of the year.
struct SommeLettera {
  qint64 idDip = 0;
  // leggiSomme fills these by position, so their order must stay the one used there: two amounts
  // swapped would still compile and would print under each other's label.
  Money totCompenso, imponibile, irpef, irpef2, addReg, addReg2, addCom, addCom2, trattFP, trattGA, netto, rimborso,
      rimborsoViaggio;
};

// The rates the collaborator's receipts of the year applied, per kind and
// bracket, from the rate lists each receipt keeps.
struct AliquoteLettera {
  // These rates come from CalcoloRitenute, while the four texts below come from the lists kept on
  // the receipts and are ready to print, without the percent sign.
  AliquoteIRPEF irpef;
  QString regionale1, regionale2, comunale1, comunale2;
};

// None when the query fails, an empty list when no receipt matches: the caller answers the two
// with different messages.
std::optional<QList<SommeLettera>> leggiSomme(AmbienteDati& db, const CondizioneRicevuteCU& cond) {
  QuerySlot q(db, QStringLiteral("lettereCU"));
  QStringList somme;
  // Each name serves as the summed column and as its alias, so the rows can be read below under
  // the same names.
  for (const char* colonna : {"totCompenso", "imponibile", "irpef", "irpef2", "addreg", "addreg2", "addcom", "addcom2",
                              "TrattFP", "TrattGA", "netto", "rimborso", "totRimborsoViaggio"})
    somme << QStringLiteral("sum(ricevute.%1) as %1").arg(QLatin1String(colonna));
  // The text of the condition is joined straight after "and" here and after "where" in
  // aliquoteCollaboratore, so it has to bring its own separator. Receipts whose collaborator is
  // not in dipendenti drop out with the join. The id closes the grouping and the sort, which keeps
  // two people of the same name apart and in a stable order.
  if (!q.esegui(QStringLiteral("select ricevute.idDip as idDip, ") + somme.join(QStringLiteral(", ")) +
                    QStringLiteral(" from ricevute, dipendenti where ricevute.idDip = dipendenti.id and") +
                    cond.sql +
                    QStringLiteral(" group by ricevute.idDip, dipendenti.cognome, dipendenti.nome order by "
                                   "dipendenti.cognome, dipendenti.nome, ricevute.idDip"),
                cond.valori))
    return std::nullopt;
  QList<SommeLettera> elenco;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) {
    const auto m = [&rs](const char* nome) { return rs.importo(QString::fromLatin1(nome)); };
    elenco.append({rs.intero(QStringLiteral("idDip")), m("totCompenso"), m("imponibile"), m("irpef"), m("irpef2"),
                   m("addreg"), m("addreg2"), m("addcom"), m("addcom2"), m("TrattFP"), m("TrattGA"), m("netto"),
                   m("rimborso"), m("totRimborsoViaggio")});
  }
  return elenco;
}

// "0.00##" with the decimal comma and at least `intere` integer digits:
// 1,23 / 0,90 / 1,2345 / 23,00.
QString testoAliquota(Aliquota a, int intere) {
  // The value counts ten-thousandths: 12300 splits into 1 and "2300", and dropping the zeros down
  // to two decimals gives "1,23". The padding to four digits matters for small rates: 900 must
  // become "0900" and then "0,09", not "0,900".
  const qint64 v = a.decimillesimi();
  QString decimali = QStringLiteral("%1").arg(v % 10000, 4, 10, QLatin1Char('0'));
  while (decimali.size() > 2 && decimali.endsWith(u'0')) decimali.chop(1);
  return QStringLiteral("%1").arg(v / 10000, intere, 10, QLatin1Char('0')) + u',' + decimali;
}

// The distinct rates of the lists ("1,23%;1,58%;"), joined by " - ";
// "0,00" when none was applied.
QString aliquoteApplicate(const QStringList& liste) {
  // The rates are compared as values, not as text, across all the lists: "1,23%;1,58%;" from one
  // receipt and "1,23%;" from another give "1,23 - 1,58". Pieces that are not a rate, or are zero,
  // are passed over.
  QList<Aliquota> trovate;
  for (const QString& lista : liste)
    for (QString voce : lista.split(u';', Qt::SkipEmptyParts)) {
      voce.remove(u'%');
      const std::optional<Aliquota> a = Aliquota::daValore(voce.trimmed());
      if (a && *a > Aliquota() && !trovate.contains(*a)) trovate.append(*a);
    }
  // Sorting makes the text independent of the order in which the receipts were read.
  std::sort(trovate.begin(), trovate.end());
  QStringList testi;
  for (Aliquota a : trovate) testi << testoAliquota(a, 1);
  return testi.isEmpty() ? QStringLiteral("0,00") : testi.join(QStringLiteral(" - "));
}

// The condition is taken by value on purpose: the collaborator's id is appended to this copy, and
// the caller uses the same condition again for the next letter.
AliquoteLettera aliquoteCollaboratore(const Contesto& c, CondizioneRicevuteCU cond, int anno, qint64 idDip) {
  AliquoteLettera a;
  QString annoTesto = QString::number(anno);
  a.irpef = CalcoloRitenute(c.db, c.impostazioni, c.orologio).caricaAliquoteIRPEF(annoTesto, idDip);
  // The id goes last among the values because its placeholder is the last one in the query.
  cond.valori << idDip;
  QuerySlot q(c.db, QStringLiteral("aliquoteLetteraCU"));
  // If this reading fails, the IRPEF rates already loaded are returned and the four texts stay
  // empty.
  if (!q.esegui(QStringLiteral("select list_addreg, list_addreg2, list_addcom, list_addcom2 from ricevute where") +
                    cond.sql + QStringLiteral(" and ricevute.idDip = ?"),
                cond.valori))
    return a;
  // One list per receipt is gathered for each kind and bracket; duplicates are removed only
  // afterwards, by aliquoteApplicate.
  QStringList reg1, reg2, com1, com2;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) {
    reg1 << rs.testo(QStringLiteral("list_addreg"));
    reg2 << rs.testo(QStringLiteral("list_addreg2"));
    com1 << rs.testo(QStringLiteral("list_addcom"));
    com2 << rs.testo(QStringLiteral("list_addcom2"));
  }
  a.regionale1 = aliquoteApplicate(reg1);
  a.regionale2 = aliquoteApplicate(reg2);
  a.comunale1 = aliquoteApplicate(com1);
  a.comunale2 = aliquoteApplicate(com2);
  return a;
}

// Label and value enter the markup as they are, so callers pass text that is already escaped or
// that carries its own formatting.
QString riga(const QString& etichetta, const QString& valore) {
  return QStringLiteral("<tr><td width='50%' align='right'>") + etichetta +
         QStringLiteral("</td><td width='50%' align='right'>") + valore + QStringLiteral("</td></tr>");
}

QString grassetto(const QString& t) { return QStringLiteral("<b>") + t + QStringLiteral("</b>"); }

// The text up to and including its first "</b>".
QString finoAlGrassetto(const QString& t) {
  // The 4 is the length of the closing tag, which is kept so that the cut text stays balanced.
  // With a heading block this leaves the name alone, without address or tax codes. A text without
  // bold is returned whole.
  const qsizetype i = t.indexOf(QStringLiteral("</b>"));
  return i < 0 ? t : t.left(i + 4);
}

// What is the same on every letter of the document, worked out once before the loop.
struct DatiLettera {
  int anno;
  Soglie soglie;
  IntestazioneCentri centri;
  QString data;  // "dd mmmm yyyy"
};

// Gives the lines of one letter. The block with the address is used twice, whole for the addressee
// and cut to the name above the signature line, and the centre's heading is used in the same two
// ways. The block without the address names the collaborator inside the sentence.
QStringList lettera(const DatiLettera& d, const SommeLettera& s, const AliquoteLettera& a,
                    const QString& conIndirizzo, const QString& senzaIndirizzo) {
  const QString anno = QString::number(d.anno);
  // Opens the small print and a parenthesis; each row that uses it must add its amounts and close
  // both. The first bracket quotes the exemption threshold and the maximum one, the second only
  // the maximum, above which it starts.
  const QString nota = QStringLiteral("<br><font size='1'>(solo per importi superiori a € ");
  // The title depends on the tax year: 2014 still prints the certification title, 2015 the annual
  // summary. The table opened before the reference period is closed after the total, so rows of
  // amounts belong between those two lines.
  return {
      QStringLiteral("<table border=0 width='100%'><tr><td width='60%'>&nbsp;</td><td>") + conIndirizzo +
          QStringLiteral("</td></tr></table>"),
      QStringLiteral("<p>&nbsp;</p><p align=center><b><font size=5>") +
          (d.anno > 2014 ? QStringLiteral("RIEPILOGO ANNUALE") : QStringLiteral("C E R T I F I C A Z I O N E")) +
          QStringLiteral("</font></b></p>"),
      QStringLiteral("<p align=justify style='line-height: 150%'>") + QStringLiteral("&nbsp;").repeated(7) +
          QStringLiteral("In riferimento all'accordo relativo a prestazioni di attività sportiva dilettantistica ex "
                         "articolo 25 L13/5/1999 e articolo 37 L.342/2000 la Società ") +
          d.centri.intestazione + QStringLiteral("</p>"),
      QStringLiteral("<p align=center>dichiara di aver corrisposto nell'anno ") + grassetto(anno) +
          QStringLiteral("</p>"),
      QStringLiteral("<p>al/alla sig./sig.ra ") + senzaIndirizzo +
          QStringLiteral(", quale compenso per le prestazioni effettuate nell'esercizio diretto di  attività sportiva "
                         "dilettantistica, la seguente somma:</p>"),
      QStringLiteral("<p>&nbsp;</p><table align=center width='90%' border=1 bordercolor='#808080' "
                     "style='border-collapse: collapse' cellpadding=3>"),
      QStringLiteral("<tr><td colspan=2 align=left>Periodo di riferimento: anno ") + grassetto(anno) +
          QStringLiteral("</td></tr>"),
      riga(QStringLiteral("Compenso lordo (ex art. L. 342/2000)"), grassetto(formatEuro(s.totCompenso))),
      riga(grassetto(QStringLiteral("Imponibile IRPEF")), formatEuro(s.imponibile)),
      riga(QStringLiteral("Ritenuta a titolo d'imposta (") + testoAliquota(a.irpef.aliquotaIRPEF, 2) +
               QStringLiteral("%)") + nota + formatEuro(d.soglie.sogliaEsenzione) +
               QStringLiteral(" annui e fino a € ") + formatEuro(d.soglie.sogliaMassima) +
               QStringLiteral(")</font>"),
           formatEuro(s.irpef)),
      riga(QStringLiteral("Addizionale regionale (") + a.regionale1 + QStringLiteral("%)"), formatEuro(s.addReg)),
      riga(QStringLiteral("Addizionale comunale (") + a.comunale1 + QStringLiteral("%)"), formatEuro(s.addCom)),
      riga(QStringLiteral("Ritenuta a titolo d'acconto (") + testoAliquota(a.irpef.aliquotaIRPEF2, 2) +
               QStringLiteral("%)") + nota + formatEuro(d.soglie.sogliaMassima) + QStringLiteral(" annui)</font>"),
           formatEuro(s.irpef2)),
      riga(QStringLiteral("Addizionale regionale (") + a.regionale2 + QStringLiteral("%)"), formatEuro(s.addReg2)),
      riga(QStringLiteral("Addizionale comunale (") + a.comunale2 + QStringLiteral("%)"), formatEuro(s.addCom2)),
      riga(QStringLiteral("Trattenute Fondo Pensione"), formatEuro(s.trattFP)),
      riga(QStringLiteral("Trattenute Garanzie Accessorie"), formatEuro(s.trattGA)),
      riga(QStringLiteral("Rimborsi vari percepiti"), formatEuro(s.rimborso)),
      riga(QStringLiteral("Rimborsi viaggio percepiti"), formatEuro(s.rimborsoViaggio)),
      riga(grassetto(QStringLiteral("TOTALE COMPENSI PERCEPITI")), grassetto(formatEuro(s.netto))),
      QStringLiteral("</table>"),
      QStringLiteral("<table align=center border=0 width='100%'><tr><td align=center>") + d.centri.luogo +
          QStringLiteral(" lì, ") + d.data + QStringLiteral("</td></tr></table>"),
      QStringLiteral("<table align=center border=0 width='100%'><tr><td width='40%' align=center>Firma per ritiro "
                     "certificazione<br>") +
          finoAlGrassetto(conIndirizzo) + QStringLiteral("</td><td width='20%'>&nbsp;</td><td width='40%' align=center>") +
          finoAlGrassetto(d.centri.intestazione) + QStringLiteral("</td></tr>"),
      QStringLiteral("<tr><td align=center><p>&nbsp;</p><p>&nbsp;</p>") + QString(34, u'_') +
          QStringLiteral("</td><td>&nbsp;</td><td align=center><p>&nbsp;</p><p>&nbsp;</p>") + QString(34, u'_') +
          QStringLiteral("</td></tr></table>"),
  };
}

// The opening lines of the document, written once before the first letter; stampaCertificazioni
// writes the closing line after the last one.
QStringList testa(int anno) {
  // The same font is stated for body, cells and tables because a page without a doctype is shown
  // in quirks mode, where tables do not take the body's font size.
  const auto regola = [](const char* selettore) {
    return QString::fromLatin1(selettore) + QStringLiteral(" { font-family: Verdana; font-size: 9pt } ");
  };
  return {QStringLiteral("<html><title>Stampa certificazione ") + QString::number(anno) +
              QStringLiteral("</title><body topmargin=0 leftmargin=10>") + commentoVersione(),
          QStringLiteral("<style><!-- ") + regola("body") + regola("td") + regola("table") +
              QStringLiteral("div.Page { page-break-after: always; page-break-inside: avoid; } --></style>"),
          QStringLiteral("<body topmargin='0' leftmargin='10' rightmargin='10' bottommargin='10'>")};
}

// A stored name or address in a letter: escaped, with the apostrophe its
// stored backtick stands for.
QString nomeMostrato(const QString& testo) { return html(testoMostrato(testo)); }

}  // namespace

// Only the first centre read enters the heading, even when the agent has several. A failed reading
// gives the same empty pair as no centre.
IntestazioneCentri intestazioneCentriCertificazione(AmbienteDati& db, Ricerche& ricerche, const QList<qint64>& centri) {
  QuerySlot q(db, QStringLiteral("intestazioneLettereCU"));
  const std::optional<QList<Centro>> letti = leggiCentri(q, centri);
  if (!letti || letti->isEmpty()) return {};
  const Centro& c = letti->front();
  // Kept apart because it is used twice: inside the heading, and alone in front of the date at the
  // foot of the letter.
  const QString luogo = nomeMostrato(ricerche.comuneProvincia(c.idComune, true));
  QString t = grassetto(nomeMostrato(c.ragioneSociale)) + QStringLiteral(" con sede in ") + luogo +
              QStringLiteral(", ") + nomeMostrato(c.indirizzo) + u' ' + html(cifre(c.cap, 5));
  // Each code brings its own label, so a missing one leaves no label with nothing after it.
  if (const QString piva = cifre(c.partitaIva, 11); !piva.isEmpty()) t += QStringLiteral(" - Partita IVA ") + html(piva);
  if (!c.codiceFiscale.vuoto()) t += QStringLiteral(" - Codice Fiscale ") + html(c.codiceFiscale.testo());
  return {t, luogo};
}

QString intestazioneCollaboratoreCertificazione(AmbienteDati& db, Ricerche& ricerche, qint64 idDip,
                                                bool conIndirizzo) {
  if (idDip <= 0) return {};
  QuerySlot q(db, QStringLiteral("collaboratoreLettereCU"));
  const std::optional<QHash<qint64, Collaboratore>> letti = leggiCollaboratori(q, {idDip});
  if (!letti || !letti->contains(idDip)) return {};
  // The reference points into the map held by this function, and the check above guarantees that
  // the id is there to be found.
  const Collaboratore& k = *letti->constFind(idDip);
  // The bold name must open both forms, since finoAlGrassetto cuts the signature text at the end
  // of the first bold.
  const QString nome = grassetto(nomeMostrato(k.cognome + u' ' + k.nome));
  if (conIndirizzo)
    return nome + QStringLiteral("<br>") + nomeMostrato(k.indirizzo) + QStringLiteral(" <br> ") +
           html(cifre(k.cap, 5)) + u' ' + nomeMostrato(ricerche.comuneProvincia(k.idComune, true));
  return nome + QStringLiteral(" nato/a a ") + nomeMostrato(k.luogoNascita) + QStringLiteral(" il ") +
         testoData(k.dataNascita) + QStringLiteral(",  codice fiscale ") + html(k.codiceFiscale.testo());
}

std::optional<QString> stampaCertificazioni(const Contesto& c, const QList<qint64>& centri, int anno, qint64 idDip,
                                            const QDate& dataLettera) {
  // Already limited to one collaborator when idDip asks for it; the same condition then serves the
  // sums and the rates, so both look at the same receipts.
  const CondizioneRicevuteCU cond = ricevuteDellAnno(c.impostazioni, centri, anno, idDip);
  const std::optional<QList<SommeLettera>> somme = leggiSomme(c.db, cond);
  if (!somme) {
    c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le ricevute dell'anno: nessuna lettera è "
                                           "stata creata."),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  if (somme->isEmpty()) {
    c.interazione.messaggio(QStringLiteral("Nessuna lettera di certificazione da stampare per l'anno selezionato."),
                            QStringLiteral("Certificazione"), Icona::informazione);
    return std::nullopt;
  }
  // Every value of the option other than exactly "DOC" gives HTML. The format changes the
  // extension and the page separator; the lines of the letters are the same.
  const QString formato = c.impostazioni.opzExtL == QLatin1String("DOC") ? QStringLiteral("DOC") : QStringLiteral("HTML");
  // The time down to the second keeps successive prints apart: 5 March 2024 at 14:07:09 gives
  // Certificazione_05mar2024-140709.HTML.
  const QString nome = QStringLiteral("Certificazione_") +
                       QLocale(QLocale::Italian).toString(c.orologio.adesso(), QStringLiteral("ddMMMyyyy-HHmmss")) +
                       u'.' + formato;
  const QString cartella = c.sessione.cartellaCU;
  // The result is not looked at here: if the folder is still missing, opening the file fails and
  // the user is told then.
  QDir().mkpath(cartella);
  FileTesto file;
  const Esito<QString> aperto = file.apriLibero(cartella, nome);
  if (!aperto) {
    segnalaFileNonCreato(QDir(cartella).filePath(nome), aperto.motivo(), c.interazione);
    return std::nullopt;
  }
  // From here on the path is the one apriLibero gave back, not folder and name joined again.
  const QString percorso = *aperto;
  Ricerche ricerche(c.db, c.impostazioni);
  const DatiLettera d{anno, impostaSoglie(anno), intestazioneCentriCertificazione(c.db, ricerche, centri),
                      QLocale(QLocale::Italian).toString(dataLettera, QStringLiteral("dd MMMM yyyy"))};
  for (const QString& r : testa(anno)) file.scriviRiga(r);
  for (qsizetype i = 0; i < somme->size(); ++i) {
    const SommeLettera& s = (*somme)[i];
    // Read anew for each letter, as every collaborator may have had different rates.
    const AliquoteLettera a = aliquoteCollaboratore(c, cond, anno, s.idDip);
    for (const QString& r : lettera(d, s, a, intestazioneCollaboratoreCertificazione(c.db, ricerche, s.idDip, true),
                                    intestazioneCollaboratoreCertificazione(c.db, ricerche, s.idDip, false)))
      file.scriviRiga(r);
    // The separator goes between letters only, so no page break follows the last one.
    if (i + 1 < somme->size()) file.scriviRiga(separatorePagina(formato));
  }
  file.scriviRiga(QStringLiteral("</body></html>"));
  // The writes in the loop are not checked one by one; their outcome is asked here, and the
  // document is opened only when the closing succeeds.
  if (!file.chiudi()) {
    segnalaFileNonCreato(percorso, file.errore(), c.interazione);
    return std::nullopt;
  }
  apriConShell(percorso, c.azioni);
  return percorso;
}

}  // namespace brivanto
