/*
 * Runs `brivanto --opzioni`, which lists the installation's options or sets some of them without
 * the windows of the program. One table describes each option by key, kind of value and
 * explanation; the kind decides what is accepted, how it is described and what is shown when no
 * row is stored. comandoOpzioni judges all the words first, then opens the database under the
 * update lock, and then either lists or saves in a single step. Functions that can fail hand their
 * reason back, and comandoOpzioni writes it to the error output and picks the exit code.
 */
#include "opzioni_installazione.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "ambiente_dati.h"
#include "blocco_aggiornamento.h"
#include "blocco_file.h"
#include "cartella_dati.h"
#include "configurazione_database.h"
#include "copia_sicurezza.h"
#include "dialetto.h"
#include "esito.h"
#include "impostazioni.h"
#include "interazione.h"
#include "opzioni.h"
#include "query_slot.h"
#include "schema.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// The exit code for a command to be corrected by whoever typed it: a wrong word, or a folder or
// address where there is no installation. The other failures exit with 1, so a script can tell the
// two apart.
constexpr int codiceParolaRifiutata = 64;

const QString uso = QStringLiteral(
    "Uso: brivanto --opzioni                          elenca le opzioni dell'installazione con il loro valore\n"
    "     brivanto --opzioni CHIAVE=VALORE [...]      le imposta (tutte o nessuna)\n");

// The words the listing and the refusals give for the values an option
// takes, and the value it has when its row is missing.
QString valoriAmmessi(ValoriOpzione v) {
  // These words must say what valoreAmmesso accepts, as nothing ties the two switches together.
  // With no default branch, a compiler can warn about a kind that was added and not handled.
  switch (v) {
    case ValoriOpzione::siNo: return QStringLiteral("0 o 1");
    case ValoriOpzione::siglaModello: return QStringLiteral("0, 1 o 2");
    case ValoriOpzione::famigliaContratti: return QStringLiteral("vuoto, 201611A, PTEV, QRU o QX");
    case ValoriOpzione::codiceAzienda: return QStringLiteral("fino a sei cifre, o vuoto");
    // The limit is in bytes of UTF-8, which is why the text warns that accented letters count
    // twice.
    case ValoriOpzione::codiceInstallazione:
      return QStringLiteral("un testo che può stare nel nome di un file, di al massimo %1 caratteri (le lettere "
                            "accentate contano per due), senza \\ / : * ? \" < > |, o vuoto")
          .arg(codiceInstallazioneMassimo);
    case ValoriOpzione::testo: return QStringLiteral("un testo qualsiasi, o vuoto");
  }
  return {};
}

// Used for the listing alone; it is not written to the table. An option without a row is shown as
// "OPZ_DOCXB=0" when it is a switch and as "OPZ_TITOLAREFAX=" when it is a text.
QString predefinito(ValoriOpzione v) {
  return v == ValoriOpzione::siNo || v == ValoriOpzione::siglaModello ? QStringLiteral("0") : QString();
}

// The value as it is stored; none when the option does not take it.
std::optional<QString> valoreAmmesso(ValoriOpzione v, const QString& scritto) {
  // Spaces around the value are dropped for every kind, free text included.
  const QString t = scritto.trimmed();
  // The pattern must cover the whole value: unanchored, "[01]" would also take "10". Case is
  // ignored and the result is put in capitals, so "ptev" is stored as "PTEV" and code that
  // compares the stored value meets one spelling.
  const auto tra = [&t](const QString& modello) -> std::optional<QString> {
    if (QRegularExpression(QRegularExpression::anchoredPattern(modello), QRegularExpression::CaseInsensitiveOption)
            .match(t)
            .hasMatch())
      return t.toUpper();
    return std::nullopt;
  };
  switch (v) {
    case ValoriOpzione::siNo: return tra(QStringLiteral("[01]"));
    case ValoriOpzione::siglaModello: return tra(QStringLiteral("[012]"));
    // The pattern begins with an empty alternative, which is how an empty value is accepted to go
    // back to the basic models.
    case ValoriOpzione::famigliaContratti: return tra(QStringLiteral("|201611A|PTEV|QRU|QX"));
    // Kept as text, so "000123" keeps its zeros. The empty value passes and a seventh digit is
    // refused.
    case ValoriOpzione::codiceAzienda: return tra(QStringLiteral("[0-9]{0,6}"));
    // Besides the characters that Windows forbids in file names, the control characters from 0 to
    // 31 are refused. Letters keep the case they were typed in. The size is that of the UTF-8
    // form, so "è" takes two of the places allowed.
    case ValoriOpzione::codiceInstallazione:
      // It is part of the names of the backups and of some contracts' files.
      if (t.contains(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x{0}-\\x{1f}]"))) ||
          t.toUtf8().size() > codiceInstallazioneMassimo)
        return std::nullopt;
      return t;
    // An empty text is still a value here: it is stored and clears the option, whereas no value at
    // all would mean a refusal.
    case ValoriOpzione::testo: return t;
  }
  return std::nullopt;
}

