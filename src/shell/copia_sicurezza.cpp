#include "copia_sicurezza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "archivio_verificato.h"
#include "cartella_dati.h"
#include "date.h"
#include "file_in_sostituzione.h"
#include "finestra_principale.h"
#include "impostazioni.h"
#include "interazione.h"
#include "istantanea_database.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

EsitoSemplice fallito(const QString& motivo) { return EsitoSemplice::fallito(motivo); }

}  // namespace

bool backupDovuto(const QString& lastBak, int giorni, const QDate& oggi) {
  const QDate ultimo = leggiDataTesto(lastBak);
  return !ultimo.isValid() || ultimo.addDays(giorni) <= oggi;
}

QString nomeArchivio(const QString& codiceInstallazione, const QDate& giorno) {
  const QString codice = codiceInstallazione.trimmed();
  return (codice.isEmpty() ? titoloProgramma : codice) + u'_' + giorno.toString(Qt::ISODate) + QStringLiteral(".zip");
}

QString testoBackupEseguito(const QStringList& archivi) {
  QString testo = QStringLiteral("Backup eseguito correttamente.\r\n\r\nArchivio salvato in:");
  for (const QString& a : archivi) testo += QStringLiteral("\r\n") + QDir::toNativeSeparators(a);
  return testo;
}

CopiaSicurezza::CopiaSicurezza(Contesto contesto, FinestraPrincipale& finestra) : c_(contesto), finestra_(finestra) {}

EsitoBackup CopiaSicurezza::eseguiBackup(bool forzato, bool usaCartellaDati) {
  Impostazioni& imp = c_.impostazioni;
  const QDate oggi = c_.orologio.oggi();
  // A killed backup's temporary is as large as the database: it would wait
  // days for the next backup's writer to sweep it. One of a backup at work
  // (another PC's, in a shared extra folder) stays.
  for (const QString& cartella : cartelle(usaCartellaDati)) spazzaProvvisori(cartella);
  if (!forzato && !backupDovuto(imp.lastBak, imp.opzGGBackup, oggi)) return EsitoBackup::nonDovuto;
  // The copy is taken through the open connection: it stays open.
  finestra_.mostraAvanzamento(QStringLiteral("Esecuzione backup, attendere... "));
  finestra_.cedi();
  const EsitoSemplice fatto = backupZip(usaCartellaDati);
  finestra_.nascondiAvanzamento();
  if (!imp.opzDirBak.trimmed().isEmpty() && !esisteCartella(imp.opzDirBak))
    c_.interazione.messaggio(
        QStringLiteral("La cartella %1 non esiste! Verificare le impostazioni di backup.").arg(imp.opzDirBak),
        titoloAttenzione, Icona::errore);
  if (!fatto) registraErrore(fatto.motivo());
  if (fatto && !forzato) ArchivioImpostazioni(c_.db, imp).salva(QStringLiteral("LASTBAK"), oggi.toString(Qt::ISODate));
  // No second scheduled backup in this run, whatever the outcome.
  imp.lastBak = oggi.toString(Qt::ISODate);
  QFile::remove(percorsoIstantanea(c_.db, c_.sessione.cartellaProgramma));
  return fatto ? EsitoBackup::riuscito : EsitoBackup::fallito;
}

QStringList CopiaSicurezza::cartelle(bool usaCartellaDati) const {
  const Sessione& s = c_.sessione;
  QStringList cartelle = {QDir(usaCartellaDati ? s.cartellaReports : s.cartellaProgramma).filePath(QStringLiteral("Bak"))};
  const QString extra = c_.impostazioni.opzDirBak.trimmed();
  if (!extra.isEmpty() && esisteCartella(extra)) cartelle << extra;
  return cartelle;
}

EsitoSemplice CopiaSicurezza::backupZip(bool usaCartellaDati) {
  c_.traccia.scriviDebug(QStringLiteral("ZIP File ") + (usaCartellaDati ? QStringLiteral("True") : QStringLiteral("False")));
  const Sessione& s = c_.sessione;
  archivi_.clear();
  // A code an earlier release stored that no archive's name can hold would
  // fail every archive once the copy is packed, the disk or the rights
  // blamed.
  if (c_.impostazioni.opzCliente.trimmed().toUtf8().size() > codiceInstallazioneMassimo) {
    const QString motivo =
        QStringLiteral("Il codice dell'installazione (OPZ_CLIENTE) è troppo lungo per il nome delle copie di "
                       "sicurezza: al massimo %1 caratteri, le lettere accentate contano per due. Accorciarlo con il "
                       "comando: brivanto --opzioni OPZ_CLIENTE=...")
            .arg(codiceInstallazioneMassimo);
    c_.interazione.messaggio(
        QStringLiteral("Non è stato possibile effettuare il backup automatico del database.\r\n\r\n") + motivo,
        titoloAttenzione, Icona::errore);
    return fallito(motivo);
  }
  const Esito<Istantanea> istantanea = istantaneaDatabase(c_.db, s.cartellaProgramma);
  if (!istantanea) {
    c_.interazione.messaggio(
        QStringLiteral("Non è stato possibile effettuare il backup automatico del database.\r\n\r\n") +
            istantanea.motivo(),
        titoloAttenzione, Icona::errore);
    return fallito(istantanea.motivo());
  }
  QStringList motivi;
  for (const QString& cartella : cartelle(usaCartellaDati))
    if (const EsitoSemplice fatto = archivia(*istantanea, cartella); !fatto) motivi << fatto.motivo();
  return motivi.isEmpty() ? riuscito() : fallito(motivi.join(QStringLiteral("\r\n")));
}

// The day's archive in one folder; the user hears of a failure.
EsitoSemplice CopiaSicurezza::archivia(const Istantanea& istantanea, const QString& cartella) {
  const QString archivio =
      QDir(cartella).filePath(nomeArchivio(c_.impostazioni.opzCliente, c_.orologio.oggi()));
  const EsitoSemplice fatto =
      QDir().mkpath(cartella) ? scriviArchivioVerificato(c_.zip, istantanea.file, istantanea.nomeVoce, archivio)
                              : fallito(cartella + QStringLiteral(": cartella non creata"));
  if (fatto) archivi_ << archivio;
  if (!fatto) {
    // A disk without room for the database is told so, not a matter of
    // rights.
    const QStorageInfo disco(cartella);
    const bool pieno = disco.isValid() && disco.bytesAvailable() < QFileInfo(istantanea.file).size();
    c_.interazione.messaggio(QStringLiteral("Non è stato possibile effettuare il backup automatico nella cartella ") +
                                 QDir::toNativeSeparators(cartella) +
                                 (pieno ? QStringLiteral("\r\n\r\nIl disco è pieno: liberare spazio e riprovare.\r\n\r\n")
                                        : QStringLiteral("\r\n\r\nVerificare che l'utente del PC abbia i diritti "
                                                         "COMPLETI di lettura e scrittura.\r\n\r\n")) +
                                 fatto.motivo(),
                             titoloAttenzione, Icona::errore);
  }
  return fatto;
}

// dbApp.err in the program folder: an empty line, then the moment and the
// reason (for a statement, its error and its text).
void CopiaSicurezza::registraErrore(const QString& motivo) {
  QFile file(QDir(c_.sessione.cartellaProgramma).filePath(QStringLiteral("dbApp.err")));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.write(("\n" + c_.orologio.adesso().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" - ") +
              QString(motivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n')
                 .toUtf8());
}

}  // namespace brivanto
