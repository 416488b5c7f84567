#include "lul_bozze.h"

#include <QStringList>
#include <utility>

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "lul_comandi_stampa.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString aCapo = QStringLiteral("\r\n");
const QString statiConservati = QStringLiteral("coalesce(stato, '') not in ('V', 'A')");

// A code printed with a fixed number of digits ("00000" for a postcode);
// a code that is not all digits is printed as it is.
QString cifre(const QString& codice, int quante) {
  const QString t = codice.trimmed();
  if (!soloCifre(t)) return t;
  return t.rightJustified(quante, u'0');
}

QString dataStampata(const QVariant& valore) { return testoData(leggiData(valore)); }

// "2,5": a rate as a plain number with the decimal comma.
QString numeroSemplice(double valore) { return QString::number(valore, 'g', 12).replace(u'.', u','); }

QString ragioneSocialeCentro(const RisultatoSQL& rs, Ricerche& ricerche) {
  QString testo = rs.testo(QStringLiteral("CentroRagSoc")) + aCapo + rs.testo(QStringLiteral("CentroInd")) + aCapo +
                  cifre(rs.testo(QStringLiteral("CentroCAP")), 5) + u' ' +
                  ricerche.nomeComune(rs.intero(QStringLiteral("CentroIDcomune"))) + QStringLiteral(" (") +
                  ricerche.siglaProvincia(rs.intero(QStringLiteral("CentroIDprov"))) + u')';
  if (const QString iva = rs.testo(QStringLiteral("CentroIVA")).trimmed(); !iva.isEmpty())
    testo += aCapo + QStringLiteral("P.IVA ") + iva;
  if (const QString cf = rs.testo(QStringLiteral("CentroCF")).trimmed(); !cf.isEmpty())
    testo += aCapo + QStringLiteral("Codice fiscale ") + cf;
  return testo;
}

using Colonne = QList<std::pair<QString, QVariant>>;

