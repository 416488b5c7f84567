/*
 * Supplies the SQL behind a printed page of the book: one query for the heading of a receipt and
 * one for its lines, each wrapped in a fixed command of ComandiStampaLUL. Both take the receipt's
 * id as their single positional value, so a caller runs the pair with the same id.
 */
#include "lul_comandi_stampa.h"

namespace brivanto {

namespace {

// The joins are all inner, so a receipt whose contract, centre, collaborator, region or
// municipality is missing gives no row at all, not a row with gaps. Nothing here tests a deleted
// flag. The Imposta columns come from the plain tax fields and the Acconto ones from the fields
// ending in 2.
const QString testoPreparaStampaLUL = testoComando(
    {"SELECT ricevute.id AS idRIC, ricevute.idDip as idDip, ricevute.dataPag, ricevute.percTrattFP, ricevute.trattfp, "
     "ricevute.pagamento, ricevute.trattga, contratti.idCentro, CentriSportivi.ragioneSociale AS CentroRagSoc, "
     "CentriSportivi.indirizzo AS CentroInd, CentriSportivi.idComune AS CentroIDcomune, CentriSportivi.cap AS CentroCAP, "
     "CentriSportivi.idProvincia AS CentroIDprov, CentriSportivi.pIVA AS CentroIVA, CentriSportivi.codFiscale AS CentroCF, "
     "CentriSportivi.CONI AS CentroCONI, ricevute.meseRif, ricevute.annoRif, ricevute.NumMeseRif, ricevute.periodoRif, "
     "contratti.inizio, contratti.dataFineEFF AS Fine, Dipendenti.nome AS DipNome, Dipendenti.cognome AS DipCognome, "
     "Dipendenti.Sesso AS DipSesso, Dipendenti.codFiscale AS DipCF, Dipendenti.dNascita AS DipNascita, "
     "dipendenti.indirizzo as DipIndirizzo, dipendenti.cap as DipCAP, Regions.Nome AS DipRegione, "
     "Regions.codiceTer AS DipCodRegione, Cities.Nome AS DipComune, Cities.codice_catastale AS DipCodComune, "
     "cities.districtID as idProvincia, ricevute.imponibile AS ImpostaIMP, ricevute.irpef AS ImpostaIRPEF, "
     "ricevute.addReg AS ImpostaREG, ricevute.addCom AS ImpostaCOM, ricevute.imponibile2 AS AccontoIMP, "
     "ricevute.irpef2 AS AccontoIRPEF, ricevute.addREG2 AS AccontoREG, ricevute.addCOM2 AS AccontoCOM, ricevute.Extra, "
     "ricevute.Pagamento AS TipoAccredito, ricevute.TotCompenso, ricevute.Netto, Dipendenti.PagamPref AS DipPagamPref, "
     "Dipendenti.IBAN AS DipIBAN, Dipendenti.intestatarioIBAN AS DipIntestIBAN",
     "FROM ((CentriSportivi INNER JOIN (Dipendenti INNER JOIN (ricevute INNER JOIN contratti ON ricevute.idContratto = "
     "contratti.id) ON Dipendenti.id = contratti.idDip) ON CentriSportivi.id = contratti.idCentro) INNER JOIN Regions "
     "ON Dipendenti.idRegione = Regions.ID) INNER JOIN Cities ON Dipendenti.idComune = Cities.ID",
     "where ricevute.id = ?"});

// Unlike the heading, this leaves out deleted lines. A line whose qualification or discipline row
// is gone drops out as well, through the inner joins.
const QString testoPreparaStampaVociLUL = testoComando(
    {"SELECT QualRic.ID, qualifiche.descrizione as qualifica, Discipline.descrizione as disciplina, Discipline.idCONI, "
     "QualRic.compUnitario, QualRic.qtaPrestazioni, QualRic.percentuale, QualRic.incasso, QualRic.TotCompenso",
     "FROM qualifiche INNER JOIN (QualRic INNER JOIN Discipline ON QualRic.idDisciplina = Discipline.ID) ON "
     "qualifiche.id = QualRic.idQualifica",
     "WHERE QualRic.deleted=0 and qualRic.idRicevuta=?"});

}  // namespace

// The texts are built during static initialisation, so an object of this type must not be created
// by another file's static initialiser.
ComandiStampaLUL::ComandiStampaLUL(AmbienteDati& ambiente)
    : preparaStampaLUL(ambiente, QStringLiteral("preparaStampaLUL"), testoPreparaStampaLUL),
      preparaStampaVociLUL(ambiente, QStringLiteral("preparaStampaVociLUL"), testoPreparaStampaVociLUL) {}

}  // namespace brivanto
