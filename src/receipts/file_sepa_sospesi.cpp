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
#include "file_in_sostituzione.h"
#include "file_testo.h"
#include "funzioni_testo.h"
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

// When the process started, in clock ticks since the start of the system
// (the 22nd field of /proc/<pid>/stat, after the program's name in
// brackets, which may hold blanks and brackets itself); none where the
// system does not tell.
std::optional<qint64> inizioProcesso(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray riga = f.read(4096);
  const qsizetype nome = riga.lastIndexOf(')');
  if (nome < 0) return std::nullopt;
  // From the 3rd field on.
  const QList<QByteArray> campi = riga.mid(nome + 1).simplified().split(' ');
  bool numero = false;
  const qint64 inizio = campi.value(22 - 3).toLongLong(&numero);
  return numero ? std::optional<qint64>(inizio) : std::nullopt;
}

// Whether the program of that process id, started since the start of the
// system `avvio` at the moment `inizio` (0 when unknown), still runs on this
// PC: a process id is given again to programs started later.
bool processoAttivo(qint64 pid, const QString& avvio, qint64 inizio) {
  if (!avvio.isEmpty() && avvio != avvioSistema()) return false;
  if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) return false;
  if (inizio <= 0) return true;
  const std::optional<qint64> ora = inizioProcesso(pid);
  return !ora || *ora == inizio;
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
  qint64 inizio = 0;       // when its process started; 0 unknown
  bool riservato = false;  // only its names taken: no receipt marked
  bool maiInPosto = false;  // a temporary of its XML file or page is there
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

