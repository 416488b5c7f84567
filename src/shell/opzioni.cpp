/*
 * Carries the general options between the settings cache and the dialog, and back to the `setup`
 * table. recupera copies the cache into a ValoriOpzioni; applica checks the edited copy, completes
 * its backup folder and hands it to salva, which turns it into key and text rows. The
 * installation's features follow one table, funzioniInstallazione, both when they are read and
 * when they are written. The immediate backup and the SportRick test stand apart and save no
 * option.
 */
#include "opzioni.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cliente_http.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "parole_manutenzione.h"
#include "permessi.h"
#include "sessione.h"
#include "sr_xml.h"
#include "traccia.h"

namespace brivanto {

namespace {

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// The rows of the settings in the order they are written. An interval that
// is none of the offered ones keeps the stored value; the installation's
// features only when an administrator applies.
QList<std::pair<QString, QString>> righe(const ValoriOpzioni& v, bool conFunzioni) {
  QList<std::pair<QString, QString>> r;
  if (v.ggBackup > 0) r.append({QStringLiteral("OPZ_GGBACKUP"), QString::number(v.ggBackup)});
  r.append({
      {QStringLiteral("OPZ_DIRBAK"), v.dirBak.trimmed()},
      {QStringLiteral("OPZ_NUMRIC"), flag(v.numRic)},
      {QStringLiteral("OPZ_QTAPREST"), flag(v.qtaPrest)},
      {QStringLiteral("OPZ_FONTRIC"), v.fontRic},
      {QStringLiteral("OPZ_EXTR"), v.extR},
      {QStringLiteral("OPZ_EXTL"), v.extL},
      {QStringLiteral("OPZ_EXTP"), v.extP},
      {QStringLiteral("OPZ_EXTC"), v.extC},
      {QStringLiteral("OPZ_PAGCON"), flag(v.pagCon)},
      {QStringLiteral("OPZ_CONTMAX"), v.contMax},
      {QStringLiteral("OPZ_PAGPREF"), v.pagPref},
      {QStringLiteral("OPZ_BOLLO"), QString::number(v.bollo)},
      {QStringLiteral("OPZ_PRINTC"), flag(v.printC)},
      {QStringLiteral("OPZ_PRDATIC"), flag(v.prDatiC)},
      {QStringLiteral("OPZ_PRINTCDC"), flag(v.printCdc)},
      {QStringLiteral("OPZ_NOHELP"), flag(v.noHelp)},
      {QStringLiteral("OPZ_SRCONN"), v.srConn},
      {QStringLiteral("OPZ_SRUID"), v.srUid},
      {QStringLiteral("OPZ_SRPWD"), v.srPwd},
      {QStringLiteral("OPZ_SRAPI"), v.srApi},
      {QStringLiteral("OPZ_IBAN"), flag(v.iban)},
      {QStringLiteral("OPZ_PRINTQUAL"), flag(v.printQual)},
      {QStringLiteral("OPZ_PRINTCDCRIC"), flag(v.printCdcRic)},
      {QStringLiteral("OPZ_PRINTDISRIC"), flag(v.printDisRic)},
      {QStringLiteral("OPZ_PRINTSEDRIC"), flag(v.printSedRic)},
      {QStringLiteral("OPZ_IDCONI"), flag(v.idConi)},
  });
  if (conFunzioni)
    for (const FunzioneInstallazione& f : funzioniInstallazione()) {
      const QString chiave = QLatin1String(f.chiave);
      // A feature missing from the map gets no row, so its stored value stays as it is instead of
      // being switched off.
      if (v.funzioni.contains(chiave)) r.append({chiave, flag(v.funzioni.value(chiave))});
    }
  return r;
}

// The folder can take a file: a line is appended to the probe file, which
// is then removed.
bool cartellaScrivibile(const QString& cartella, const QString& momento) {
  QFile prova(QDir(cartella).filePath(QStringLiteral("testBAK.log")));
  const QByteArray riga = (momento + QStringLiteral("Test per verificare corretta destinazione backup\n")).toUtf8();
  // The flush belongs to the test: QFile buffers what it is given, so a write can seem to succeed
  // and fail only when the bytes go to the disk.
  const bool scritta = prova.open(QIODevice::Append) && prova.write(riga) == riga.size() && prova.flush();
  prova.close();
  // Done after a failure too, so that a half-written probe does not stay in the folder.
  prova.remove();
  return scritta;
}

}  // namespace

// One entry here is enough for recupera to read a feature, for righe to save it and for the
// --opzioni command to list and accept it. The list is built at the first call and lasts for the
// whole run, so references to it stay good.
const QList<FunzioneInstallazione>& funzioniInstallazione() {
  static const QList<FunzioneInstallazione> funzioni = {
      {"OPZ_F24RITENUTE", &Impostazioni::opzF24Ritenute, "ckF24Ritenute", "F24 delle ritenute",
       "Il report delle ritenute fiscali prepara anche il modello F24 del mese (file telematico e PDF)."},
      {"OPZ_CDCPRECEDENTE", &Impostazioni::opzCdcPrecedente, "ckCdcPrecedente",
       "Report dei centri di costo precedente",
       "Il report dei centri di costo chiede se usare la versione precedente del report."},
      {"OPZ_SPORTRICK", &Impostazioni::opzSportRick, "ckSportRick", "SportRick",
       "Importa centri, operatori e compensi dal gestionale SportRick (pulsante e scheda di configurazione)."},
      {"OPZ_G2ZUCCHETTI", &Impostazioni::opzG2Zucchetti, "ckG2Zucchetti", "Esportazione Zucchetti G2",
       "Esporta la prima nota per Zucchetti G2 e mostra il pulsante dei codici contabili dei centri."},
      {"OPZ_EMAILLUL", &Impostazioni::opzEmailLUL, "ckEmailLUL", "Libro Unico via email",
       "Invia per email ai collaboratori le pagine del Libro Unico, in bozza e vidimate."},
  };
  return funzioni;
}

// Also the test of a stored interval: recupera shows a value outside this list as 0.
const QList<int>& giorniBackup() {
  static const QList<int> giorni = {1, 3, 5, 7, 14, 30};
  return giorni;
}

// Reads the cache alone and makes no query, so what it gives is as fresh as the last load or save
// of the settings.
ValoriOpzioni Opzioni::recupera() const {
  const Impostazioni& i = c_.impostazioni;
  ValoriOpzioni v;
  // A stored 7 is shown as 7. A stored 10 is not offered and becomes 0; righe then writes no
  // OPZ_GGBACKUP row, so applying the other options leaves the 10 in the table.
  v.ggBackup = giorniBackup().contains(i.opzGGBackup) ? i.opzGGBackup : 0;
  v.dirBak = i.opzDirBak;
  v.numRic = i.opzNumRic;
  v.qtaPrest = i.opzQtaPrest;
  v.prDatiC = i.opzPrDatiC;
  v.iban = i.opzIBAN;
  v.printQual = i.opzPrintQual;
  v.printSedRic = i.opzPrintSedRic;
  v.printDisRic = i.opzPrintDisRic;
  v.printCdcRic = i.opzPrintCDCRic;
  v.fontRic = i.opzFontRic;
  v.extR = i.opzExtR;
  v.extL = i.opzExtL;
  v.extP = i.opzExtP;
  v.extC = i.opzExtC;
  v.printCdc = i.opzPrintCDC;
  v.idConi = i.opzIdCONI;
  v.pagCon = i.opzPagCon;
  // The one amount that becomes text here, since its control holds text; righe passes that text on
  // as it was typed.
  v.contMax = formatEuro(i.opzContMax);
  v.pagPref = i.opzPagPref;
  v.bollo = i.opzBollo;
  v.printC = i.opzPrintC;
  v.srConn = i.opzSRConn;
  v.srUid = i.opzSRUid;
  v.srPwd = i.opzSRPwd;
  v.srApi = i.opzSRApi;
  v.noHelp = i.opzNoHelp;
  // Each entry names its field of the cache by a pointer to member, so `i.*f.valore` reads that
  // field. Every key is put in the map, the features that are off included, and righe relies on
  // finding them there.
  for (const FunzioneInstallazione& f : funzioniInstallazione())
    v.funzioni.insert(QLatin1String(f.chiave), i.*f.valore != 0);
  return v;
}

bool Opzioni::amministratore() const {
  return abilitato(dirittoAmministrazione, c_.impostazioni, c_.sessione);
}

// Tells the user and gives back the same refusal, so that a check can do both in one return.
Rifiuto Opzioni::rifiuta(const QString& testo, const char* campo) {
  return rifiutoDetto(c_.interazione, {testo, QLatin1String(campo), titoloAttenzione, Icona::avviso});
}

// No value means that the folder is accepted. The text is changed in place, even when a refusal
// follows: " D:/copie " becomes "D:/copie/", which is what gets tested and later stored. An empty
// folder passes, as the extra copy is optional.
std::optional<Rifiuto> Opzioni::controllaCartella(QString& cartella) {
  cartella = cartella.trimmed();
  if (cartella.isEmpty()) return std::nullopt;
  if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
  if (!esisteCartella(cartella))
    return rifiuta(QStringLiteral("La cartella %1 non esiste oppure non è al momento disponibile!").arg(cartella),
                   "tDirBackup");
  // Asked after the existence test, because a folder can be there and still refuse a file; the
  // user then gets a different message and lands on the browse button.
  if (!cartellaScrivibile(cartella, c_.orologio.adesso().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
    return rifiuta(QStringLiteral("La cartella di destinazione aggiuntiva del backup non è valida. Verificare la "
                                  "correttezza e gli eventuali permessi di scrittura"),
                   "cmdSfoglia");
  return std::nullopt;
}

// The right comes first, so a user without it causes no probe file in the backup folder. The
// folder and the email fields follow, and nothing is saved until they have passed.
EsitoAzione<> Opzioni::applica(ValoriOpzioni& v, const CampiEmail& email) {
  if (!abilitato(9, c_.impostazioni, c_.sessione))
    return rifiutoDetto(c_.interazione, {testoNonAutorizzatoModifiche, {}, {}, Icona::nessuna});
  if (auto rifiuto = controllaCartella(v.dirBak)) return *rifiuto;
  // Without a server the email is not in use, and the other fields may be empty or half filled.
  // The user name is trimmed for the test, while the password is taken as it is, so one made of
  // spaces counts as given.
  if (!email.server.trimmed().isEmpty()) {
    if (email.mittente.trimmed().isEmpty())
      return rifiuta(QStringLiteral("Specificare l'indirizzo email del mittente!"), "tMittente");
    if (email.autenticazione && (email.utente.trimmed().isEmpty() || email.password.isEmpty()))
      return rifiuta(QStringLiteral("Specificare utente e password!"), "tUtente");
  }
  // Whether the features are written depends on the user at this moment and not on what the map
  // holds, so values changed by somebody without the right are left out.
  if (!salva(v, amministratore())) return Rifiuto{};
  return Fatto{};
}

// The settings, the removal of the old OPZ_PRINT28 and the log line stand or
// fall together.
bool Opzioni::salva(const ValoriOpzioni& v, bool conFunzioni) {
  Impostazioni& imp = c_.impostazioni;
  // The lambda is the part of the save that is not a plain row. It answers false when the delete
  // or the log line fails, and that makes the whole save fail.
  return ArchivioImpostazioni(c_.db, imp).salvaInsieme(righe(v, conFunzioni), [this, &imp] {
    if (!c_.db.strSQL3.esegui(QStringLiteral("delete from setup where chiave = 'OPZ_PRINT28'"))) return false;
    imp.opzPrint28 = 0;
    QString riga = QStringLiteral("Aggiornati valori delle opzioni generali");
    return LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia)
        .scriviLog(sezioneOpzioni, riga, QStringLiteral("N"));
  });
}

// Only a success is told here; any other outcome goes back to the caller as it is. The archives
// are asked of the same CopiaSicurezza that made them.
EsitoBackup Opzioni::eseguiBackup(FinestraPrincipale& finestra) {
  CopiaSicurezza copia(c_, finestra);
  const EsitoBackup esito = copia.eseguiBackup(true, false);
  if (esito == EsitoBackup::riuscito)
    c_.interazione.messaggio(testoBackupEseguito(copia.archivi()), titoloProgramma, Icona::informazione);
  return esito;
}

bool Opzioni::provaSportRick(QString& indirizzo, const std::function<void(bool)>& attesa) {
  c_.http.annulla();
  // A closing backslash is accepted as it is. An address ending in "api" becomes "api/", and the
  // request then goes to "api/Compensi/getIntestazioni"; without the separator the two names would
  // run together.
  if (!indirizzo.endsWith(QLatin1Char('/')) && !indirizzo.endsWith(QLatin1Char('\\'))) indirizzo += QLatin1Char('/');
  const QUrl richiesta(indirizzo + QStringLiteral("Compensi/getIntestazioni"));
  const QString schema = richiesta.scheme().toLower();
  bool riuscita = false;
  // An address typed without its scheme, or with one that is not of the web, does not reach the
  // client: it goes straight to the failure message, and `attesa` is not called.
  if (richiesta.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https"))) {
    // Tested before each call because the callback is optional, and calling an empty std::function
    // throws. The two calls enclose the request, so the caller can undo on false what it did on
    // true.
    if (attesa) attesa(true);
    const ClienteHttp::Risposta r = c_.http.apri(richiesta, byteMassimiSR);
    if (attesa) attesa(false);
    // A reply alone is not enough, since any web server may answer with a page of its own. The
    // closing tag shows that the list asked for has come, and that it has come to its end.
    riuscita = r.ricevuta && r.testo().contains(QStringLiteral("</ArrayOfIntestazione>"), Qt::CaseInsensitive);
  }
  if (riuscita)
    c_.interazione.messaggio(QStringLiteral("Connessione riuscita!"), QStringLiteral("SportRick"), Icona::informazione);
  else
    c_.interazione.messaggio(QStringLiteral("Connessione NON riuscita! Verificare i parametri inseriti."),
                             titoloAttenzione, Icona::errore);
  return riuscita;
}

}  // namespace brivanto
