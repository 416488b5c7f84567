#include "blocchi_ricevuta.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "date.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "motore_ritenute.h"
#include "numero_generale.h"

namespace brivanto {

namespace {

const Money sogliaBollo = Money::daCentesimi(7747);

std::optional<double> numero(const QVariant& v) {
  if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
  return v.toDouble();
}

QString riga(const QString& etichetta, const QString& importo) {
  return QStringLiteral("<tr><td width='50%' align='right'>") + etichetta +
         QStringLiteral("</td><td width='50%' align='right'>") + importo + QStringLiteral("</td></tr>");
}

QString grassetto(const QString& testo) { return QStringLiteral("<b>") + testo + QStringLiteral("</b>"); }

// The surcharge with its rates in parentheses: the single rate up to 2014,
// the band list after; none, without parentheses.
QString testoAddizionale(const RicevutaStampata& r, bool regionale, int fascia) {
  const QString etichetta = regionale ? QStringLiteral("Addizionale regionale") : QStringLiteral("Addizionale comunale");
  if (r.dataPag.year() <= 2014) {
    const std::optional<double> a = regionale ? r.aliqAddREG : r.aliqAddCOM;
    return etichetta + traParentesi(a ? numeroGenerale(*a) + u'%' : QString());
  }
  const QString& lista = regionale ? (fascia == 1 ? r.listAddReg : r.listAddReg2)
                                   : (fascia == 1 ? r.listAddCom : r.listAddCom2);
  return etichetta + traParentesi(html(aliquoteStampate(lista)));
}

QString bandaSuperiore(const RicevutaStampata& r, const Impostazioni& imp) {
  return QStringLiteral("<table border=0 width=100%><tr><td align=left><p><font size='1'>") +
         html(r.nominativo.toUpper()) + QStringLiteral("<br>") + r.indirizzo + QStringLiteral("<br>") + html(periodoRicevuta(r)) +
         QStringLiteral("</font></p></td><td align=right valign=top>") +
         (notaBollo(r.netto, imp).isEmpty() ? QStringLiteral("&nbsp;") : notaBollo(r.netto, imp)) +
         QStringLiteral("</td></tr></table>");
}

QString intestazione(const RicevutaStampata& r, const QString& titolo, const QString& dichiarazione) {
  return QStringLiteral("<table border='0' cellpadding='0' cellspacing='0' width='100%'><tr><td width='60%'>&nbsp;"
                        "</td><td>Spett.le<br>") +
         r.indi2 + QStringLiteral("<br>") + r.indi3 + QStringLiteral("<br>") + r.indi4 +
         QStringLiteral("</td></tr></table><p align='center'><b><font size='4'>") + titolo +
         QStringLiteral("</font></b></p>") + dichiarazione +
         QStringLiteral("<!--<p>&nbsp;</p>--><div align='center'><table border='1' cellpadding='2' "
                        "style='border-collapse: collapse' bordercolor='#808080' cellspacing='2' width='100%'>");
}

QString paragrafoGiustificato(const QString& testo) {
  return QStringLiteral("<p align='justify' style='line-height: 150%'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") +
         testo + QStringLiteral("</p>");
}

QString rigaPeriodo(const RicevutaStampata& r, const Impostazioni& imp, bool conPrestazioni) {
  const QString numero = numeroStampato(r, imp);
  const QString prestazioni = conPrestazioni && imp.opzQtaPrest ? QStringLiteral(" - Tot. prestazioni: <b>") +
                                                                      numeroGenerale(r.qtaPrestazioni) +
                                                                      QStringLiteral("</b> ")
                                                                : QString();
  return QStringLiteral("<tr><td width='100%' align='left' colspan='2'>") + numero +
         QStringLiteral("Periodo di riferimento: <b>") + html(periodoRicevuta(r)) + QStringLiteral("</b>") + prestazioni +
         QStringLiteral("</td></tr>");
}

QString firma(const QString& strPag, const char* id) {
  return QStringLiteral("<table border='0' cellpadding='0' cellspacing='0' width='100%' id='") +
         QString::fromLatin1(id) + QStringLiteral("'><tr><td width='30%'>") + html(strPag) +
         QStringLiteral("</td><td width='70%'><p align='right'>Firma _____________________________________</td></tr>"
                        "</table>");
}

QString chiusura(const RicevutaStampata& r, const QString& spazio) {
  return QStringLiteral("<p align='left'>Con il ricevimento della somma suindicata dichiaro di null'altro avere o "
                        "pretendere, a qualsiasi titolo, quale corrispettivo per la mia collaborazione sportiva "
                        "dilettantistica per il periodo suindicato, riconoscendola esatta e corrispondente all'attività "
                        "da me effettivamente svolta.</p>") +
         spazio + QStringLiteral("<div align='center'>") + firma(r.strPag, "table3") + QStringLiteral("</div><br>");
}

// The rows of the sheet both documents print: mileage, tolls, tickets,
// other cost, board and lodging.
QStringList righeSpese(const SpeseViaggioRicevuta& v, const QString& biglietti, Money* totale) {
  QStringList righe{
      riga(QStringLiteral("Km:") + numeroGenerale(v.km) + QStringLiteral(" x Euro (tariffa ACI): ") +
               formatEuro(v.aci) + QStringLiteral(" x gg: ") + QString::number(v.giorni),
           formatEuro(v.chilometri())),
      riga(QStringLiteral("Pedaggi autostradali"), formatEuro(v.pedaggi)), riga(biglietti, formatEuro(v.biglietti))};
  Money somma = v.chilometri() + v.pedaggi + v.biglietti + v.vittoAlloggio;
  if (!v.testoAltro.trimmed().isEmpty()) {
    righe << riga(html(v.testoAltro.trimmed()), formatEuro(v.altro));
    somma += v.altro;
  }
  righe << riga(QStringLiteral("Spese pernottamenti e pasti (allegate n. ") + html(v.totRicevute.trimmed()) +
                    QStringLiteral(" ricevute fiscali)"),
                formatEuro(v.vittoAlloggio));
  if (totale) *totale = somma;
  return righe;
}

QStringList righeCompenso(const RicevutaStampata& r, const Impostazioni& imp) {
  const Soglie soglie = impostaSoglie(r.dataPag.year());
  const QString aliquota = aliquotaIRPEF(r);
  QStringList righe{
      riga(imp.opzRicSedeLegale ? QStringLiteral("Compenso lordo (ex art. 37 L.342/2000)")
                                : QStringLiteral("Compenso lordo (ex art. L. 342/2000)"),
           grassetto(formatEuro(r.totCompenso))),
      riga(QStringLiteral("<b>Imponibile IRPEF</b>"), formatEuro(r.imponibile + r.imponibile2)),
      riga(QStringLiteral("<b>Ritenuta a titolo d'imposta</b> (") + aliquota +
               QStringLiteral("%)<br><font size='1'>(solo per importi superiori a € ") +
               formatEuro(soglie.sogliaEsenzione) + QStringLiteral(" annui e fino a € ") +
               formatEuro(soglie.sogliaMassima) + QStringLiteral(")</font>"),
           formatEuro(r.irpef)),
      riga(testoAddizionale(r, true, 1), formatEuro(r.addReg)),
      riga(testoAddizionale(r, false, 1), formatEuro(r.addCom)),
      riga(QStringLiteral("<b>Ritenuta a titolo d'acconto</b> (") + aliquota +
               QStringLiteral("%)<br><font size='1'>(solo per importi superiori a € ") +
               formatEuro(soglie.sogliaMassima) + QStringLiteral(" annui)</font>"),
           formatEuro(r.irpef2)),
      riga(testoAddizionale(r, true, 2), formatEuro(r.addReg2)),
      riga(testoAddizionale(r, false, 2), formatEuro(r.addCom2))};
  const std::pair<const char*, Money> trattenute[] = {{"Trattenute Fondo Pensione", r.trattFP},
                                                      {"Trattenute Garanzie Accessorie", r.trattGA},
                                                      {"Trattenute varie", r.trattVarie}};
  for (const auto& [etichetta, importo] : trattenute)
    if (importo > Money()) righe << riga(QString::fromUtf8(etichetta), formatEuro(importo));
  if (r.rimborso > Money())
    righe << riga(QStringLiteral("<b>RIMBORSO DOCUMENTATO</b>"), grassetto(formatEuro(r.rimborso)));
  return righe;
}

QStringList righeViaggio(const RicevutaStampata& r) {
  QStringList righe;
  if (r.viaggio) {
    const SpeseViaggioRicevuta& v = *r.viaggio;
    righe << QStringLiteral("<tr><td align='center' colspan=2><b>DETTAGLIO DELLE SPESE DI VIAGGIO E TRASFERIMENTO</b>"
                            "</td></tr><tr><td width='50%' align='center' colspan=2><b>Percorso:</b>") +
                 html(v.percorso) + QStringLiteral(" - <b>Modello auto:</b> ") + html(v.modello) +
                 QStringLiteral(" - <b>targa:</b> ") + html(v.targa) + QStringLiteral("</td></tr>");
    righe << righeSpese(v, QStringLiteral("Biglietti di viaggio<br>(aereo, nave, treno, bus o ricevute taxi)"), nullptr);
  }
  righe << riga(QStringLiteral("<b>TOTALE RIMBORSI VIAGGIO</b>"), grassetto(formatEuro(r.totRimborsoViaggio)));
  if (!r.soloViaggio()) {
    righe << riga(QStringLiteral("<b>COMPENSO NETTO</b>"), grassetto(formatEuro(r.netto)));
    righe << riga(QStringLiteral("<b><span style='font-size: 13px'>TOTALE</span></b>"),
                  QStringLiteral("<b><span style='font-size: 13px'>") + formatEuro(r.daPagare()) +
                      QStringLiteral("</span></b>"));
  }
  return righe;
}

}  // namespace

QString aliquoteStampate(const QString& lista) { return unisciParti(lista.split(u';'), QStringLiteral("; ")); }

QString periodoRicevuta(const RicevutaStampata& r) {
  return unisciParti({r.meseRif, r.anno() ? QString::number(r.anno()) : QString(), r.periodoRif});
}

Money SpeseViaggioRicevuta::chilometri() const {
  const Money chilometri = Money::daDecimillesimi(std::llround(km * Money::scala));
  try {
    return aci.moltiplicato(chilometri.decimillesimi(), Money::scala, metaSu).moltiplicato(giorni, 1, metaSu);
  } catch (const std::overflow_error&) {
    return Money();  // nought, as the sheet computed it when it was entered
  }
}

RicevutaStampata leggiRicevutaStampata(const RisultatoSQL& rs) {
  RicevutaStampata r;
  static_cast<Ricevuta&>(r) = leggiRicevuta(rs);
  const auto t = [&rs](const char* c) { return rs.testo(QString::fromLatin1(c)); };
  r.numRic = int(rs.intero(QStringLiteral("numRic")));
  r.qtaPrestazioni = rs.campo(QStringLiteral("qtaPrestazioni")).toDouble();
  r.aliqIRPEF = numero(rs.campo(QStringLiteral("aliqIRPEF")));
  r.aliqAddREG = numero(rs.campo(QStringLiteral("aliqAddREG")));
  r.aliqAddCOM = numero(rs.campo(QStringLiteral("aliqAddCOM")));
  r.listAddReg = t("list_addreg");
  r.listAddReg2 = t("list_addreg2");
  r.listAddCom = t("list_addcom");
  r.listAddCom2 = t("list_addcom2");
  r.idRimborsoViaggio = rs.intero(QStringLiteral("idRimborsoViaggio"));
  r.pagamento = r.pagamento.trimmed();
  r.sportRick = t("SportRick");
  r.testo1 = t("testo1");
  r.testo2 = t("testo2");
  r.indi2 = t("indi2");
  r.indi3 = t("indi3");
  r.indi4 = t("indi4");
  r.strPag = t("strPag");
  return r;
}

QString notaBollo(Money netto, const Impostazioni& imp) {
  if (netto < sogliaBollo) return {};
  if (imp.opzBollo == 1) return QStringLiteral("Marca da bollo su originale");
  if (imp.opzBollo == 2) return QStringLiteral("Assolvimento imposta di bollo ai sensi del D.M. 17/06/2014");
  return {};
}

QStringList bloccoRicevuta(const RicevutaStampata& r, const Impostazioni& imp) {
  QStringList righe{bandaSuperiore(r, imp),
                    intestazione(r, QStringLiteral("R I C E V U T A"), paragrafoGiustificato(r.testo1)),
                    rigaPeriodo(r, imp, true)};
  if (!r.soloViaggio()) righe << righeCompenso(r, imp);
  if (r.idRimborsoViaggio > 0) righe << righeViaggio(r);
  if (r.idRimborsoViaggio <= 0)
    righe << riga(QStringLiteral("<b><span style='font-size: 13px'>COMPENSO NETTO</b></span>"),
                  QStringLiteral("<b><span style='font-size: 13px'>") + formatEuro(r.netto) +
                      QStringLiteral("</b></span>"));
  if (r.pagamento == QLatin1String("B") && imp.opzIBAN && !r.iban.trimmed().isEmpty())
    righe << riga(QStringLiteral("<span style='font-size: 13px'>Coordinate IBAN</span>"),
                  QStringLiteral("<span style='font-size: 13px'>") + html(r.iban.trimmed().toUpper()) +
                      QStringLiteral("</span>"));
  righe << QStringLiteral("</table></div>");
  if (imp.opzSportRick && !r.sportRick.isEmpty()) {
    QString elenco = r.sportRick;
    if (!elenco.contains(QLatin1String("DETTAGLIO DELLE PRESTAZIONI")))
      elenco.prepend(QStringLiteral("<b><u>DETTAGLIO DELLE PRESTAZIONI</u></b><style>ul {width: float;"
                                    "list-style-position: inside;column-count: 2;-moz-column-count: 2;"
                                    "-webkit-column-count: 2;}</style><ul>"));
    if (!elenco.contains(QLatin1String("</ul>"))) elenco += QStringLiteral("</ul>");
    righe << elenco;
  }
  if (imp.opzSportRick || (imp.opzIBAN && !r.pagamento.isEmpty())) {
    righe << QStringLiteral("Modalità di pagamento utilizzata: ");
    if (r.pagamento == QLatin1String("A")) righe << QStringLiteral("Assegno");
    if (r.pagamento == QLatin1String("B")) righe << QStringLiteral("Bonifico bancario");
    if (r.pagamento == QLatin1String("C")) righe << QStringLiteral("Contanti");
  }
  righe << chiusura(r, QStringLiteral("<!--<p>&nbsp;</p>-->"));
  if (imp.opzPrintC && !r.soloViaggio())
    righe << QStringLiteral("<p align='center'><b><font size='4'>A U T O C E R T I F I C A Z I O N E</font></b></p>") +
                 paragrafoGiustificato(r.testo2) + QStringLiteral("<p>&nbsp;</p>") + firma(r.strPag, "table4");
  return righe;
}

QStringList bloccoRimborsoViaggio(const RicevutaStampata& r, const Impostazioni& imp) {
  QStringList righe{bandaSuperiore(r, imp),
                    intestazione(r, QStringLiteral("R I M B O R S O&nbsp;&nbsp;&nbsp;&nbsp;V I A G G I O"),
                                 QStringLiteral("<!--") + paragrafoGiustificato(r.testo1) + QStringLiteral("-->")),
                    rigaPeriodo(r, imp, false)};
  if (r.idRimborsoViaggio > 0 && r.viaggio) {
    const SpeseViaggioRicevuta& v = *r.viaggio;
    righe << riga(QStringLiteral("Percorso:") + html(v.percorso) + QStringLiteral("<br>Modello auto: ") +
                      html(v.modello) + QStringLiteral(" targa: ") + html(v.targa),
                  QStringLiteral("&nbsp;"));
    Money totale;
    righe << righeSpese(v, QStringLiteral("Biglietti di viaggio (aereo, nave, treno, bus o ricevute taxi)"), &totale);
    righe << riga(QStringLiteral("<b>TOTALE RIMBORSI VIAGGIO</b>"), grassetto(formatEuro(totale)));
  }
  righe << QStringLiteral("     </table></div>") << chiusura(r, QStringLiteral("<p>&nbsp;</p>"));
  return righe;
}

TestiForfait testiForfait(const DatiForfait& f, const Impostazioni& imp) {
  const QLocale italiano(QLocale::Italian);
  const auto lunga = [&italiano](const QDate& d) { return italiano.toString(d, QLocale::LongFormat); };
  TestiForfait t;
  t.collaboratore = QStringLiteral("Il/La sottoscritto/a <b>") + html(f.cognome.toUpper() + u' ' + f.nome) +
                    QStringLiteral("</b> nato/a a ") + html(f.lNascita) + QStringLiteral(" il ") + testoData(f.dNascita);
  t.codiceFiscale =
      QStringLiteral("Codice Fiscale ") + html(f.codFiscale) + QStringLiteral(" residente in ") + html(f.indirizzoCollaboratore);
  t.centro = QStringLiteral("dalla società ") + html(f.ragioneSociale) + QStringLiteral(" con sede in ") +
             html(f.indirizzoCentro) +
             (f.codFiscaleCentro.trimmed().isEmpty() ? QString()
                                                     : QStringLiteral(", codice fiscale ") + html(f.codFiscaleCentro));
  t.somma = QStringLiteral(" la somma di <b>€ ") + formatEuro(f.netto) +
            QStringLiteral("</b> per rimborsi forfetari di spese ai sensi del DPR n.917/1986 artt. 67 comma 1 lett. M e "
                           "69 comma 2 s.m.i; dell'Art. 35 comma 5, conv. in Legge n.14/2009 s.m.i.; della Legge n. "
                           "81/2015 art. 2 comma 2 lett. D s.m.i.; della Legge n.133/1999 art. 25 comma 1 s.m.i.; "
                           "dell'Art. 90 L. 27/2/2002 n. 289 s.m.i.  per prestazioni sportive effettuate ");
  t.periodo = (f.fine == f.inizio ? QStringLiteral(" il giorno ") + lunga(f.inizio)
                                  : QStringLiteral(" dal giorno ") + lunga(f.inizio) + QStringLiteral("  al giorno ") +
                                        lunga(f.fine)) +
              u'.';
  if (f.pagamento == QLatin1String("B") && imp.opzIBAN && !f.iban.trimmed().isEmpty())
    t.iban = QStringLiteral("Coordinate IBAN: ") + html(f.iban.trimmed().toUpper());
  t.luogoData = html(f.cittaCentro) + QStringLiteral(" lì, ") + testoData(f.dataPag);
  t.autocertificazione =
      QStringLiteral("Dichiaro inoltre, sotto la mia responsabilità, e consapevole delle conseguenze derivanti da false "
                     "dichiarazioni, che i compensi della stessa natura percepiti fino ad oggi, compresi quelli della "
                     "presente ricevuta, <b>NON superano il previsto limite annuo di € ") +
      formatEuro(impostaSoglie(f.dataPag.year()).sogliaEsenzione) +
      QStringLiteral("</b> come previsto dalla Legge 289 del 27/12/2002 Art. 90.");
  return t;
}

QStringList bloccoForfait(const DatiForfait& f, const Impostazioni& imp) {
  const TestiForfait t = testiForfait(f, imp);
  const QString nota = notaBollo(f.netto, imp);
  const QString firma = QStringLiteral("<br><br><br>") + t.luogoData +
                        QStringLiteral("<p align=right>Firma ________________________________</p>");
  QStringList righe{
      (nota.isEmpty() ? QStringLiteral("&nbsp;") : QStringLiteral("<p align=right>") + nota + QStringLiteral("</p>")) +
          QStringLiteral("<br><br><br><br><center><b><font size=+2>RICEVUTA</font></center></b><br><br><br>"),
      t.collaboratore + QStringLiteral("<br><br>") + t.codiceFiscale + QStringLiteral("<br><br>"),
      QStringLiteral("<center><b>DICHIARA di ricevere</b></center><br><br>"),
      t.centro,
      t.somma,
      t.periodo};
  if (!t.iban.isEmpty()) righe << QStringLiteral("<br><br>") + t.iban;
  righe << firma;
  if (imp.opzPrintC)
    righe << QStringLiteral("<br><br><br><center><b>AUTOCERTIFICAZIONE</b></center><br><br>") + t.autocertificazione
          << firma;
  return righe;
}

SpeseViaggioRicevuta leggiSpeseViaggio(const RisultatoSQL& v) {
  return {v.testo(QStringLiteral("percorso")),   v.testo(QStringLiteral("modello")),
          v.testo(QStringLiteral("targa")),      v.campo(QStringLiteral("km")).toDouble(),
          v.importo(QStringLiteral("aci")),      int(v.intero(QStringLiteral("giorni"))),
          v.importo(QStringLiteral("pedaggi")),  v.importo(QStringLiteral("biglietti")),
          v.testo(QStringLiteral("TestoAltro")), v.importo(QStringLiteral("altro")),
          v.testo(QStringLiteral("TotRicevute")), v.importo(QStringLiteral("vittoalloggio"))};
}

QString numeroStampato(const RicevutaStampata& r, const Impostazioni& imp) {
  if (!imp.opzNumRic) return {};
  return QStringLiteral("Numero: <b>") + QString::number(r.numRic) +
         (r.dataPag.year() >= 2017 ? u'/' + QString::number(r.dataPag.year()) : QString()) + QStringLiteral("</b> - ");
}

QString aliquotaIRPEF(const RicevutaStampata& r) {
  return QString::number(r.aliqIRPEF.value_or(23), 'f', 2).replace(u'.', u',');
}

}  // namespace brivanto