// The order of the calls is the order of the listing, and the spelling of a key here is the one
// stored. A new option needs one entry here to be listed, checked and saved by the command.
QList<OpzioneInstallazione> tutte() {
  QList<OpzioneInstallazione> o;
  const auto siNo = [&o](const char* chiave, const char* spiegazione) {
    // The explanations contain accented letters and are decoded as UTF-8; the keys are plain
    // ASCII, for which Latin-1 is enough.
    o.append({QLatin1String(chiave), ValoriOpzione::siNo, QString::fromUtf8(spiegazione)});
  };
  const auto testo = [&o](const char* chiave, const char* spiegazione) {
    o.append({QLatin1String(chiave), ValoriOpzione::testo, QString::fromUtf8(spiegazione)});
  };
  o.append({QStringLiteral("OPZ_CLIENTE"), ValoriOpzione::codiceInstallazione,
            QStringLiteral("Il codice dell'installazione: nel nome delle copie di sicurezza, nelle richieste al "
                           "servizio delle presenze web, di assistenza e di acquisto SMS, nell'intestazione e nel "
                           "nome dei contratti delle famiglie 201611A, QRU e QX.")});
  testo("OPZ_SETFIX",
        "Il set dei passi personalizzati (righe di passiFix) che l'avvio esegue una volta ciascuno; vuoto: "
        "nessuno.");
  // The features of the options dialog come from its own table, so the command and the dialog
  // share keys and explanations. Being switches, they take the same 0 and 1 that the dialog
  // writes.
  for (const FunzioneInstallazione& f : funzioniInstallazione())
    siNo(f.chiave, f.spiegazione);
  siNo("OPZ_LISTACOMP",
       "La finestra principale offre l'elenco compatto dei contratti, una riga per contratto (pulsante "
       "\"Espandi\").");
  siNo("OPZ_BUSTEPAGA",
       "La scheda del collaboratore ha la sezione \"Buste P.\" (buste paga, giornalieri, fatture) e il menu dei "
       "contratti la voce \"Duplica\"; gli utenti hanno il diritto \"Buste paga\".");
  siNo("OPZ_CONTOG2", "La scheda del collaboratore mostra il suo codice conto per Zucchetti G2.");
  siNo("OPZ_IMPORTANAG",
       "\"Archivi\" ha il pulsante \"Importazione\": l'importazione di anagrafiche da uno script SQL.");
  siNo("OPZ_CCOSTINEW", "I centri di costo si gestiscono con le ore giornaliere.");
  siNo("OPZ_QUALIFICA4", "Ai contratti nuovi si può dare anche la qualifica numero 4.");
  siNo("OPZ_ADDFISSE", "Le addizionali regionali e comunali hanno aliquote fisse per gli anni fino al 2014.");
  siNo("OPZ_ESENZCOMSOG",
       "Dal 2018 l'esenzione dall'addizionale comunale cresce della soglia di esenzione nazionale.");
  siNo("OPZ_COMPENSIWEB",
       "Gli importi registrati sul servizio delle presenze web si scaricano con le presenze e precompilano le "
       "ricevute, con la colonna \"Rimborso\".");
  siNo("OPZ_TEAMSYSTEM",
       "I compensi arrivano dal collegamento paghe: le ricevute non chiedono di usare le presenze.");
  siNo("OPZ_RICFORFAIT", "Le ricevute si fanno anche per i contratti \"Rimborsi Forfettari\".");
  siNo("OPZ_NORIMBRIC", "La finestra delle ricevute non mostra la colonna dei rimborsi.");
  siNo("OPZ_RICINDENNITA",
       "Le ricevute dicono \"indennità\" invece di \"compenso\", con la tessera federale del collaboratore e il "
       "numero di iscrizione CONI del centro.");
  siNo("OPZ_RICSEDELEGALE",
       "Le ricevute mostrano la sede legale e l'unità locale (OPZ_RICTESTOSEDE, OPZ_RICTESTOUNITA) al posto "
       "dell'indirizzo del centro, con le dichiarazioni per qualifica fissa.");
  testo("OPZ_RICTESTOSEDE", "Il testo della sede legale delle ricevute, in HTML (\"Sede legale: ...<br><br>\").");
  testo("OPZ_RICTESTOUNITA", "Il testo dell'unità locale delle ricevute, in HTML (\"Unità locale: ...<br><br>\").");
  siNo("OPZ_RICAMMGEST",
       "Le ricevute dei contratti amministrativi citano il \"carattere amministrativo gestionale\" (senza "
       "OPZ_RICSEDELEGALE).");
  siNo("ordiniSuCartaIntestata",
       "Gli ordini di bonifico si stampano sulla carta intestata del circolo: senza intestazione, una pagina "
       "ogni dieci righe.");
  siNo("sepaSempreInExport", "I file SEPA di un'esportazione spuntata vanno sempre nella cartella Exports stessa.");
  siNo("OPZ_CUEBRIDGE", "La Certificazione Unica si esporta anche per EBRIDGE (Buffetti).");
  siNo("OPZ_CUBPOINT", "La Certificazione Unica si esporta anche per B.Point, con OPZ_CUBPOINTAZIENDA.");
  o.append({QStringLiteral("OPZ_CUBPOINTAZIENDA"), ValoriOpzione::codiceAzienda,
            QStringLiteral("Il codice dell'azienda in B.Point (sei cifre).")});
  o.append({QStringLiteral("OPZ_FAMCONTRATTI"), ValoriOpzione::famigliaContratti,
            QStringLiteral("I modelli dei contratti dell'installazione: vuoto i modelli di base; 201611A, PTEV "
                           "(che chiede a ogni stampa), QRU o QX.")});
  o.append({QStringLiteral("OPZ_SIGLAMODELLO"), ValoriOpzione::siglaModello,
            QStringLiteral("La sigla del modello registrata con i contratti: 0 B200904/A200904, 1 B_PTEV/A_PTEV, "
                           "2 B20100805_HK/A20100805_HK.")});
  siNo("OPZ_ARBITRATO", "I contratti di base approvano la clausola arbitrale dopo le firme.");
  siNo("OPZ_INTESTBREVE", "Il contratto amministrativo 201611A ha l'intestazione breve.");
  siNo("OPZ_COLORISOCIALI", "I contratti 201611A citano i colori sociali.");
  siNo("OPZ_LETTRISOLUZIONE", "La lettera di fine contratto parla di risoluzione.");
  testo("OPZ_DISCPROROGA", "Le discipline nominate nella proroga degli istruttori.");
  siNo("OPZ_PROROGHEJQ",
       "Il menu dei contratti ha \"Stampa Lettera di Prolungamento (Sorvena)\" e la proroga chiede il compenso "
       "totale.");
  siNo("OPZ_DOCXB", "Il menu dei contratti ha l'informativa privacy, la lettera d'incarico e i tre documenti (XB).");
  siNo("OPZ_DOCYD", "Il menu dei contratti ha \"Stampa Contratto e Privacy (YD)\".");
  testo("OPZ_CONSULENTE", "Il consulente del lavoro nominato nell'informativa privacy del 2003.");
  testo("OPZ_CONSULENTEPIVA", "La sua partita IVA.");
  testo("OPZ_TITOLARE", "Il titolare del trattamento nominato nell'informativa breve: il nome del circolo.");
  testo("OPZ_TITOLAREIND", "Il suo indirizzo.");
  testo("OPZ_TITOLARERAPPR", "Il suo legale rappresentante.");
  testo("OPZ_TITOLAREEMAIL", "Il suo indirizzo email.");
  testo("OPZ_TITOLAREFAX", "Il suo fax.");
  testo("OPZ_TITOLARECITTA", "La città della firma dell'informativa breve.");
  return o;
}

