#include "lul_bozze.h"

#include <QStringList>
#include <utility>

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "numero_generale.h"
#include "orologio.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "ricevute.h"
#include "ripartizione_righe.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString aCapo = QStringLiteral("\r\n");

// "2,5": a rate as a plain number with the decimal comma.
QString numeroSemplice(double valore) { return QString::number(valore, 'g', 12).replace(u'.', u','); }

QString ragioneSocialeCentro(const Centro& centro, Ricerche& ricerche) {
  QString testo = centro.ragioneSociale + aCapo + centro.indirizzo + aCapo + cifre(centro.cap, 5) + u' ' +
                  ricerche.nomeComune(centro.idComune) + QStringLiteral(" (") +
                  ricerche.siglaProvincia(centro.idProvincia) + u')';
  if (const QString iva = centro.partitaIva.trimmed(); !iva.isEmpty()) testo += aCapo + QStringLiteral("P.IVA ") + iva;
  if (!centro.codiceFiscale.vuoto()) testo += aCapo + QStringLiteral("Codice fiscale ") + centro.codiceFiscale.testo();
  return testo;
}

// Where the collaborator lives, as the page prints it. The province is the
// comune's own, so that the comune and the abbreviation after it always
// agree.
struct Residenza {
  QString codiceRegione;  // the region's territorial code
  QString comune, codiceCatastale;
  qint64 idProvincia = 0;
};

// What a page is built from: the receipt, its contract and the contract's
// centre, the receipt's collaborator and his residence.
struct DatiPagina {
  Ricevuta ricevuta;
  Contratto contratto;
  Centro centro;
  Collaboratore collaboratore;
  Residenza residenza;
};

// Reads what the receipt's page is built from. None inside when the
// receipt, its contract, the centre, the collaborator, or the
// collaborator's region or comune is missing (the page prints their codes);
// none outside when a query failed.
std::optional<std::optional<DatiPagina>> leggiDatiPagina(QuerySlot& q, qint64 idRicevuta) {
  using Esito = std::optional<std::optional<DatiPagina>>;
  const Esito mancano = std::optional<DatiPagina>();
  DatiPagina d;
  const auto ricevuta = leggiRicevuta(q, idRicevuta);
  if (!ricevuta) return std::nullopt;
  if (!*ricevuta) return mancano;
  d.ricevuta = **ricevuta;
  const auto contratto = leggiContratto(q, d.ricevuta.idContratto);
  if (!contratto) return std::nullopt;
  if (!*contratto) return mancano;
  d.contratto = **contratto;
  const auto centri = leggiCentri(q, {d.contratto.idCentro});
  if (!centri) return std::nullopt;
  if (centri->isEmpty()) return mancano;
  d.centro = centri->first();
  // The receipt's own collaborator: the one the screen lists it under, whose
  // progressives the page sums.
  const auto collaboratori = leggiCollaboratori(q, {d.ricevuta.idDip});
  if (!collaboratori) return std::nullopt;
  if (!collaboratori->contains(d.ricevuta.idDip)) return mancano;
  d.collaboratore = collaboratori->value(d.ricevuta.idDip);
  if (!q.esegui(QStringLiteral("select regions.codiceTer as regione, cities.nome as comune, cities.codice_catastale "
                               "as catasto, cities.districtID as provincia from regions, cities where regions.id = ? and cities.id = ?"),
                {d.collaboratore.idRegione, d.collaboratore.idComune}))
    return std::nullopt;
  const RisultatoSQL& r = q.rs();
  if (r.fine()) return mancano;
  d.residenza = {.codiceRegione = r.testo(QStringLiteral("regione")),
                 .comune = r.testo(QStringLiteral("comune")),
                 .codiceCatastale = r.testo(QStringLiteral("catasto")),
                 .idProvincia = r.intero(QStringLiteral("provincia"))};
  q.rs().chiudi();
  return std::optional<DatiPagina>(d);
}

using Colonne = QList<std::pair<QString, QVariant>>;

