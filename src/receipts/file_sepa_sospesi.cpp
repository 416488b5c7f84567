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
#include "permessi.h"
#include "postazione.h"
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

// A file of a kept SEPA file that is not there, written anew into its
// folder, which is there.
EsitoSemplice riscrivi(const QString& percorso, const QString& testo, FileTesto::Codifica codifica) {
  if (QFileInfo::exists(percorso)) return riuscito();
  FileTesto file(codifica);
  if (!file.apri(percorso)) return EsitoSemplice::fallito(messaggioFileNonCreato(percorso, file.errore()));
  return metti(file, percorso, testo);
}

bool dellaRiga(const Contesto& c, const QString& sql, const QVariantList& valori) {
  return c.db.strSQL3.esegui(sql, valori) && c.db.strSQL3.righeModificate() == 1;
}

// What follows "where id = ?" of a kept row that is still this program's
// own: no other program took it to finish it, nor completed it. Its values
// are programma().
const QString delProgramma = QStringLiteral(" and idPostazione = ? and processo = ? and avvioProcesso = ? and "
                                            "coalesce(avvio, '') = coalesce(?, '') and completatoDa is null");

QVariantList programma(const Contesto& c) {
  const qint64 processo = QCoreApplication::applicationPid();
  return {c.sessione.idPostazione, processo, inizioProcesso(processo).value_or(0), avvioSistema()};
}

// Inside the caller's transaction: whether the kept row of `f` is still this
// program's own; it is then written now, so that no other program takes it
// for as long as a run takes, and no other writes it until the transaction
// ends.
Presa tieniAncora(const Contesto& c, const FileSEPA& f) {
  if (!c.db.strSQL3.esegui(QStringLiteral("update fileSEPASospesi set quando = ? where id = ?") + delProgramma,
                           QVariantList{adesso(c.orologio), f.riga} + programma(c)))
    return Presa::fallito;
  return c.db.strSQL3.righeModificate() == 1 ? Presa::fatto : Presa::altrui;
}

// The statements that forget a kept file, inside the caller's transaction.
bool dimentica(const Contesto& c, const FileSEPA& f) {
  return c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPANonRinominati where idFile = ?"), {f.riga}) &&
         c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPASospesi where id = ?"), {f.riga});
}

// Longer than any run takes from the last time it wrote its kept file to
// its end, with the clocks of two PCs a little apart too: a file kept by
// another PC, untouched for this long, whose PC has not registered itself
// online for as long either, is written by no program (it was killed, or
// stopped with its PC), and any PC may finish it.
constexpr qint64 secondiGiroMassimi = 2 * 3600;

struct Sospeso {
  FileSEPA file;
  qint32 postazione = 0;
  QString nomePC;  // the name of the PC that kept it; empty when it is this one
  bool altroPc() const { return !nomePC.isEmpty(); }
  qint64 processo = 0;
  QString avvio;
  qint64 inizio = 0;       // when its process started; 0 unknown
  QString quando;          // when its program last wrote it
  bool riservato = false;  // only its names taken: no receipt marked
  bool rinomina = true;    // its XML file may have reached its name: its rename was begun
  // Its XML file never reached its name: it was not yet to be renamed, or a
  // temporary of it or of its page is there. None: the folder cannot be
  // read.
  std::optional<bool> maiInPosto;
};

// How many receipts the file still pays as it marked them, read from what
// it recorded it sends for each: live, carrying its id, neither stored
// again on the card (the new receipt carries the id too) nor saying
// another amount since. Whatever retired rows a repair purged, a change is
// seen. None when they could not be counted.
std::optional<int> ricevuteDelFile(const Contesto& c, const QString& idMessaggio) {
  QuerySlot q(c.db, QStringLiteral("ricevuteFileSEPA"));
  if (!q.esegui(QStringLiteral("select count(*) as n from bonificiFileSEPA b inner join ricevute on ricevute.id = "
                               "b.idRicevuta where b.idMessaggio = ? and ricevute.deleted = 0 and "
                               "trim(ricevute.idBonificoSEPA) = b.idMessaggio and b.idRicevuta = b.idRicevutaPagata "
                               "and coalesce(ricevute.netto, 0) + coalesce(ricevute.totRimborsoViaggio, 0) = "
                               "b.importoRicevuta"),
                {idMessaggio}) ||
      q.rs().fine())
    return std::nullopt;
  return int(q.rs().intero(QStringLiteral("n")));
}