// Messages on the error output, every question answered No: the command
// asks nothing.
class InterazioneTerminale final : public Interazione {
 public:
  // Holds a reference, so the stream must outlive this object; comandoOpzioni passes the one it
  // was called with.
  explicit InterazioneTerminale(QTextStream& errori) : errori_(errori) {}
  void messaggio(const QString& testo, const QString&, Icona) override {
    // Works on a copy because replace changes the string it is called on. Line ends of the Windows
    // kind become plain ones for the terminal.
    errori_ << QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << '\n';
  }
  // The question is still printed, so that the reader sees what was answered No. The default
  // answer proposed by the caller is ignored.
  bool domanda(const QString& testo, const QString& titolo, Icona icona, bool) override {
    messaggio(testo, titolo, icona);
    return false;
  }

 private:
  QTextStream& errori_;
};

// What the database code may ask of the program when there is no desktop: the updater is reported
// as not started and links are ignored. A request to end leaves the process at once with the given
// code, without returning to comandoOpzioni.
class AzioniTerminale final : public AzioniProgramma {
 public:
  bool avviaAggiornatore() override { return false; }
  void apri(const QUrl&) override {}
  void terminaSubito(int codice, const QString&) override { std::exit(codice); }
};

// Case does not matter in what is typed, but callers must go on with `o->chiave`: "opz_docxb=1" is
// then saved under OPZ_DOCXB and not as a second key. The pointer goes into the static list and
// stays good; it is null for an unknown key.
const OpzioneInstallazione* opzione(const QString& chiave) {
  for (const OpzioneInstallazione& o : opzioniInstallazione())
    if (o.chiave.compare(chiave, Qt::CaseInsensitive) == 0) return &o;
  return nullptr;
}