// What the receipt withholds as its page shows it, each amount to the
// cent: IRPEF and surcharges, final and on account, and the deduction
// lines (pension fund and accessory guarantees where above nought,
// "Trattenute varie"). Not the gross less the net: the net holds the
// documented refund, which the page shows as what it is.
Money trattenuteRicevuta(const Ricevuta& r) {
  Money somma = alCentesimo(r.trattVarie);
  for (Money m : {r.irpef, r.addReg, r.addCom, r.irpef2, r.addReg2, r.addCom2}) somma += alCentesimo(m);
  for (Money m : {r.trattFP, r.trattGA})
    if (m > Money()) somma += alCentesimo(m);
  return somma;
}

// The columns of a new page.
Colonne colonnePagina(const Contesto& c, const DatiPagina& d, const QString& stato, qint64 idINAILprofilo,
                      int stampa) {
  Ricerche ricerche(c.db, c.impostazioni);
  const Ricevuta& ric = d.ricevuta;
  const Collaboratore& dip = d.collaboratore;
  const qint64 idCentro = d.contratto.idCentro;
  const QStringList progressivi =
      calcolaProgressiviLUL(c.db, ric.id, ric.idDip, ric.dataPag, idCentro).split(u'-');
  QString periodo = ric.meseRif + u' ' + ric.testoAnnoRif();
  if (const QString p = ric.periodoRif.trimmed(); !p.isEmpty()) periodo += aCapo + p;
  const QDateTime adesso = c.orologio.adesso();
  return {
      {QStringLiteral("idRicevuta"), ric.id},
      {QStringLiteral("idCentro"), idCentro},
      {QStringLiteral("idDip"), ric.idDip},
      {QStringLiteral("dataPag"), valoreData(ric.dataPag)},
      {QStringLiteral("mese"), ric.numMeseRif},
      {QStringLiteral("anno"), ric.annoRif.value_or(0)},
      {QStringLiteral("idINAILprofilo"), idINAILprofilo},
      {QStringLiteral("NumeroLUL"), 0},
      {QStringLiteral("ragioneSociale"), ragioneSocialeCentro(d.centro, ricerche)},
      {QStringLiteral("Periodo"), periodo},
      {QStringLiteral("DataInizio"), testoData(d.contratto.inizio)},
      {QStringLiteral("DataFine"), testoData(d.contratto.fineEffettiva)},
      {QStringLiteral("Qualifica"), QStringLiteral("Co.Co.Co.") + aCapo + QStringLiteral("Sport.Dil.")},
      {QStringLiteral("codFiscale"), dip.codiceFiscale.testo()},
      {QStringLiteral("Nominativo"), (dip.cognome + u' ' + dip.nome).toUpper()},
      {QStringLiteral("Sesso"), dip.sesso},
      {QStringLiteral("DataNascita"), testoData(dip.dataNascita)},
      {QStringLiteral("indirizzo"), dip.indirizzo + QStringLiteral(" - ") + cifre(dip.cap, 5) + QStringLiteral(" - ") +
                                        d.residenza.comune + QStringLiteral(" (") +
                                        ricerche.siglaProvincia(d.residenza.idProvincia) + u')'},
      {QStringLiteral("regione"), QStringLiteral("Cod. Ter.") + aCapo + cifre(d.residenza.codiceRegione, 2)},
      {QStringLiteral("comune"), QStringLiteral("Cod. Cat.") + aCapo + d.residenza.codiceCatastale},
      {QStringLiteral("CompensiEXTRA"), formatEuro(ric.extra)},
      {QStringLiteral("ImpostaIMP"), formatEuro(ric.imponibile)},
      {QStringLiteral("ImpostaIRPEF"), formatEuro(ric.irpef)},
      {QStringLiteral("ImpostaREG"), formatEuro(ric.addReg)},
      {QStringLiteral("ImpostaCOM"), formatEuro(ric.addCom)},
      {QStringLiteral("AccontoIMP"), formatEuro(ric.imponibile2)},
      {QStringLiteral("AccontoIRPEF"), formatEuro(ric.irpef2)},
      {QStringLiteral("AccontoREG"), formatEuro(ric.addReg2)},
      {QStringLiteral("AccontoCOM"), formatEuro(ric.addCom2)},
      {QStringLiteral("totLordo"), formatEuro(ric.totCompenso)},
      {QStringLiteral("totTrattenute"), formatEuro(trattenuteRicevuta(ric))},
      {QStringLiteral("totNetto"), formatEuro(ric.netto)},
      {QStringLiteral("ProgCorrisposto"), progressivi.value(0)},
      {QStringLiteral("ProgImponibile"), progressivi.value(1)},
      {QStringLiteral("ProgIRPEF"), progressivi.value(2)},
      {QStringLiteral("ProgREG"), progressivi.value(3)},
      {QStringLiteral("ProgCOM"), progressivi.value(4)},
      {QStringLiteral("Accredito"), accreditoLUL(ric.pagamento, dip.pagamPref, dip.iban)},
      {QStringLiteral("StampaData"), testoData(adesso.date())},
      {QStringLiteral("StampaOra"), adesso.time().toString(QStringLiteral("hh:mm"))},
      {QStringLiteral("stato"), stato},
      {QStringLiteral("idUtente"), c.sessione.idUtenteCorrente},
      {QStringLiteral("stampa"), stampa},
  };
}

