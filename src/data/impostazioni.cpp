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
T numeroArrotondato(const QVariant& v) {
  const double r = std::nearbyint(valoreNumerico(v.toString()));
  const double basso = std::numeric_limits<T>::min();
  const double alto = std::numeric_limits<T>::max();
  return static_cast<T>(r < basso ? basso : (r > alto ? alto : r));
}

template <auto membro>
void testoRipulito(Imp& s, const QVariant& v) { s.*membro = v.toString().trimmed(); }

template <auto membro>
void numerico(Imp& s, const QVariant& v) {
  using T = std::remove_reference_t<decltype(s.*membro)>;
  s.*membro = numeroArrotondato<T>(v);
}

void delLog(Imp& s, const QVariant& v) { s.opzDelLog = v.toString(); }

void attesaWeb(Imp& s, const QVariant& v) {
  const qint32 secondi = numeroArrotondato<qint32>(v);
  s.opzTimeoutWeb = secondi > 0 ? secondi : Imp::attesaWebPredefinita;
}

void pagPref(Imp& s, const QVariant& v) {
  const QString t = v.toString().trimmed();
  s.opzPagPref = t.isEmpty() ? QStringLiteral("B") : t;
}

void contMax(Imp& s, const QVariant& v) {
  s.opzContMax = importoOZero(v.toString());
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
    {"OPZ_CLIENTE", testoRipulito<&Imp::opzCliente>},
    {"RELEASE", testoRipulito<&Imp::releaseDB>},
    {"LASTBAK", testoRipulito<&Imp::lastBak>},
    {"OPZ_ALLADD", testoRipulito<&Imp::opzAllAdd>},
    {"OPZ_CALCOLO", numerico<&Imp::opzCalcolo>},
    {"OPZ_ALLNUM", testoRipulito<&Imp::opzAllNum>},
    {"OPZ_GGBACKUP", numerico<&Imp::opzGGBackup>},
    {"OPZ_DIRBAK", testoRipulito<&Imp::opzDirBak>},
    {"OPZ_SICOM", numerico<&Imp::opzSiCom>},
    {"OPZ_NUMRIC", numerico<&Imp::opzNumRic>},
    {"OPZ_QTAPREST", numerico<&Imp::opzQtaPrest>},
    {"OPZ_FONTRIC", testoRipulito<&Imp::opzFontRic>},
    {"OPZ_EXTR", testoRipulito<&Imp::opzExtR>},
    {"OPZ_AUTLUL", testoRipulito<&Imp::opzAutorizzazioneLUL>},
    {"OPZ_EXTL", testoRipulito<&Imp::opzExtL>},
    {"OPZ_EXTP", testoRipulito<&Imp::opzExtP>},
    {"OPZ_EXTC", testoRipulito<&Imp::opzExtC>},
    {"OPZ_ALLCAT2013", testoRipulito<&Imp::opzAllCat2013>},
    {"OPZ_PAGCON", numerico<&Imp::opzPagCon>},
    {"OPZ_CONTMAX", contMax},
    {"OPZ_PAGPREF", pagPref},
    {"OPZ_BOLLO", numerico<&Imp::opzBollo>},
    {"OPZ_PRINTC", numerico<&Imp::opzPrintC>},
    {"OPZ_SETV2", numerico<&Imp::opzSetV2>},
    {"OPZ_LASTFIX", numerico<&Imp::opzLastFix>},
    {"OPZ_SETFIX", testoRipulito<&Imp::opzSetFix>},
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
    {"OPZ_GDPR1", testoRipulito<&Imp::opzGDPR1>},
    {"OPZ_GDPR2", testoRipulito<&Imp::opzGDPR2>},
    {"OPZ_SRCONN", testoRipulito<&Imp::opzSRConn>},
    {"OPZ_SRUID", testoRipulito<&Imp::opzSRUid>},
    {"OPZ_SRPWD", testoRipulito<&Imp::opzSRPwd>},
    {"OPZ_SRAPI", testoRipulito<&Imp::opzSRApi>},
    {"OPZ_IBAN", numerico<&Imp::opzIBAN>},
    {"OPZ_PRINTSEDRIC", numerico<&Imp::opzPrintSedRic>},
    {"OPZ_PRINTCDCRIC", numerico<&Imp::opzPrintCDCRic>},
    {"OPZ_F24RITENUTE", numerico<&Imp::opzF24Ritenute>},
    {"OPZ_CDCPRECEDENTE", numerico<&Imp::opzCdcPrecedente>},
    {"OPZ_PRINTDISRIC", numerico<&Imp::opzPrintDisRic>},
    {"OPZ_PRINTQUAL", numerico<&Imp::opzPrintQual>},
    {"OPZ_IDCONI", numerico<&Imp::opzIdCONI>},
    {"MARGINX", testoRipulito<&Imp::marginX>},
    {"MARGINTOP", testoRipulito<&Imp::marginTop>},
    {"OPZ_UPGADDCOM", testoRipulito<&Imp::opzUpgAddCom>},
    {"OPZ_UPGADDREG", testoRipulito<&Imp::opzUpgAddReg>},
    {"OPZ_PRINT28", numerico<&Imp::opzPrint28>},
    {"OPZ_TSCONN", testoRipulito<&Imp::opzTSConn>},
    {"OPZ_TSUID", testoRipulito<&Imp::opzTSUid>},
    {"OPZ_TSPWD", testoRipulito<&Imp::opzTSPwd>},
    {"OPZ_TSDB", testoRipulito<&Imp::opzTSDB>},
    {"OPZ_ADDFISSE", numerico<&Imp::opzAddFisse>},
    {"OPZ_ESENZCOMSOG", numerico<&Imp::opzEsenzComSoglia>},
    {"OPZ_LISTACOMP", numerico<&Imp::opzListaCompatta>},
    {"OPZ_SPORTRICK", numerico<&Imp::opzSportRick>},
    {"OPZ_RICINDENNITA", numerico<&Imp::opzRicIndennita>},
    {"OPZ_RICSEDELEGALE", numerico<&Imp::opzRicSedeLegale>},
    {"OPZ_RICAMMGEST", numerico<&Imp::opzRicAmmGest>},
    {"OPZ_RICTESTOSEDE", testoRipulito<&Imp::opzRicTestoSede>},
    {"OPZ_RICTESTOUNITA", testoRipulito<&Imp::opzRicTestoUnita>},
    {"OPZ_G2ZUCCHETTI", numerico<&Imp::opzG2Zucchetti>},
    {"OPZ_CUEBRIDGE", numerico<&Imp::opzCuEbridge>},
    {"OPZ_CUBPOINT", numerico<&Imp::opzCuBPoint>},
    {"OPZ_CUBPOINTAZIENDA", testoRipulito<&Imp::opzCuCodiceAziendaBPoint>},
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
    {"OPZ_URLPRESENZE", testoRipulito<&Imp::opzUrlPresenze>},
    {"OPZ_URLPRESTEST", testoRipulito<&Imp::opzUrlPresenzeTest>},
    {"OPZ_URLSMS", testoRipulito<&Imp::opzUrlSMS>},
    {"OPZ_SMSINTESTATARIO", testoRipulito<&Imp::opzSmsIntestatario>},
    {"OPZ_SMSIBAN", testoRipulito<&Imp::opzSmsIban>},
    {"OPZ_SMSEMAILAMM", testoRipulito<&Imp::opzSmsEmailAmministrazione>},
    {"OPZ_SMSFAX", testoRipulito<&Imp::opzSmsFax>},
    {"OPZ_URLPAYPAL", testoRipulito<&Imp::opzUrlPayPal>},
    {"OPZ_PAYPALACCOUNT", testoRipulito<&Imp::opzPayPalAccount>},
    {"OPZ_PACCHETTISMS", testoRipulito<&Imp::opzPacchettiSMS>},
    {"OPZ_EMAILLUL", numerico<&Imp::opzEmailLUL>},
    {"OPZ_CHIAVEWEB", testoRipulito<&Imp::opzChiaveWeb>},
    {"OPZ_TIMEOUTWEB", attesaWeb},
    {"OPZ_PWDADMIN", testoRipulito<&Imp::opzPasswordAdmin>},
    {"OPZ_PWDWEB", testoRipulito<&Imp::opzPasswordWEB>},
    {"OPZ_URLUPDATE", testoRipulito<&Imp::opzUrlUpdate>},
    {"OPZ_URLUPDATE2", testoRipulito<&Imp::opzUrlUpdate2>},
    {"OPZ_PAROLAPRES", testoRipulito<&Imp::opzParolaPresenze>},
    {"OPZ_PAROLALUL", testoRipulito<&Imp::opzParolaLUL>},
    {"OPZ_PAROLASR", testoRipulito<&Imp::opzParolaSportRick>},
    {"OPZ_FAMCONTRATTI", testoRipulito<&Imp::opzFamigliaContratti>},
    {"OPZ_ARBITRATO", numerico<&Imp::opzArbitrato>},
    {"OPZ_INTESTBREVE", numerico<&Imp::opzIntestazioneBreve>},
    {"OPZ_COLORISOCIALI", numerico<&Imp::opzColoriSociali>},
    {"OPZ_LETTRISOLUZIONE", numerico<&Imp::opzLetteraRisoluzione>},
    {"OPZ_DISCPROROGA", testoRipulito<&Imp::opzDisciplineProroga>},
    {"OPZ_CONSULENTE", testoRipulito<&Imp::opzConsulenteNome>},
    {"OPZ_CONSULENTEPIVA", testoRipulito<&Imp::opzConsulentePIva>},
    {"OPZ_TITOLARE", testoRipulito<&Imp::opzTitolareNome>},
    {"OPZ_TITOLAREIND", testoRipulito<&Imp::opzTitolareIndirizzo>},
    {"OPZ_TITOLARERAPPR", testoRipulito<&Imp::opzTitolareRappresentante>},
    {"OPZ_TITOLAREEMAIL", testoRipulito<&Imp::opzTitolareEmail>},
    {"OPZ_TITOLAREFAX", testoRipulito<&Imp::opzTitolareFax>},
    {"OPZ_TITOLARECITTA", testoRipulito<&Imp::opzTitolareCitta>},
    {"OPZ_HDSMTP", testoRipulito<&Imp::opzHdServer>},
    {"OPZ_HDPORTA", numerico<&Imp::opzHdPorta>},
    {"OPZ_HDSSL", numerico<&Imp::opzHdSSL>},
    {"OPZ_HDUTENTE", testoRipulito<&Imp::opzHdUtente>},
    {"OPZ_HDPWD", testoRipulito<&Imp::opzHdPassword>},
    {"OPZ_HDMITTENTE", testoRipulito<&Imp::opzHdMittente>},
    {"OPZ_HDRISPOSTA", testoRipulito<&Imp::opzHdRisposta>},
    {"OPZ_HDEMAIL", testoRipulito<&Imp::opzHdEmail>},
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