// The words after --opzioni as the rows to store; the refusals, one a word,
// when any is wrong.
Esito<QList<std::pair<QString, QString>>> righeDaScrivere(const QStringList& argomenti) {
  // Goes through all the words even after a refusal, so that one run tells everything there is to
  // correct. Each word gives either one row or one refusal.
  QList<std::pair<QString, QString>> righe;
  QStringList rifiuti;
  for (const QString& parola : argomenti) {
    // The first "=" divides the word, and later ones belong to the value: "OPZ_RICTESTOSEDE=<p
    // align=left>" keeps its second sign.
    const qsizetype uguale = parola.indexOf(u'=');
    // With no "=" the position is -1, and QString::left then gives the whole word. A mistyped key
    // is therefore reported as unknown before its missing value is looked at.
    const QString chiave = parola.left(uguale).trimmed();
    const OpzioneInstallazione* o = opzione(chiave);
    if (!o) {
      rifiuti << QStringLiteral("Opzione sconosciuta: \"%1\" (brivanto --opzioni le elenca tutte).").arg(chiave);
      continue;
    }
    // This is a word with no sign at all. "OPZ_CONSULENTE=" has one and goes on with an empty
    // value, which a text accepts and a switch refuses.
    if (uguale < 0) {
      rifiuti << QStringLiteral("Manca il valore di %1: scrivere %1=VALORE (valori ammessi: %2).")
                     .arg(o->chiave, valoriAmmessi(o->valori));
      continue;
    }
    const std::optional<QString> valore = valoreAmmesso(o->valori, parola.mid(uguale + 1));
    if (!valore) {
      rifiuti << QStringLiteral("Valore non valido per %1: \"%2\" (valori ammessi: %3).")
                     .arg(o->chiave, parola.mid(uguale + 1), valoriAmmessi(o->valori));
      continue;
    }
    // Compared by the table's spelling, so "OPZ_DOCYD=1 opz_docyd=0" is caught. Repeating the same
    // value is refused too, and no order of the words decides which one wins.
    if (std::any_of(righe.begin(), righe.end(), [o](const auto& riga) { return riga.first == o->chiave; })) {
      rifiuti << QStringLiteral("%1 è indicata due volte: indicarla una volta sola, con il valore voluto.")
                     .arg(o->chiave);
      continue;
    }
    righe.append({o->chiave, *valore});
  }
  // One refusal throws away the good rows as well, which keeps the promise of all or none. No
  // words at all give an empty list and a success, which comandoOpzioni takes as the request for
  // the listing.
  if (!rifiuti.isEmpty()) return Esito<QList<std::pair<QString, QString>>>::fallito(rifiuti.join(u'\n'));
  return righe;
}

// Why the command stops before reading or writing an option, and its exit
// code.
struct Fermata {
  QString motivo;
  // The code of an ordinary failure; nessunaInstallazione is the one that replaces it.
  int codice = 1;
};

