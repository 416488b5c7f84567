#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>

#include "money.h"

namespace brivanto {

class AmbienteDati;

// The typed copy of table `setup`, one member per key, each with the value
// it takes when its row is missing. Check-box keys hold 0 or 1.
struct Impostazioni {
  QString opzCliente;
  QString releaseDB;
  QString lastBak;
  QString opzAllAdd = QStringLiteral("0");
  qint16 opzCalcolo = 0;
  QString opzAllNum = QStringLiteral("0");
  qint16 opzGGBackup = 3;
  QString opzDirBak;
  quint8 opzSiCom = 1;
  quint8 opzNumRic = 0;
  quint8 opzQtaPrest = 0;
  QString opzFontRic = QStringLiteral("8");
  QString opzExtR = QStringLiteral("HTML");
  // The authorisation line printed along the left edge of validated Libro
  // Unico pages.
  QString opzAutorizzazioneLUL =
      QStringLiteral("Autorizzazione INAIL – Direzione Centrale Rapporto Assicurativo - N. 951 del 11/04/2017");
  QString opzExtL = QStringLiteral("HTML");
  QString opzExtP = QStringLiteral("HTML");
  QString opzExtC = QStringLiteral("HTML");
  QString opzAllCat2013 = QStringLiteral("0");
  quint8 opzPagCon = 0;
  Money opzContMax = Money::daCentesimi(51646);
  QString opzPagPref = QStringLiteral("B");
  quint8 opzBollo = 0;
  quint8 opzPrintC = 1;
  quint8 opzSetV2 = 0;
  qint16 opzLastFix = 0;
  // The installation's set of fix steps ("" none).
  QString opzSetFix;
  qint32 opzGenFix = 0;
  bool loginRichiesto = false;
  qint32 opzLastLog = 1;
  QString opzDelLog = QStringLiteral("15");
  quint8 opzTips = 1;
  QString opzLastUpd;
  quint8 opzPrDatiC = 1;
  quint8 opzPrintCDC = 0;
  quint8 opzNoHelp = 0;
  qint32 opzUidGDPR = 0;
  QString opzGDPR1;
  QString opzGDPR2;
  QString opzSRConn;
  QString opzSRUid;
  QString opzSRPwd;
  QString opzSRApi;
  quint8 opzIBAN = 0;
  quint8 opzPrintSedRic = 0;
  quint8 opzPrintCDCRic = 0;
  // The installation's reports: the withholding-tax report also makes the
  // F24 form; the cost-centre report offers its previous layout.
  quint8 opzF24Ritenute = 0;
  quint8 opzCdcPrecedente = 0;
  quint8 opzPrintDisRic = 0;
  quint8 opzPrintQual = 1;
  quint8 opzIdCONI = 1;
  QString marginX;
  QString marginTop;
  QString opzUpgAddCom = QStringLiteral("2012");
  QString opzUpgAddReg = QStringLiteral("2012");
  quint8 opzPrint28 = 0;
  QString opzTSConn;
  QString opzTSUid;
  QString opzTSPwd;
  QString opzTSDB;
  // Per-installation options of the withholding, off unless the
  // installation switches them on: fixed surcharge rates up to 2014, and
  // the municipal exemption raised by the national one from 2018.
  quint8 opzAddFisse = 0;
  quint8 opzEsenzComSoglia = 0;
  // Per-installation options of the main window, off unless the
  // installation switches them on: the compact contract list, the
  // SportRick and the Zucchetti G2 buttons.
  quint8 opzListaCompatta = 0;
  quint8 opzSportRick = 0;
  quint8 opzG2Zucchetti = 0;
  // Per-installation CU exports, off unless the installation switches them
  // on: EBRIDGE and B.Point, with the agent's six-digit company code in
  // B.Point.
  quint8 opzCuEbridge = 0;
  quint8 opzCuBPoint = 0;
  QString opzCuCodiceAziendaBPoint;
  // Per-installation wording of the receipts, off unless the installation
  // switches it on: "indennità" with the federation card and the CONI
  // number; the legal seat and local unit (the two texts, HTML) in place of
  // the centre's address, with the fixed-qualification declarations; the
  // administrative declaration of administrative-managerial services.
  quint8 opzRicIndennita = 0;
  quint8 opzRicSedeLegale = 0;
  quint8 opzRicAmmGest = 0;
  QString opzRicTestoSede;
  QString opzRicTestoUnita;
  // The code stored with a contract on a built-in model: 0 "B200904"/
  // "A200904", 1 "B_PTEV"/"A_PTEV", 2 "B20100805_HK"/"A20100805_HK".
  quint8 opzSiglaModello = 0;
  // The G2 accounting code of each collaborator on the card.
  quint8 opzContoG2 = 0;
  // The payslips of the collaborator card and their right.
  quint8 opzBustePaga = 0;
  // New contracts may take qualification 4.
  quint8 opzQualifica4 = 0;
  // The cost-centre editor with daily hours; the import of master data
  // from an SQL script in the archives dialog.
  quint8 opzCcostiNEW = 0;
  quint8 opzImportAnagrafiche = 0;
  // Amounts recorded on the web attendance service: downloaded beside the
  // attendance and offered to the receipts.
  quint8 opzCompensiWeb = 0;
  // Per-installation options of the receipts screen, off unless the
  // installation switches them on: compensations from the payroll link
  // (no attendance question), flat-rate refund contracts listed, the refund
  // column hidden.
  quint8 opzTeamSystem = 0;
  quint8 opzRicForfait = 0;
  quint8 opzNoRimbRic = 0;
  // Per-installation payment orders, off unless the installation switches
  // them on: transfer orders printed on the club's letterhead paper (no
  // heading of ours, a page every ten rows), and the SEPA files of a ticked
  // export always written straight into the export folder.
  quint8 ordiniSuCartaIntestata = 0;
  quint8 sepaSempreInExport = 0;
  // The web attendance service (production and test), the SMS gateway, the
  // key both expect, and the seconds a web request may take before it is
  // given up.
  QString opzUrlPresenze = QStringLiteral("http://presenze.brivanto.it/");
  QString opzUrlPresenzeTest = QStringLiteral("http://test.presenze.brivanto.it/");
  QString opzUrlSMS = QStringLiteral("http://sms.brivanto.it/");
  // The purchase of SMS packages: the maker's bank details for a transfer,
  // where the proof of payment goes, the card payment page and merchant
  // account, and the packages as "<SMS>:<price before VAT>" pairs
  // separated by ";".
  QString opzSmsIntestatario = QStringLiteral("Brivanto S.r.l.");
  // No account nor fax number is built in: a transfer is offered only to
  // the account the installation sets.
  QString opzSmsIban;
  QString opzSmsEmailAmministrazione = QStringLiteral("amministrazione@brivanto.it");
  QString opzSmsFax;
  QString opzUrlPayPal = QStringLiteral("https://www.paypal.com/it/cgi-bin/webscr");
  QString opzPayPalAccount = QStringLiteral("pagamenti@brivanto.it");
  QString opzPacchettiSMS = QStringLiteral("50:6,00;100:10,00;200:18,00;500:45,00;1000:80,00");
  // The document kinds of the Libro Unico (drafts, validated pages) are
  // offered in the documents' e-mail window.
  quint8 opzEmailLUL = 0;
  QString opzChiaveWeb = QStringLiteral("zemol");
  // Above 0 always: a value stored that is 0, below or no number reads as
  // the default, never as a wait without end.
  static constexpr qint32 attesaWebPredefinita = 30;
  qint32 opzTimeoutWeb = attesaWebPredefinita;
  // The password the web attendance service gives a collaborator whose
  // tax code changed, as the card tells the secretary.
  QString opzPasswordWEB = QStringLiteral("pelmorra");
  // The initial password of the administrator the program creates.
  QString opzPasswordAdmin = QStringLiteral("pelmorra");
  // The update servers' base addresses, primary and secondary, as the
  // updater's SERVER-K and SERVER-P: the update check reads lastver.txt in
  // their release folder brivanto/linux/, where the updater reads it.
  QString opzUrlUpdate = QStringLiteral("https://update.brivanto.it/LiveUpdate/");
  QString opzUrlUpdate2 = QStringLiteral("https://www.brivanto.it/_LiveUpdate/");
  // The maintenance words typed on the "Presenze", "Libro Unico" and
  // "SportRick" buttons, which reset those integrations' data.
  QString opzParolaPresenze = QStringLiteral("pulqa4z");
  QString opzParolaLUL = QStringLiteral("zelmoniqud");
  QString opzParolaSportRick = QStringLiteral("wipkaxo");
  // The contract models of the installation: "" the default pair,
  // "201611A", "PTEV" (which asks at every print between its own models
  // and the 201611A ones), "QRU" or "QX". Options inside the families: the
  // approval of the arbitration clause after the signatures (default
  // pair), the short heading of A201611A, and the club colours of the
  // 201611A models.
  QString opzFamigliaContratti;
  quint8 opzArbitrato = 0;
  quint8 opzIntestazioneBreve = 0;
  quint8 opzColoriSociali = 0;
  // The contract letters and notices of the installation: the end letter
  // worded as a resolution; the disciplines the instructors' extension
  // agreement names; the payroll consultancy named in the 2003 privacy
  // notice, and the data controller named in the short GDPR notice.
  quint8 opzLetteraRisoluzione = 0;
  QString opzDisciplineProroga;
  QString opzConsulenteNome;
  QString opzConsulentePIva;
  QString opzTitolareNome;
  QString opzTitolareIndirizzo;
  QString opzTitolareRappresentante;
  QString opzTitolareEmail;
  QString opzTitolareFax;
  QString opzTitolareCitta;
  // The help desk: the mailbox a support request goes out through (server,
  // port, TLS from the first byte, login and password), its sender and
  // reply addresses, and the address that receives the requests.
  QString opzHdServer = QStringLiteral("smtp.brivanto.it");
  qint32 opzHdPorta = 465;
  quint8 opzHdSSL = 1;
  QString opzHdUtente = QStringLiteral("helpdesk@brivanto.it");
  QString opzHdPassword = QStringLiteral("vQ7m-hd42");
  QString opzHdMittente = QStringLiteral("helpdesk@brivanto.it");
  QString opzHdRisposta = QStringLiteral("assistenza@brivanto.it");
  QString opzHdEmail = QStringLiteral("assistenza@brivanto.it");
  // The contract menu of the card: the extension agreements of instructors
  // and administrative staff, the privacy notices and engagement letter
  // (XB) and the contract with the short notice (YD).
  quint8 opzProrogheJQ = 0;
  quint8 opzDocumentiXB = 0;
  quint8 opzDocumentiYD = 0;

