#include "impostazioni.h"

#include <QVariant>
#include <cmath>
#include <limits>

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

using Imp = Impostazioni;
using Assegna = void (*)(Imp&, const QVariant&);

// Rounded half to even, as the old type conversions did, and held inside the
// type's range: a stored value too large for its key gives the largest one.
template <typename T>
T numero(const QVariant& v) {
  const double r = std::nearbyint(valoreNumerico(v.toString()));
  const double basso = std::numeric_limits<T>::min();
  const double alto = std::numeric_limits<T>::max();
  return static_cast<T>(r < basso ? basso : (r > alto ? alto : r));
}

template <auto membro>
void testo(Imp& s, const QVariant& v) { s.*membro = v.toString().trimmed(); }

template <auto membro>
void numerico(Imp& s, const QVariant& v) {
  using T = std::remove_reference_t<decltype(s.*membro)>;
  s.*membro = numero<T>(v);
}

void delLog(Imp& s, const QVariant& v) { s.opzDelLog = v.toString(); }

void pagPref(Imp& s, const QVariant& v) {
  const QString t = v.toString().trimmed();
  s.opzPagPref = t.isEmpty() ? QStringLiteral("B") : t;
}

void contMax(Imp& s, const QVariant& v) {
  s.opzContMax = Money::leggi(v.toString().trimmed()).value_or(Money());
}

void login(Imp& s, const QVariant& v) { s.loginRichiesto = v.toString() != marcatoreLoginDisattivo; }

void lastUpd(Imp& s, const QVariant& v) {
  const QString t = v.toString().trimmed();
  const QDate d = leggiDataTesto(t);
  s.opzLastUpd = d.isValid() ? d.toString(Qt::ISODate) : t;
}

struct Chiave {
  const char* nome;
  Assegna assegna;
};

