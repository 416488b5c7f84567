// The completion of the SEPA files that runs left half made.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include <signal.h>

#include "ambiente_dati.h"
#include "date.h"
#include "file_in_sostituzione.h"
#include "file_sepa_sospesi.h"
#include "file_testo.h"
#include "interazione.h"
#include "orologio.h"
#include "passi_file_sepa.h"
#include "permessi.h"
#include "postazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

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

struct Sospeso {
  FileSEPA file;
  qint32 postazione = 0;
  QString nomePC;  // the name of the PC that kept it; empty when it is this one
  bool altroPc() const { return !nomePC.isEmpty(); }
  qint64 processo = 0;
  QString avvio;
  qint64 inizio = 0;  // when its process started; 0 unknown
  QString quando;     // when its program last wrote it
  // Its state; none when only its names were taken (no receipt marked).
  std::optional<StatoFileSEPA> stato;
  // A temporary of its XML file or of its page is in the folder: the XML
  // file never reached its name from it, and its run, if only held, may
  // yet put it there. None: the folder cannot be read.
  std::optional<bool> provvisori;
  // Its XML file never reached its name: it was never about to, or a
  // temporary of it is there.
  bool maiInPosto() const { return stato == StatoFileSEPA::tenuto || provvisori.value_or(false); }
};

QString interrotto(const Sospeso& s) {
  return QStringLiteral("Il programma si è interrotto ") +
         (s.altroPc() ? QStringLiteral("sulla postazione %1 ").arg(s.nomePC) : QString()) +
         QStringLiteral("mentre creava il file SEPA %1, dopo aver registrato come pagate le sue ricevute")
             .arg(s.file.idMessaggio);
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
          contenutoFileSEPA(f, QStringLiteral("conteneva")) +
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
  inAttesa,  // it stays kept, for later: its folder cannot be read, or it cannot be written now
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
  const QVariantList programma = programmaSEPA(c);
  const QString quando = adesso(c.orologio);
  QuerySlot q(c.db, QStringLiteral("prendiSospeso"));
  Transazione t(c.db);
  const bool preso =
      t.attiva() &&
      q.esegui(QStringLiteral("update fileSEPASospesi set idPostazione = ?, processo = ?, avvioProcesso = ?, avvio = ?, "
                              "quando = ? where id = ? and idPostazione = ? and processo = ? and avvioProcesso = ? and "
                              "coalesce(avvio, '') = coalesce(?, '') and coalesce(quando, '') = coalesce(?, '')"),
               programma + QVariantList{quando, s.file.riga, s.postazione, s.processo, s.inizio, s.avvio, s.quando}) &&
      q.righeModificate() == 1 && t.conferma();
  if (preso) {
    s.postazione = c.sessione.idPostazione;
    s.processo = programma[1].toLongLong();
    s.inizio = programma[2].toLongLong();
    s.avvio = programma[3].toString();
    s.quando = quando;
  }
  return preso;
}

// The file is done, in place as `stato` says, while it is still this
// program's: no longer kept, and its temporaries' mark goes.
Completamento concluso(const Contesto& c, const Sospeso& s, StatoFileSEPA stato) {
  PassiFileSEPA p(c);
  Transazione t(c.db);
  const Presa presa = t.attiva() ? p.tieniAncora(s.file) : Presa::fallito;
  if (presa == Presa::altrui) return Completamento::altrui;
  // Not recorded is no harm: the next run finds it so again.
  if (presa == Presa::fatto && s.stato &&
      p.cambiaStato(s.file.idMessaggio, *s.stato, stato, c.postazione.nomeComputer()) && p.dimentica(s.file) &&
      t.conferma())
    liberaProvvisori(QFileInfo(s.file.xml).absolutePath(), s.file.cifre);
  return Completamento::finito;
}

// Its payment taken back, and the user told why (`perche`).
Completamento annullato(const Contesto& c, const Sospeso& s, const QString& perche) {
  const FileSEPA& f = s.file;
  if (const Presa presa = annullaFileSEPA(c, f, true); presa != Presa::fatto)
    return presa == Presa::altrui ? Completamento::altrui : Completamento::fallito;
  c.interazione.messaggio(interrotto(s) + perche + contenutoFileSEPA(f, QStringLiteral("conteneva")) +
                              QStringLiteral("\r\n\r\n") + nuovoFile,
                          titoloAttenzione, Icona::avviso);
  return Completamento::finito;
}