QString interrotto(const Sospeso& s) {
  return QStringLiteral("Il programma si è interrotto ") +
         (s.altroPc() ? QStringLiteral("sulla postazione %1 ").arg(s.nomePC) : QString()) +
         QStringLiteral("mentre creava il file SEPA %1, dopo aver registrato come pagate le sue ricevute")
             .arg(s.file.idMessaggio);
}

// "2 bonifici per un totale di € 100,00", as the kept text says; empty when
// it does not.
QString bonificiETotale(const FileSEPA& f) {
  static const QRegularExpression totali(
      QStringLiteral("<NbOfTxs>\\s*(\\d+)\\s*</NbOfTxs>\\s*<CtrlSum>\\s*(\\d+)\\.(\\d{2})\\s*</CtrlSum>"));
  const QRegularExpressionMatch m = totali.match(f.testoXML);
  const std::optional<Money> somma = Money::leggi(m.captured(2) + u',' + m.captured(3));
  if (!m.hasMatch() || !somma) return {};
  const QString bonifici = m.captured(1) == QLatin1String("1") ? QStringLiteral("1 bonifico")
                                                                : m.captured(1) + QStringLiteral(" bonifici");
  return QStringLiteral("%1 per un totale di € %2").arg(bonifici, formatEuro(*somma));
}

// What the file pays, as a sentence of its own ("Il file " + `verbo` +
// " 2 bonifici per un totale di € 100,00."), after a blank line.
QString contenuto(const FileSEPA& f, const QString& verbo) {
  const QString testo = bonificiETotale(f);
  return testo.isEmpty() ? QString() : QStringLiteral("\r\n\r\nIl file ") + verbo + u' ' + testo + u'.';
}

const QString nuovoFile = QStringLiteral("Le sue ricevute non risultano più pagate: saranno incluse in un nuovo file.");

