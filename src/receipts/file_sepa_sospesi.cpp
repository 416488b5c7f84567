#include "file_sepa_sospesi.h"

#include <QFile>
#include <QFileInfo>

#include "ambiente_dati.h"
#include "date.h"
#include "dialetto.h"
#include "file_in_sostituzione.h"
#include "file_testo.h"
#include "interazione.h"
#include "orologio.h"
#include "passi_file_sepa.h"
#include "postazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

EsitoSemplice metti(FileTesto& file, const QString& percorso, const QString& testo) {
  file.scrivi(testo);
  if (file.chiudi()) return riuscito();
  return EsitoSemplice::fallito(messaggioFileNonCreato(percorso, file.errore()));
}

// Whether the file is still this program's, in a transaction of its own;
// `poi` runs inside it when it is, and its answer is committed.
Presa ancoraMio(const Contesto& c, PassiFileSEPA& p, const FileSEPA& f, const std::function<bool()>& poi = {}) {
  Transazione t(c.db);
  const Presa presa = t.attiva() ? p.tieniAncora(f) : Presa::fallito;
  if (presa != Presa::fatto) return presa;
  return (!poi || poi()) && t.conferma() ? Presa::fatto : Presa::fallito;
}

// One of the run's files could not be put in place: another program took
// the file meanwhile (false), or the reason.
Esito<bool> nonMesso(const Contesto& c, PassiFileSEPA& p, const FileSEPA& f, const EsitoSemplice& messo) {
  if (ancoraMio(c, p, f) == Presa::altrui) return false;
  return Esito<bool>::fallito(messo.motivo());
}

// "dalla postazione PC2", or "da un'altra postazione" when it has no name.
QString dallaPostazione(const QString& nome) {
  return nome.isEmpty() ? QStringLiteral("da un'altra postazione") : QStringLiteral("dalla postazione ") + nome;
}

// What became of the receipts of a file taken back: the files that paid
// them after it, when there are.
QString ricevuteDelRitirato(const Contesto& c, const QString& idMessaggio) {
  QuerySlot q(c.db, QStringLiteral("ripagateSEPA"));
  QStringList dopo;
  if (q.esegui(QStringLiteral("select distinct d.idMessaggio from bonificiFileSEPA b inner join bonificiFileSEPA d on "
                              "d.idRicevuta = b.idRicevuta and d.id > b.id inner join fileSEPA f on f.idMessaggio = "
                              "d.idMessaggio where b.idMessaggio = ? and f.stato <> ? order by d.idMessaggio"),
               {idMessaggio, int(StatoFileSEPA::ritirato)}))
    for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) dopo << r.testo(QStringLiteral("idMessaggio")).trimmed();
  if (dopo.isEmpty())
    return QStringLiteral("Le sue ricevute non risultano più pagate: saranno incluse in un nuovo file.");
  return (dopo.size() == 1 ? QStringLiteral("Le sue ricevute sono state pagate con il file ")
                           : QStringLiteral("Le sue ricevute sono state pagate con i file ")) +
         dopo.join(QStringLiteral(", ")) + u'.';
}

}  // namespace

// The row of a file: its names, and the program that writes it, on this
// PC, since this start of the system, started at this moment; taken in one
// statement with the check that no other row keeps the message id and no
// file had it, so that of runs on several PCs, in one second and on one
// account, each holds an id of its own. The names alone wait for no disk:
// lost with the power, they leave at most empty temporaries, which the
// folder's sweep takes; the commit of the marks, which waits, takes them
// to the disk too.
std::optional<qint64> riservaFileSEPA(const Contesto& c, const FileSEPA& f) {
  const QVariantList programma = programmaSEPA(c);
  if (!c.db.scriviSenzaAttesaDisco(
          QStringLiteral("insert into fileSEPASospesi (idMessaggio, idPostazione, processo, avvioProcesso, avvio, "
                         "nomePC, percorsoXML, percorsoPagina, quando, cifre, riservato, ricevute) select ?, ?, ?, ?, "
                         "?, ?, ?, ?, ?, ?, 1, 0 where not exists (select 1 from fileSEPASospesi where idMessaggio = "
                         "?) and not exists (select 1 from fileSEPA where idMessaggio = ?)"),
          QVariantList{f.idMessaggio} + programma +
              QVariantList{c.postazione.nomeComputer(), f.xml, f.pagina, adesso(c.orologio), f.cifre, f.idMessaggio,
                           f.idMessaggio}))
    return std::nullopt;
  return c.db.ultimoID(QStringLiteral("fileSEPASospesi"));
}