bool inserisci(SlotScrittura& scrittura, const QString& tabella, const Colonne& colonne) {
  QStringList nomi, segnaposto;
  QVariantList valori;
  for (const auto& [nome, valore] : colonne) {
    nomi << nome;
    segnaposto << QStringLiteral("?");
    valori << valore;
  }
  return scrittura.esegui(QStringLiteral("insert into %1 (%2) values (%3)")
                              .arg(tabella, nomi.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))),
                          valori);
}

// A line's quantity as the book shows it beside its base (the unit amount
// as it was worked out, up to four decimals) and its amount: left blank
// where that base times it does not give the amount to the cent (a share
// of many units between two steps of its unit, a line paid by its amount
// alone), so the book never shows a product that contradicts what was paid.
QString quantitaVoce(const LineaRicevuta& linea) {
  const Money quantita = Money::daDecimillesimi(quantitaInDecimillesimi(linea.qtaPrestazioni));
  return basePerQuantitaDa(linea.compUnitario, quantita, linea.totCompenso) ? numeroGriglia(linea.qtaPrestazioni)
                                                                           : QStringLiteral("");
}

// The description of a receipt's line: its qualification and discipline.
// One no longer in the archive keeps the line on the page all the same,
// named as gone: the page is the record of what was paid and adds up to
// it. None when the query failed.
std::optional<QString> descrizioneLinea(QuerySlot& q, const LineaRicevuta& linea) {
  if (!q.esegui(QStringLiteral("select (select descrizione from qualifiche where id = ?) as qualifica, (select "
                               "descrizione from discipline where id = ?) as disciplina, (select idCONI from "
                               "discipline where id = ?) as idCONI"),
                {linea.idQualifica, linea.idDisciplina, linea.idDisciplina}))
    return std::nullopt;
  const RisultatoSQL& r = q.rs();
  const auto nome = [&r](const QString& colonna, const QString& mancante) {
    return r.fine() || r.campo(colonna).isNull() ? mancante : r.testo(colonna);
  };
  const QString descrizione =
      descrizioneVoceLUL(nome(QStringLiteral("qualifica"), QStringLiteral("qualifica non più in archivio")),
                         nome(QStringLiteral("disciplina"), QStringLiteral("disciplina non più in archivio")),
                         r.fine() ? 0 : r.intero(QStringLiteral("idCONI")));
  q.rs().chiudi();
  return descrizione;
}