// The XML file is not where it was written, and no temporary of it is
// there, though it was about to be renamed into place: a run stopped just
// after putting it in place, whose file the user may since have sent and
// moved (or one stopped just before, whose temporary someone took away).
// Only the user knows: written again or taken back, a file already sent
// would pay its receipts twice. Enter keeps them paid; the question says
// what the file paid, and paying them again stays one answer away in the
// next run.
bool giaInviato(const Contesto& c, const Sospeso& s) {
  const FileSEPA& f = s.file;
  return c.interazione.domanda(
      interrotto(s) + QStringLiteral(", e il file non si trova in:\r\n") + f.xml +
          contenuto(f, QStringLiteral("conteneva")) +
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

// What became of a kept file.
enum class Completamento {
  finito,    // it is no longer kept
  inAttesa,  // its folder cannot be read: it stays kept, for later
  fallito,   // its payment could not be taken back
  altrui,    // another program took it meanwhile, and finishes it
};

// Takes the kept file for this program, unless another program, of this
// PC or another, took it since it was read (or since this one last took
// it): its row changes only while it is as read, in a transaction, so that
// of the programs that try together one alone finishes it. The row then
// says that this program writes it, since now; it keeps the name of the PC
// that stopped, which the other PCs' runs name meanwhile.
bool prendi(const Contesto& c, Sospeso& s) {
  const qint64 processo = QCoreApplication::applicationPid(), inizio = inizioProcesso(processo).value_or(0);
  const QString avvio = avvioSistema(), quando = adesso(c.orologio);
  Transazione t(c.db);
  const bool preso =
      t.attiva() &&
      dellaRiga(c,
                QStringLiteral("update fileSEPASospesi set idPostazione = ?, processo = ?, avvio = ?, "
                               "avvioProcesso = ?, quando = ? where id = ? and idPostazione = ? and processo = ? and "
                               "avvioProcesso = ? and coalesce(avvio, '') = coalesce(?, '') and coalesce(quando, '') = "
                               "coalesce(?, '') and completatoDa is null"),
                {c.sessione.idPostazione, processo, avvio, inizio, quando, s.file.riga, s.postazione, s.processo,
                 s.inizio, s.avvio, s.quando}) &&
      t.conferma();
  if (preso) {
    s.postazione = c.sessione.idPostazione;
    s.processo = processo;
    s.avvio = avvio;
    s.inizio = inizio;
    s.quando = quando;
  }
  return preso;
}

// The statements, inside the caller's transaction, that end the keeping of
// a file this program completed. Another PC's leaves its row, without its
// texts, naming this PC for the run that kept it, should that run go on (it
// may only be held); such rows of long ago go.
bool chiudi(const Contesto& c, const Sospeso& s) {
  if (!s.altroPc()) return dimentica(c, s.file);
  constexpr int giorniCompletati = 30;
  return c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPANonRinominati where idFile = ?"), {s.file.riga}) &&
         c.db.strSQL3.esegui(QStringLiteral("update fileSEPASospesi set completatoDa = ?, testoXML = null, "
                                            "testoPagina = null where id = ?"),
                             {c.postazione.nomeComputer(), s.file.riga}) &&
         c.db.strSQL3.esegui(
             QStringLiteral("delete from fileSEPASospesi where completatoDa is not null and coalesce(quando, '') < ?"),
             {valoreDataOra(c.orologio.adesso().addDays(-giorniCompletati)).toString()});
}

// A file in place, or sent as the user says, is no longer kept, while it
// is still this program's: a run that pays its receipts again meanwhile
// waits for that.
Completamento concluso(const Contesto& c, const Sospeso& s) {
  Transazione t(c.db);
  const Presa presa = t.attiva() ? tieniAncora(c, s.file) : Presa::fallito;
  if (presa == Presa::altrui) return Completamento::altrui;
  // Not recorded is no harm: the next run finds it so again.
  if (presa == Presa::fatto && chiudi(c, s) && t.conferma())
    liberaProvvisori(QFileInfo(s.file.xml).absolutePath(), s.file.cifre);
  return Completamento::finito;
}

// Its payment taken back, and the user told why (`perche`).
Completamento annullato(const Contesto& c, const Sospeso& s, const QString& perche) {
  const FileSEPA& f = s.file;
  if (const Presa presa = annullaFileSEPA(c, f); presa != Presa::fatto)
    return presa == Presa::altrui ? Completamento::altrui : Completamento::fallito;
  c.interazione.messaggio(interrotto(s) + perche + contenuto(f, QStringLiteral("conteneva")) +
                              QStringLiteral("\r\n\r\n") + nuovoFile,
                          titoloAttenzione, Icona::avviso);
  return Completamento::finito;
}

// Finishes one kept file.
Completamento completa(const Contesto& c, Sospeso& s) {
  const FileSEPA& f = s.file;
  // A folder out of reach (a share gone) tells nothing of the file: it may
  // be there, or never have been. Of one that paid nothing yet the names
  // go back once its temporaries can go with them.
  if (s.riservato && s.maiInPosto) {
    fileSEPAConcluso(c, f);
    return Completamento::finito;
  }
  if (!s.maiInPosto) {
    if (s.riservato) return Completamento::inAttesa;
    c.interazione.messaggio(
        interrotto(s) + QStringLiteral(", e ora la cartella del file non è raggiungibile:\r\n") +
            QFileInfo(f.xml).absolutePath() + contenuto(f, QStringLiteral("contiene")) +
            QStringLiteral("\r\n\r\nLe ricevute restano registrate come pagate con quel file, che sarà completato al "
                           "prossimo avvio del programma o alla prossima creazione dei file SEPA, quando la cartella "
                           "sarà di nuovo raggiungibile: ricollegarla (per esempio la cartella di rete), oppure, se è "
                           "stata eliminata, crearla di nuovo."),
        titoloAttenzione, Icona::avviso);
    return Completamento::inAttesa;
  }
  // One in place, or sent as the user says, is finished.
  if (QFileInfo::exists(f.xml)) return concluso(c, s);
  if (!*s.maiInPosto) {
    const bool inviato = giaInviato(c, s);
    // However long the user took to answer, no other program finishes it
    // meanwhile.
    if (!prendi(c, s)) return Completamento::altrui;
    if (inviato) return concluso(c, s);
  }
  QString perche;
  {
    // Its receipts counted, and the file written and no longer kept, in one
    // transaction that checks that it is still this program's: a run that
    // pays them again with another file (the user said so) waits for it and
    // then pays nothing, or it waits for that run and then writes nothing.
    Transazione t(c.db);
    const Presa presa = t.attiva() ? tieniAncora(c, f) : Presa::fallito;
    if (presa != Presa::fatto) return presa == Presa::altrui ? Completamento::altrui : Completamento::fallito;
    const std::optional<int> ricevute = ricevuteDelFile(c, f.idMessaggio);
    if (!ricevute) return Completamento::fallito;
    // Receipts paid again by another file, or changed or removed since: this
    // one would pay them twice, or pay what is no longer due.
    if (*ricevute != f.ricevute) {
      perche = QStringLiteral(". Alcune di esse sono state poi pagate con un altro file, modificate o eliminate, "
                              "pertanto il file non è stato creato.");
    } else if (esecuzionePassata(c, f)) {
      perche = QStringLiteral(". La data di esecuzione che chiedeva alla banca è passata, pertanto il file non è "
                              "stato creato.");
    } else {
      EsitoSemplice scritto = riscrivi(f.pagina, f.testoPagina, FileTesto::Codifica::windows1252);
      if (scritto) scritto = riscrivi(f.xml, f.testoXML, FileTesto::Codifica::utf8);
      if (scritto) {
        // Not recorded is no harm: the next run finds the XML file in place.
        if (chiudi(c, s)) t.conferma();
        liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
        c.interazione.messaggio(interrotto(s) + QStringLiteral(": il file è stato creato ora.\r\n") + f.xml +
                                    contenuto(f, QStringLiteral("contiene")),
                                titoloAttenzione, Icona::informazione);
        return Completamento::finito;
      }
      perche = QStringLiteral(", e ora non è stato possibile crearlo.\r\n\r\n") + scritto.motivo();
    }
  }
  return annullato(c, s, perche);
}

// The columns of a kept file's row, but its texts.
QVariantList valoriRiga(const Contesto& c, const FileSEPA& f) {
  const qint64 processo = QCoreApplication::applicationPid();
  return {f.idMessaggio, c.sessione.idPostazione, c.postazione.nomeComputer(), processo,
          avvioSistema(), inizioProcesso(processo).value_or(0), f.xml, f.pagina, adesso(c.orologio), f.cifre};
}

// The files kept by programs no longer at work on them: this PC's, unless
// another program of it (the same process id, started at the same moment
// since the same start of the system) may still be putting them in place,
// and those of another PC untouched for secondiGiroMassimi, whose PC has
// not registered itself online for as long. None when they could not be
// read.
std::optional<QList<Sospeso>> fermi(const Contesto& c) {
  const QString limite = valoreDataOra(c.orologio.adesso().addSecs(-secondiGiroMassimi)).toString();
  QuerySlot q(c.db, QStringLiteral("fileSEPASospesi"));
  if (!q.esegui(QStringLiteral("select id, idMessaggio, idPostazione, nomePC, processo, avvio, avvioProcesso, quando, "
                               "riservato, ricevute, percorsoXML, testoXML, percorsoPagina, testoPagina, cifre, "
                               "(select count(*) from fileSEPANonRinominati where idFile = fileSEPASospesi.id) as "
                               "nonRinominato, (select count(*) from utentiOnline where user_hd = "
                               "fileSEPASospesi.idPostazione and data_ora >= ?) as inLinea, (select max(nomePC) from "
                               "utentiOnline where user_hd = fileSEPASospesi.idPostazione) as nomeInLinea from "
                               "fileSEPASospesi where completatoDa is null and (idPostazione = ? or "
                               "coalesce(quando, '') < ?) order by id"),
                {limite, c.sessione.idPostazione, limite}))
    return std::nullopt;
  QList<Sospeso> elenco;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    const qint32 postazione = qint32(r.intero(QStringLiteral("idPostazione")));
    const bool altroPc = postazione != c.sessione.idPostazione;
    QString nomePC = r.testo(QStringLiteral("nomePC")).trimmed();
    if (nomePC.isEmpty()) nomePC = r.testo(QStringLiteral("nomeInLinea")).trimmed();
    if (nomePC.isEmpty()) nomePC = QStringLiteral("n. %1").arg(postazione);
    Sospeso s{{r.testo(QStringLiteral("idMessaggio")), r.testo(QStringLiteral("percorsoXML")),
               r.testo(QStringLiteral("testoXML")), r.testo(QStringLiteral("percorsoPagina")),
               r.testo(QStringLiteral("testoPagina")), int(r.intero(QStringLiteral("ricevute"))),
               r.testo(QStringLiteral("cifre")), r.intero(QStringLiteral("id"))},
              postazione,
              altroPc ? nomePC : QString(),
              r.intero(QStringLiteral("processo")),
              r.testo(QStringLiteral("avvio")),
              r.intero(QStringLiteral("avvioProcesso")),
              r.testo(QStringLiteral("quando")),
              r.intero(QStringLiteral("riservato")) != 0,
              r.intero(QStringLiteral("nonRinominato")) == 0,
              std::nullopt};
    // Another PC online, or another program of this PC, may be putting it
    // in place.
    if (altroPc ? r.intero(QStringLiteral("inLinea")) > 0
                : s.processo != QCoreApplication::applicationPid() && processoAttivo(s.processo, s.avvio, s.inizio))
      continue;
    elenco << s;
  }
  return elenco;
}

}  // namespace

