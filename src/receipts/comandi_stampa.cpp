/*
 * Holds the SQL text that reads one receipt with its contract, collaborator and centre, and binds
 * it to the command that the print code runs by receipt id.
 */
#include "comandi_stampa.h"

namespace brivanto {

namespace {

// The contract's id keeps the plain name "id", so those of the collaborator and the centre are
// renamed idDip and idCentro to stay apart from it in the result.
const QString testoPreparaStampaRicevute = testoComando(
    {"SELECT contratti.id, contratti.dataContratto, contratti.idTipoContratto, contratti.idQualifica, "
     "contratti.idModello, contratti.QualificaPers, Dipendenti.nome, Dipendenti.cognome, Dipendenti.id as idDip, "
     "Dipendenti.codFiscale, Dipendenti.pIva, Dipendenti.dNascita, Dipendenti.lNascita, Dipendenti.federazione, "
     "CentriSportivi.ragioneSociale, CentriSportivi.id as idCentro, CentriSportivi.pIVA, CentriSportivi.codFiscale, "
     "CentriSportivi.coni, CentriSportivi.rapplegale, ricevute.periodorif, ricevute.totCompenso, ricevute.imponibile, "
     "ricevute.irpef, ricevute.addReg, ricevute.addCom, ricevute.netto, ricevute.dataPag, ricevute.rimborso, "
     "ricevute.irpef2",
     "FROM (Dipendenti INNER JOIN (CentriSportivi INNER JOIN contratti ON CentriSportivi.id = contratti.idCentro) "
     "ON Dipendenti.id = contratti.idDip) INNER JOIN ricevute ON contratti.id = ricevute.idContratto",
     "WHERE ricevute.id = ?"});

}  // namespace

// The text is a constant built at program start, so an object of this type must not itself be a
// global of another source file, which could be built before it.
ComandiStampaRicevute::ComandiStampaRicevute(AmbienteDati& ambiente)
    : preparaStampaRicevute(ambiente, QStringLiteral("preparaStampaRicevute"), testoPreparaStampaRicevute) {}

}  // namespace brivanto
