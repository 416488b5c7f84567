/*
 * Fills a new database with the data of an invented club, from its centres and collaborators to
 * contracts, attendance, rate tables and paid receipts. generaDatiDemo opens the database,
 * prepares its schema and hands over to Generatore, whose genera runs the steps inside one
 * transaction. Their order is fixed, since later steps read the rows, or count on the ids, that
 * earlier ones wrote. The random draws come from one generator with a constant seed, so a draw
 * added or moved changes what is drawn after it. A step that returns false ends the run before the
 * transaction is confirmed.
 */
#include "dati_demo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <random>
#include <utility>

#include "ambiente_dati.h"
#include "calcolo_ritenute.h"
#include "cartella_dati.h"
#include "compensi.h"
#include "configurazione_database.h"
#include "date.h"
#include "iban.h"
#include "impostazioni.h"
#include "interazione.h"
#include "md5.h"
#include "orologio.h"
#include "money.h"
#include "permessi.h"
#include "ricevute.h"
#include "schema.h"
#include "verifica_codice_fiscale.h"
#include "versione_programma.h"

namespace brivanto::demo {

namespace {

// uno draws an index over the whole length of a table, so adding, removing or moving an entry in
// these lists changes the people a run makes. Names with an apostrophe or a space are welcome:
// lettere drops both before a tax code or an e-mail address is built.
const char* const cognomi[] = {
    "Rossi",    "Russo",     "Ferrari",  "Esposito", "Bianchi",  "Romano",   "Colombo",  "Ricci",    "Marino",
    "Greco",    "Bruno",     "Gallo",    "Conti",    "De Luca",  "Mancini",  "Costa",    "Giordano", "Rizzo",
    "Lombardi", "Moretti",   "Barbieri", "Fontana",  "Santoro",  "Mariani",  "Rinaldi",  "Caruso",   "Ferrara",
    "Galli",    "Martini",   "Leone",    "Longo",    "Gentile",  "Martinelli", "Vitale", "Lombardo", "Serra",
    "Coppola",  "De Santis", "D'Angelo", "Marchetti", "Parisi", "Villa",    "Conte",    "Ferraro",  "Ferri",
    "Fabbri",   "Bianco",    "Marini",   "Grasso",   "Valentini", "Messina", "Sala",     "De Angelis", "Gatti",
    "Pellegrini", "Palumbo", "Sanna",    "Farina",   "Rizzi",    "Monti",    "Cattaneo", "Morelli",  "Amato",
    "Silvestri", "Mazza",    "Testa",    "Grassi",   "Pellegrino", "Carbone", "Giuliani", "Benedetti", "Barone",
    "Rossetti", "Caputo",    "Montanari", "Guerra",  "Palmieri", "Bernardi", "Martino",  "Fiore",    "De Rosa",
    "Ferretti", "Bellini",   "Basile",   "Riva",     "Donati",   "Piras",    "Vitali",   "Battaglia", "Sartori",
    "Neri",     "Costantini", "Milani",  "Pagano",   "Ruggiero", "Sorrentino", "D'Amico", "Orlando", "Damico",
    "Negri"};
const char* const nomiMaschili[] = {
    "Marco",   "Luca",     "Andrea",  "Giuseppe", "Francesco", "Alessandro", "Matteo", "Lorenzo", "Davide",
    "Simone",  "Federico", "Riccardo", "Stefano", "Giovanni", "Paolo",     "Roberto",  "Antonio", "Nicola",
    "Fabio",   "Daniele",  "Emanuele", "Gabriele", "Tommaso", "Pietro",    "Michele",  "Enrico",  "Claudio",
    "Massimo", "Salvatore", "Vincenzo"};
const char* const nomiFemminili[] = {
    "Giulia",  "Francesca", "Chiara", "Sara",    "Martina", "Valentina", "Alessia", "Elena",   "Federica",
    "Silvia",  "Laura",     "Anna",   "Giorgia", "Elisa",   "Roberta",   "Ilaria",  "Paola",   "Marta",
    "Beatrice", "Camilla",  "Alice",  "Aurora",  "Sofia",   "Noemi",     "Irene",   "Monica",  "Cristina",
    "Barbara", "Serena",    "Rita"};
const char* const vie[] = {"Via Roma",      "Via Garibaldi", "Via Mazzini",   "Corso Italia",  "Via Verdi",
                           "Via Dante",     "Viale Europa",  "Via Manzoni",   "Piazza Cavour", "Via Marconi",
                           "Via Gramsci",   "Via Leopardi",  "Via Cavour",    "Via dei Mille", "Via XX Settembre"};
// The club's own qualifications, after the built-in ones (ids 1 to 6).
const char* const qualifiche[][2] = {{"1", "Preparatore atletico"}, {"1", "Giudice di gara"}, {"2", "Segreteria"}};
// The qualifications a contract row picks from, by contract type: built-in
// and the club's.
const int qualificheSportive[] = {1, 2, 3, 4, 7, 8};
// 7, 8 and 9 are the ids anagrafiche gives to the rows of qualifiche in their order, the first two
// of contract type 1 and the last of type 2. Reordering that table means changing both of these
// lists.
const int qualificheAmministrative[] = {5, 9};
const char* const discipline[] = {"Nuoto", "Pallavolo", "Calcio", "Fitness", "Danza", "Tennis", "Pallacanestro",
                                  "Ginnastica artistica", "Arti marziali"};

// Letters only, without accents, in capitals.
QString lettere(const QString& t) {
  QString r;
  // The decomposed form splits an accented letter into its plain letter and a combining mark, and
  // the mark is no letter, so it falls away: "Nicolò" gives NICOLO and "D'Angelo" gives DANGELO.
  for (QChar c : t.normalized(QString::NormalizationForm_D))
    if (c.isLetter() && c.unicode() < 128) r += c.toUpper();
  return r;
}

// Expects text that has been through lettere: whatever is not one of the five capital vowels
// counts as a consonant, a small letter or a space included.
QString consonanti(const QString& t) {
  QString r;
  for (QChar c : t)
    if (!QStringLiteral("AEIOU").contains(c)) r += c;
  return r;
}

QString vocali(const QString& t) {
  QString r;
  for (QChar c : t)
    if (QStringLiteral("AEIOU").contains(c)) r += c;
  return r;
}

// Fills a short part of a tax code with X: the surname FO gives F, then O, then the filler, so
// FOX.
QString tre(const QString& t) { return (t + QStringLiteral("XXX")).left(3); }

// A company's tax code of eleven digits: the ten given and the check digit
// that makes it valid.
QString codiceNumerico(const QString& dieci) {
  // Asks the program's own check about each digit in turn instead of computing it, so a code found
  // here is one the program accepts. The zero below is returned only if no digit passes.
  for (QChar cifra : QStringLiteral("0123456789"))
    if (codiceFiscaleValido(dieci + cifra)) return dieci + cifra;
  return dieci + u'0';
}

// The IBAN a collaborator is paid on: an account of his own at one of a
// few Italian banks, the same every time, made without the random numbers
// so the rest of the data stays as it was.
QString ibanCollaboratore(int id) {
  const char* const banche[][2] = {
      {"03069", "09606"}, {"02008", "01600"}, {"05034", "01633"}, {"01030", "03400"}, {"08453", "32480"}};
  // Collaborator 7 gets the bank at index 7 % 5 = 2 and the account 100000 + 7 * 7919 = 155433,
  // padded to 000000155433. The product is taken in 64 bits and differs for each id.
  const auto& banca = banche[id % 5];
  return ibanItaliano(QLatin1String(banca[0]), QLatin1String(banca[1]),
                      QStringLiteral("%1").arg(100000 + qint64(id) * 7919, 12, 10, QChar(u'0')));
}

// A comune with its province and region. codice is the cadastral code that ends the variable part
// of a tax code, provincia the car abbreviation; cap is made up from the id, as the query reads no
// postal code.
struct Comune {
  qint64 id;
  QString nome, codice, provincia, cap;
  qint64 idProvincia, idRegione;
  QString regione;
};

// The clock of the demo data: the day it is made for.
class OrologioDemo final : public Orologio {
 public:
  // The time is fixed as well, so each reading gives the same moment however long the run lasts.
  // The withholding calculation, the receipts archive and the choice of payment are all handed
  // this clock.
  explicit OrologioDemo(const QDate& oggi) : adesso_(oggi, QTime(9, 0)) {}
  QDateTime adesso() const override { return adesso_; }