// The row of a file: its names, and the program that writes it, on this
// PC, since this start of the system, started at this moment; taken in one
// statement with the check that no other row keeps the message id and no
// receipt carries it, so that of runs on several PCs, in one second and
// on one account, each holds an id of its own. The names alone wait for no
// disk: lost with the power, they leave at most empty temporaries, which
// the folder's sweep takes; the commit of the marks, which waits, takes
// them to the disk too.
std::optional<qint64> riservaFileSEPA(const Contesto& c, const FileSEPA& f) {
  if (!c.db.scriviSenzaAttesaDisco(
          QStringLiteral("insert into fileSEPASospesi (idMessaggio, idPostazione, nomePC, processo, avvio, "
                         "avvioProcesso, percorsoXML, percorsoPagina, quando, cifre, riservato, ricevute) select ?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, 1, 0 where not exists (select 1 from fileSEPASospesi where "
                         "idMessaggio = ?) and not exists (select 1 from ricevute where idBonificoSEPA = ?)"),
          valoriRiga(c, f) + QVariantList{f.idMessaggio, f.idMessaggio}))
    return std::nullopt;
  return c.db.ultimoID(QStringLiteral("fileSEPASospesi"));
}

Presa tieniFileSEPA(const Contesto& c, const FileSEPA& f) {
  if (!c.db.strSQL3.esegui(QStringLiteral("update fileSEPASospesi set riservato = 0, ricevute = ?, testoXML = ?, "
                                          "testoPagina = ?, quando = ? where id = ? and riservato = 1") +
                               delProgramma,
                           QVariantList{f.ricevute, f.testoXML, f.testoPagina, adesso(c.orologio), f.riga} +
                               programma(c)))
    return Presa::fallito;
  // Its names were given back by another program, which took the row of a
  // run that seemed stopped.
  if (c.db.strSQL3.righeModificate() != 1) return Presa::altrui;
  return c.db.strSQL3.esegui(QStringLiteral("insert into fileSEPANonRinominati (idFile) values (?)"), {f.riga})
             ? Presa::fatto
             : Presa::fallito;
}

