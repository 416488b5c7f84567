/*
 * Looks for collaborators whose 2017 work, paid partly in 2018, went over 7500 euro with too
 * little taxable income on the receipt, and reports them. cercaAnomalie narrows the collaborators
 * by their yearly sums and has ricevutaAnomala find the deciding receipt; scriviElenco then puts
 * the finished rows in an HTML file. verificaRicevute2018 runs these steps and does the talking to
 * the user at the end. Throughout, an empty optional stands for a failed step, kept apart from a
 * search that found nothing.
 */
#include "verifica_ricevute_2018.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "contesto_programma.h"
#include "date.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "numerazione_ricevute.h"
#include "orologio.h"
#include "pie_pagina_report.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

const Money sogliaVecchia = Money::daEuro(7500);
const Money sogliaNuova = Money::daEuro(10000);

// One collaborator found: the name for the message and the complete table row for the report.
struct Anomalia {
  QString nominativo;
  QString riga;
};

// filtro is added to the where clause as it stands, so it must begin with " and"; its values are
// bound after idDip. Only a failed query gives no value, and a result without rows counts as zero.
std::optional<Money> somma(QuerySlot& slot, qint64 idDip, const QString& filtro, const QVariantList& valori) {
  if (!slot.esegui(QStringLiteral("select sum(totCompenso) as totale from ricevute where idDip = ? and deleted = 0 "
                                  "and annoRif = 2017") +
                       filtro,
                   QVariantList{idDip} + valori))
    return std::nullopt;
  return slot.rs().fine() ? Money() : slot.rs().importo(QStringLiteral("totale"));
}

QString cella(const QString& testo) { return QStringLiteral("<td>") + testo + QStringLiteral("</td>"); }

// The receipt of the collaborator where the 2017 threshold was passed with
// too little taxed, as its report row; none when there is no such receipt.
std::optional<std::optional<QString>> ricevutaAnomala(QuerySlot& slot, qint64 idDip, Money pagato2017) {
  // The outer optional is empty when the read fails, the inner one when no receipt qualifies. The
  // order by id matters because the running total grows receipt by receipt.
  if (!slot.esegui(QStringLiteral("select idContratto, descrContratto, meseRif, annoRif, dataPag, totCompenso, extra, "
                                  "imponibile from ricevute where idDip = ? and deleted = 0 and annoRif = 2017 and "
                                  "dataPag >= ? and dataPag < ? order by id"),
                   QVariantList{idDip} + limitiAnno(2018)))
    return std::nullopt;
  Money progressivo;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const Money lordo = rs.importo(QStringLiteral("totCompenso"));
    const Money imponibile = rs.importo(QStringLiteral("imponibile"));
    progressivo += lordo;
    // How far the total has gone past the old threshold with this receipt. With 7000 paid in 2017,
    // a first receipt of 1000 and no extra, it is 7000 + 1000 - 7500 = 500: a taxable amount of
    // 500 covers it and the loop goes on, one of 0 does not. The extra counts for its own receipt
    // only and is not carried into progressivo.
    const Money eccedenza = progressivo + pagato2017 + rs.importo(QStringLiteral("extra")) - sogliaVecchia;
    if (eccedenza <= Money() || eccedenza <= imponibile) continue;
    // The excess is cumulative and can outgrow a single receipt, so one taxed on its whole gross
    // is in order. It still ends the search, with nothing to report. Otherwise the return leaves
    // the cursor on the deciding receipt, where the caller reads the remaining columns.
    if (imponibile >= lordo) return std::optional<QString>();
    return QStringLiteral("#") + rs.testo(QStringLiteral("idContratto")) + QLatin1Char(' ') +
           html(rs.testo(QStringLiteral("descrContratto")));
  }
  return std::optional<QString>();
}

std::optional<QList<Anomalia>> cercaAnomalie(const Contesto& c) {
  // Two slots are needed because the list of collaborators is still being read while the other
  // slot runs up to three queries for each of them.
  QuerySlot collaboratori(c.db, QStringLiteral("collaboratori 2018"));
  QuerySlot lettura(c.db, QStringLiteral("ricevute 2017"));
  if (!collaboratori.esegui(QStringLiteral("select distinct idDip from ricevute where dataPag >= ? and dataPag < ? "
                                           "and deleted = 0 order by idDip"),
                            limitiAnno(2018)))
    return std::nullopt;
  Ricerche ricerche(c.db, c.impostazioni);
  QList<Anomalia> anomalie;
  for (RisultatoSQL& rs = collaboratori.rs(); !rs.fine(); rs.avanti()) {
    const qint64 idDip = rs.intero(QStringLiteral("idDip"));
    const auto competenza = somma(lettura, idDip, {}, {});
    if (!competenza) return std::nullopt;
    // This sum takes all receipts for 2017 work, whatever their payment date. At exactly 7500 or
    // below the old threshold was not passed.
    if (*competenza <= sogliaVecchia) continue;
    const auto pagato = somma(lettura, idDip, QStringLiteral(" and dataPag >= ? and dataPag < ?"), limitiAnno(2017));
    if (!pagato) return std::nullopt;
    // Here only what was paid within 2017 counts; from 10000 up the collaborator is left out.
    if (*pagato >= sogliaNuova) continue;
    const auto anomala = ricevutaAnomala(lettura, idDip, *pagato);
    if (!anomala) return std::nullopt;
    if (!*anomala) continue;
    // The deciding receipt is the current row of the reading slot.
    RisultatoSQL& r = lettura.rs();
    // lettura must not run another query before the row below is built, or the deciding receipt
    // would be lost.
    const QString nominativo = testoMostrato(ricerche.nominativoDip(idDip, true, false));
    anomalie << Anomalia{nominativo,
                         QStringLiteral("<tr>") + cella(html(nominativo)) + cella(**anomala) +
                             cella(html(r.testo(QStringLiteral("meseRif")) + QLatin1Char(' ') +
                                        r.testo(QStringLiteral("annoRif")))) +
                             cella(testoData(leggiData(r.campo(QStringLiteral("dataPag"))))) +
                             cella(formatEuro(r.importo(QStringLiteral("totCompenso")))) +
                             QStringLiteral("<td><font color=#FF0000>") +
                             formatEuro(r.importo(QStringLiteral("imponibile"))) + QStringLiteral("</font></td></tr>")};
  }
  return anomalie;
}