// The columns of a new page, from the row of preparaStampaLUL.
Colonne colonnePagina(const Contesto& c, const RisultatoSQL& rs, const QString& stato, qint64 idINAILprofilo,
                      int stampa) {
  Ricerche ricerche(c.db, c.impostazioni);
  const auto euro = [&rs](const char* colonna) { return formatEuro(rs.importo(QString::fromLatin1(colonna))); };
  const qint64 idRicevuta = rs.intero(QStringLiteral("idRIC"));
  const qint64 idDip = rs.intero(QStringLiteral("idDip"));
  const qint64 idCentro = rs.intero(QStringLiteral("idCentro"));
  const QDate dataPag = leggiData(rs.campo(QStringLiteral("dataPag")));
  const QStringList progressivi = calcolaProgressiviLUL(c.db, idRicevuta, idDip, dataPag, idCentro).split(u'-');
  QString periodo = rs.testo(QStringLiteral("meseRif")) + u' ' + rs.testo(QStringLiteral("annoRif"));
  if (const QString p = rs.testo(QStringLiteral("periodoRif")).trimmed(); !p.isEmpty()) periodo += aCapo + p;
  const QString provinciaDip = ricerche.siglaProvincia(rs.intero(QStringLiteral("idProvincia")));
  const QDateTime adesso = c.orologio.adesso();
  return {
      {QStringLiteral("idRicevuta"), idRicevuta},
      {QStringLiteral("idCentro"), idCentro},
      {QStringLiteral("idDip"), idDip},
      {QStringLiteral("dataPag"), valoreData(dataPag)},
      {QStringLiteral("mese"), rs.intero(QStringLiteral("NumMeseRif"))},
      {QStringLiteral("anno"), rs.intero(QStringLiteral("annoRif"))},
      {QStringLiteral("idINAILprofilo"), idINAILprofilo},
      {QStringLiteral("NumeroLUL"), 0},
      {QStringLiteral("ragioneSociale"), ragioneSocialeCentro(rs, ricerche)},
      {QStringLiteral("Periodo"), periodo},
      {QStringLiteral("DataInizio"), dataStampata(rs.campo(QStringLiteral("inizio")))},
      {QStringLiteral("DataFine"), dataStampata(rs.campo(QStringLiteral("Fine")))},
      {QStringLiteral("Qualifica"), QStringLiteral("Co.Co.Co.") + aCapo + QStringLiteral("Sport.Dil.")},
      {QStringLiteral("codFiscale"), rs.testo(QStringLiteral("DipCF")).toUpper()},
      {QStringLiteral("Nominativo"),
       (rs.testo(QStringLiteral("DipCognome")) + u' ' + rs.testo(QStringLiteral("DipNome"))).toUpper()},
      {QStringLiteral("Sesso"), rs.testo(QStringLiteral("DipSesso"))},
      {QStringLiteral("DataNascita"), dataStampata(rs.campo(QStringLiteral("DipNascita")))},
      {QStringLiteral("indirizzo"), rs.testo(QStringLiteral("DipIndirizzo")) + QStringLiteral(" - ") +
                                        cifre(rs.testo(QStringLiteral("DipCAP")), 5) + QStringLiteral(" - ") +
                                        rs.testo(QStringLiteral("DipComune")) + QStringLiteral(" (") + provinciaDip +
                                        u')'},
      {QStringLiteral("regione"),
       QStringLiteral("Cod. Ter.") + aCapo + cifre(rs.testo(QStringLiteral("DipCodRegione")), 2)},
      {QStringLiteral("comune"), QStringLiteral("Cod. Cat.") + aCapo + rs.testo(QStringLiteral("DipCodComune"))},
      {QStringLiteral("CompensiEXTRA"), euro("Extra")},
      {QStringLiteral("ImpostaIMP"), euro("ImpostaIMP")},
      {QStringLiteral("ImpostaIRPEF"), euro("ImpostaIRPEF")},
      {QStringLiteral("ImpostaREG"), euro("ImpostaREG")},
      {QStringLiteral("ImpostaCOM"), euro("ImpostaCOM")},
      {QStringLiteral("AccontoIMP"), euro("AccontoIMP")},
      {QStringLiteral("AccontoIRPEF"), euro("AccontoIRPEF")},
      {QStringLiteral("AccontoREG"), euro("AccontoREG")},
      {QStringLiteral("AccontoCOM"), euro("AccontoCOM")},
      {QStringLiteral("totLordo"), euro("TotCompenso")},
      {QStringLiteral("totTrattenute"),
       formatEuro(rs.importo(QStringLiteral("TotCompenso")) - rs.importo(QStringLiteral("Netto")))},
      {QStringLiteral("totNetto"), euro("Netto")},
      {QStringLiteral("ProgCorrisposto"), progressivi.value(0)},
      {QStringLiteral("ProgImponibile"), progressivi.value(1)},
      {QStringLiteral("ProgIRPEF"), progressivi.value(2)},
      {QStringLiteral("ProgREG"), progressivi.value(3)},
      {QStringLiteral("ProgCOM"), progressivi.value(4)},
      {QStringLiteral("Accredito"), accreditoLUL(rs.testo(QStringLiteral("pagamento")),
                                                 rs.testo(QStringLiteral("DipPagamPref")),
                                                 rs.testo(QStringLiteral("DipIBAN")))},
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

// The lines of the new page: the receipt's qualification lines, then the
// pension fund and the accessory guarantees.
bool scriviVoci(SlotScrittura& scrittura, ComandoFisso& voci, const RisultatoSQL& ricevuta, qint64 idLUL) {
  if (!voci.esegui({ricevuta.intero(QStringLiteral("idRIC"))})) return false;
  const QString vuoto = QStringLiteral("");
  for (RisultatoSQL& v = voci.rs(); !v.fine(); v.avanti()) {
    const Colonne voce = {
        {QStringLiteral("idLUL"), idLUL},
        {QStringLiteral("descrizione"), descrizioneVoceLUL(v.testo(QStringLiteral("qualifica")),
                                                           v.testo(QStringLiteral("disciplina")),
                                                           v.intero(QStringLiteral("idCONI")))},
        {QStringLiteral("Tipo"), QStringLiteral("C")},
        {QStringLiteral("Base"), formatEuro(v.importo(QStringLiteral("compUnitario")))},
        {QStringLiteral("qta"), formatEuro(Money::daDecimillesimi(qRound64(
                                    v.campo(QStringLiteral("qtaPrestazioni")).toDouble() * 10000)))},
        {QStringLiteral("Competenza"), formatEuro(v.importo(QStringLiteral("TotCompenso")))},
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
  const Money fondo = ricevuta.importo(QStringLiteral("trattfp"));
  if (fondo > Money() &&
      !trattenuta(QStringLiteral("Trattenute Fondo Pensione"),
                  numeroSemplice(ricevuta.campo(QStringLiteral("percTrattFP")).toDouble()) + u'%', fondo))
    return false;
  const Money garanzie = ricevuta.importo(QStringLiteral("trattga"));
  return garanzie <= Money() || trattenuta(QStringLiteral("Trattenute Garanzie Accessorie"), vuoto, garanzie);
}

// Removes the receipt's pages that are neither validated nor cancelled,
// with their lines.
bool eliminaBozze(SlotScrittura& scrittura, qint64 idRicevuta) {
  return scrittura.esegui(QStringLiteral("delete from LibroUnico_voci where idLUL in (select id from LibroUnico "
                                         "where idRicevuta = ? and ") +
                              statiConservati + u')',
                          {idRicevuta}) &&
         scrittura.esegui(QStringLiteral("delete from LibroUnico where idRicevuta = ? and ") + statiConservati,
                          {idRicevuta});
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
  ComandiStampaLUL comandi(c.db);
  SlotScrittura scrittura(c.db, QStringLiteral("creaBozzaLUL"));
  QuerySlot lettura(c.db, QStringLiteral("statoLUL"));
  const quint64 falliti = c.db.statementiFalliti();
  Transazione t(c.db);
  if (!t.attiva()) return EsitoBozzaLUL::nonScritta;
  if (!comandi.preparaStampaLUL.esegui({idRicevuta})) return EsitoBozzaLUL::nonScritta;
  const RisultatoSQL& ricevuta = comandi.preparaStampaLUL.rs();
  if (ricevuta.fine()) return EsitoBozzaLUL::datiMancanti;
  if (!lettura.esegui(QStringLiteral("select count(*) from LibroUnico where idRicevuta = ? and stato = 'V'"),
                      {idRicevuta}))
    return EsitoBozzaLUL::nonScritta;
  if (lettura.rs().campo(0).toLongLong() > 0) return EsitoBozzaLUL::vidimata;
  const Colonne pagina = colonnePagina(c, ricevuta, stato, idINAILprofilo, stampa);
  if (!eliminaBozze(scrittura, idRicevuta) || !inserisci(scrittura, QStringLiteral("LibroUnico"), pagina))
    return EsitoBozzaLUL::nonScritta;
  const qint64 idLUL = c.db.ultimoID(QStringLiteral("LibroUnico"));
  if (idLUL <= 0 || !scriviVoci(scrittura, comandi.preparaStampaVociLUL, ricevuta, idLUL) ||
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
  if (!eliminaBozze(scrittura, idRicevuta) ||
      !scrittura.esegui(QStringLiteral("update ricevute set idLUL = 0 where id = ? and idLUL not in "
                                       "(select id from LibroUnico)"),
                        {idRicevuta}) ||
      !t.conferma())
    return EsitoRimozioneLUL::nonScritta;
  return EsitoRimozioneLUL::rimossa;
}

}  // namespace brivanto
