/*
 * Builds the catalogue of columns that a report can use and finds an entry again from its table
 * and column names. Three constant arrays hold the entries, and the first call joins them into one
 * list that lives until the program ends. Each row gives a label, a table, a column and a format;
 * some add whether the column can be summed, and some a second table and column that supply a
 * readable value for an id. The search walks that same list, so a row added to an array is both
 * listed and found with no other change.
 */
#include "campi_report.h"

#include <span>

namespace brivanto {

namespace {

using enum FormatoCampo;

// Gives a name to the fifth value of a row, which would otherwise be a bare true. Here it appears
// only on rows with the importo format, but not on all of them: unit prices such as compUnitario
// go without it. Rows with a lookup write false in its place, because the joined table and column
// come after it.
constexpr bool sommabile = true;

// The collaborator and the centre: the anagrafica columns.
const CampoReport anagrafiche[] = {
    {"Cognome", "dipendenti", "cognome", testo},
    {"Nome", "dipendenti", "nome", testo},
    {"Sesso", "dipendenti", "sesso", testo},
    {"Codice fiscale", "dipendenti", "codFiscale", testo},
    {"Partita IVA", "dipendenti", "pIva", testo},
    {"Data di nascita", "dipendenti", "dnascita", data},
    {"Luogo di nascita", "dipendenti", "lnascita", testo},
    {"Regione di nascita", "dipendenti", "rnascita", testo},
    {"Indirizzo", "dipendenti", "indirizzo", testo},
    {"CAP", "dipendenti", "cap", testo},
    {"Comune di residenza", "dipendenti", "IDcomune", testo, false, "cities", "nome"},
    {"Città (estero)", "dipendenti", "citta", testo},
    {"Provincia", "dipendenti", "prov", testo},
    {"E-mail", "dipendenti", "email", testo},
    {"Telefono cellulare", "dipendenti", "telCell", testo},
    {"Telefono di casa", "dipendenti", "telCasa", testo},
    {"IBAN", "dipendenti", "iban", testo},
    {"Intestatario IBAN", "dipendenti", "intestatarioIBAN", testo},
    {"Pagamento preferito", "dipendenti", "PagamPref", testo},
    {"Federazione", "dipendenti", "federazione", testo},
    {"Note", "dipendenti", "noteagg", testo},
    {"Nome del centro", "CentriSportivi", "NomeCentro", testo},
    {"Sigla del centro", "CentriSportivi", "Sigla", testo},
    {"Ragione sociale", "CentriSportivi", "ragionesociale", testo},
    {"Forma giuridica", "CentriSportivi", "formaGiuridica", testo},
    {"Partita IVA del centro", "CentriSportivi", "piva", testo},
    {"Codice fiscale del centro", "CentriSportivi", "codfiscale", testo},
    {"Codice ATECO", "CentriSportivi", "ateco", testo},
    {"Indirizzo del centro", "CentriSportivi", "indirizzo", testo},
    {"CAP del centro", "CentriSportivi", "cap", testo},
    {"Comune del centro", "CentriSportivi", "IDcomune", testo, false, "cities", "nome"},
    {"Provincia del centro", "CentriSportivi", "prov", testo},
    {"Telefono del centro", "CentriSportivi", "telefono", testo},
    {"E-mail del centro", "CentriSportivi", "email", testo},
    {"PEC del centro", "CentriSportivi", "emailPEC", testo},
    {"Cognome del legale rappresentante", "CentriSportivi", "Rappr_cognome", testo},
    {"Nome del legale rappresentante", "CentriSportivi", "Rappr_nome", testo},
    {"Codice fiscale del legale rappresentante", "CentriSportivi", "cfRappresentante", testo},
};

// The receipts and their contracts: one row per receipt.
const CampoReport ricevute[] = {
    {"Numero della ricevuta", "ricevute", "numRic", numero},
    {"Anno di riferimento", "ricevute", "annoRif", numero},
    {"Mese di riferimento", "ricevute", "meseRif", testo},
    {"Data di pagamento", "ricevute", "dataPag", data},
    {"Modalità di pagamento (ricevute)", "ricevute", "pagamento", testo},
    {"Compenso lordo", "ricevute", "totCompenso", importo, sommabile},
    {"Imponibile", "ricevute", "imponibile", importo, sommabile},
    {"Imponibile oltre la soglia superiore", "ricevute", "imponibile2", importo, sommabile},
    {"IRPEF", "ricevute", "irpef", importo, sommabile},
    {"IRPEF oltre la soglia superiore", "ricevute", "irpef2", importo, sommabile},
    {"Addizionale regionale", "ricevute", "addreg", importo, sommabile},
    {"Addizionale regionale oltre la soglia superiore", "ricevute", "addreg2", importo, sommabile},
    {"Addizionale comunale", "ricevute", "addcom", importo, sommabile},
    {"Addizionale comunale oltre la soglia superiore", "ricevute", "addcom2", importo, sommabile},
    {"Trattenuta fondo pensione", "ricevute", "TrattFP", importo, sommabile},
    {"Trattenuta garanzie accessorie", "ricevute", "TrattGA", importo, sommabile},
    {"Trattenute varie", "ricevute", "TrattVarie", importo, sommabile},
    {"Rimborsi vari", "ricevute", "rimborso", importo, sommabile},
    {"Rimborso viaggio", "ricevute", "totRimborsoViaggio", importo, sommabile},
    {"Compenso netto", "ricevute", "netto", importo, sommabile},
    {"Compensi da altri soggetti", "ricevute", "extra", importo},
    {"Centro sportivo del contratto", "contratti", "idCentro", testo, false, "CentriSportivi", "NomeCentro"},
    {"Tipo di contratto", "contratti", "IDtipoContratto", testo, false, "tipiContratto", "descrizione"},
    {"Data di stipula", "contratti", "dataContratto", data},
    {"Data di inizio", "contratti", "inizio", data},
    {"Data di fine", "contratti", "fine", data},
    {"Data di fine effettiva", "contratti", "dataFineEFF", data},
    {"Compenso del contratto", "contratti", "compenso", importo, sommabile},
    {"Compenso netto garantito", "contratti", "compNetto", importo, sommabile},
    {"Compenso totale del contratto", "contratti", "CompTOTALE", importo, sommabile},
    {"Numero di qualifiche del contratto", "contratti", "totQualifiche", numero},
};

// The lines of the receipts and the contract lines they pay.
const CampoReport qualifiche[] = {
    {"Qualifica", "qualRic", "idQualifica", testo, false, "qualifiche", "descrizione"},
    {"Disciplina", "qualRic", "idDisciplina", testo, false, "discipline", "descrizione"},
    {"Sede", "qualRic", "idSede", testo, false, "sedi", "sigla"},
    {"Numero della ricevuta della riga", "qualRic", "idRicevuta", numero, false, "ricevute", "numRic"},
    {"Mese di riferimento della riga", "qualRic", "idRicevuta", testo, false, "ricevute", "meseRif"},
    {"Data di pagamento della riga", "qualRic", "idRicevuta", data, false, "ricevute", "dataPag"},
    {"Quantità delle prestazioni", "qualRic", "qtaPrestazioni", numero},
    {"Compenso unitario", "qualRic", "compUnitario", importo},
    {"Compenso della qualifica", "qualRic", "totCompenso", importo, sommabile},
    {"Rimborso della qualifica", "qualRic", "rimborso", importo, sommabile},
    {"Percentuale sugli incassi", "qualRic", "percentuale", numero},
    {"Incasso", "qualRic", "incasso", importo, sommabile},
    {"IRPEF della qualifica", "qualRic", "irpef", importo, sommabile},
    {"Addizionale regionale della qualifica", "qualRic", "addREG", importo, sommabile},
    {"Addizionale comunale della qualifica", "qualRic", "addCOM", importo, sommabile},
    {"Netto della qualifica", "qualRic", "totNETTO", importo, sommabile},
    {"Centro di costo", "qualContr", "idCcosti", testo, false, "ccosti", "descrizione"},
    {"Compenso unitario da contratto", "qualContr", "compenso", importo},
    {"Previsione mensile", "qualContr", "prevBudget", numero},
    {"Responsabile di settore", "qualContr", "idResponsabile", testo, false, "dipendenti", "cognome"},
};

// Compares a name received from outside with one of the catalogue, ignoring case and the spaces
// around the received one: " Cognome " equals "cognome". Only table and column names pass through
// here, and they are plain ASCII. The accented labels do not, and reading them as Latin-1 would
// garble them.
bool uguale(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

const QList<CampoReport>& catalogoCampiReport() {
  // A local static is filled on the first call, and the language lets only one thread fill it
  // while others wait. Later calls return the same list, so references to it stay valid.
  static const QList<CampoReport> catalogo = [] {
    QList<CampoReport> c;
    using Gruppo = std::span<const CampoReport>;
    // The arrays differ in length and so in type; a span gives them one type to loop over. The
    // order here is the order of the catalogue: people and centres, then receipts and contracts,
    // then receipt lines.
    for (Gruppo gruppo : {Gruppo(anagrafiche), Gruppo(ricevute), Gruppo(qualifiche)})
      for (const CampoReport& campo : gruppo) c << campo;
    return c;
  }();
  return catalogo;
}

// Finds the entry that has the same table, column and lookup, and returns a copy of it, or no
// value when there is none. The label plays no part in the search, so it can be reworded without
// breaking it. Renaming a table or column in an array does break it for callers that still pass
// the old name.
std::optional<CampoReport> campoDelCatalogo(const QString& tabella, const QString& campo, const QString& joinT,
                                            const QString& joinC, const QString& extraJoin,
                                            const QString& extraTabella) {
  // No catalogue row can express an extra join or an extra table, so a column that has either is
  // never matched, even when its other names agree. Blanks alone count as empty.
  if (!extraJoin.trimmed().isEmpty() || !extraTabella.trimmed().isEmpty()) return std::nullopt;
  // The joined column must be compared too: qualRic.idRicevuta appears three times, each time
  // joined to ricevute, and only numRic, meseRif or dataPag tells the entries apart. An entry
  // without a lookup ignores joinC but still requires an empty joinT. Since joinT is dereferenced,
  // a row must hold an empty string there and never a null pointer. No two rows agree on all four
  // names, so the first match is the only one.
  for (const CampoReport& c : catalogoCampiReport())
    if (uguale(tabella, c.tabella) && uguale(campo, c.campo) && uguale(joinT, c.joinT) &&
        (*c.joinT == '\0' || uguale(joinC, c.joinC)))
      return c;
  // Reached when no row matches, as for a known column given with a different lookup:
  // dipendenti.IDcomune with an empty joinT finds nothing, because its row requires cities.
  return std::nullopt;
}

}  // namespace brivanto