constexpr Chiave chiavi[] = {
    {"OPZ_CLIENTE", testo<&Imp::opzCliente>},
    {"RELEASE", testo<&Imp::releaseDB>},
    {"LASTBAK", testo<&Imp::lastBak>},
    {"OPZ_ALLADD", testo<&Imp::opzAllAdd>},
    {"OPZ_CALCOLO", numerico<&Imp::opzCalcolo>},
    {"OPZ_ALLNUM", testo<&Imp::opzAllNum>},
    {"OPZ_GGBACKUP", numerico<&Imp::opzGGBackup>},
    {"OPZ_DIRBAK", testo<&Imp::opzDirBak>},
    {"OPZ_SICOM", numerico<&Imp::opzSiCom>},
    {"OPZ_NUMRIC", numerico<&Imp::opzNumRic>},
    {"OPZ_QTAPREST", numerico<&Imp::opzQtaPrest>},
    {"OPZ_FONTRIC", testo<&Imp::opzFontRic>},
    {"OPZ_EXTR", testo<&Imp::opzExtR>},
    {"OPZ_AUTLUL", testo<&Imp::opzAutorizzazioneLUL>},
    {"OPZ_EXTL", testo<&Imp::opzExtL>},
    {"OPZ_EXTP", testo<&Imp::opzExtP>},
    {"OPZ_EXTC", testo<&Imp::opzExtC>},
    {"OPZ_ALLCAT2013", testo<&Imp::opzAllCat2013>},
    {"OPZ_PAGCON", numerico<&Imp::opzPagCon>},
    {"OPZ_CONTMAX", contMax},
    {"OPZ_PAGPREF", pagPref},
    {"OPZ_BOLLO", numerico<&Imp::opzBollo>},
    {"OPZ_PRINTC", numerico<&Imp::opzPrintC>},
    {"OPZ_SETV2", numerico<&Imp::opzSetV2>},
    {"OPZ_LASTFIX", numerico<&Imp::opzLastFix>},
    {"OPZ_SETFIX", testo<&Imp::opzSetFix>},
    {"OPZ_GENFIX", numerico<&Imp::opzGenFix>},
    {"OPZ_LOGIN", login},
    {"OPZ_LASTLOG", numerico<&Imp::opzLastLog>},
    {"OPZ_DELLOG", delLog},
    {"OPZ_TIPS", numerico<&Imp::opzTips>},
    {"OPZ_LASTUPD", lastUpd},
    {"OPZ_PRDATIC", numerico<&Imp::opzPrDatiC>},
    {"OPZ_PRINTCDC", numerico<&Imp::opzPrintCDC>},
    {"OPZ_NOHELP", numerico<&Imp::opzNoHelp>},
    {"OPZ_UIDGDPR", numerico<&Imp::opzUidGDPR>},
    {"OPZ_GDPR1", testo<&Imp::opzGDPR1>},
    {"OPZ_GDPR2", testo<&Imp::opzGDPR2>},
    {"OPZ_SRCONN", testo<&Imp::opzSRConn>},
    {"OPZ_SRUID", testo<&Imp::opzSRUid>},
    {"OPZ_SRPWD", testo<&Imp::opzSRPwd>},
    {"OPZ_SRAPI", testo<&Imp::opzSRApi>},
    {"OPZ_IBAN", numerico<&Imp::opzIBAN>},
    {"OPZ_PRINTSEDRIC", numerico<&Imp::opzPrintSedRic>},
    {"OPZ_PRINTCDCRIC", numerico<&Imp::opzPrintCDCRic>},
    {"OPZ_F24RITENUTE", numerico<&Imp::opzF24Ritenute>},
    {"OPZ_CDCPRECEDENTE", numerico<&Imp::opzCdcPrecedente>},
    {"OPZ_PRINTDISRIC", numerico<&Imp::opzPrintDisRic>},
    {"OPZ_PRINTQUAL", numerico<&Imp::opzPrintQual>},
    {"OPZ_IDCONI", numerico<&Imp::opzIdCONI>},
    {"MARGINX", testo<&Imp::marginX>},
    {"MARGINTOP", testo<&Imp::marginTop>},
    {"OPZ_UPGADDCOM", testo<&Imp::opzUpgAddCom>},
    {"OPZ_UPGADDREG", testo<&Imp::opzUpgAddReg>},
    {"OPZ_PRINT28", numerico<&Imp::opzPrint28>},
    {"OPZ_TSCONN", testo<&Imp::opzTSConn>},
    {"OPZ_TSUID", testo<&Imp::opzTSUid>},
    {"OPZ_TSPWD", testo<&Imp::opzTSPwd>},
    {"OPZ_TSDB", testo<&Imp::opzTSDB>},
    {"OPZ_ADDFISSE", numerico<&Imp::opzAddFisse>},
    {"OPZ_ESENZCOMSOG", numerico<&Imp::opzEsenzComSoglia>},
    {"OPZ_LISTACOMP", numerico<&Imp::opzListaCompatta>},
    {"OPZ_SPORTRICK", numerico<&Imp::opzSportRick>},
    {"OPZ_RICINDENNITA", numerico<&Imp::opzRicIndennita>},
    {"OPZ_RICSEDELEGALE", numerico<&Imp::opzRicSedeLegale>},
    {"OPZ_RICAMMGEST", numerico<&Imp::opzRicAmmGest>},
    {"OPZ_RICTESTOSEDE", testo<&Imp::opzRicTestoSede>},
    {"OPZ_RICTESTOUNITA", testo<&Imp::opzRicTestoUnita>},
    {"OPZ_G2ZUCCHETTI", numerico<&Imp::opzG2Zucchetti>},
    {"OPZ_CUEBRIDGE", numerico<&Imp::opzCuEbridge>},
    {"OPZ_CUBPOINT", numerico<&Imp::opzCuBPoint>},
    {"OPZ_CUBPOINTAZIENDA", testo<&Imp::opzCuCodiceAziendaBPoint>},
    {"OPZ_QUALIFICA4", numerico<&Imp::opzQualifica4>},
    {"OPZ_BUSTEPAGA", numerico<&Imp::opzBustePaga>},
    {"OPZ_CONTOG2", numerico<&Imp::opzContoG2>},
    {"OPZ_SIGLAMODELLO", numerico<&Imp::opzSiglaModello>},
    {"OPZ_CCOSTINEW", numerico<&Imp::opzCcostiNEW>},
    {"OPZ_IMPORTANAG", numerico<&Imp::opzImportAnagrafiche>},
    {"OPZ_COMPENSIWEB", numerico<&Imp::opzCompensiWeb>},
    {"OPZ_TEAMSYSTEM", numerico<&Imp::opzTeamSystem>},
    {"OPZ_RICFORFAIT", numerico<&Imp::opzRicForfait>},
    {"OPZ_NORIMBRIC", numerico<&Imp::opzNoRimbRic>},
    {"ordiniSuCartaIntestata", numerico<&Imp::ordiniSuCartaIntestata>},
    {"sepaSempreInExport", numerico<&Imp::sepaSempreInExport>},
    {"OPZ_URLPRESENZE", testo<&Imp::opzUrlPresenze>},
    {"OPZ_URLPRESTEST", testo<&Imp::opzUrlPresenzeTest>},
    {"OPZ_URLSMS", testo<&Imp::opzUrlSMS>},
    {"OPZ_SMSINTESTATARIO", testo<&Imp::opzSmsIntestatario>},
    {"OPZ_SMSIBAN", testo<&Imp::opzSmsIban>},
    {"OPZ_SMSEMAILAMM", testo<&Imp::opzSmsEmailAmministrazione>},
    {"OPZ_SMSFAX", testo<&Imp::opzSmsFax>},
    {"OPZ_URLPAYPAL", testo<&Imp::opzUrlPayPal>},
    {"OPZ_PAYPALACCOUNT", testo<&Imp::opzPayPalAccount>},
    {"OPZ_PACCHETTISMS", testo<&Imp::opzPacchettiSMS>},
    {"OPZ_EMAILLUL", numerico<&Imp::opzEmailLUL>},
    {"OPZ_CHIAVEWEB", testo<&Imp::opzChiaveWeb>},
    {"OPZ_TIMEOUTWEB", numerico<&Imp::opzTimeoutWeb>},
    {"OPZ_PWDADMIN", testo<&Imp::opzPasswordAdmin>},
    {"OPZ_PWDWEB", testo<&Imp::opzPasswordWEB>},
    {"OPZ_URLUPDATE", testo<&Imp::opzUrlUpdate>},
    {"OPZ_URLUPDATE2", testo<&Imp::opzUrlUpdate2>},
    {"OPZ_PAROLAPRES", testo<&Imp::opzParolaPresenze>},
    {"OPZ_PAROLALUL", testo<&Imp::opzParolaLUL>},
    {"OPZ_PAROLASR", testo<&Imp::opzParolaSportRick>},
    {"OPZ_FAMCONTRATTI", testo<&Imp::opzFamigliaContratti>},
    {"OPZ_ARBITRATO", numerico<&Imp::opzArbitrato>},
    {"OPZ_INTESTBREVE", numerico<&Imp::opzIntestazioneBreve>},
    {"OPZ_COLORISOCIALI", numerico<&Imp::opzColoriSociali>},
    {"OPZ_LETTRISOLUZIONE", numerico<&Imp::opzLetteraRisoluzione>},
    {"OPZ_DISCPROROGA", testo<&Imp::opzDisciplineProroga>},
    {"OPZ_CONSULENTE", testo<&Imp::opzConsulenteNome>},
    {"OPZ_CONSULENTEPIVA", testo<&Imp::opzConsulentePIva>},
    {"OPZ_TITOLARE", testo<&Imp::opzTitolareNome>},
    {"OPZ_TITOLAREIND", testo<&Imp::opzTitolareIndirizzo>},
    {"OPZ_TITOLARERAPPR", testo<&Imp::opzTitolareRappresentante>},
    {"OPZ_TITOLAREEMAIL", testo<&Imp::opzTitolareEmail>},
    {"OPZ_TITOLAREFAX", testo<&Imp::opzTitolareFax>},
    {"OPZ_TITOLARECITTA", testo<&Imp::opzTitolareCitta>},
    {"OPZ_HDSMTP", testo<&Imp::opzHdServer>},
    {"OPZ_HDPORTA", numerico<&Imp::opzHdPorta>},
    {"OPZ_HDSSL", numerico<&Imp::opzHdSSL>},
    {"OPZ_HDUTENTE", testo<&Imp::opzHdUtente>},
    {"OPZ_HDPWD", testo<&Imp::opzHdPassword>},
    {"OPZ_HDMITTENTE", testo<&Imp::opzHdMittente>},
    {"OPZ_HDRISPOSTA", testo<&Imp::opzHdRisposta>},
    {"OPZ_HDEMAIL", testo<&Imp::opzHdEmail>},
    {"OPZ_PROROGHEJQ", numerico<&Imp::opzProrogheJQ>},
    {"OPZ_DOCXB", numerico<&Imp::opzDocumentiXB>},
    {"OPZ_DOCYD", numerico<&Imp::opzDocumentiYD>},
};

