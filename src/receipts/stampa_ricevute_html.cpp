/*
 * Turns the receipts of a print run, or a single flat-rate receipt, into an HTML document in the
 * receipts folder. Data is read first, the blocks for each receipt are built by functions declared
 * elsewhere, and a Documento receives the lines and finally opens the file. The run prints share
 * ricevuteDelGiro for reading and cornice for the page head, while the single receipt has a head
 * of its own. Reading comes before the file is created, so unreadable data leaves no document
 * behind.
 */
#include "stampa_ricevute_html.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "blocchi_ricevuta.h"
#include "composizione_ricevuta.h"
#include "date.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"
#include "testi_ricevuta.h"

namespace brivanto {

namespace {

// Only the exact text "DOC" selects that extension; any other setting, "doc" included, gives HTML.
QString estensione(const Impostazioni& imp) {
  return imp.opzExtR == QLatin1String("DOC") ? QStringLiteral("DOC") : QStringLiteral("HTML");
}

QString momento(const Contesto& c) {
  return QLocale(QLocale::Italian).toString(c.orologio.adesso(), QStringLiteral("ddMMMyyyy-HHmmss"));
}

// One document of the receipts folder: written under a name no other run
// holds, put in place and opened; or, when that fails, told, and nothing is
// left under the name.
class Documento {
 public:
  // The context is kept by reference, so it must outlive the document.
  Documento(const Contesto& c, const QString& nome) : c_(c), nome_(nome) {}
  // Must succeed before any riga or chiudi. The name asked for may be taken, so the path to use
  // afterwards is the one returned, kept in percorso_.
  bool apri() {
    const Esito<QString> aperto = file_.apriLibero(c_.sessione.cartellaCompensi, nome_);
    if (aperto) {
      percorso_ = *aperto;
      return true;
    }
    // percorso_ is still empty at this point, so the message builds the path from the requested
    // name.
    segnalaFileNonCreato(QDir(c_.sessione.cartellaCompensi).filePath(nome_), aperto.motivo(), c_.interazione);
    return false;
  }
  // Each stored backtick is written as the apostrophe it stands for: the
  // collaborator reads "D'Angelo" (the receipt rows keep the stored text).
  void riga(const QString& testo) { file_.scriviRiga(testoMostrato(testo)); }
  // Passes through riga so that the lines of the ready-made blocks get the apostrophes too.
  void righe(const QStringList& testi) {
    for (const QString& t : testi) riga(t);
  }
  // The file is opened in the desktop's program only once it has closed well, so the user is not
  // shown a document that failed to write.
  std::optional<QString> chiudi() {
    if (!file_.chiudi()) {
      segnalaFileNonCreato(percorso_, file_.errore(), c_.interazione);
      return std::nullopt;
    }
    apriConShell(percorso_, c_.azioni);
    return percorso_;
  }