// The lines of the new page: the receipt's qualification lines, then the
// pension fund, the accessory guarantees and "Trattenute varie".
bool scriviVoci(SlotScrittura& scrittura, QuerySlot& q, const Ricevuta& ricevuta, qint64 idLUL) {
  const std::optional<QList<LineaRicevuta>> linee = leggiLineeRicevuta(q, ricevuta.id);
  if (!linee) return false;
  const QString vuoto = QStringLiteral("");
  for (const LineaRicevuta& linea : *linee) {
    const std::optional<QString> descrizione = descrizioneLinea(q, linea);
    if (!descrizione) return false;
    const Colonne voce = {
        {QStringLiteral("idLUL"), idLUL},
        {QStringLiteral("descrizione"), *descrizione},
        {QStringLiteral("Tipo"), QStringLiteral("C")},
        {QStringLiteral("Base"), importoGriglia(linea.compUnitario)},
        {QStringLiteral("qta"), quantitaVoce(linea)},
        {QStringLiteral("Competenza"), formatEuro(linea.totCompenso)},
        {QStringLiteral("trattenuta"), vuoto},
    };
    if (!inserisci(scrittura, QStringLiteral("LibroUnico_voci"), voce)) return false;
  }
  const auto trattenuta = [&](const QString& descrizione, const QString& qta, Money importo) {
    return inserisci(scrittura, QStringLiteral("LibroUnico_voci"),
                     {{QStringLiteral("idLUL"), idLUL},
                      {QStringLiteral("descrizione"), descrizione},
                      {QStringLiteral("Tipo"), QStringLiteral("T")},
                      {QStringLiteral("Base"), vuoto},
                      {QStringLiteral("qta"), qta},
                      {QStringLiteral("Competenza"), vuoto},
                      {QStringLiteral("trattenuta"), formatEuro(importo)}});
  };
  if (ricevuta.trattFP > Money() && !trattenuta(QStringLiteral("Trattenute Fondo Pensione"),
                                                numeroSemplice(ricevuta.percTrattFP) + u'%', ricevuta.trattFP))
    return false;
  if (ricevuta.trattGA > Money() &&
      !trattenuta(QStringLiteral("Trattenute Garanzie Accessorie"), vuoto, ricevuta.trattGA))
    return false;
  return ricevuta.trattVarie == Money() || trattenuta(voceTrattenuteVarie, vuoto, ricevuta.trattVarie);
}

}  // namespace

QString descrizioneVoceLUL(const QString& qualifica, const QString& disciplina, qint64 idCONI) {
  QString testo = qualifica + QStringLiteral(" (") + disciplina;
  if (idCONI > 0) testo += QStringLiteral(" - ID CONI: ") + QString::number(idCONI);
  testo += u')';
  return testo.remove(QStringLiteral(" (generica)"));
}

QString accreditoLUL(const QString& pagamento, const QString& pagamPref, const QString& iban) {
  const auto modo = [&iban](const QString& codice) -> QString {
    const QString c = codice.trimmed().toUpper();
    if (c == QLatin1String("A")) return QStringLiteral("Assegno");
    if (c == QLatin1String("B")) return QStringLiteral("Bonifico bancario su c/c ") + iban;
    if (c == QLatin1String("C")) return QStringLiteral("Contanti");
    return {};
  };
  const QString scelto = modo(pagamento);
  return scelto.isEmpty() ? modo(pagamPref) : scelto;
}

QString calcolaProgressiviLUL(AmbienteDati& db, qint64 idRicevuta, qint64 idDip, const QDate& dataPag,
                              qint64 idCentro) {
  const QString nessuno = QStringLiteral("0-0-0-0-0-0");
  QuerySlot somme(db, QStringLiteral("progressiviLUL"));
  if (!somme.esegui(QStringLiteral(
                        "select count(*) as quante, sum(ricevute.totCompenso) as lordo, sum(ricevute.imponibile) + "
                        "sum(ricevute.imponibile2) as imponibile, sum(ricevute.irpef) + sum(ricevute.irpef2) as irpef, "
                        "sum(ricevute.addReg) + sum(ricevute.addReg2) as regionale, sum(ricevute.addCom) + "
                        "sum(ricevute.addCom2) as comunale, (select extra from ricevute where id = ?) as extra "
                        "from ricevute inner join contratti on contratti.id = ricevute.idContratto "
                        "where ricevute.idDip = ? and contratti.idCentro = ? and ricevute.deleted = 0 and "
                        "contratti.deleted = 0 and ricevute.id <= ? and ricevute.dataPag <= ? and "
                        "ricevute.dataPag >= ?"),
                    {idRicevuta, idDip, idCentro, idRicevuta, valoreData(dataPag),
                     valoreData(QDate(dataPag.year(), 1, 1))}))
    return nessuno;
  const RisultatoSQL& rs = somme.rs();
  if (rs.fine() || rs.intero(QStringLiteral("quante")) == 0) return nessuno;
  const Money lordo = rs.importo(QStringLiteral("lordo"));
  QStringList valori;
  for (const char* colonna : {"lordo", "imponibile", "irpef", "regionale", "comunale"})
    valori << formatEuro(rs.importo(QString::fromLatin1(colonna)));
  valori << formatEuro(lordo + rs.importo(QStringLiteral("extra")));
  return valori.join(u'-');
}

