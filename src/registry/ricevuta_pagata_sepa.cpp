// The card's question before a receipt a SEPA file paid is changed or
// deleted.

#include "ambiente_dati.h"
#include "date.h"
#include "distinta_sepa.h"
#include "funzioni_testo.h"
#include "pagamento_sepa.h"
#include "ricevuta_collaboratore.h"

namespace brivanto {

namespace {

// The files that sent something for the receipt and reached or may reach
// the bank, each once, oldest first.
QStringList fileInviati(const PagamentoSEPA& p) {
  QStringList file;
  // A file can hold several payments for the same receipt, so its id may come up more than once;
  // only its first place counts. The last id in the list is therefore the file that joined latest,
  // the one testoPagata gives a date for. Files still kept are left out here and get their own
  // sentences there.
  for (const InvioSEPA& i : p.invii)
    if (i.stato != StatoFileSEPA::tenuto && !file.contains(i.idMessaggio)) file << i.idMessaggio;
  return file;
}

// "La ricevuta risulta già pagata con il file SEPA SepaBPM1-20261214-093000,
// creato il 14/12/2026 alle 09:30, per un importo di € 80,00."; with more
// files, "con i file SEPA …, l'ultimo creato …, per un importo complessivo
// di …"; what no file sent, and a kept file not yet completed, follow.
QString testoPagata(const PagamentoSEPA& p) {
  const QStringList file = fileInviati(p);
  // Two ids or more switch both the opening and the amount clause to the plural, so the two always
  // agree.
  const bool piu = file.size() > 1;
  QString testo;
  if (!file.isEmpty()) {
    testo = (piu ? QStringLiteral("La ricevuta risulta già pagata con i file SEPA ")
                 : QStringLiteral("La ricevuta risulta già pagata con il file SEPA ")) +
            file.join(QStringLiteral(", "));
    // The moment is read out of the message id itself, with no query. An id that yields no valid
    // moment only loses this clause, and the sentence goes on to the amount.
    if (const QDateTime creato = momentoIdMessaggioSEPA(file.last()); creato.isValid())
      testo += (piu ? QStringLiteral(", l'ultimo creato il ") : QStringLiteral(", creato il ")) +
               testoData(creato.date()) + QStringLiteral(" alle ") + creato.time().toString(QStringLiteral("HH:mm"));
    testo += (piu ? QStringLiteral(", per un importo complessivo di € ") : QStringLiteral(", per un importo di € ")) +
             formatEuro(p.inviato()) + u'.';
  }
  // Each kept file gets its own sentence. When no file was sent, the first one has to open the
  // text; any after it, or after the sentence about the sent files, continues with "Altri €".
  for (const QString& tenuto : p.fileTenuti()) {
    QString pc;
    Money importo;
    for (const InvioSEPA& i : p.invii)
      if (i.idMessaggio == tenuto) {
        // The payments of one kept file are added up, so a receipt it pays in two parts of 30,00
        // and 50,00 is named once, with 80,00.
        importo += i.importo;
        pc = i.nomePC;
      }
    testo += ((testo.isEmpty() ? QStringLiteral("La ricevuta risulta registrata come pagata per € %1")
                               : QStringLiteral(" Altri € %1 risultano pagati")) +
              QStringLiteral(" con il file SEPA %2, che non è ancora stato completato (lo ha creato la postazione %3)."))
                 .arg(formatEuro(importo), tenuto, pc);
  }
  if (const Money lasciato = p.lasciato(); lasciato > Money())
    testo += QStringLiteral(" Di questa ricevuta € %1 non sono stati pagati da nessun file SEPA: la creazione dei "
                            "file SEPA non li paga.")
                 .arg(formatEuro(lasciato));
  return testo;
}

// What the next SEPA run does with the receipt changed to `nuovoImporto`,
// as a sentence.
QString seguitoModifica(const PagamentoSEPA& p, Money nuovoImporto) {
  // The new amount is rounded to the cent for the texts and for the comparison with what was sent,
  // while dovuto gets it as it was passed in.
  const Money nuovo = alCentesimo(nuovoImporto), dovuto = p.dovuto(nuovoImporto, true);
  const QString diventa = QStringLiteral("Con la modifica l'importo della ricevuta diventa di € ") + formatEuro(nuovo);
  const QStringList tenuti = p.fileTenuti();
  // A kept file no longer pays a receipt changed: its completion takes it
  // back, with all it pays.
  const QString senzaTenuti =
      tenuti.isEmpty() ? QString()
                       : QStringLiteral(", e il file %1 non sarà creato (le altre sue ricevute torneranno da pagare)")
                             .arg(tenuti.join(QStringLiteral(", ")));
  // The order of the cases matters: money still to pay comes first, then money paid in excess,
  // then a kept file that falls away, and last the plain case. If something was sent or left out
  // before, the rest is worded as a difference; otherwise as the payment of the receipt.
  if (dovuto > Money())
    return diventa + senzaTenuti +
           (p.inviato() > Money() || p.lasciato() > Money()
                ? QStringLiteral(": la differenza di € %1 sarà pagata con un bonifico a parte dalla prossima "
                                 "creazione dei file SEPA.")
                : QStringLiteral(": la prossima creazione dei file SEPA pagherà € %1 per questa ricevuta."))
               .arg(formatEuro(dovuto));
  // Nothing is due here, so a new amount below what was sent means an excess: with 80,00 sent and
  // 50,00 entered, the text names 30,00 to recover.
  if (nuovo < p.inviato())
    return diventa + senzaTenuti + QStringLiteral(": al collaboratore risulteranno pagati € ") +
           formatEuro(p.inviato() - nuovo) +
           QStringLiteral(" in più, da recuperare, e la prossima creazione dei file SEPA non gli pagherà nulla per "
                          "questa ricevuta.");
  if (!tenuti.isEmpty())
    return diventa + senzaTenuti +
           QStringLiteral(": la prossima creazione dei file SEPA non pagherà nulla per questa ricevuta.");
  // Reached only with nothing due, nothing in excess and no kept file, so the files meant by "quel
  // file" or "quei file" are the sent ones listed in the paragraph above.
  return (fileInviati(p).size() > 1 ? QStringLiteral("La ricevuta modificata resterà pagata con quei file")
                                     : QStringLiteral("La ricevuta modificata resterà pagata con quel file")) +
         QStringLiteral(": la prossima creazione dei file SEPA la indicherà tra le ricevute già pagate e la includerà "
                        "di nuovo solo se richiesto.");
}

// Joins three paragraphs: what was paid, what the change leads to, and the question itself.
QString testoModifica(const PagamentoSEPA& p, Money nuovoImporto) {
  return testoPagata(p) + QStringLiteral("\r\n\r\n") + seguitoModifica(p, nuovoImporto) +
         QStringLiteral("\r\n\r\nSei sicuro di voler modificare la ricevuta?");
}

QString testoEliminazione(const PagamentoSEPA& p) {
  QStringList seguito;
  // The two consequences are tested separately, since a receipt can have both a kept file and
  // money already sent; then both sentences appear, joined by a blank.
  if (const QStringList tenuti = p.fileTenuti(); !tenuti.isEmpty())
    seguito << QStringLiteral("Eliminandola il file %1 non sarà creato, e le altre sue ricevute torneranno da pagare: "
                              "la prossima creazione dei file SEPA le includerà.")
                   .arg(tenuti.join(QStringLiteral(", ")));
  if (p.inviato() > Money())
    seguito << QStringLiteral("Eliminandola il bonifico non viene annullato, e una nuova ricevuta inserita al suo "
                              "posto sarà pagata con il prossimo file SEPA.");
  return testoPagata(p) + QStringLiteral("\r\n\r\n") + seguito.join(u' ') +
         QStringLiteral("\r\n\r\nSei sicuro di voler eliminare la ricevuta?");
}

}  // namespace

// A new amount means the receipt is being changed, none that it is being deleted. The result has
// three outcomes: an empty text when no payment needs confirming, the payment's firma after a yes,
// and a refusal when the user says no or the payment could not be read.
EsitoAzione<QString> pagamentoSEPAConfermato(const Contesto& c, qint64 idRicevuta, std::optional<Money> nuovoImporto) {
  const std::optional<PagamentoSEPA> pagamento = pagamentoSEPA(c.db, idRicevuta);
  // A payment that cannot be read is not taken as "not paid": the action stops here, since going
  // on would skip the question.
  if (!pagamento)
    return avvisa(c, QStringLiteral("Non è stato possibile leggere se la ricevuta selezionata è già stata pagata con "
                                    "un file SEPA, pertanto non si può ") +
                         (nuovoImporto ? QStringLiteral("modificare") : QStringLiteral("eliminare")) +
                         QStringLiteral(". Riprovare più tardi."));
  if (!pagamento->pagata()) return QString();
  const PagamentoSEPA& p = *pagamento;
  if (c.interazione.domanda(nuovoImporto ? testoModifica(p, *nuovoImporto) : testoEliminazione(p), titoloAttenzione,
                            Icona::avviso, true))
    return p.firma();
  return Rifiuto{};
}

}  // namespace brivanto