Esito<bool> mettiInPosto(const Contesto& c, FileTesto& pagina, FileTesto& xml, const FileSEPA& f) {
  const auto fallito = [](const QString& perche) { return Esito<bool>::fallito(perche); };
  // Made once the file is kept for good: a reservation lost with the power
  // leaves no mark keeping its temporaries from the sweep for ever.
  if (const EsitoSemplice conservati = conservaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre); !conservati)
    return fallito(messaggioFileNonCreato(f.xml, conservati.motivo()));
  if (const EsitoSemplice messa = metti(pagina, f.pagina, f.testoPagina); !messa) return fallito(messa.motivo());
  {
    // Recorded on the disk before the XML file may reach its name, while
    // the file is still this program's and its receipts still carry its
    // id: a run stopped before this has never had it in place, and its next
    // one writes it without asking; a run that pays them again with another
    // file (the user said so) does so only before this.
    Transazione t(c.db);
    const Presa presa = t.attiva() ? tieniAncora(c, f) : Presa::fallito;
    if (presa == Presa::altrui) return false;
    const std::optional<int> ricevute = presa == Presa::fatto ? ricevuteDelFile(c, f.idMessaggio) : std::nullopt;
    if (ricevute && *ricevute != f.ricevute)
      return fallito(QStringLiteral("Mentre veniva creato il file SEPA %1, alcune delle sue ricevute sono state pagate "
                                    "con un altro file (per esempio da un'altra postazione), modificate o eliminate: "
                                    "il file non è stato creato.")
                         .arg(f.idMessaggio));
    if (!ricevute || !dellaRiga(c, QStringLiteral("delete from fileSEPANonRinominati where idFile = ?"), {f.riga}) ||
        !t.conferma())
      return fallito(QStringLiteral("Non è stato possibile registrare il file SEPA %1 nel database: il file non è "
                                    "stato creato.")
                         .arg(f.idMessaggio));
  }
  if (const EsitoSemplice messo = metti(xml, f.xml, f.testoXML); !messo) return fallito(messo.motivo());
  // In place: no longer kept. Taken meanwhile by another program, which
  // wrote the same file, it is that program's; a failure is no harm, the
  // next run finds the XML file in place.
  Transazione t(c.db);
  const Presa presa = t.attiva() ? tieniAncora(c, f) : Presa::fallito;
  if (presa == Presa::altrui) return false;
  if (presa == Presa::fatto && dimentica(c, f)) t.conferma();
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  return true;
}