 private:
  const Contesto& c_;
  QString nome_;
  QString percorso_;
  FileTesto file_;
};

void cornice(Documento& d, const Impostazioni& imp) {
  const QString font = imp.opzFontRic;
  // The setting is text placed right before "pt": "10" gives "font-size: 10pt". Padding to 13
  // characters only lines the rules up.
  const auto regola = [&font](const char* selettore) {
    return QStringLiteral("       ") + QString::fromLatin1(selettore).leftJustified(13) +
           QStringLiteral("{ font-family: Verdana; font-size: ") + font + QStringLiteral("pt }");
  };
  d.riga(QStringLiteral("<html><title>Ricevute</title>") + commentoVersione());
  d.riga(QStringLiteral("  <style>   <!--") + regola("body") + regola("td") + regola("table") +
         QStringLiteral("       div.Page     { page-break-after: always; page-break-inside: avoid; }    --></style>"));
  d.riga(QStringLiteral("<body topmargin='0' leftmargin='10' rightmargin='10' bottommargin='5'>"));
}

// The live receipts of the run, each with its address, IBAN and travel
// sheet. False when something could not be read.
bool leggiGiro(const Contesto& c, const GiroStampaRicevute& giro, QList<RicevutaStampata>& ricevute) {
  // Two slots, because the travel sheets are read while the receipts are still being walked; one
  // slot would lose its place in the outer result.
  QuerySlot righe(c.db, QStringLiteral("stampaRicevute"));
  QuerySlot dettagli(c.db, QStringLiteral("dettagliRicevuta"));
  // The id closes the order, so receipts with the same name and payment date print in a fixed
  // sequence.
  if (!righe.esegui(QStringLiteral("select ricevute.* from ricevute inner join ricevuteInStampa on "
                                   "ricevuteInStampa.idRicevuta = ricevute.id where ricevuteInStampa.giro = ? and "
                                   "ricevute.deleted = 0 order by ricevute.nominativo, ricevute.dataPag, ricevute.id"),
                    {giro.codice()}))
    return false;
  // Taken before the lookups, whose failures are not all returned to this function. If the counter
  // reads 4 here and 5 at the end, something failed and the whole run counts as unread.
  const quint64 falliti = c.db.statementiFalliti();
  Ricerche ricerche(c.db, c.impostazioni);
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    RicevutaStampata r = leggiRicevutaStampata(rs);
    r.indirizzo = htmlRighe(ricerche.indirizzoStampa(r.idDip, Ricerche::Soggetto::collaboratore, {.html = true}));
    // A sheet that is no longer there leaves viaggio as it was and is not an error; a failed query
    // is caught by the counter at the end.
    if (r.idRimborsoViaggio > 0 &&
        dettagli.esegui(QStringLiteral("select * from rimborsiViaggio where id = ?"), {r.idRimborsoViaggio}) &&
        !dettagli.rs().fine()) {
      r.viaggio = leggiSpeseViaggio(dettagli.rs());
    }
    ricevute << r;
  }
  // The IBANs are read in one call for the whole run. dettagli can be reused now that the loop has
  // finished with it.
  QList<qint64> idCollaboratori;
  for (const RicevutaStampata& r : ricevute) idCollaboratori << r.idDip;
  const std::optional<QHash<qint64, Collaboratore>> collaboratori = leggiCollaboratori(dettagli, idCollaboratori);
  if (!collaboratori) return false;
  // A collaborator absent from the result gets the IBAN of a default Collaboratore.
  for (RicevutaStampata& r : ricevute) r.iban = collaboratori->value(r.idDip).iban;
  return c.db.statementiFalliti() == falliti;
}

void segnalaIllegibile(const Contesto& c, const QString& cosa) {
  c.interazione.messaggio(cosa, titoloAttenzione, Icona::errore);
}

// The run's receipts, or none after telling the user they could not be read.
std::optional<QList<RicevutaStampata>> ricevuteDelGiro(const Contesto& c, const GiroStampaRicevute& giro) {
  QList<RicevutaStampata> ricevute;
  // On failure the list may be partly filled, and it is dropped rather than printed incomplete. A
  // run without live receipts is not a failure and gives an empty list.
  if (leggiGiro(c, giro, ricevute)) return ricevute;
  segnalaIllegibile(c, QStringLiteral("Non è stato possibile leggere le ricevute da stampare: il documento non è "
                                      "stato creato."));
  return std::nullopt;
}

}  // namespace