// A file of the kept one written anew, never over a file of its name:
// true, or false when one is there (its run put it in place).
Esito<bool> riscrivi(const QString& percorso, const QString& testo, FileTesto::Codifica codifica) {
  FileTesto file(codifica);
  if (file.apriSenzaSostituire(percorso)) {
    file.scrivi(testo);
    if (file.chiudi()) return true;
    if (file.nomeOccupato()) return false;
  }
  return Esito<bool>::fallito(messaggioFileNonCreato(percorso, file.errore()));
}

// Writes the file from its kept text: first it is recorded as about to
// reach its name (no Yes pays its receipts again from then on), while it
// still pays its receipts as it recorded them when it may be taken back
// (`ritirabile`: else it is completed as it was); then the page and the XML
// file are written, neither over a file of its name (one there is the
// file, put in place by its run), then it is done.
Completamento scrivi(const Contesto& c, Sospeso& s, bool ritirabile) {
  const FileSEPA& f = s.file;
  PassiFileSEPA p(c);
  bool cambiato = false;
  {
    Transazione t(c.db);
    const Presa presa = t.attiva() ? p.tieniAncora(f) : Presa::fallito;
    if (presa == Presa::altrui) return Completamento::altrui;
    bool ok = presa == Presa::fatto;
    if (ok && ritirabile) {
      const std::optional<bool> invariato = p.invariato(f.idMessaggio);
      ok = invariato.has_value();
      cambiato = ok && !*invariato;
    }
    if (ok && !cambiato && s.stato == StatoFileSEPA::tenuto)
      ok = p.cambiaStato(f.idMessaggio, StatoFileSEPA::tenuto, StatoFileSEPA::inRinomina);
    if (ok && !cambiato) ok = t.conferma();
    if (!ok) return Completamento::fallito;
  }
  if (cambiato)
    return annullato(c, s, QStringLiteral(". Alcune di esse sono state poi modificate o eliminate sulla scheda del "
                                          "collaboratore, pertanto il file non è stato creato."));
  s.stato = StatoFileSEPA::inRinomina;
  Esito<bool> scritto = riscrivi(f.pagina, f.testoPagina, FileTesto::Codifica::windows1252);
  if (scritto) scritto = riscrivi(f.xml, f.testoXML, FileTesto::Codifica::utf8);
  if (!scritto) {
    c.interazione.messaggio(interrotto(s) + QStringLiteral(", e ora non è stato possibile crearlo.\r\n\r\n") +
                                scritto.motivo() + contenutoFileSEPA(f, QStringLiteral("contiene")) +
                                QStringLiteral("\r\n\r\nLe ricevute restano registrate come pagate con quel file, che "
                                               "sarà completato al prossimo avvio del programma o alla prossima "
                                               "creazione dei file SEPA."),
                            titoloAttenzione, Icona::errore);
    return Completamento::inAttesa;
  }
  const Completamento fatto = concluso(c, s, *scritto ? StatoFileSEPA::completato : StatoFileSEPA::inPosto);
  if (fatto == Completamento::finito)
    c.interazione.messaggio(interrotto(s) + QStringLiteral(": il file è stato creato ora.\r\n") + f.xml +
                                contenutoFileSEPA(f, QStringLiteral("contiene")),
                            titoloAttenzione, Icona::informazione);
  return fatto;
}