void lasciaFileSEPA(const Contesto& c, const FileSEPA& f) {
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  const std::optional<int> ricevute = ricevuteDelFile(c, f.idMessaggio);
  QString nome, completatoDa;
  {
    QuerySlot q(c.db, QStringLiteral("fileSEPAPreso"));
    if (q.esegui(QStringLiteral("select idPostazione, completatoDa, (select max(nomePC) from utentiOnline where "
                                "user_hd = fileSEPASospesi.idPostazione) as nomeInLinea from fileSEPASospesi where "
                                "id = ?"),
                 {f.riga}) &&
        !q.rs().fine()) {
      completatoDa = q.rs().testo(QStringLiteral("completatoDa")).trimmed();
      nome = !completatoDa.isEmpty() ? completatoDa : q.rs().testo(QStringLiteral("nomeInLinea")).trimmed();
      if (nome.isEmpty()) nome = QStringLiteral("n. %1").arg(q.rs().intero(QStringLiteral("idPostazione")));
    }
  }
  // Its row was kept to tell this run: told, it goes.
  c.db.strSQL3.esegui(QStringLiteral("delete from fileSEPASospesi where id = ? and completatoDa is not null"),
                      {f.riga});
  const QString preso = QStringLiteral("Il file SEPA %1, che questa postazione stava creando, ").arg(f.idMessaggio);
  const QString altra = nome.isEmpty() ? QStringLiteral("da un'altra postazione") : QStringLiteral("dalla postazione ") + nome;
  if (ricevute && *ricevute == f.ricevute) {
    c.interazione.messaggio(preso +
                                (completatoDa.isEmpty() ? QStringLiteral("è stato preso %1, che lo sta completando")
                                                        : QStringLiteral("è stato completato %1"))
                                    .arg(altra) +
                                QStringLiteral(" al suo posto, perché questa era rimasta ferma a lungo:\r\n") + f.xml +
                                contenuto(f, QStringLiteral("contiene")) +
                                QStringLiteral("\r\n\r\nLe ricevute restano pagate con quel file."),
                            titoloAttenzione, Icona::avviso);
    return;
  }
  // Its receipts were then paid by another file, or changed: a page of it
  // with no XML file in place pays nothing.
  if (!QFileInfo::exists(f.xml)) QFile::remove(f.pagina);
  c.interazione.messaggio(preso + QStringLiteral("è stato preso %1 al suo posto; le sue ricevute sono state poi pagate "
                                                 "con un altro file, modificate o eliminate, pertanto il file non è "
                                                 "stato creato.")
                                      .arg(altra),
                          titoloAttenzione, Icona::avviso);
}

