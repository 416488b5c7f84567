/*
 * Builds the select and the conditions that the receipt exports have in common. Some exports take
 * the entire query from queryRicevuteExport, while others write their own select and add just the
 * shared conditions. The select must come first, then the filters, then the sort.
 */
#include "ricevute_export.h"

#include "ambiente_dati.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

QueryReport queryRicevuteExport(const Contesto& c, const ParametriReport& p, const QString& ordine,
                                EsitoSemplice& periodo) {
  QueryReport q;
  // The collaborator is reached through the contract, and his id is returned as idCollaboratore
  // beside the receipt's own idDip. The aliases keep the names of the comune and of the
  // collaborator apart.
  q.sql = QStringLiteral(
      "select ricevute.id, ricevute.idDip, dipendenti.id as idCollaboratore, ricevute.numRic, ricevute.dataPag, ricevute.annoRif, ricevute.meseRif, "
      "ricevute.NumMeseRif, ricevute.totCompenso, ricevute.imponibile, ricevute.imponibile2, ricevute.irpef, "
      "ricevute.irpef2, ricevute.addreg, ricevute.addreg2, ricevute.addcom, ricevute.addcom2, ricevute.rimborso, "
      "ricevute.totRimborsoViaggio, ricevute.netto, ricevute.pagamento, dipendenti.cognome, dipendenti.nome, "
      "dipendenti.codFiscale, dipendenti.iban, dipendenti.dnascita, dipendenti.lnascita, dipendenti.indirizzo, "
      "dipendenti.cap, dipendenti.G2codiceconto, cities.nome as comune, districts.carAbbreviation as provincia, "
      "centriSportivi.NomeCentro "
      "from ricevute join contratti on contratti.id = ricevute.idContratto "
      "join dipendenti on dipendenti.id = contratti.idDip "
      "join centriSportivi on centriSportivi.id = contratti.idCentro "
      "left join cities on cities.id = dipendenti.IDcomune "
      "left join districts on districts.id = dipendenti.IDprovincia "
      "where contratti.deleted = 0 and ricevute.deleted = 0 and dipendenti.deleted = 0");
  filtriRicevuteExport(c, p, q, periodo);
  // `ordine` is joined to the statement as it stands, so it must be a list of column names fixed
  // in the code.
  q.sql += QStringLiteral(" order by ") + ordine;
  return q;
}

void filtriRicevuteExport(const Contesto& c, const ParametriReport& p, QueryReport& q, EsitoSemplice& periodo) {
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::ricevuta, q);
  filtroCentro(p, q);
  filtroSede(p, LivelloFiltro::ricevuta, q);
  filtroTipoContratto(p, q);
  filtroCollaboratore(p, q);
  // Replaces whatever the caller had in `periodo`, which must therefore be checked before the
  // query is run.
  periodo = filtroPeriodo(p, q);
}

void filtroCentroCostoContratto(const ParametriReport& p, QueryReport& q) {
  // Zero or less means no cost centre and adds nothing. A subquery is used because a join would
  // repeat a receipt whose contract has two lines of the same cost centre.
  if (p.idCcosti > 0)
    q.clausola(QStringLiteral("contratti.id in (select idContratto from qualContr where idCcosti = ? and deleted = 0)"),
               {p.idCcosti});
}

void nessunaRicevuta(const Contesto& c) {
  c.interazione.messaggio(QStringLiteral("Non è presente alcuna ricevuta per i criteri selezionali!"),
                          titoloAttenzione, Icona::informazione);
}

}  // namespace brivanto
