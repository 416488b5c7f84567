#include "comandi_stampa.h"

namespace brivanto {

namespace {

// The columns a receipt's texts are composed from, and no more: the driver
// describes every column at each run of the statement.
const QString testoPreparaStampaRicevute = testoComando(
    {"SELECT contratti.dataContratto, contratti.idTipoContratto, Dipendenti.nome, Dipendenti.cognome, "
     "Dipendenti.id as idDip, Dipendenti.codFiscale, Dipendenti.dNascita, Dipendenti.lNascita, "
     "Dipendenti.federazione, CentriSportivi.ragioneSociale, CentriSportivi.id as idCentro, CentriSportivi.coni, "
     "ricevute.irpef, ricevute.dataPag, ricevute.irpef2",
     "FROM (Dipendenti INNER JOIN (CentriSportivi INNER JOIN contratti ON CentriSportivi.id = contratti.idCentro) "
     "ON Dipendenti.id = contratti.idDip) INNER JOIN ricevute ON contratti.id = ricevute.idContratto",
     "WHERE ricevute.id = ?"});

}  // namespace

ComandiStampaRicevute::ComandiStampaRicevute(AmbienteDati& ambiente)
    : preparaStampaRicevute(ambiente, QStringLiteral("preparaStampaRicevute"), testoPreparaStampaRicevute) {}

}  // namespace brivanto