void fileSEPAConcluso(const Contesto& c, const FileSEPA& f) {
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  Transazione t(c.db);
  if (t.attiva() && dimentica(c, f)) t.conferma();
}

Presa annullaFileSEPA(const Contesto& c, const FileSEPA& f) {
  {
    // Written first, so that no other program takes it while its page goes.
    Transazione t(c.db);
    Presa presa = t.attiva() ? tieniAncora(c, f) : Presa::fallito;
    if (presa == Presa::fatto && !t.conferma()) presa = Presa::fallito;
    if (presa != Presa::fatto) return presa;
  }
  // The page first: a run stopped after it leaves the file kept, never a
  // page whose receipts are not marked.
  if (QFileInfo::exists(f.pagina) && !QFile::remove(f.pagina)) return Presa::fallito;
  // What the file sent goes; a receipt it paid a difference on is again
  // paid by the file before it.
  Transazione t(c.db);
  Presa presa = t.attiva() ? tieniAncora(c, f) : Presa::fallito;
  // What the file sent goes; a receipt it paid a difference on is again
  // paid by the file before it.
  if (presa == Presa::fatto &&
      !(c.db.strSQL3.esegui(QStringLiteral("delete from bonificiFileSEPA where idMessaggio = ?"), {f.idMessaggio}) &&
        c.db.strSQL3.esegui(QStringLiteral("update ricevute set idBonificoSEPA = (select b.idMessaggio from "
                                           "bonificiFileSEPA b where b.idRicevuta = ricevute.id order by b.id desc "
                                           "limit 1) where idBonificoSEPA = ?"),
                            {f.idMessaggio}) &&
        dimentica(c, f) && t.conferma()))
    presa = Presa::fallito;
  if (presa == Presa::fatto) liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  return presa;
}

Presa prendiFileDaRipagare(const Contesto& c, const QString& idMessaggio) {
  if (!c.db.strSQL3.esegui(QStringLiteral("update fileSEPASospesi set idPostazione = ?, processo = ?, avvioProcesso = "
                                          "?, avvio = ?, quando = ? where idMessaggio = ? and riservato = 0 and "
                                          "completatoDa is null and id in (select idFile from "
                                          "fileSEPANonRinominati)"),
                           programma(c) + QVariantList{adesso(c.orologio), idMessaggio}))
    return Presa::fallito;
  return c.db.strSQL3.righeModificate() == 1 ? Presa::fatto : Presa::altrui;
}

void scartaFileRipagato(const Contesto& c, const QString& idMessaggio) {
  FileSEPA f;
  {
    QuerySlot q(c.db, QStringLiteral("fileSEPARipagato"));
    if (!q.esegui(QStringLiteral("select id, percorsoXML, percorsoPagina, cifre from fileSEPASospesi where "
                                 "idMessaggio = ?"),
                  {idMessaggio}) ||
        q.rs().fine())
      return;
    RisultatoSQL& r = q.rs();
    f = {idMessaggio, r.testo(QStringLiteral("percorsoXML")), {}, r.testo(QStringLiteral("percorsoPagina")), {}, 0,
         r.testo(QStringLiteral("cifre")), r.intero(QStringLiteral("id"))};
  }
  // Not done, it is done by the program that completes it next.
  annullaFileSEPA(c, f);
}