// Keys compare exactly: a key stored in another case is not ours.
void applica(Imp& s, const QString& chiave, const QVariant& valore) {
  for (const Chiave& c : chiavi) {
    if (chiave == QLatin1String(c.nome)) {
      c.assegna(s, valore);
      return;
    }
  }
}

}  // namespace

ArchivioImpostazioni::ArchivioImpostazioni(AmbienteDati& ambiente, Impostazioni& impostazioni)
    : ambiente_(ambiente), imp_(impostazioni) {}

bool ArchivioImpostazioni::leggiSetup(const QString& chiave, const QDate& oggi) {
  const bool tutte = chiave.trimmed().isEmpty();
  if (tutte) {
    imp_ = Impostazioni();
    imp_.opzLastUpd = oggi.addDays(-30).toString(Qt::ISODate);
  }
  QuerySlot& slot = ambiente_.strSQL2;
  const bool letto = tutte ? slot.esegui(QStringLiteral("select chiave, valore from setup order by id"))
                           : slot.esegui(QStringLiteral("select chiave, valore from setup where chiave = ? order by id"),
                                         {chiave});
  if (!letto) return false;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) applica(imp_, rs.testo(QStringLiteral("chiave")), rs.campo(QStringLiteral("valore")));
  slot.rs().chiudi();
  inizializzaChiaviSetup();
  return true;
}