 private:
  QDateTime adesso_;
};

// One line of a contract as its receipts pay it.
struct RigaDemo {
  // idUM decides how paga counts the line: 3 pays compenso once for the month, any other value
  // multiplies it by a number of hours.
  qint64 id, idQualifica, idDisciplina, idSede, idCDC, idUM;
  Money compenso;
};

// fine holds the effective end (dataFineEFF), not the agreed one, so a contract ended early stops
// being paid and a prolonged one goes on. contrattiDaPagare creates an element together with its
// first line, so righe is not empty.
struct ContrattoDemo {
  qint64 id, idDip, idCentro;
  QDate inizio, fine;
  QString nominativo, descrizione;
  QList<RigaDemo> righe;
};

// Meant for a single call of genera: comuni_ is appended to and the receipt counters are not
// reset. The database environment is held by reference and must outlive the object.
class Generatore {
 public:
  Generatore(AmbienteDati& db, Dimensioni d, const QDate& oggi) : db_(db), d_(d), caso_(20261214), orologio_(oggi) {}
  EsitoSemplice genera();

 private:
  // Both ends are included. The distribution is built anew at each call, so the sequence depends
  // on caso_ alone; the standard leaves open how a distribution maps the engine's numbers, so
  // another standard library may give other data.
  int tra(int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso_); }
  template <class T, std::size_t N>
  const T& uno(const T (&a)[N]) {
    return a[tra(0, int(N) - 1)];
  }
  bool esegui(const QString& sql, const QVariantList& valori = {});
  bool comuni();
  bool centri();
  bool anagrafiche();
  bool modelloIstruttori();
  bool collaboratori();
  bool contratti();
  bool presenze();
  bool presenzeWEB();
  bool utenti();
  bool impostazioniEAliquote();
  bool aliquoteAnno(int anno, qint64 esenzioneMilano);
  bool ricevute();
  bool annoDellaCU();
  qint64 massimo(const QString& tabella);
  QList<ContrattoDemo> contrattiDaPagare();
  bool paga(const ContrattoDemo& c, const QDate& mese, ArchivioRicevute& archivio, const QDate& pagamento = {});
  bool statistiche();