bool completaFileSEPASospesi(const Contesto& c) {
  std::optional<QList<Sospeso>> letti = fermi(c);
  if (!letti) {
    c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i file SEPA rimasti da creare."),
                            titoloAttenzione, Icona::errore);
    return false;
  }
  QList<Sospeso>& fermi = *letti;
  // Looked at before any file is written: a file written into the folder
  // sweeps it of the temporaries of writers stopped long ago (those of a
  // kept file of an earlier release too, which no mark keeps).
  for (Sospeso& s : fermi) {
    const std::optional<QStringList> xml = provvisoriDi(s.file.xml), pagina = provvisoriDi(s.file.pagina);
    if (xml && pagina) s.maiInPosto = !s.rinomina || !xml->isEmpty() || !pagina->isEmpty();
  }
  for (Sospeso& s : fermi) {
    // Another PC's file in a folder this PC cannot read (one of that PC's
    // own, or a share out of its reach) is left to the PCs that reach it;
    // one that is taken is finished by one program alone.
    if (s.maiInPosto ? !prendi(c, s) : s.altroPc()) continue;
    const Completamento fatto = completa(c, s);
    if (fatto == Completamento::fallito) {
      c.interazione.messaggio(interrotto(s) + QStringLiteral(", e ora non è stato possibile né crearlo né "
                                                             "annullare il pagamento delle ricevute.\r\n\r\n"
                                                             "Verificare che il database sia raggiungibile e "
                                                             "riprovare."),
                              titoloAttenzione, Icona::errore);
      return false;
    }
    // Finished: what its run left in the folder goes, the temporaries the
    // next writer there would otherwise find only ten minutes on; a file of
    // an earlier release, of digits not kept, leaves them to the sweep.
    if (fatto == Completamento::finito) {
      rimuoviProvvisoriLasciati(s.file.xml, s.file.cifre);
      rimuoviProvvisoriLasciati(s.file.pagina, s.file.cifre);
    }
  }
  return true;
}

bool abilitatoFileSEPA(const Contesto& c) { return abilitato(dirittoReports, c.impostazioni, c.sessione); }

void segnalaFileSEPASospesi(const Contesto& c) {
  const std::optional<QList<Sospeso>> letti = fermi(c);
  for (const Sospeso& s : letti.value_or(QList<Sospeso>()))
    if (!s.riservato)
      c.interazione.messaggio(interrotto(s) + u'.' + contenuto(s.file, QStringLiteral("contiene")) +
                                  QStringLiteral("\r\n\r\nIl file non è ancora stato completato: può completarlo solo "
                                                 "un utente abilitato ai \"Reports\", al suo accesso al programma o "
                                                 "quando crea i file SEPA."),
                              titoloAttenzione, Icona::avviso);
}

QHash<QString, QString> fileSEPANonCompletati(const Contesto& c) {
  QHash<QString, QString> tenuti;
  QuerySlot q(c.db, QStringLiteral("fileSEPANonCompletati"));
  if (!q.esegui(QStringLiteral("select idMessaggio, idPostazione, nomePC from fileSEPASospesi where riservato = 0 and "
                                "completatoDa is null")))
    return tenuti;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    const QString nome = r.testo(QStringLiteral("nomePC")).trimmed();
    tenuti.insert(r.testo(QStringLiteral("idMessaggio")),
                  nome.isEmpty() ? QStringLiteral("n. %1").arg(r.intero(QStringLiteral("idPostazione"))) : nome);
  }
  return tenuti;
}

void liberaCartellaSEPA(const Contesto& c, const QString& cartella) {
  rimuoviConservatiLasciati(cartella, [&c](const QString& cifre) {
    QuerySlot q(c.db, QStringLiteral("cifreFileSEPA"));
    return !q.esegui(QStringLiteral("select count(*) as n from fileSEPASospesi where cifre = ? and "
                                 "completatoDa is null"), {cifre}) ||
           q.rs().fine() || q.rs().intero(QStringLiteral("n")) > 0;
  });
}

}  // namespace brivanto