// Where the program never started there is no installation to set: the
// data folder or the database address may be mistyped.
Fermata nessunaInstallazione(const QString& cartella, const ConfigurazioneDatabase& configurazione) {
  const QString dove =
      configurazione.motore == dialetto::Motore::sqlite
          ? QStringLiteral("Nella cartella dei dati %1 non c'è un'installazione di Brivanto: il database %2 non esiste.")
                .arg(QDir::toNativeSeparators(cartella), QDir::toNativeSeparators(configurazione.fileSqlite))
          : QStringLiteral("Il database %1 non è quello di un'installazione di Brivanto: non contiene le sue tabelle.")
                .arg(configurazione.descrizione());
  // The file name goes into the second sentence before the two are joined. Applied to the whole
  // text, arg could also replace a "%1" that happens to be part of a folder's name.
  return {dove + QStringLiteral("\nControllare la cartella dei dati (BRIVANTO_DIR) e l'indirizzo del database "
                               "(BRIVANTO_DB o il file %1 della cartella), oppure avviare Brivanto una volta per "
                               "creare il database.")
                     .arg(nomeFileConnessione),
          codiceParolaRifiutata};
}

// The database of the data folder, opened as the program's start opens it
// (the tables of this release added where missing); not while an update is
// at work, nor where the program never made it: nothing is created there.
std::optional<Fermata> apriDatabase(AmbienteDati& db, std::optional<BloccoFile>& blocco) {
  // The steps go from what changes nothing to what may write: find the folder and the address,
  // check that the file exists, take the lock, open, recognise the database and only then bring
  // its tables up to date. No value means that the database is ready.
  const Esito<QString> cartella = cartellaDati();
  if (!cartella) return Fermata{cartella.motivo()};
  const Esito<ConfigurazioneDatabase> configurazione = configurazioneDatabase(*cartella);
  if (!configurazione) return Fermata{configurazione.motivo()};
  // Must come before the folder is prepared and the database opened, since SQLite creates a file
  // that is missing, and a mistyped folder would end up with an empty database.
  if (configurazione->motore == dialetto::Motore::sqlite && !QFileInfo::exists(configurazione->fileSqlite))
    return nessunaInstallazione(*cartella, *configurazione);
  if (const EsitoSemplice pronta = preparaCartellaDati(*cartella); !pronta) return Fermata{pronta.motivo()};
  const QString inCorso = QStringLiteral("È in corso l'aggiornamento di Brivanto: ripetere il comando quando sarà "
                                         "terminato.");
  // The lock is built in the caller's variable because it has to last beyond this function,
  // through the listing or the save.
  blocco.emplace(QDir(*cartella).filePath(nomeFileBlocco));
  const Esito<bool> preso = blocco->prendi(BloccoFile::Modo::condiviso);
  // Two different answers: the lock could not be tried at all, with its reason, or it was tried
  // and somebody else holds it, which is told as an update at work.
  if (!preso) return Fermata{preso.motivo()};
  if (!*preso) return Fermata{inCorso};
  EsitoSemplice pronto = db.apri(*configurazione);
  // The file lock belongs to the data folder; this second check is made through the database
  // itself, so it has to wait until the connection is open. From here on `pronto` keeps the first
  // failure, and the later steps are skipped once it is set.
  if (pronto) {
    const Esito<bool> server = bloccoServer(db, false);
    if (!server) pronto = EsitoSemplice::fallito(server.motivo());
    else if (!*server) pronto = EsitoSemplice::fallito(inCorso);
  }
  // The table of the structure's version is the first the program makes.
  if (pronto && !dialetto::tabelle(db.connessione()).contains(QStringLiteral("ver")))
    return nessunaInstallazione(*cartella, *configurazione);
  // After the test for `ver`, because this step adds tables and would otherwise put them into a
  // database that belongs to something else.
  if (pronto) pronto = preparaSchema(db, versioneProgramma());
  if (pronto) return std::nullopt;
  // Shared by the failures that follow the opening, a refused server lock included, so the reader
  // sees which database was meant and then the reason.
  return Fermata{
      QStringLiteral("Impossibile aprire il database %1.\n%2").arg(configurazione->descrizione(), pronto.motivo())};
}

// The rows of the settings; why not, when they could not be read (a
// listing of defaults would tell what is not so).
Esito<QHash<QString, QString>> valoriSalvati(AmbienteDati& db) {
  // A slot of its own for this query, leaving those of AmbienteDati alone. The query takes the
  // whole table, including settings that are not options of this command; elenca looks up the keys
  // it needs.
  QuerySlot q(db, QStringLiteral("opzioniInstallazione"));
  if (!q.esegui(QStringLiteral("select chiave, valore from setup")))
    return Esito<QHash<QString, QString>>::fallito(
        QStringLiteral("Impossibile leggere le opzioni nel database %1: %2")
            .arg(db.configurazione().descrizione(), q.ultimoErrore().text()));
  QHash<QString, QString> valori;
  // Should a key come twice, the row read last is the one that stays in the map.
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti())
    valori.insert(r.testo(QStringLiteral("chiave")), r.testo(QStringLiteral("valore")));
  return valori;
}