QString intestazione() {
  QString testo = QStringLiteral("<html><title>Anomalia ricevute 2018</title><body topmargin=0 leftmargin=10>") +
                  commentoVersione() +
                  QStringLiteral("<style>body {font-family: Verdana; font-size: 10pt} td, table {font-family: "
                                 "Verdana; font-size: 8pt} th {font-family: Verdana; font-size: 8pt; font-weight: "
                                 "bold}</style><br><table border='1' cellpadding='2' width='100%' "
                                 "style='border-collapse: collapse'><tr>");
  // The titles must keep the order of the six cells that cercaAnomalie writes in each row.
  for (const char* titolo : {"Nominativo", "Contratto di riferimento", "Competenza della ricevuta", "Data di pagamento",
                             "Importo lordo", "Imponibile"})
    testo += QStringLiteral("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>") +
             QString::fromUtf8(titolo) + QStringLiteral("</font></b></td>");
  return testo + QStringLiteral("</tr><center><b><font size=+2>Elenco delle ricevute con calcolo delle ritenute errato"
                                "</font></b></center><br>");
}

std::optional<QString> scriviElenco(const Contesto& c, const QList<Anomalia>& anomalie) {
  // The time in the name goes down to the second, so runs at different moments write separate
  // files.
  const QString percorso =
      QDir(c.sessione.cartellaReports)
          .filePath(QStringLiteral("repAnomaliaRicevute2018_") +
                    QLocale(QLocale::Italian).toString(c.orologio.adesso(), QStringLiteral("ddMMMyyyy-HHmmss")) +
                    QStringLiteral(".html"));
  FileTesto file;
  if (!apriFile(file, percorso, c.interazione)) return std::nullopt;
  file.scriviRiga(intestazione());
  for (const Anomalia& a : anomalie) file.scriviRiga(a.riga);
  file.scriviRiga(QStringLiteral("</table><br><br>") + piePaginaReport(c.orologio) +
                  QStringLiteral("</body></html>"));
  // A file that does not close properly counts as not created: the user is told and no path is
  // returned.
  if (!file.chiudi()) {
    segnalaFileNonCreato(percorso, file.errore(), c.interazione);
    return std::nullopt;
  }
  return percorso;
}

}  // namespace

bool verificaRicevute2018(const Contesto& c) {
  c.interazione.cursoreAttesa(true);
  const std::optional<QList<Anomalia>> anomalie = cercaAnomalie(c);
  // The file is written only when there is something to list, and while the wait cursor is still
  // on; the cursor is restored before the first message appears.
  const std::optional<QString> percorso =
      anomalie && !anomalie->isEmpty() ? scriviElenco(c, *anomalie) : std::nullopt;
  c.interazione.cursoreAttesa(false);
  // A failed read returns false like a search without results, but it is the only one of the two
  // that shows a message.
  if (!anomalie) {
    c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le ricevute del 2018."), titoloAttenzione,
                            Icona::errore);
    return false;
  }
  if (anomalie->isEmpty()) return false;
  QStringList nomi;
  for (const Anomalia& a : *anomalie) nomi << a.nominativo;
  c.interazione.messaggio(
      QStringLiteral("E' stata riscontrata un'anomalia nelle ricevute emesse nel 2018 per i seguenti collaboratori:"
                     "\r\n\r\n") +
          nomi.join(QStringLiteral("\r\n")) +
          QStringLiteral("\r\n\r\n\r\nSi prega di verificare le ultime ricevute create e di modificarle affinché il "
                         "calcolo delle ritenute sia corretto. \r\nPer qualsiasi ulteriore chiarimento può contattare "
                         "il supporto tecnico"),
      titoloAttenzione, Icona::errore);
  // Without a file there is nothing to open, but anomalies were found and the answer is still
  // true.
  if (!percorso) return true;
  if (c.interazione.domanda(
          QStringLiteral("Vuoi stampare l'elenco delle ricevute con le anomalie che sono state riscontrate?"),
          titoloAttenzione, Icona::domanda))
    apriConShell(*percorso, c.azioni);
  else
    c.interazione.messaggio(QStringLiteral("Sarà possibile stampare successivamente l'elenco delle anomalie cliccando "
                                           "sull'icona con la LAMPADINA ROSSA\r\npresente nella schermata principale "
                                           "di Brivanto"),
                            titoloAttenzione, Icona::informazione);
  return true;
}

}  // namespace brivanto