// The XML file is not where it was written, and no temporary of it is
// there: a run stopped just after putting it in place, whose file the user
// may since have sent and moved (or one stopped before, whose temporary
// someone took away). Only the user knows: written again or taken back, a
// file already sent would pay its receipts twice. Enter keeps them paid;
// the question says what the file paid, and paying them again stays one
// answer away in the next run.
bool giaInviato(const Contesto& c, const FileSEPA& f) {
  static const QRegularExpression totali(
      QStringLiteral("<NbOfTxs>\\s*(\\d+)\\s*</NbOfTxs>\\s*<CtrlSum>\\s*(\\d+)\\.(\\d{2})\\s*</CtrlSum>"));
  const QRegularExpressionMatch m = totali.match(f.testoXML);
  const std::optional<Money> somma = Money::leggi(m.captured(2) + u',' + m.captured(3));
  const QString bonifici = m.captured(1) == QLatin1String("1") ? QStringLiteral("1 bonifico")
                                                                : m.captured(1) + QStringLiteral(" bonifici");
  const QString pagava =
      m.hasMatch() && somma
          ? QStringLiteral("\r\n\r\nIl file conteneva %1 per un totale di € %2.").arg(bonifici, formatEuro(*somma))
          : QString();
  return c.interazione.domanda(
      interrotto(f) + QStringLiteral(", e il file non si trova in:\r\n") + f.xml + pagava +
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
bool completa(const Contesto& c, const Sospeso& s) {
  const FileSEPA& f = s.file;
  // Of one that paid nothing yet the names go back; one in place, or sent
  // as the user says, is finished.
  if (s.riservato || QFileInfo::exists(f.xml) || (!s.maiInPosto && giaInviato(c, f))) {
    fileSEPAConcluso(c, f.idMessaggio);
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
    fileSEPAConcluso(c, f.idMessaggio);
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

// The row of a file: its names, and the program that writes it, on this
// PC, since this start of the system, started at this moment. The names
// alone wait for no disk: lost with the power, they leave at most empty
// temporaries, which the folder's sweep takes; the commit of the marks,
// which waits, takes them to the disk too.
bool inserisci(const Contesto& c, const FileSEPA& f, bool riservato) {
  const qint64 processo = QCoreApplication::applicationPid();
  const QString sql = QStringLiteral(
      "insert into fileSEPASospesi (idMessaggio, idPostazione, processo, avvio, avvioProcesso, riservato, ricevute, "
      "percorsoXML, testoXML, percorsoPagina, testoPagina, quando, cifre) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  const QVariantList valori{f.idMessaggio,
                            c.sessione.idPostazione,
                            processo,
                            avvioSistema(),
                            inizioProcesso(processo).value_or(0),
                            riservato ? 1 : 0,
                            f.ricevute,
                            f.xml,
                            riservato ? QVariant() : f.testoXML,
                            f.pagina,
                            riservato ? QVariant() : f.testoPagina,
                            adesso(c.orologio),
                            f.cifre};
  return riservato ? c.db.scriviSenzaAttesaDisco(sql, valori) : c.db.strSQL3.esegui(sql, valori);
}

}  // namespace

bool riservaFileSEPA(const Contesto& c, const FileSEPA& f) { return inserisci(c, f, true); }

bool tieniFileSEPA(const Contesto& c, const FileSEPA& f) {
  return c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPASospesi where idMessaggio = ?"), {f.idMessaggio}) &&
         inserisci(c, f, false);
}

EsitoSemplice mettiInPosto(FileTesto& pagina, FileTesto& xml, const FileSEPA& f) {
  if (EsitoSemplice messa = metti(pagina, f.pagina, f.testoPagina); !messa) return messa;
  return metti(xml, f.xml, f.testoXML);
}

void fileSEPAConcluso(const Contesto& c, const QString& idMessaggio) {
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
  QList<Sospeso> fermi;
  {
    QuerySlot q(c.db, QStringLiteral("fileSEPASospesi"));
    if (!q.esegui(QStringLiteral("select idMessaggio, processo, avvio, avvioProcesso, riservato, ricevute, percorsoXML, "
                                 "testoXML, percorsoPagina, testoPagina, cifre from fileSEPASospesi "
                                 "where idPostazione = ? order by id"),
                  {c.sessione.idPostazione})) {
      c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i file SEPA rimasti da creare."),
                              titoloAttenzione, Icona::errore);
      return false;
    }
    for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
      Sospeso s{{r.testo(QStringLiteral("idMessaggio")), r.testo(QStringLiteral("percorsoXML")),
                 r.testo(QStringLiteral("testoXML")), r.testo(QStringLiteral("percorsoPagina")),
                 r.testo(QStringLiteral("testoPagina")), int(r.intero(QStringLiteral("ricevute"))),
                 r.testo(QStringLiteral("cifre"))},
                r.intero(QStringLiteral("processo")),
                r.testo(QStringLiteral("avvio")),
                r.intero(QStringLiteral("avvioProcesso")),
                r.intero(QStringLiteral("riservato")) != 0};
      // Another program of this PC that kept it may be putting it in place.
      if (s.processo != QCoreApplication::applicationPid() && processoAttivo(s.processo, s.avvio, s.inizio)) continue;
      fermi << s;
    }
  }
  // Looked at before any file is written: a file written into the folder
  // sweeps it of the temporaries of writers stopped long ago.
  for (Sospeso& s : fermi)
    s.maiInPosto = !provvisoriDi(s.file.xml).isEmpty() || !provvisoriDi(s.file.pagina).isEmpty();
  for (const Sospeso& s : fermi) {
    if (!completa(c, s)) {
      c.interazione.messaggio(interrotto(s.file) + QStringLiteral(", e ora non è stato possibile né crearlo né "
                                                                  "annullare il pagamento delle ricevute.\r\n\r\n"
                                                                  "Verificare che il database sia raggiungibile e "
                                                                  "riprovare."),
                              titoloAttenzione, Icona::errore);
      return false;
    }
    // Finished: what its run left in the folder goes, the temporaries the
    // next writer there would otherwise find only ten minutes on; a file of
    // an earlier release, of digits not kept, leaves them to the sweep.
    rimuoviProvvisoriLasciati(s.file.xml, s.file.cifre);
    rimuoviProvvisoriLasciati(s.file.pagina, s.file.cifre);
  }
  return true;
}

}  // namespace brivanto