Presa tieniFileSEPA(const Contesto& c, const FileSEPA& f) {
  QuerySlot q(c.db, QStringLiteral("tieniFileSEPA"));
  // The file of thousands of transfers is megabytes of text.
  const dialetto::Motore m = c.db.motore();
  const QString testo = dialetto::segnapostoTestoLungo(m);
  if (!q.esegui(QStringLiteral("update fileSEPASospesi set riservato = 0, ricevute = ?, testoXML = %1, testoPagina = %1, "
                               "quando = ? where id = ? and riservato = 1 and idPostazione = ? and processo = ? and "
                               "avvioProcesso = ? and coalesce(avvio, '') = coalesce(?, '')")
                    .arg(testo),
                QVariantList{f.ricevute, dialetto::valoreTestoLungo(m, f.testoXML),
                             dialetto::valoreTestoLungo(m, f.testoPagina), adesso(c.orologio), f.riga} +
                    programmaSEPA(c)))
    return Presa::fallito;
  // Its names were given back by another program, which took the row of a
  // run that seemed stopped.
  if (q.righeModificate() != 1) return Presa::altrui;
  return q.esegui(QStringLiteral("insert into fileSEPA (idMessaggio, stato, nomePC, quando) values (?, ?, ?, ?)"),
                         {f.idMessaggio, int(StatoFileSEPA::tenuto), c.postazione.nomeComputer(), adesso(c.orologio)})
             ? Presa::fatto
             : Presa::fallito;
}

Esito<bool> mettiInPosto(const Contesto& c, FileTesto& pagina, FileTesto& xml, const FileSEPA& f, PostiSEPA& posti) {
  const auto fallito = [](const QString& perche) { return Esito<bool>::fallito(perche); };
  PassiFileSEPA p(c);
  // Made once the file is kept for good: a reservation lost with the power
  // leaves no mark keeping its temporaries from the sweep for ever.
  if (const EsitoSemplice conservati = conservaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre); !conservati)
    return fallito(messaggioFileNonCreato(f.xml, conservati.motivo()));
  if (const EsitoSemplice messa = metti(pagina, f.pagina, f.testoPagina); !messa) return nonMesso(c, p, f, messa);
  posti.pagina = true;
  // Recorded on the disk before the XML file may reach its name, while the
  // file is still this program's and still pays its receipts as recorded:
  // from then on it may reach the bank, no Yes pays its receipts again and
  // no other PC takes it back.
  bool invariato = true;
  const Presa presa = ancoraMio(c, p, f, [&] {
    QSqlDatabase db = c.db.connessione();
    const std::optional<bool> fermo = f.versione && dialetto::versioneAltrui(db) == f.versione
                                          ? std::optional<bool>(true)
                                          : p.invariato(f.idMessaggio);
    invariato = fermo.value_or(true);
    return fermo && *fermo && p.cambiaStato(f.idMessaggio, StatoFileSEPA::tenuto, StatoFileSEPA::inRinomina);
  });
  if (presa == Presa::altrui) return false;
  if (!invariato)
    return fallito(QStringLiteral("Mentre veniva creato il file SEPA %1, alcune delle sue ricevute sono state "
                                  "modificate o eliminate sulla scheda del collaboratore: il file non è stato creato.")
                       .arg(f.idMessaggio));
  if (presa != Presa::fatto)
    return fallito(QStringLiteral("Non è stato possibile registrare il file SEPA %1 nel database (%2): il file non è "
                                  "stato creato.")
                       .arg(f.idMessaggio, motivoDatabase(c.db)));
  if (const EsitoSemplice messo = metti(xml, f.xml, f.testoXML); !messo) return nonMesso(c, p, f, messo);
  posti.xml = true;
  // In place: no longer kept, while it is still this program's. A failure
  // is no harm: the next run finds the XML file in place.
  const Presa concluso = ancoraMio(c, p, f, [&] {
    return p.cambiaStato(f.idMessaggio, StatoFileSEPA::inRinomina, StatoFileSEPA::inPosto) && p.dimentica(f);
  });
  if (concluso == Presa::altrui) return false;
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  return true;
}

