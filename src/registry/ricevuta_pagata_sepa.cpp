// The card's question before a receipt a SEPA file paid is changed or
// deleted.

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "pagamento_sepa.h"
#include "ricevuta_collaboratore.h"

namespace brivanto {

namespace {

// "La ricevuta risulta già pagata con il file SEPA SepaBPM1-20261214-093000,
// creato il 14/12/2026 alle 09:30, per un importo di € 80,00."; with the
// files before it that sent part of it, "con i file SEPA …, l'ultimo
// creato …, per un importo complessivo di …".
QString testoPagata(const PagamentoSEPA& p) {
  const bool piu = !p.precedenti.isEmpty();
  QString testo = piu ? QStringLiteral("La ricevuta risulta già pagata con i file SEPA ") +
                            (p.precedenti + QStringList{p.idMessaggio}).join(QStringLiteral(", "))
                      : QStringLiteral("La ricevuta risulta già pagata con il file SEPA ") + p.idMessaggio;
  if (p.creazione.isValid())
    testo += (piu ? QStringLiteral(", l'ultimo creato il ") : QStringLiteral(", creato il ")) +
             testoData(p.creazione.date()) + QStringLiteral(" alle ") +
             p.creazione.time().toString(QStringLiteral("HH:mm"));
  return testo + (piu ? QStringLiteral(", per un importo complessivo di € ") : QStringLiteral(", per un importo di € ")) +
         formatEuro(p.importo) + u'.';
}

// What the next SEPA run does with the receipt changed, its file complete.
QString seguitoModifica(const PagamentoSEPA& p, Money nuovoImporto) {
  const Money pagato = alCentesimo(p.importo), nuovo = alCentesimo(nuovoImporto);
  const QString diventa = QStringLiteral("con la modifica l'importo della ricevuta diventa di € ") + formatEuro(nuovo);
  if (nuovo > pagato)
    return diventa + QStringLiteral(": la differenza di € ") + formatEuro(nuovo - pagato) +
           QStringLiteral(" sarà pagata con un bonifico a parte dalla prossima creazione dei file SEPA.");
  if (nuovo < pagato)
    return diventa + QStringLiteral(": al collaboratore risulteranno pagati € ") + formatEuro(pagato - nuovo) +
           QStringLiteral(" in più, da recuperare, e la prossima creazione dei file SEPA non gli pagherà nulla per "
                          "questa ricevuta.");
  return QStringLiteral("la ricevuta modificata resterà pagata con quel file: la prossima creazione dei file SEPA la "
                        "indicherà tra le ricevute già pagate e la includerà di nuovo solo se richiesto.");
}

// Of a file left half made: its completion writes it only when nothing it
// pays changed since; a file not sent then goes, and its receipts are paid
// again. `poi`: what follows a file sent already.
QString nonCompletato(const PagamentoSEPA& p, const QString& cambiata, const QString& poi) {
  return QStringLiteral("Il file non è ancora stato completato: la postazione %1 si è interrotta mentre lo creava. Se "
                        "non era già stato inviato alla banca, al suo completamento non sarà creato e le sue ricevute "
                        "torneranno da pagare: la prossima creazione dei file SEPA le includerà, ")
             .arg(p.postazione) +
         cambiata + QStringLiteral(". Se invece era già stato inviato, ") + poi;
}

QString testoModifica(const PagamentoSEPA& p, Money nuovoImporto) {
  QString seguito = seguitoModifica(p, nuovoImporto);
  if (p.completato)
    seguito[0] = seguito[0].toUpper();
  else
    seguito = nonCompletato(p, QStringLiteral("questa per l'importo modificato"), seguito);
  return testoPagata(p) + QStringLiteral("\r\n\r\n") + seguito +
         QStringLiteral("\r\n\r\nSei sicuro di voler modificare la ricevuta?");
}

QString testoEliminazione(const PagamentoSEPA& p) {
  const QString seguito = QStringLiteral("eliminandola il bonifico non viene annullato, e una nuova ricevuta inserita "
                                         "al suo posto sarà pagata con il prossimo file SEPA.");
  return testoPagata(p) + QStringLiteral("\r\n\r\n") +
         (p.completato ? u'E' + seguito.mid(1) : nonCompletato(p, QStringLiteral("tranne questa"), seguito)) +
         QStringLiteral("\r\n\r\nSei sicuro di voler eliminare la ricevuta?");
}

}  // namespace

EsitoAzione<QString> pagamentoSEPAConfermato(const Contesto& c, qint64 idRicevuta, std::optional<Money> nuovoImporto) {
  const std::optional<std::optional<PagamentoSEPA>> pagamento = pagamentoSEPA(c.db, idRicevuta);
  if (!pagamento)
    return avvisa(c, QStringLiteral("Non è stato possibile leggere se la ricevuta selezionata è già stata pagata con "
                                    "un file SEPA, pertanto non si può ") +
                         (nuovoImporto ? QStringLiteral("modificare") : QStringLiteral("eliminare")) +
                         QStringLiteral(". Riprovare più tardi."));
  if (!*pagamento) return QString();
  const PagamentoSEPA& p = **pagamento;
  if (c.interazione.domanda(nuovoImporto ? testoModifica(p, *nuovoImporto) : testoEliminazione(p), titoloAttenzione,
                            Icona::avviso, true))
    return p.idMessaggio;
  return Rifiuto{};
}

}  // namespace brivanto