  AmbienteDati& db_;
  Dimensioni d_;
  std::mt19937 caso_;
  OrologioDemo orologio_;
  Impostazioni impostazioni_;
  QList<Comune> comuni_;
  // Used by statistiche: the receipts saved so far, and how many there were when the statistics
  // were last gathered, with 0 meaning not yet.
  qint64 ricevutePagate_ = 0, ricevuteAnalizzate_ = 0;
  QString errore_;
};

// valori fill the question marks of the statement in order. On failure the database's words stay
// in errore_, where genera finds them. The free function is called by its qualified name because
// this member hides it.
bool Generatore::esegui(const QString& sql, const QVariantList& valori) {
  QSqlQuery q(db_.connessione());
  if (brivanto::esegui(q, sql, valori)) return true;
  errore_ = q.lastError().text();
  return false;
}

// Comuni of a few provinces, so addresses and births look local.
bool Generatore::comuni() {
  // The order by id matters: collaboratori picks a comune by its place in this list, so another
  // order would turn the same draws into other births and addresses. An empty list is a failure,
  // as there would be nothing to draw from.
  QSqlQuery q(db_.connessione());
  if (!q.exec(QStringLiteral("select cities.id, cities.nome, cities.codice_catastale, districts.carAbbreviation, "
                             "cities.DistrictID, cities.RegionID, regions.nome from cities, districts, regions where "
                             "cities.DistrictID = districts.id and cities.RegionID = regions.id and "
                             "districts.carAbbreviation in ('MI', 'RM', 'TO', 'BO', 'NA', 'FI') order by cities.id"))) {
    errore_ = q.lastError().text();
    return false;
  }
  // The made-up postal code keeps to five digits, between 10000 and 99998: id 90000 leaves 1 after
  // the remainder and gives 10001.
  while (q.next())
    comuni_ << Comune{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      QStringLiteral("%1").arg(10000 + q.value(0).toInt() % 89999, 5, 10, QChar(u'0')),
                      q.value(4).toLongLong(), q.value(5).toLongLong(), q.value(6).toString()};
  return !comuni_.isEmpty();
}

// Three centres with what the year's documents ask of them: the seat in
// the catalogue's comune, the legal form and representative, the ATECO
// code, and a bank account for the F24 and the transfers.
bool Generatore::centri() {
  const struct {
    const char *sigla, *ragioneSociale, *nome, *indirizzo, *cap, *comune, *provincia, *forma, *ateco, *email;
    const char *nomeRappresentante, *cognomeRappresentante, *sesso;
    QDate nascita;
    const char *banca, *siglaConto, *abi, *iban, *cuc, *filiale, *capFiliale;
  } centri[] = {
      {"NORD", "Polisportiva Nord ASD", "PN Nord", "Via dello Sport 1", "20121", "Milano", "MI", "ASD", "93.12.00",
       "segreteria@polisportivanord.it", "Giovanni", "Colombo", "M", QDate(1968, 3, 12), "Banco BPM", "BPM", "05034",
       "IT47K0503401633000000012345", "PNORD001", "Piazza Meda 4", "20121"},
      {"CENTRO", "Centro Nuoto Aurora SSD", "Aurora", "Viale Olimpia 12", "00197", "Roma", "RM", "SSD", "93.11.20",
       "info@nuotoaurora.it", "Laura", "Marini", "F", QDate(1975, 6, 21), "Intesa Sanpaolo", "ISP", "03069",
       "IT28L0306903200100000004321", "AURORA01", "Via del Corso 226", "00186"},
      {"SUD", "Sporting Club Sud ASD", "SC Sud", "Via dei Giochi 8", "80125", "Napoli", "NA", "ASD", "93.12.00",
       "segreteria@sportingclubsud.it", "Salvatore", "Esposito", "M", QDate(1972, 9, 5), "Monte dei Paschi", "MPS",
       "01030", "IT86P0103003400000001234567", "SCSUD001", "Via Toledo 177", "80134"}};
  // The centres get ids 1, 2 and 3 in the order of the table. contratti draws among these three,
  // while presenzeWEB and annoDellaCU name centre 1 outright.
  qint64 id = 0;
  for (const auto& ce : centri) {
    ++id;
    // The name has to match the catalogue's spelling, and the comune has to lie in one of the six
    // provinces that comuni loads. Otherwise the run ends here with a message of its own, since no
    // statement failed.
    const auto comune = std::find_if(comuni_.cbegin(), comuni_.cend(),
                                     [&ce](const Comune& c) { return c.nome == QLatin1String(ce.comune); });
    if (comune == comuni_.cend()) {
      errore_ = QStringLiteral("manca il comune ") + QLatin1String(ce.comune);
      return false;
    }
    const QString nome = QLatin1String(ce.nomeRappresentante), cognome = QLatin1String(ce.cognomeRappresentante);
    // For centre 1 the number is 123456788 + 1 = 123456789, and with the 9 in front it makes the
    // ten digits codiceNumerico completes. The representative is given the centre's own comune as
    // birthplace, so its code goes into his or her tax code. The bank account is inserted only
    // after the centre's row went in.
    if (!esegui(QStringLiteral("insert into centriSportivi (id, sigla, ragioneSociale, nomeCentro, indirizzo, cap, "
                               "citta, prov, IDregione, IDprovincia, IDcomune, codFiscale, formaGiuridica, ateco, "
                               "email, Rappr_nome, Rappr_cognome, cfRappresentante, rappLegale, rappLegale2) values "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ')"),
                {id, ce.sigla, ce.ragioneSociale, ce.nome, ce.indirizzo, ce.cap, ce.comune, ce.provincia,
                 comune->idRegione, comune->idProvincia, comune->id,
                 codiceNumerico(QStringLiteral("9%1").arg(123456788 + id, 9, 10, QChar(u'0'))), ce.forma, ce.ateco,
                 ce.email, nome, cognome,
                 codiceFiscale(cognome, nome, ce.nascita, QLatin1String(ce.sesso), comune->codice),
                 nome + u' ' + cognome}) ||
        !esegui(QStringLiteral("insert into contiCorrenti (idCentro, Sigla, Banca, agenzia, ABIbanca, indirizzo, cap, "
                               "citta, prov, iban, causale, mittente, codCUC, contoDEF) values (?, ?, ?, '1', ?, ?, ?, "
                               "?, ?, ?, 'SUPP', ?, ?, 1)"),
                {id, ce.siglaConto, ce.banca, ce.abi, ce.filiale, ce.capFiliale, ce.comune, ce.provincia, ce.iban,
                 ce.ragioneSociale, ce.cuc}))
      return false;
  }
  return true;
}

bool Generatore::anagrafiche() {
  if (!centri()) return false;
  // Places and cost centres take ids 2 to 5, disciplines 2 to 10. contratti draws these ids from 1
  // up to the same ends, so a list made longer or shorter here needs its range changed there and
  // in annoDellaCU.
  int id = 2;
  for (const char* sede : {"PALESTRA", "PISCINA", "CAMPO", "PALAZZETTO"})
    if (!esegui(QStringLiteral("insert into sedi (id, sigla) values (?, ?)"), {id++, sede})) return false;
  id = 2;
  for (const char* cdc : {"Corsi adulti", "Settore giovanile", "Agonistica", "Amministrazione"})
    if (!esegui(QStringLiteral("insert into ccosti (id, descrizione) values (?, ?)"), {id++, cdc})) return false;
  id = 7;
  for (const auto& q : qualifiche)
    if (!esegui(QStringLiteral("insert into qualifiche (id, idTipoContratto, descrizione, standard) values (?, ?, ?, 0)"),
                {id++, QString::fromLatin1(q[0]).toInt(), q[1]}))
      return false;
  id = 2;
  for (const char* d : discipline)
    if (!esegui(QStringLiteral("insert into discipline (id, descrizione) values (?, ?)"), {id++, d})) return false;
  if (!esegui(QStringLiteral("insert into modelliContratti (id, descrizione, idTipoContratto) values "
                             "(1, 'Contratto istruttori stagione', 1), (2, 'Incarico di segreteria', 2)")) ||
      !modelloIstruttori())
    return false;
  return utenti();
}

// The instructors' template: its header and a few premises and articles
// with merge fields, one of them in a sub-list and one disabled.
bool Generatore::modelloIstruttori() {
  // The row with id 1 has to be there already, as anagrafiche inserts it just before: an update
  // that matches no row still succeeds, and the header would be missing without an error.
  if (!esegui(QStringLiteral("update modelliContratti set titolo = 'ACCORDO PER LA PRESTAZIONE DI ATTIVITA'' SPORTIVA "
                             "DILETTANTISTICA', sottotitolo = '(ai sensi dell''art. 67 del DPR 917/1986)', "
                             "titoloBreve = 'la stagione sportiva', piepagina = 'Il collaboratore approva "
                             "espressamente gli articoli 5 e 6.', firma2 = 1, pElenco = 1, aElenco = 0, dimFont = 10 "
                             "where id = 1")))
    return false;
  // Four backslashes in the source are two in the stored text, so a merge field is kept as its
  // name between two pairs. Premises (P) and articles (A) are numbered apart, each from 1. The
  // texts hold accents and curly apostrophes, hence the conversion from UTF-8 below.
  const struct {
    const char* tipo;
    int ordine;
    const char* testo;
    int sottoElenco;
    int attivo;
  } voci[] = {
      {"P", 1, "L’associazione è affiliata a \\\\FEDERAZIONI\\\\ e agli enti \\\\ENTI\\\\.", 0, 1},
      {"P", 2, "Il collaboratore \\\\NOME-COGNOME\\\\ ha la competenza tecnica necessaria.", 0, 1},
      {"P", 3, "La collaborazione si svolge presso \\\\SEDE\\\\ di \\\\COM-SEDE\\\\.", 1, 1},
      {"A", 1, "Le premesse sono parte integrante del presente accordo.", 0, 1},
      {"A", 2, "Per \\\\QUALIFICA\\\\ (\\\\SETTORE\\\\) è riconosciuto un compenso di "
               "\\\\COMPENSO\\\\ \\\\UMCOMPENSO\\\\\\\\NETTO-LORDO\\\\.", 0, 1},
      {"A", 3, "L’accordo dura \\\\DURATA\\\\ mesi, dal \\\\INIZIO\\\\ al \\\\FINE\\\\.", 0, 1},
      {"A", 4, "I compensi sono pagati sul conto \\\\IBAN\\\\ intestato a \\\\INTESTATARIO\\\\.", 0, 0},
  };
  for (const auto& v : voci)
    if (!esegui(QStringLiteral("insert into testiModelli (idModello, tipo, ordine, testo, sottoElenco, attivo) values "
                               "(1, ?, ?, ?, ?, ?)"),
                {QLatin1String(v.tipo), v.ordine, QString::fromUtf8(v.testo), v.sottoElenco, v.attivo}))
      return false;
  return true;
}

// The administrator and a secretary who keeps collaborators and receipts
// of the first two centres; login stays off, so the program opens at once.
bool Generatore::utenti() {
  // Rights are numbered from 1 but stored from 0, so the secretary's rights 3 to 6 go to places 2
  // to 5. Places 2 and 3 in the insert are the first two that anagrafiche wrote.
  Diritti segreteria{};
  for (int n : {3, 4, 5, 6}) segreteria[n - 1] = true;
  return esegui(QStringLiteral("insert into utenti (id, utente, pwd, funzioni, centriAUTH, sediAUTH) values "
                               "(1, 'Admin', ?, ?, '', ''), (2, 'segreteria', ?, ?, ?, ?)"),
                {MD5(QStringLiteral("pelmorra")), stringaDirittiAmministratore(),
                 MD5(QStringLiteral("segreteria")), stringaDiritti(QStringLiteral("segreteria"), segreteria),
                 elencoCentriAutorizzati({1, 2}), elencoSediAutorizzate({2, 3})});
}

// Ids run from 1 without gaps, and contratti relies on that when it shares the contracts out. The
// bank account is worked out from the id, so it takes no draw.
bool Generatore::collaboratori() {
  for (int i = 1; i <= d_.collaboratori; ++i) {
    const bool donna = tra(0, 1) == 1;
    const QString cognome = QString::fromUtf8(uno(cognomi));
    const QString nome = QString::fromUtf8(donna ? uno(nomiFemminili) : uno(nomiMaschili));
    // 45 * 365 is 16425 days, so births run from 1 January 1960 to 20 December 2004; the twelve
    // leap days in between are why the range stops short of the year's end.
    const QDate nascita = QDate(1960, 1, 1).addDays(tra(0, 45 * 365));
    // Birthplace and home are drawn apart: nato goes into the birth fields and the tax code, vive
    // into the address. The references stay good because comuni_ no longer changes at this point.
    const Comune& nato = comuni_[tra(0, int(comuni_.size()) - 1)];
    const Comune& vive = comuni_[tra(0, int(comuni_.size()) - 1)];
    const QString sesso = donna ? QStringLiteral("F") : QStringLiteral("M");
    const QString indirizzo = QString::fromUtf8(uno(vie)) + u' ' + QString::number(tra(1, 150));
    // A few with an amount over the year's threshold.
    const qint64 totale = tra(0, 9) == 0 ? tra(10001, 14000) : tra(0, 9500);
    // The stored surname has its apostrophe turned into a backquote, while the tax code and the
    // e-mail address start from the surname as drawn. The phone number is a 3 and nine drawn
    // digits, ten in all.
    if (!esegui(QStringLiteral("insert into dipendenti (id, cognome, nome, sesso, dnascita, rnascita, lnascita, "
                               "codFiscale, indirizzo, cap, IDregione, IDprovincia, IDcomune, citta, prov, email, "
                               "telCell, totCompensoRIC, iban) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?)"),
                {i, QString(cognome).replace(u'\'', u'`'), nome, sesso, nascita.toString(Qt::ISODate), nato.regione,
                 nato.nome,
                 codiceFiscale(cognome, nome, nascita, sesso, nato.codice), indirizzo, vive.cap, vive.idRegione,
                 vive.idProvincia, vive.id, vive.nome, vive.provincia,
                 lettere(nome).toLower() + u'.' + lettere(cognome).toLower() + QStringLiteral("@esempio.it"),
                 QStringLiteral("3%1").arg(tra(100000000, 999999999)), Money::daEuro(totale).valoreSQL(),
                 ibanCollaboratore(i)}))
      return false;
  }
  return true;
}

// Seasons from September to June over four years; some ended early, some
// prolonged; one or two qualification rows each.
bool Generatore::contratti() {
  // Lines are counted apart from contracts, since a contract may have two.
  int idRiga = 1;
  for (int id = 1; id <= d_.contratti; ++id) {
    // Contracts go round the collaborators in turn: with 40 of them, contract 40 belongs to number
    // 40 and contract 41 to number 1 again.
    const int idDip = (id - 1) % d_.collaboratori + 1;
    const int stagione = 2023 + tra(0, 3);
    const QDate inizio(stagione, 9, 1), fine(stagione + 1, 6, 30);
    QDate effettiva = fine;
    QString precedente;
    // One contract in twenty ends early and one in twenty is prolonged to the end of August. For
    // the 2024 season a draw of 2 months gives 1 November less a day, so 31 October 2024; a draw
    // of 7 gives 31 March 2025. The agreed end in fine stays the same in both cases.
    const int caso = tra(0, 19);
    if (caso == 0) effettiva = inizio.addMonths(tra(2, 7)).addDays(-1);
    if (caso == 1) effettiva = QDate(stagione + 1, 8, 31);
    const int tipo = tra(0, 9) == 0 ? 2 : 1;
    // One sports contract in four has two lines, an office one has a single line. For type 2 the
    // second draw is not made at all, so the type also decides where the following draws fall in
    // the sequence.
    const int righe = tipo == 1 && tra(0, 3) == 0 ? 2 : 1;
    // The language evaluates a braced list from left to right, so the draws inside it have a fixed
    // order and moving a column changes the data. The template id can be the type itself because
    // template 1 is of type 1 and template 2 of type 2; 0 is written for the contracts without
    // one.
    if (!esegui(QStringLiteral("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, dataContratto, "
                               "inizio, fine, dataFineEFF, dataPrecFINE, dataCessazione, dataFineProl, compLordo, "
                               "totQualifiche) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, idDip, tra(1, 3), tipo, tra(0, 3) == 0 ? tipo : 0, inizio.addDays(-10).toString(Qt::ISODate),
                 inizio.toString(Qt::ISODate), fine.toString(Qt::ISODate), effettiva.toString(Qt::ISODate),
                 precedente, caso == 0 ? QVariant(effettiva.toString(Qt::ISODate)) : QVariant(),
                 caso == 1 ? QVariant(effettiva.toString(Qt::ISODate)) : QVariant(), tra(0, 4) == 0 ? 0 : 1, righe}))
      return false;
    for (int r = 0; r < righe; ++r) {
      const int qualifica = tipo == 1 ? uno(qualificheSportive) : uno(qualificheAmministrative);
      // Unit 3 is pay by the month, 300 to 900 euros, and unit 1 pay by the hour, 10 to 35. About
      // a third of the sports lines are monthly; office lines are monthly without a draw.
      const int um = tipo == 1 ? (tra(0, 2) == 0 ? 3 : 1) : 3;
      const qint64 compenso = um == 3 ? tra(300, 900) : tra(10, 35);
      // One line in ten is given a percentage, which presenze looks for when it writes takings.
      if (!esegui(QStringLiteral("insert into qualContr (id, idContratto, idSede, idQualifica, idDisciplina, idCcosti, "
                                 "idUMcompenso, compenso, percentuale, stampaQual) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {idRiga++, id, tra(1, 5), qualifica, tra(1, 10), tra(1, 5), um, Money::daEuro(compenso).valoreSQL(),
                   tra(0, 9) == 0 ? 10.0 : 0.0, tra(0, 14) == 0 ? 0 : 1}))
        return false;
    }
  }
  return true;
}

// A month of attendance, March 2026, for the sports contracts of the first
// collaborators in force then: hourly rows with their times three days a
// week, monthly ones a total of hours twice a week; one row a month of
// unpaid takings on rows paid by a share.
bool Generatore::presenze() {
  // The order by line id keeps the draws below tied to the same lines at each run. The conditions
  // on type, collaborator and dates are repeated in presenzeWEB and have to change together with
  // it.
  QSqlQuery q(db_.connessione());
  if (!q.exec(QStringLiteral("select contratti.idDip, contratti.idCentro, qualContr.id, qualContr.idUMcompenso, "
                             "qualContr.percentuale from contratti join qualContr on qualContr.idContratto = contratti.id "
                             "where contratti.IDtipoContratto = 1 and contratti.idDip <= 40 and "
                             "contratti.inizio <= '2026-03-31' and contratti.dataFineEFF >= '2026-03-31' "
                             "order by qualContr.id"))) {
    errore_ = q.lastError().text();
    return false;
  }
  const QDate primo(2026, 3, 1);
  while (q.next()) {
    const bool oraria = q.value(3).toInt() == 1;
    // Drawn once for each line, outside the loop over the days, so that all the lessons of a line
    // begin at the same hour. It is drawn for monthly lines too, which then write 0.
    const int inizio = tra(15, 18);
    for (QDate giorno = primo; giorno.month() == 3; giorno = giorno.addDays(1)) {
      const int settimana = giorno.dayOfWeek();
      // Qt counts Monday as 1. Hourly lines keep Monday, Wednesday and Friday, Sunday being odd
      // but above 5; monthly ones keep Tuesday and Thursday.
      if (oraria ? settimana % 2 == 0 || settimana > 5 : settimana != 2 && settimana != 4) continue;
      const int minuti = oraria ? 30 * tra(2, 4) : 0;
      // A lesson lasts 60, 90 or 120 minutes. One of 90 that starts at 17 is stored as 1.5 hours,
      // ending at 17 + 1 = 18 and 30 minutes. The 480 euros of takings fall on 2 March 2026, a
      // Monday, so on the first lesson of an hourly line with a percentage.
      if (!esegui(QStringLiteral("insert into presenze (idDip, idCentro, idQualContr, giorno, totale, iOre, iMin, fOre, "
                                 "fMin, unitaMisura, sorgente, incassato) values (?, ?, ?, ?, ?, ?, 0, ?, ?, 'hh', 'A', ?)"),
                  {q.value(0), q.value(1), q.value(2), giorno.toString(Qt::ISODate), oraria ? minuti / 60.0 : 3.0,
                   oraria ? inizio : 0, oraria ? inizio + minuti / 60 : 0, oraria ? minuti % 60 : 0,
                   Money::daEuro(q.value(4).toDouble() > 0 && giorno.day() == 2 ? 480 : 0).valoreSQL()}))
        return false;
    }
  }
  return true;
}

// The web attendance service knows the first centre and the collaborators
// with attendance there, their rows enabled; the first of them is the
// sector manager of the others' rows.
bool Generatore::presenzeWEB() {
  // The same choice of lines that presenze makes, narrowed to centre 1. It is pasted as a subquery
  // into the updates below, so collaborators and lines are enabled by one rule.
  const QString inMarzo = QStringLiteral(
      "select qualContr.id from qualContr join contratti on contratti.id = qualContr.idContratto "
      "where contratti.IDtipoContratto = 1 and contratti.idCentro = 1 and contratti.idDip <= 40 and "
      "contratti.inizio <= '2026-03-31' and contratti.dataFineEFF >= '2026-03-31'");
  return esegui(QStringLiteral("update centriSportivi set idPresenze = '900' where id = 1")) &&
         esegui(QStringLiteral("update dipendenti set okWeb = 1, idPresenze = 1000 + id where id in (select "
                               "contratti.idDip from contratti join qualContr on qualContr.idContratto = contratti.id "
                               "where qualContr.id in (") +
                inMarzo + QStringLiteral("))")) &&
         esegui(QStringLiteral("update qualContr set okWeb = 1, idPresenze = 5000 + id where id in (") + inMarzo +
                QStringLiteral(")")) &&
         esegui(QStringLiteral("update qualContr set idResponsabile = (select min(contratti.idDip) from contratti "
                               "join qualContr q on q.idContratto = contratti.id where q.okWeb = 1) where okWeb = 1 and "
                               "idContratto not in (select id from contratti where idDip = (select min(contratti.idDip) "
                               "from contratti join qualContr q on q.idContratto = contratti.id where q.okWeb = 1))"));
}

// The club uses the program already: it accepted the privacy declarations
// and sends its documents through its office's mailbox; the rate tables of the last years for the residence of its Milanese
// collaborators.
bool Generatore::impostazioniEAliquote() {
  if (!esegui(QStringLiteral("insert into setup (chiave, valore) values ('OPZ_UIDGDPR', '1'), "
                             "('OPZ_GDPR1', '2023-09-01 09:00:00'), ('OPZ_GDPR2', '2023-09-01 09:00:00')")) ||
      !esegui(QStringLiteral("insert into SMTPserver (descrizione, ServerSMTP, SMTPport, mittente, autenticazione, "
                             "utente, pwd, SMTPssl, dataINS) values ('Segreteria', 'smtp.polisportivanord.it', 587, "
                             "'segreteria@polisportivanord.it', 1, 'segreteria', 'prova-demo', 0, "
                             "'2023-09-01 09:00:00')")))
    return false;
  // These tables are written before ricevute runs, which needs them for the withholdings. 2019 is
  // left to annoDellaCU, with an exemption of its own.
  for (int anno = 2023; anno <= 2026; ++anno)
    if (!aliquoteAnno(anno, 23000)) return false;
  return true;
}

// IRPEF at 23 %, the bands of Lombardia and the surcharge of Milano (0.8 %,
// none up to the exemption) of the year.
bool Generatore::aliquoteAnno(int anno, qint64 esenzioneMilano) {
  // Limits are in euros and rates in percent. Within a table each band starts where the one before
  // it ends, so an income between the first and the last limit finds its band.
  const struct {
    qint64 minimo;
    qint64 massimo;
    double aliquota;
  } regionali[] = {{0, 15000, 1.23}, {15000, 28000, 1.58}, {28000, 50000, 1.72}, {50000, 900000, 1.73}},
    regionali2019[] = {{0, 15000, 1.23}, {15000, 28000, 1.58}, {28000, 55000, 1.72}, {55000, 75000, 1.73},
                       {75000, 900000, 1.74}};
  // A new database already holds the IRPEF rates of its years: the demo adds
  // only a year it lacks.
  if (!esegui(QStringLiteral("insert into aliquote (anno, irpef, irpef2) select ?, 23, 23 where not exists "
                             "(select 1 from aliquote where anno = ?)"),
              {anno, anno}) ||
      !esegui(QStringLiteral("insert into addCOM (anno, codCatastale, minimo, massimo, aliquota) values "
                             "(?, 'F205', 0, ?, 0.8)"),
              {anno, Money::daEuro(900000).valoreSQL()}) ||
      !esegui(QStringLiteral("insert into esenzioniCOM (anno, codCatastale, importo, imponibile) values "
                             "(?, 'F205', ?, 1)"),
              {anno, Money::daEuro(esenzioneMilano).valoreSQL()}))
    return false;
  // The parameter is generic because the two tables have four and five bands, and arrays of
  // different length are different types. The region's id is looked up by name, so it need not be
  // known here.
  const auto fasce = [&](const auto& elenco) {
    for (const auto& r : elenco)
      if (!esegui(QStringLiteral("insert into addREG (anno, idREG, minimo, massimo, aliquota) values "
                                 "(?, (select id from regions where nome = 'Lombardia'), ?, ?, ?)"),
                  {anno, Money::daEuro(r.minimo).valoreSQL(), Money::daEuro(r.massimo).valoreSQL(), r.aliquota}))
        return false;
    return true;
  };
  return anno < 2020 ? fasce(regionali2019) : fasce(regionali);
}

// The contracts with their lines, the collaborator's name as the receipts
// screen writes it and the centre's code with the first line's caption.
QList<ContrattoDemo> Generatore::contrattiDaPagare() {
  // An empty list stands both for a failed query and for no contracts at all; ricevute takes
  // either as a failure. The joins leave out a contract that has no line.
  QList<ContrattoDemo> elenco;
  QSqlQuery q(db_.connessione());
  if (!q.exec(QStringLiteral("select contratti.id, contratti.idDip, contratti.idCentro, contratti.inizio, "
                             "contratti.dataFineEFF, dipendenti.cognome, dipendenti.nome, centriSportivi.sigla, "
                             "qualContr.id, qualContr.idQualifica, qualContr.idDisciplina, qualContr.idSede, "
                             "qualContr.idCcosti, qualContr.idUMcompenso, qualContr.compenso, qualifiche.descrizione "
                             "from contratti, dipendenti, centriSportivi, qualContr, qualifiche where "
                             "dipendenti.id = contratti.idDip and centriSportivi.id = contratti.idCentro and "
                             "qualContr.idContratto = contratti.id and qualifiche.id = qualContr.idQualifica "
                             "order by contratti.id, qualContr.id"))) {
    errore_ = q.lastError().text();
    return {};
  }
  while (q.next()) {
    // Rows of one contract are neighbours thanks to the order by, so a change of id is enough to
    // begin a new element. A contract with two lines comes as two rows: the first creates the
    // element, the second only adds to its righe.
    if (elenco.isEmpty() || elenco.last().id != q.value(0).toLongLong())
      elenco << ContrattoDemo{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                              leggiData(q.value(3)), leggiData(q.value(4)),
                              q.value(5).toString().toUpper() + u' ' + q.value(6).toString(),
                              q.value(7).toString() + u'-' + q.value(15).toString(), {}};
    elenco.last().righe << RigaDemo{q.value(8).toLongLong(),  q.value(9).toLongLong(),  q.value(10).toLongLong(),
                                    q.value(11).toLongLong(), q.value(12).toLongLong(), q.value(13).toLongLong(),
                                    Money::daDecimillesimi(q.value(14).toLongLong())};
  }
  return elenco;
}

// The receipt of one contract and month, paid on the 10th of the next: a
// month's pay for monthly rows, some hours for hourly ones; the withholding
// as the engine computes it from the year's earlier receipts.
bool Generatore::paga(const ContrattoDemo& c, const QDate& mese, ArchivioRicevute& archivio, const QDate& pagamento) {
  constexpr auto metaSu = Money::Arrotondamento::metaLontanoDaZero;
  NuovaRicevuta r;
  r.idContratto = c.id;
  r.idDip = c.idDip;
  r.nominativo = c.nominativo;
  r.descrContratto = c.descrizione;
  // mese has to be the first of its month: 1 March plus a month and nine days is 10 April. An
  // invalid pagamento, the default, asks for this rule; a valid date replaces it.
  r.dataPag = pagamento.isValid() ? pagamento : mese.addMonths(1).addDays(9);
  r.annoRif = mese.year();
  r.numMeseRif = mese.month();
  r.frmSource = QStringLiteral("R");
  r.sessioneINS = r.dataPag.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-090000");
  for (const RigaDemo& d : c.righe) {
    RigaRicevuta riga{d.id, d.idQualifica, d.idDisciplina, d.idSede, d.idCDC, d.compenso};
    riga.qtaPrestazioni = d.idUM == 3 ? 1 : 8 + (d.id * 7 + mese.month() * 3) % 30;
    riga.totCompenso = d.compenso.moltiplicato(qint64(riga.qtaPrestazioni), 1, metaSu);
    r.totCompenso += riga.totCompenso;
    r.righe << riga;
  }
  // Nothing to pay is no error: the month goes on without a receipt. It also keeps a zero total
  // out of the divisions below.
  if (r.totCompenso <= Money()) return true;
  CalcoloRitenute calcolo(db_, impostazioni_, orologio_);
  // The year is that of the payment, not of the work: December 2025, paid on 10 January 2026, is
  // reckoned in 2026 while annoRif stays 2025.
  Ritenute w = calcolo.calcolaRitenute(c.idDip, QString::number(r.dataPag.year()), r.dataPag, Money(), r.totCompenso,
                                       {c.idCentro, 0}, impostaSoglie(r.dataPag.year()));
  // Stored to the cent, as the receipts screen stores them.
  for (Money* m : {&w.irpef, &w.irpef2, &w.addreg, &w.addreg2, &w.addcom, &w.addcom2, &w.imponibileTotale,
                   &w.imponibile2})
    *m = m->arrotondato(2, metaSu);
  r.ritenute = w;
  r.aliqIRPEF = calcolo.aliquote().aliquotaIRPEF;
  r.idRegione = calcolo.residenza().idRegioneAdd;
  r.idComune = calcolo.residenza().idComuneAdd;
  // Taken after the rounding above, so the net agrees to the cent with the withholdings stored
  // beside it.
  r.netto = r.totCompenso - w.irpef - w.irpef2 - w.addreg - w.addreg2 - w.addcom - w.addcom2;
  for (RigaRicevuta& riga : r.righe) {
    riga.proporzione = double(riga.totCompenso.decimillesimi()) * 100.0 / double(r.totCompenso.decimillesimi());
    const auto quota = [&](Money m) { return m.moltiplicato(riga.totCompenso.decimillesimi(), r.totCompenso.decimillesimi(), metaSu); };
    riga.irpef = quota(w.irpef + w.irpef2);
    riga.addREG = quota(w.addreg + w.addreg2);
    riga.addCOM = quota(w.addcom + w.addcom2);
    riga.totNETTO = riga.totCompenso - riga.irpef - riga.addREG - riga.addCOM;
  }
  r.pagamento = CompensiCollaboratore(db_, impostazioni_, orologio_).modalitaPagamento(c.idDip, r.netto);
  const Esito<RicevutaSalvata> salvata = archivio.salva(r);
  if (!salvata) {
    errore_ = salvata.motivo() + QStringLiteral(" ") + db_.strSQL3.ultimoErrore().text();
    return false;
  }
  // Counted only once the archive has saved the receipt, as statistiche measures growth by this
  // number.
  ++ricevutePagate_;
  return true;
}

// On a server, the planner's statistics of the contracts and receipts,
// gathered before the first month is paid and again whenever the receipts
// doubled since. The whole demo is one transaction, whose rows the server's
// own statistics never see; and each statement the driver prepared keeps
// the plan it was given while the receipts were a handful, which reads every
// receipt for each yearly total, until the statistics change. SQLite's plans
// need none.
bool Generatore::statistiche() {
  // Called at the start of each month, so growth is noticed there and not in the middle: after a
  // gathering at 30 receipts the next waits until a month begins with at least 60. The counters
  // run on from ricevute into annoDellaCU.
  const bool raddoppiate = ricevuteAnalizzate_ == 0 || ricevutePagate_ >= 2 * ricevuteAnalizzate_;
  if (db_.motore() != dialetto::Motore::postgresql || !raddoppiate) return true;
  // At least 1, because 0 means never gathered: without it, months that save no receipts would
  // gather the statistics again each time.
  ricevuteAnalizzate_ = std::max<qint64>(ricevutePagate_, 1);
  return esegui(QStringLiteral("ANALYZE contratti, qualContr, ricevute, qualRic"));
}

// Every month each contract was in force and whose pay day has passed, in
// the order a club pays them, month after month.
bool Generatore::ricevute() {
  const QList<ContrattoDemo> elenco = contrattiDaPagare();
  if (elenco.isEmpty()) return false;
  ArchivioRicevute archivio(db_, impostazioni_, orologio_, 1);
  // The contracts come in order of id, not of date, so the earliest start has to be searched for.
  QDate primo = elenco.first().inizio;
  for (const ContrattoDemo& c : elenco) primo = qMin(primo, c.inizio);
  // The pay day must lie strictly before the day of the demo: on 10 April 2026 the last month paid
  // is February, on the 11th it is March. Months are the outer loop because the withholding on a
  // receipt depends on the ones paid earlier in the year.
  for (QDate mese(primo.year(), primo.month(), 1); mese.addMonths(1).addDays(9) < orologio_.oggi();
       mese = mese.addMonths(1)) {
    if (!statistiche()) return false;
    // The start is taken back to the first of its month, so a contract that begins on the 7th is
    // paid for that month too. One that ends on 31 October is paid for October and not for
    // November.
    for (const ContrattoDemo& c : elenco)
      if (QDate(c.inizio.year(), c.inizio.month(), 1) <= mese && mese <= c.fine && !paga(c, mese, archivio))
        return false;
  }
  return true;
}

// The maximum of an empty table is null and reads as 0, so the caller's first new id is then 1. A
// failed query gives 0 as well.
qint64 Generatore::massimo(const QString& tabella) {
  QSqlQuery q(db_.connessione());
  return q.exec(QStringLiteral("select max(id) from ") + tabella) && q.next() ? q.value(0).toLongLong() : 0;
}

// The year 2019 of the first centre, for the Certificazione Unica whose
// telematic file the program writes for the tax years 2018 and 2019: that
// year's rate tables; for a third of the collaborators a contract from
// January to June and one from September to December, every fifth of them
// paid enough to pass the exempt threshold; and their receipts, paid on the
// 10th of the next month, December's before the year ends. Drawn after
// everything else, so the later years stay as they were.
bool Generatore::annoDellaCU() {
  constexpr int anno = 2019;
  if (!aliquoteAnno(anno, 21000)) return false;
  qint64 id = massimo(QStringLiteral("contratti")), idRiga = massimo(QStringLiteral("qualContr"));
  // The first id of this year's contracts. contrattiDaPagare reads them all, and this number later
  // tells the new ones from those ricevute has already paid.
  const qint64 primo = id + 1;
  for (int idDip = 1; idDip <= d_.collaboratori; idDip += 3) {
    // The loop visits 1, 4, 7, 10, 13, 16 and so on; the remainder is 1 for 1, 16 and 31, hence
    // every fifth of those visited.
    const bool molto = idDip % 5 == 1;
    for (const auto& [inizio, fine] : {std::pair{QDate(anno, 1, 7), QDate(anno, 6, 30)},
                                       std::pair{QDate(anno, 9, 1), QDate(anno, 12, 31)}}) {
      // The two contracts cover ten months, six and four. At 1200 to 1500 a month the well paid
      // ones reach 12000 to 15000 euros in the year, the others 2500 to 7000.
      const qint64 compenso = molto ? tra(1200, 1500) : tra(250, 700);
      if (!esegui(QStringLiteral("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, "
                                 "dataContratto, inizio, fine, dataFineEFF, dataPrecFINE, compLordo, totQualifiche) "
                                 "values (?, ?, 1, 1, 0, ?, ?, ?, ?, '', 1, 1)"),
                  {++id, idDip, inizio.addDays(-10).toString(Qt::ISODate), inizio.toString(Qt::ISODate),
                   fine.toString(Qt::ISODate), fine.toString(Qt::ISODate)}) ||
          !esegui(QStringLiteral("insert into qualContr (id, idContratto, idSede, idQualifica, idDisciplina, "
                                 "idCcosti, idUMcompenso, compenso, percentuale, stampaQual) values "
                                 "(?, ?, ?, ?, ?, ?, 3, ?, 0, 1)"),
                  {++idRiga, id, tra(1, 5), uno(qualificheSportive), tra(1, 10), tra(1, 5),
                   Money::daEuro(compenso).valoreSQL()}))
        return false;
    }
  }
  QList<ContrattoDemo> elenco = contrattiDaPagare();
  // Without this the contracts of the later seasons would stay in the list; the months below would
  // skip them only because of their dates.
  elenco.removeIf([primo](const ContrattoDemo& c) { return c.id < primo; });
  ArchivioRicevute archivio(db_, impostazioni_, orologio_, 1);
  // November is paid on 10 December and December on the 20th, so the ten months worked all fall in
  // the tax year 2019. By the usual rule December would be paid, and taxed, in 2020. The other
  // months pass an invalid date and keep that rule.
  for (QDate mese(anno, 1, 1); mese.year() == anno; mese = mese.addMonths(1)) {
    if (!statistiche()) return false;
    for (const ContrattoDemo& c : elenco)
      if (QDate(c.inizio.year(), c.inizio.month(), 1) <= mese && mese <= c.fine &&
          !paga(c, mese, archivio, mese.month() == 12 ? QDate(anno, 12, 20) : QDate()))
        return false;
  }
  return true;
}

// An empty catalogue fails without a database error, so its message is built apart and errore_ may
// add nothing to it.
EsitoSemplice Generatore::genera() {
  Transazione t(db_);
  if (!t.attiva()) return EsitoSemplice::fallito(QStringLiteral("il database è occupato"));
  if (!comuni()) return EsitoSemplice::fallito(QStringLiteral("nessun comune nel catalogo: ") + errore_);
  // The first step to fail stops the chain, and the confirmation stands last so that it is reached
  // only when all of them succeeded. The rate tables precede the receipts, and the year 2019
  // closes the list because it takes its ids from the highest in use and its draws after all
  // others.
  if (!anagrafiche() || !collaboratori() || !contratti() || !presenze() || !presenzeWEB() || !impostazioniEAliquote() ||
      !ricevute() || !annoDellaCU() || !t.conferma())
    return EsitoSemplice::fallito(errore_);
  return riuscito();
}

// A recorder: the generator has nobody to talk to.
class Muta final : public Interazione, public AzioniProgramma {
 public:
  // Messages are dropped and questions answered no, so opening a database or preparing its schema
  // cannot stop to wait for somebody.
  void messaggio(const QString&, const QString&, Icona) override {}
  bool domanda(const QString&, const QString&, Icona, bool) override { return false; }
  bool avviaAggiornatore() override { return false; }
  void apri(const QUrl&) override {}
  void terminaSubito(int, const QString&) override {}
};

}  // namespace

// Brings the database configured in the folder to the schema of this program version and adds no
// demo data. Unlike generaDatiDemo, it does not refuse a database that already has tables.
EsitoSemplice allineaSchema(const QString& cartella) {
  // One object serves as both the dialogue and the program's actions. It is declared before db so
  // that it is destroyed after it.
  Muta muta;
  AmbienteDati db(muta, muta);
  const Esito<ConfigurazioneDatabase> configurazione = configurazioneDatabase(cartella);
  if (!configurazione) return EsitoSemplice::fallito(configurazione.motivo());
  if (auto aperto = db.apri(*configurazione); !aperto) return aperto;
  return preparaSchema(db, versioneProgramma());
}

QString codiceFiscale(const QString& cognome, const QString& nome, const QDate& nascita, const QString& sesso,
                      const QString& codiceCatastale) {
  const QString c = lettere(cognome), n = lettere(nome);
  // With four consonants or more, a first name gives the first, third and fourth: FRANCESCO has
  // FRNCSC and gives FNC. With fewer, the vowels follow the consonants: LUCA gives LC and then U,
  // so LCU.
  const QString consonantiNome = consonanti(n);
  const QString parteNome = consonantiNome.size() >= 4
                                ? QString(consonantiNome[0]) + consonantiNome[2] + consonantiNome[3]
                                : tre(consonantiNome + vocali(n));
  // A woman's day of birth is raised by 40, which is how the code carries the sex: born on the
  // 21st, she gets 61.
  const int giorno = nascita.day() + (sesso == QLatin1String("F") ? 40 : 0);
  // Three letters each for surname and first name, two digits of the year, a letter for the month,
  // two digits of the day and a cadastral code of four characters make the fifteen. June is the
  // sixth month, so index 5 and the letter H.
  const QString quindici = tre(consonanti(c) + vocali(c)) + parteNome +
                           QStringLiteral("%1").arg(nascita.year() % 100, 2, 10, QChar(u'0')) +
                           QStringLiteral("ABCDEHLMPRST")[nascita.month() - 1] +
                           QStringLiteral("%1").arg(giorno, 2, 10, QChar(u'0')) + codiceCatastale.toUpper();
  // The X stands in only when no check letter can be worked out for the fifteen characters.
  return quindici + letteraControlloCF(quindici).value_or(u'X');
}

QString ibanItaliano(const QString& abi, const QString& cab, const QString& conto) {
  // The national check letter: the digits in odd places (from 1) count by
  // their table, those in even places by their value.
  constexpr int dispari[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
  const QString bban = abi + cab + conto;
  int somma = 0;
  // The index starts at 0, so an even index is an odd place. 05034 counts 1 + 5 + 1 + 3 + 9 = 19:
  // the zeros and the 4 go through the table, the 5 and the 3 count as they are. A character that
  // is no digit ends the work with an empty result.
  for (qsizetype i = 0; i < bban.size(); ++i) {
    const int cifra = bban[i].digitValue();
    if (cifra < 0) return {};
    somma += i % 2 == 0 ? dispari[cifra] : cifra;
  }
  // The remainder by 26 picks the letter: a sum of 19 gives T, and 27 leaves 1 and gives B.
  const QString nazionale = QChar(u'A' + somma % 26) + bban;
  // The check digits: those the IBAN check takes.
  for (int controllo = 2; controllo <= 98; ++controllo) {
    // Check digits are 98 less a remainder by 97, so they lie between 02 and 98 and trying that
    // range covers them all. Letting ibanValido choose keeps this in step with the check the
    // program uses.
    const QString iban = QStringLiteral("IT%1").arg(controllo, 2, 10, QChar(u'0')) + nazionale;
    if (ibanValido(iban)) return iban;
  }
  return {};
}

// Writes only into a database that holds no data yet: each refusal comes before the schema is
// prepared. The transaction in genera covers the rows, while the schema is already in place when
// it begins.
EsitoSemplice generaDatiDemo(const QString& cartella, Dimensioni dimensioni, const QDate& oggi) {
  const Esito<ConfigurazioneDatabase> configurazione = configurazioneDatabase(cartella);
  if (!configurazione) return EsitoSemplice::fallito(configurazione.motivo());
  const bool server = configurazione->motore == dialetto::Motore::postgresql;
  // Looked for before opening, because opening an SQLite database may create its file and the test
  // would then find it each time.
  if (!server && QFile::exists(configurazione->fileSqlite))
    return EsitoSemplice::fallito(QStringLiteral("esiste già ") + configurazione->fileSqlite);
  if (!QDir().mkpath(cartella)) return EsitoSemplice::fallito(QStringLiteral("impossibile creare ") + cartella);
  Muta muta;
  AmbienteDati db(muta, muta);
  if (auto aperto = db.apri(*configurazione); !aperto) return aperto;
  // A server's database exists before the demo does, so a file test says nothing; the table ver is
  // the sign that it is in use. It has to be looked for before preparaSchema gives the database
  // its tables.
  if (server && dialetto::tabelle(db.connessione()).contains(QStringLiteral("ver")))
    return EsitoSemplice::fallito(configurazione->descrizione() + QStringLiteral(": il database contiene già dei dati"));
  if (auto schema = preparaSchema(db, versioneProgramma()); !schema) return schema;
  return Generatore(db, dimensioni, oggi).genera();
}

}  // namespace brivanto::demo