EsitoBozzaLUL creaBozzaLUL(const Contesto& c, qint64 idRicevuta, const QString& stato, qint64 idINAILprofilo,
                           int stampa) {
  SlotScrittura scrittura(c.db, QStringLiteral("creaBozzaLUL"));
  QuerySlot lettura(c.db, QStringLiteral("statoLUL"));
  const quint64 falliti = c.db.statementiFalliti();
  Transazione t(c.db);
  if (!t.attiva()) return EsitoBozzaLUL::nonScritta;
  const std::optional<std::optional<DatiPagina>> dati = leggiDatiPagina(lettura, idRicevuta);
  if (!dati) return EsitoBozzaLUL::nonScritta;
  if (!*dati) return EsitoBozzaLUL::datiMancanti;
  if (!lettura.esegui(QStringLiteral("select count(*) from LibroUnico where idRicevuta = ? and stato = 'V'"),
                      {idRicevuta}))
    return EsitoBozzaLUL::nonScritta;
  if (lettura.rs().campo(0).toLongLong() > 0) return EsitoBozzaLUL::vidimata;
  const Colonne pagina = colonnePagina(c, **dati, stato, idINAILprofilo, stampa);
  if (!eliminaBozzeRicevuta(scrittura, idRicevuta) || !inserisci(scrittura, QStringLiteral("LibroUnico"), pagina))
    return EsitoBozzaLUL::nonScritta;
  const qint64 idLUL = c.db.ultimoID(QStringLiteral("LibroUnico"));
  if (idLUL <= 0 || !scriviVoci(scrittura, lettura, (*dati)->ricevuta, idLUL) ||
      !scrittura.esegui(QStringLiteral("update ricevute set idLUL = ? where id = ?"), {idLUL, idRicevuta}) ||
      c.db.statementiFalliti() != falliti || !t.conferma())
    return EsitoBozzaLUL::nonScritta;
  return EsitoBozzaLUL::creata;
}

EsitoRimozioneLUL eliminaBozzaLUL(const Contesto& c, qint64 idRicevuta) {
  SlotScrittura scrittura(c.db, QStringLiteral("eliminaBozzaLUL"));
  QuerySlot lettura(c.db, QStringLiteral("statoLUL"));
  Transazione t(c.db);
  if (!t.attiva() ||
      !lettura.esegui(QStringLiteral("select count(*) from LibroUnico where idRicevuta = ? and stato in ('V', 'A')"),
                      {idRicevuta}))
    return EsitoRimozioneLUL::nonScritta;
  if (lettura.rs().campo(0).toLongLong() > 0) return EsitoRimozioneLUL::rifiutata;
  if (!eliminaBozzeRicevuta(scrittura, idRicevuta) ||
      !scrittura.esegui(QStringLiteral("update ricevute set idLUL = 0 where id = ? and idLUL not in "
                                       "(select id from LibroUnico)"),
                        {idRicevuta}) ||
      !t.conferma())
    return EsitoRimozioneLUL::nonScritta;
  return EsitoRimozioneLUL::rimossa;
}

}  // namespace brivanto