std::optional<DatiForfait> leggiForfait(const Contesto& c, qint64 idRicevuta) {
  QuerySlot q(c.db, QStringLiteral("ricevutaForfait"));
  // Inner joins, so one missing record yields no row; a failed query ends in the same empty
  // result. The aliases keep apart the two codFiscale columns, the collaborator's and the
  // centre's.
  if (!q.esegui(QStringLiteral("select ricevute.dataPag, ricevute.netto, ricevute.pagamento, contratti.inizio, "
                               "contratti.fine, contratti.idCentro, dipendenti.id as idDip, dipendenti.cognome, "
                               "dipendenti.nome, dipendenti.lNascita, dipendenti.dNascita, dipendenti.codFiscale, "
                               "dipendenti.iban, centriSportivi.ragioneSociale, centriSportivi.codFiscale as cfCentro, "
                               "centriSportivi.citta from ricevute inner join contratti on ricevute.idContratto = "
                               "contratti.id inner join dipendenti on dipendenti.id = contratti.idDip inner join "
                               "centriSportivi on centriSportivi.id = contratti.idCentro where ricevute.id = ?"),
                {idRicevuta}) ||
      q.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = q.rs();
  DatiForfait f;
  f.dataPag = leggiData(rs.campo(QStringLiteral("dataPag")));
  f.inizio = leggiData(rs.campo(QStringLiteral("inizio")));
  f.fine = leggiData(rs.campo(QStringLiteral("fine")));
  f.netto = rs.importo(QStringLiteral("netto"));
  f.pagamento = rs.testo(QStringLiteral("pagamento")).trimmed();
  f.cognome = rs.testo(QStringLiteral("cognome"));
  f.nome = rs.testo(QStringLiteral("nome"));
  f.lNascita = rs.testo(QStringLiteral("lNascita"));
  f.dNascita = leggiData(rs.campo(QStringLiteral("dNascita")));
  f.codFiscale = rs.testo(QStringLiteral("codFiscale"));
  f.iban = rs.testo(QStringLiteral("iban"));
  f.ragioneSociale = rs.testo(QStringLiteral("ragioneSociale"));
  f.codFiscaleCentro = rs.testo(QStringLiteral("cfCentro"));
  f.cittaCentro = rs.testo(QStringLiteral("citta"));
  const qint64 idDip = rs.intero(QStringLiteral("idDip")), idCentro = rs.intero(QStringLiteral("idCentro"));
  Ricerche ricerche(c.db, c.impostazioni);
  // Asked with the default options, whereas leggiGiro requests the html form for its addresses.
  f.indirizzoCollaboratore = ricerche.indirizzoStampa(idDip, Ricerche::Soggetto::collaboratore, {});
  f.indirizzoCentro = ricerche.indirizzoStampa(idCentro, Ricerche::Soggetto::centro, {});
  return f;
}

std::optional<QString> stampaRicevuteHTML(const Contesto& c, const GiroStampaRicevute& giro) {
  const Impostazioni& imp = c.impostazioni;
  const std::optional<QList<RicevutaStampata>> ricevute = ricevuteDelGiro(c, giro);
  if (!ricevute) return std::nullopt;
  // Each receipt's block; a flat-rate receipt whose data went missing since
  // it was composed is left out and named.
  QList<QStringList> blocchi;
  QStringList saltate;
  for (const RicevutaStampata& r : *ricevute) {
    // The marker in testo1 decides the layout. For a flat-rate receipt the contract data is read
    // now, one query per receipt.
    if (r.testo1.trimmed() != marcatoreForfait) {
      blocchi << bloccoRicevuta(r, imp);
    } else if (const std::optional<DatiForfait> f = leggiForfait(c, r.id)) {
      blocchi << bloccoForfait(*f, imp);
    } else {
      saltate << r.nominativo.trimmed() + u' ' + r.meseRif + u' ' + QString::number(r.anno());
    }
  }
  // For example "Ricevute_05mar2024-101530.HTML".
  Documento d(c, QStringLiteral("Ricevute_") + momento(c) + u'.' + estensione(imp));
  if (!d.apri()) return std::nullopt;
  cornice(d, imp);
  // The DOC form gets a line break after the page separator.
  const QString salto =
      separatorePagina(imp.opzExtR) + (imp.opzExtR == QLatin1String("DOC") ? QStringLiteral("<br>") : QString());
  // The separator goes before each block but the first: three blocks take two, and no empty page
  // ends the document.
  for (int i = 0; i < blocchi.size(); ++i) {
    if (i > 0) d.riga(salto);
    d.righe(blocchi[i]);
  }
  d.riga(QStringLiteral("</body></html>"));
  // The omitted receipts are told before the document opens, and do not change the result: the
  // path is still returned if the file closes well.
  if (!saltate.isEmpty())
    segnalaIllegibile(c, QStringLiteral("Non sono state stampate le ricevute seguenti, di cui mancano il contratto, il "
                                        "collaboratore o il centro sportivo:\r\n") +
                             saltate.join(QStringLiteral("\r\n")));
  return d.chiudi();
}

std::optional<QString> stampaRimborsoViaggio(const Contesto& c, const GiroStampaRicevute& giro) {
  const Impostazioni& imp = c.impostazioni;
  const std::optional<QList<RicevutaStampata>> ricevute = ricevuteDelGiro(c, giro);
  if (!ricevute) return std::nullopt;
  Documento d(c, QStringLiteral("RimbViaggio_") + momento(c) + u'.' + estensione(imp));
  if (!d.apri()) return std::nullopt;
  cornice(d, imp);
  // No receipt is left out here: flat-rate or not, each one is handed to bloccoRimborsoViaggio.
  for (int i = 0; i < ricevute->size(); ++i) {
    if (i > 0) d.riga(separatorePagina(imp.opzExtR));
    d.righe(bloccoRimborsoViaggio(ricevute->at(i), imp));
  }
  d.riga(QStringLiteral("</body></html>"));
  return d.chiudi();
}

std::optional<QString> stampaRicevutaForfait(const Contesto& c, qint64 idRicevuta) {
  const std::optional<DatiForfait> f = leggiForfait(c, idRicevuta);
  if (!f) {
    segnalaIllegibile(c, QStringLiteral("La ricevuta %1 non può essere stampata: mancano i dati del contratto, del "
                                        "collaboratore o del centro sportivo a cui si riferisce.")
                             .arg(idRicevuta));
    return std::nullopt;
  }
  // The name carries the id instead of the moment: 42 gives "ricForfait000042". Ids longer than
  // six digits are not cut. Printing the same receipt again asks for the same name, and apriLibero
  // settles which one is used.
  Documento d(c, QStringLiteral("ricForfait") + QString::number(idRicevuta).rightJustified(6, u'0') + u'.' +
                     estensione(c.impostazioni));
  if (!d.apri()) return std::nullopt;
  // cornice is not used: this page has wide margins and a fixed 12pt, whatever the font size in
  // the settings.
  d.riga(QStringLiteral("<html><title>RICEVUTA</title><body topmargin=50 leftmargin=50 rightmargin=50>") +
         commentoVersione());
  d.riga(QStringLiteral("  <style>   <!--       body         { font-family: Verdana; font-size: 12pt }       td     "
                        "      { font-family: Verdana; font-size: 12pt }       table        { font-family: Verdana; "
                        "font-size: 12pt }       th           { font-family: Verdana; font-size: 12pt; font-weight: "
                        "bold }   --></style>"));
  d.righe(bloccoForfait(*f, c.impostazioni));
  d.riga(QStringLiteral("</body></html>"));
  return d.chiudi();
}

}  // namespace brivanto