bool ArchivioImpostazioni::salva(const QString& chiave, const QString& valore) {
  if (!ambiente_.strSQL3.esegui(QStringLiteral("INSERT INTO setup (chiave, valore) VALUES (?, ?) "
                                               "ON CONFLICT (chiave) DO UPDATE SET valore = excluded.valore"),
                                {chiave, valore}))
    return false;
  applica(imp_, chiave, valore);
  return true;
}

bool ArchivioImpostazioni::salvaInsieme(const QList<std::pair<QString, QString>>& valori,
                                        const std::function<bool()>& insieme) {
  const Impostazioni prima = imp_;
  Transazione transazione(ambiente_);
  bool ok = transazione.attiva();
  if (!ok && !ambiente_.danneggiato())
    ambiente_.interazione().messaggio(QStringLiteral("Le impostazioni non sono state salvate: il database è occupato "
                                                     "da un'altra postazione. Riprovare tra qualche istante."),
                                      titoloAttenzione, Icona::errore);
  for (const auto& [chiave, valore] : valori) ok = ok && salva(chiave, valore);
  if (ok && insieme) ok = insieme();
  if (ok && transazione.conferma()) return true;
  // Every write told its own failure; a refused commit is told here.
  if (ok && !ambiente_.danneggiato())
    ambiente_.interazione().messaggio(QStringLiteral("Le impostazioni non sono state salvate: il database non ha "
                                                     "confermato la scrittura."),
                                      titoloAttenzione, Icona::errore);
  imp_ = prima;
  return false;
}

void ArchivioImpostazioni::inizializzaChiaviSetup() {
  if (imp_.releaseDB.isEmpty()) salva(QStringLiteral("RELEASE"), versioneProgramma());
  if (imp_.lastBak.trimmed().isEmpty()) salva(QStringLiteral("LASTBAK"), QStringLiteral("2000/01/01"));
}

}  // namespace brivanto
