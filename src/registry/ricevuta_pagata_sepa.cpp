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
// creato il 14/12/2026 alle 09:30, per un importo di € 80,00."
QString testoPagata(const PagamentoSEPA& p) {
  QString testo = QStringLiteral("La ricevuta risulta già pagata con il file SEPA ") + p.idMessaggio;
  if (p.creazione.isValid())
    testo += QStringLiteral(", creato il ") + testoData(p.creazione.date()) + QStringLiteral(" alle ") +
             p.creazione.time().toString(QStringLiteral("HH:mm"));
  if (p.importo) testo += QStringLiteral(", per un importo di € ") + formatEuro(*p.importo);
  return testo + u'.';
}

QString testoModifica(const PagamentoSEPA& p, Money nuovoImporto) {
  const bool cambia = p.importo && *p.importo != nuovoImporto;
  return testoPagata(p) +
         (cambia ? QStringLiteral(" Con la modifica l'importo da pagare diventa di € ") + formatEuro(nuovoImporto) +
                       u'.'
                 : QString()) +
         QStringLiteral("\r\n\r\nLa ricevuta modificata resterà pagata con quel file: la prossima creazione dei file "
                        "SEPA la indicherà tra le ricevute già pagate e la includerà di nuovo") +
         (cambia ? QStringLiteral(", per l'intero nuovo importo,") : QString()) +
         QStringLiteral(" solo se richiesto.\r\n\r\nSei sicuro di voler modificare la ricevuta?");
}

QString testoEliminazione(const PagamentoSEPA& p) {
  return testoPagata(p) +
         QStringLiteral("\r\n\r\nEliminandola il bonifico non viene annullato, e una nuova ricevuta inserita al suo "
                        "posto sarà pagata con il prossimo file SEPA.\r\n\r\nSei sicuro di voler eliminare la "
                        "ricevuta?");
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