  // Set by a full load, not stored under keys of their own: the centres and
  // sites a logged-in user may see ("" = all).
  QString centriAuth;
  QString sediAuth;
};

// The two values of OPZ_LOGIN. Every installation uses the same pair; any
// stored value other than the "off" marker means login is required.
inline const QString marcatoreLoginAttivo = QStringLiteral("7f3c2a91d04e4b6f8a15c0e9b2d7f463");
inline const QString marcatoreLoginDisattivo = QStringLiteral("0b8e5d16a7c94f2e9d3b61f08c4a75e2");

// Reads and writes table `setup` and keeps the typed copy in step.
class ArchivioImpostazioni {
 public:
  ArchivioImpostazioni(AmbienteDati& ambiente, Impostazioni& impostazioni);

  // With a blank key: every member back to its default, then every row.
  // With a key: only that key's row, nothing reset. Then the keys that must
  // exist are written. False when the table could not be read.
  bool leggiSetup(const QString& chiave, const QDate& oggi);

  // Stores one key (one row per key, even when two PCs save at once) and
  // updates the typed copy. False, after the write slot's message, on failure.
  bool salva(const QString& chiave, const QString& valore);
  // Stores several keys as one write: all of them, or none and the typed
  // copy as it was (false, after the user has been told why). `insieme`:
  // further writes that stand or fall with them, in the same transaction.
  bool salvaInsieme(const QList<std::pair<QString, QString>>& valori, const std::function<bool()>& insieme = {});

  // RELEASE (the program version) and LASTBAK ("2000/01/01") when missing.
  void inizializzaChiaviSetup();

 private:
  AmbienteDati& ambiente_;
  Impostazioni& imp_;
};

}  // namespace brivanto
