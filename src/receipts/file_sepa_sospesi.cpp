#include "file_sepa_sospesi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <cerrno>
#include <optional>

#include <signal.h>

#include "ambiente_dati.h"
#include "date.h"
#include "file_testo.h"
#include "interazione.h"
#include "orologio.h"
#include "sessione.h"

namespace brivanto {

namespace {

// This start of the system: a process id of an earlier one names, if any,
// another program now. Empty where the system does not tell.
QString avvioSistema() {
  QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(64)).trimmed() : QString();
}

// Whether the program of that process id, started since the start of the
// system `avvio`, still runs on this PC.
bool processoAttivo(qint64 pid, const QString& avvio) {
  if (!avvio.isEmpty() && avvio != avvioSistema()) return false;
  return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

EsitoSemplice metti(FileTesto& file, const QString& percorso, const QString& testo) {
  file.scrivi(testo);
  if (file.chiudi()) return riuscito();
  return EsitoSemplice::fallito(messaggioFileNonCreato(percorso, file.errore()));
}

// A file of a kept SEPA file that is not there, written anew.
EsitoSemplice riscrivi(const QString& percorso, const QString& testo, FileTesto::Codifica codifica) {
  if (QFileInfo::exists(percorso)) return riuscito();
  QDir().mkpath(QFileInfo(percorso).absolutePath());
  FileTesto file(codifica);
  if (!file.apri(percorso)) return EsitoSemplice::fallito(messaggioFileNonCreato(percorso, file.errore()));
  return metti(file, percorso, testo);
}

struct Sospeso {
  FileSEPA file;
  qint64 processo = 0;
  QString avvio;
};

// How many live receipts carry the id (one changed on the card since is
// retired, its successor unpaid); none when they could not be counted.
std::optional<int> ricevuteDelFile(const Contesto& c, const QString& idMessaggio) {
  QuerySlot q(c.db, QStringLiteral("ricevuteFileSEPA"));
  if (!q.esegui(QStringLiteral("select count(*) as n from ricevute where idBonificoSEPA = ? and deleted = 0"),
                {idMessaggio}) ||
      q.rs().fine())
    return std::nullopt;
  return int(q.rs().intero(QStringLiteral("n")));
}

QString interrotto(const FileSEPA& f) {
  return QStringLiteral("Il programma si è interrotto mentre creava il file SEPA %1, dopo aver registrato come "
                        "pagate le sue ricevute")
      .arg(f.idMessaggio);
}

const QString nuovoFile = QStringLiteral("Le sue ricevute non risultano più pagate: saranno incluse in un nuovo file.");

// The XML file is not where it was written: a run stopped before putting it
// in place, or one stopped just after, whose file the user may since have
// sent and moved. Only the user knows: written again or taken back, a file
// already sent would pay its receipts twice. Enter keeps them paid; paying
// them again stays one answer away in the next run.
bool giaInviato(const Contesto& c, const FileSEPA& f) {
  return c.interazione.domanda(
      interrotto(f) + QStringLiteral(", e il file non si trova in:\r\n") + f.xml +
          QStringLiteral("\r\n\r\nIl file è già stato inviato alla banca?\r\n\r\nSì: le ricevute restano pagate con "
                         "quel file.\r\nNo: il file viene creato ora, oppure, se non può più pagarle così, le "
                         "ricevute tornano da pagare."),
      titoloAttenzione, Icona::domanda);
}

// The execution date the kept file asks of the bank has passed: a bank
// refuses such a file, or pays it on a day nobody chose.
bool esecuzionePassata(const Contesto& c, const FileSEPA& f) {
  static const QRegularExpression data(QStringLiteral("<ReqdExctnDt>\\s*(\\d{4}-\\d{2}-\\d{2})\\s*</ReqdExctnDt>"));
  const QDate esecuzione = QDate::fromString(data.match(f.testoXML).captured(1), Qt::ISODate);
  return esecuzione.isValid() && esecuzione < c.orologio.oggi();
}

// Finishes one kept file; false when its payment could not be taken back.
bool completa(const Contesto& c, const FileSEPA& f) {
  if (QFileInfo::exists(f.xml)) {
    fileSEPAInPosto(c, f.idMessaggio);
    return true;
  }
  if (giaInviato(c, f)) {
    fileSEPAInPosto(c, f.idMessaggio);
    return true;
  }
  const std::optional<int> ricevute = ricevuteDelFile(c, f.idMessaggio);
  if (!ricevute) return false;
  // Receipts paid again by another file, or changed or removed since: this
  // one would pay them twice, or pay what is no longer due.
  if (*ricevute != f.ricevute) {
    if (!annullaFileSEPA(c, f)) return false;
    c.interazione.messaggio(interrotto(f) + QStringLiteral(". Alcune di esse sono state poi pagate con un altro file, "
                                                           "modificate o eliminate, pertanto il file non è stato creato.\r\n\r\n") +
                                nuovoFile,
                            titoloAttenzione, Icona::avviso);
    return true;
  }
  if (esecuzionePassata(c, f)) {
    if (!annullaFileSEPA(c, f)) return false;
    c.interazione.messaggio(interrotto(f) + QStringLiteral(". La data di esecuzione che chiedeva alla banca è passata, "
                                                           "pertanto il file non è stato creato.\r\n\r\n") +
                                nuovoFile,
                            titoloAttenzione, Icona::avviso);
    return true;
  }
  EsitoSemplice scritto = riscrivi(f.pagina, f.testoPagina, FileTesto::Codifica::windows1252);
  if (scritto) scritto = riscrivi(f.xml, f.testoXML, FileTesto::Codifica::utf8);
  if (scritto) {
    fileSEPAInPosto(c, f.idMessaggio);
    c.interazione.messaggio(interrotto(f) + QStringLiteral(": il file è stato creato ora.\r\n") + f.xml,
                            titoloAttenzione, Icona::informazione);
    return true;
  }
  if (!annullaFileSEPA(c, f)) return false;
  c.interazione.messaggio(interrotto(f) + QStringLiteral(", e ora non è stato possibile crearlo.\r\n\r\n") +
                              scritto.motivo() + QStringLiteral("\r\n\r\n") + nuovoFile,
                          titoloAttenzione, Icona::avviso);
  return true;
}

}  // namespace

bool tieniFileSEPA(const Contesto& c, const FileSEPA& f) {
  return c.db.strSQL3.esegui(
      QStringLiteral("insert into fileSEPASospesi (idMessaggio, idPostazione, processo, avvio, ricevute, "
                     "percorsoXML, testoXML, percorsoPagina, testoPagina, quando) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {f.idMessaggio, c.sessione.idPostazione, QCoreApplication::applicationPid(), avvioSistema(), f.ricevute, f.xml,
       f.testoXML, f.pagina, f.testoPagina, adesso(c.orologio)});
}

EsitoSemplice mettiInPosto(FileTesto& pagina, FileTesto& xml, const FileSEPA& f) {
  if (EsitoSemplice messa = metti(pagina, f.pagina, f.testoPagina); !messa) return messa;
  return metti(xml, f.xml, f.testoXML);
}

void fileSEPAInPosto(const Contesto& c, const QString& idMessaggio) {
  c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPASospesi where idMessaggio = ?"), {idMessaggio});
}

bool annullaFileSEPA(const Contesto& c, const FileSEPA& f) {
  // The page first: a run stopped after it leaves the file kept, never a
  // page whose receipts are not marked.
  if (QFileInfo::exists(f.pagina) && !QFile::remove(f.pagina)) return false;
  Transazione t(c.db);
  return t.attiva() &&
         c.db.strSQL3.esegui(QStringLiteral("update ricevute set idBonificoSEPA = null where idBonificoSEPA = ?"),
                             {f.idMessaggio}) &&
         c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPASospesi where idMessaggio = ?"), {f.idMessaggio}) &&
         t.conferma();
}

bool completaFileSEPASospesi(const Contesto& c) {
  QList<Sospeso> sospesi;
  {
    QuerySlot q(c.db, QStringLiteral("fileSEPASospesi"));
    if (!q.esegui(QStringLiteral("select idMessaggio, processo, avvio, ricevute, percorsoXML, testoXML, percorsoPagina, "
                                 "testoPagina from fileSEPASospesi where idPostazione = ? order by id"),
                  {c.sessione.idPostazione})) {
      c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i file SEPA rimasti da creare."),
                              titoloAttenzione, Icona::errore);
      return false;
    }
    for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti())
      sospesi << Sospeso{{r.testo(QStringLiteral("idMessaggio")), r.testo(QStringLiteral("percorsoXML")),
                          r.testo(QStringLiteral("testoXML")), r.testo(QStringLiteral("percorsoPagina")),
                          r.testo(QStringLiteral("testoPagina")), int(r.intero(QStringLiteral("ricevute")))},
                         r.intero(QStringLiteral("processo")), r.testo(QStringLiteral("avvio"))};
  }
  for (const Sospeso& s : sospesi) {
    // Another program of this PC that kept it may be putting it in place.
    if (s.processo != QCoreApplication::applicationPid() && processoAttivo(s.processo, s.avvio)) continue;
    if (!completa(c, s.file)) {
      c.interazione.messaggio(interrotto(s.file) + QStringLiteral(", e ora non è stato possibile né crearlo né "
                                                                  "annullare il pagamento delle ricevute.\r\n\r\n"
                                                                  "Verificare che il database sia raggiungibile e "
                                                                  "riprovare."),
                              titoloAttenzione, Icona::errore);
      return false;
    }
  }
  return true;
}

}  // namespace brivanto