EsitoSemplice elenca(AmbienteDati& db, QTextStream& uscita) {
  // Read before anything is printed, so a failure leaves the normal output empty instead of ending
  // it after the heading.
  const Esito<QHash<QString, QString>> salvati = valoriSalvati(db);
  if (!salvati) return EsitoSemplice::fallito(salvati.motivo());
  uscita << QStringLiteral("Opzioni dell'installazione nel database %1:\n").arg(db.configurazione().descrizione());
  // The default stands in for a missing row alone: an option saved as empty is shown as empty. The
  // key must match the stored one in its case, which holds for rows saved by this command because
  // they take the table's spelling.
  for (const OpzioneInstallazione& o : opzioniInstallazione())
    uscita << o.chiave << '=' << salvati->value(o.chiave, predefinito(o.valori)) << "\n    " << o.spiegazione
           << QStringLiteral(" Valori: %1.\n").arg(valoriAmmessi(o.valori));
  uscita << uso;
  return riuscito();
}

}  // namespace

// Built once at the first call and not changed afterwards; the pointers given out by opzione
// depend on that.
const QList<OpzioneInstallazione>& opzioniInstallazione() {
  static const QList<OpzioneInstallazione> opzioni = tutte();
  return opzioni;
}

// Returns the exit code of the process: 0 when the help, the listing or the save went well, 64 for
// a command to be corrected and 1 for other failures. Results go to `uscita`, reasons to `errori`,
// so a listing can be redirected without messages in it.
int comandoOpzioni(const QStringList& argomenti, QTextStream& uscita, QTextStream& errori) {
  // Looked for among all the words before any is judged, so a request for help wins over
  // assignments beside it and changes nothing.
  if (argomenti.contains(QLatin1String("--help")) || argomenti.contains(QLatin1String("-h"))) {
    uscita << uso;
    return 0;
  }
  // Done before the database is touched, so a typing mistake is reported even where the database
  // cannot be opened, and without any lock being taken.
  const Esito<QList<std::pair<QString, QString>>> righe = righeDaScrivere(argomenti);
  if (!righe) {
    errori << righe.motivo() << QStringLiteral("\nNessuna opzione è stata cambiata.\n") << uso;
    return codiceParolaRifiutata;
  }
  // Declared before the database that is given both objects, so they are still alive when it is
  // destroyed.
  InterazioneTerminale interazione(errori);
  AzioniTerminale azioni;
  AmbienteDati db(interazione, azioni);
  std::optional<BloccoFile> blocco;
  if (const std::optional<Fermata> fermata = apriDatabase(db, blocco)) {
    errori << fermata->motivo << '\n';
    // Said only when there was something to set; for a listing it would answer a question nobody
    // asked.
    if (!righe->isEmpty()) errori << QStringLiteral("Nessuna opzione è stata cambiata.\n");
    return fermata->codice;
  }
  // The database is already open and locked here, because the listing shows stored values and not
  // just the table of options.
  if (righe->isEmpty()) {
    const EsitoSemplice elencate = elenca(db, uscita);
    if (!elencate) errori << elencate.motivo() << '\n';
    return elencate ? 0 : 1;
  }
  // A cache made for this one save and dropped at the end. A Brivanto that is already running
  // keeps its own, which is why the closing message speaks of the next start.
  Impostazioni impostazioni;
  // The rows go in a single call, so they are saved together or not at all. No further step is
  // passed along, unlike the save of the options dialog, which adds a log line.
  if (!ArchivioImpostazioni(db, impostazioni).salvaInsieme(*righe)) {
    errori << QStringLiteral("Nessuna opzione è stata cambiata.\n");
    return 1;
  }
  QStringList scritte;
  // Shows the rows as stored and not as typed: "opz_famcontratti=ptev" is confirmed as
  // "OPZ_FAMCONTRATTI=PTEV".
  for (const auto& [chiave, valore] : *righe) scritte << chiave + u'=' + valore;
  // Both texts are given to one arg call, which fills the places in a single pass; with two calls,
  // a "%2" inside the database's description would be taken for a place to fill.
  uscita << QStringLiteral("Opzioni salvate nel database %1: %2.\nValgono dal prossimo avvio di Brivanto, su ogni "
                           "postazione.\n")
                .arg(db.configurazione().descrizione(), scritte.join(QStringLiteral(", ")));
  return 0;
}

}  // namespace brivanto