// Finishes one kept file.
Completamento completa(const Contesto& c, Sospeso& s) {
  const FileSEPA& f = s.file;
  // A folder out of reach (a share gone) tells nothing of the file: it may
  // be there, or never have been. Of one that paid nothing yet the names
  // go back once its temporaries can go with them.
  if (!s.stato) {
    if (!s.provvisori) return Completamento::inAttesa;
    fileSEPAConcluso(c, f);
    return Completamento::finito;
  }
  // Taken back by a run that paid its receipts again and stopped before it
  // took the page away.
  if (*s.stato == StatoFileSEPA::ritirato) {
    QFile::remove(f.pagina);
    fileSEPAConcluso(c, f);
    return Completamento::finito;
  }
  if (!s.provvisori) {
    c.interazione.messaggio(
        interrotto(s) + QStringLiteral(", e ora la cartella del file non è raggiungibile:\r\n") +
            QFileInfo(f.xml).absolutePath() + contenutoFileSEPA(f, QStringLiteral("contiene")) +
            QStringLiteral("\r\n\r\nLe ricevute restano registrate come pagate con quel file, che sarà completato al "
                           "prossimo avvio del programma o alla prossima creazione dei file SEPA, quando la cartella "
                           "sarà di nuovo raggiungibile: ricollegarla (per esempio la cartella di rete), oppure, se è "
                           "stata eliminata, crearla di nuovo."),
        titoloAttenzione, Icona::avviso);
    return Completamento::inAttesa;
  }
  // One in place is done.
  if (QFileInfo::exists(f.xml)) return concluso(c, s, StatoFileSEPA::inPosto);
  // One never near its name may be taken back; so may one that may have
  // reached it, once nothing of it is left that a run only held could
  // still put in place, or when its run was this PC's (no longer at work).
  const bool ritirabile = s.stato == StatoFileSEPA::tenuto || !*s.provvisori || !s.altroPc();
  if (!s.maiInPosto()) {
    const bool inviato = giaInviato(c, s);
    // However long the user took to answer, no other program finishes it
    // meanwhile.
    if (!prendi(c, s)) return Completamento::altrui;
    if (inviato) return concluso(c, s, StatoFileSEPA::completato);
  }
  if (ritirabile && esecuzionePassata(c, f))
    return annullato(c, s, QStringLiteral(". La data di esecuzione che chiedeva alla banca è passata, pertanto il file "
                                          "non è stato creato."));
  return scrivi(c, s, ritirabile);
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
                               "(select stato from fileSEPA where fileSEPA.idMessaggio = fileSEPASospesi.idMessaggio) "
                               "as stato, (select count(*) from utentiOnline where user_hd = "
                               "fileSEPASospesi.idPostazione and data_ora >= ?) as inLinea, (select max(nomePC) from "
                               "utentiOnline where user_hd = fileSEPASospesi.idPostazione) as nomeInLinea from "
                               "fileSEPASospesi where idPostazione = ? or coalesce(quando, '') < ? order by id"),
                {limite, c.sessione.idPostazione, limite}))
    return std::nullopt;
  QList<Sospeso> elenco;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    const qint32 postazione = qint32(r.intero(QStringLiteral("idPostazione")));
    const bool altroPc = postazione != c.sessione.idPostazione;
    QString nomePC = r.testo(QStringLiteral("nomePC")).trimmed();
    if (nomePC.isEmpty()) nomePC = r.testo(QStringLiteral("nomeInLinea")).trimmed();
    if (nomePC.isEmpty()) nomePC = QStringLiteral("n. %1").arg(postazione);
    const QVariant stato = r.campo(QStringLiteral("stato"));
    Sospeso s{{r.testo(QStringLiteral("idMessaggio")), r.testo(QStringLiteral("percorsoXML")),
               r.testo(QStringLiteral("testoXML")), r.testo(QStringLiteral("percorsoPagina")),
               r.testo(QStringLiteral("testoPagina")), int(r.intero(QStringLiteral("ricevute"))),
               r.testo(QStringLiteral("cifre")), r.intero(QStringLiteral("id")), std::nullopt},
              postazione,
              altroPc ? nomePC : QString(),
              r.intero(QStringLiteral("processo")),
              r.testo(QStringLiteral("avvio")),
              r.intero(QStringLiteral("avvioProcesso")),
              r.testo(QStringLiteral("quando")),
              stato.isNull() || r.intero(QStringLiteral("riservato")) != 0
                  ? std::nullopt
                  : std::optional<StatoFileSEPA>(StatoFileSEPA(stato.toInt())),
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
    if (xml && pagina) s.provvisori = !xml->isEmpty() || !pagina->isEmpty();
  }
  for (Sospeso& s : fermi) {
    // Another PC's file in a folder this PC cannot read (one of that PC's
    // own, or a share out of its reach) is left to the PCs that reach it;
    // one that is taken is finished by one program alone.
    if (s.provvisori ? !prendi(c, s) : s.altroPc()) continue;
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
    if (s.stato && *s.stato != StatoFileSEPA::ritirato)
      c.interazione.messaggio(interrotto(s) + u'.' + contenutoFileSEPA(s.file, QStringLiteral("contiene")) +
                                  QStringLiteral("\r\n\r\nIl file non è ancora stato completato: può completarlo solo "
                                                 "un utente abilitato ai \"Reports\", al suo accesso al programma o "
                                                 "quando crea i file SEPA."),
                              titoloAttenzione, Icona::avviso);
}

}  // namespace brivanto