void lasciaFileSEPA(const Contesto& c, const FileSEPA& f, const PostiSEPA& posti) {
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  PassiFileSEPA p(c);
  const std::optional<StatoFileLetto> s = p.stato(f.idMessaggio);
  const QString preso = QStringLiteral("Il file SEPA %1, che questa postazione stava creando, ").arg(f.idMessaggio);
  const QString fermo = QStringLiteral(" al suo posto, perché questa era rimasta ferma a lungo");
  if (s && s->stato == StatoFileSEPA::ritirato) {
    // Taken back: nothing of it stays in the bank folder.
    if (posti.xml) QFile::remove(f.xml);
    if (posti.pagina) QFile::remove(f.pagina);
    c.interazione.messaggio(preso + QStringLiteral("è stato annullato ") + dallaPostazione(s->conclusoDa) +
                                QStringLiteral(" mentre questa lo creava: il file non è stato creato.\r\n\r\n") +
                                ricevuteDelRitirato(c, f.idMessaggio),
                            titoloAttenzione, Icona::avviso);
    return;
  }
  // Written by the program that completed it: one this run put in place
  // again, once that one was sent and moved, goes. One found in place
  // stays, and so does the page, the file's own whoever put it there.
  if (s && s->stato == StatoFileSEPA::completato && posti.xml) QFile::remove(f.xml);
  const bool finito = s && (s->stato == StatoFileSEPA::inPosto || s->stato == StatoFileSEPA::completato);
  QString chi = finito ? s->conclusoDa : QString();
  if (!finito) {
    // Still kept: the program that took it completes it now.
    QuerySlot q(c.db, QStringLiteral("fileSEPAPreso"));
    if (q.esegui(QStringLiteral("select nomePC from fileSEPASospesi where id = ?"), {f.riga}) && !q.rs().fine())
      chi = q.rs().testo(QStringLiteral("nomePC")).trimmed();
  }
  // Completed as it was: what the card changed since is paid, or told, by
  // the next run.
  const bool cambiate = !p.invariato(f.idMessaggio).value_or(true);
  c.interazione.messaggio(preso +
                              (finito ? QStringLiteral("è stato completato ") : QStringLiteral("è stato preso ")) +
                              dallaPostazione(chi) + (finito ? QString() : QStringLiteral(", che lo sta completando")) +
                              fermo + QStringLiteral(":\r\n") + f.xml + contenutoFileSEPA(f, QStringLiteral("contiene")) +
                              QStringLiteral("\r\n\r\nLe ricevute restano pagate con quel file.") +
                              (cambiate ? QStringLiteral(" Quelle modificate nel frattempo sulla scheda del "
                                                         "collaboratore saranno pagate per la differenza dalla "
                                                         "prossima creazione dei file SEPA, o indicate se pagate in "
                                                         "più.")
                                        : QString()),
                          titoloAttenzione, Icona::avviso);
}

void fileSEPAConcluso(const Contesto& c, const FileSEPA& f) {
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  PassiFileSEPA p(c);
  Transazione t(c.db);
  if (t.attiva() && p.dimentica(f)) t.conferma();
}

Presa annullaFileSEPA(const Contesto& c, const FileSEPA& f, bool conPagina) {
  PassiFileSEPA p(c);
  // Written first, so that no other program takes it while its page goes.
  if (const Presa presa = ancoraMio(c, p, f); presa != Presa::fatto) return presa;
  // The page first: a run stopped after it leaves the file kept, never a
  // page of a file taken back.
  if (conPagina && QFileInfo::exists(f.pagina) && !QFile::remove(f.pagina)) return Presa::fallito;
  const Presa presa = ancoraMio(c, p, f, [&] { return p.ritira(f, QString()); });
  if (presa == Presa::fatto) liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  return presa;
}

Presa prendiFileDaRipagare(const Contesto& c, const QString& idMessaggio) {
  PassiFileSEPA p(c);
  QuerySlot q(c.db, QStringLiteral("prendiFileSEPA"));
  // Its kept row becomes this program's, so that its own run, going on,
  // finds it another's.
  if (!p.cambiaStato(idMessaggio, StatoFileSEPA::tenuto, StatoFileSEPA::ritirato, c.postazione.nomeComputer()))
    return p.rifiutato() ? Presa::fallito : Presa::altrui;
  return q.esegui(QStringLiteral("update fileSEPASospesi set idPostazione = ?, processo = ?, avvioProcesso = ?, "
                                 "avvio = ?, quando = ? where idMessaggio = ?"),
                  programmaSEPA(c) + QVariantList{adesso(c.orologio), idMessaggio}) &&
                 marchiDelFile(q, idMessaggio)
             ? Presa::fatto
             : Presa::fallito;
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
         r.testo(QStringLiteral("cifre")), r.intero(QStringLiteral("id")), std::nullopt};
  }
  // Taken back already: what it left in the folder goes now, its
  // temporaries too (those of a run still held go when it goes on).
  QFile::remove(f.pagina);
  rimuoviProvvisoriLasciati(f.xml, f.cifre);
  rimuoviProvvisoriLasciati(f.pagina, f.cifre);
  liberaProvvisori(QFileInfo(f.xml).absolutePath(), f.cifre);
  PassiFileSEPA p(c);
  // Not done, it is done by the program that finishes kept files next.
  ancoraMio(c, p, f, [&] { return p.dimentica(f); });
}

void liberaCartellaSEPA(const Contesto& c, const QString& cartella) {
  rimuoviConservatiLasciati(cartella, [&c](const QString& cifre) {
    QuerySlot q(c.db, QStringLiteral("cifreFileSEPA"));
    return !q.esegui(QStringLiteral("select count(*) as n from fileSEPASospesi where cifre = ?"), {cifre}) ||
           q.rs().fine() || q.rs().intero(QStringLiteral("n")) > 0;
  });
}

}  // namespace brivanto
