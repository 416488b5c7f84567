// Writes the seeds of the readers' fuzz targets into a folder, from the
// documents, files and replies the tests use:
//   genera_semi_lettori FAMILY FOLDER
// FAMILY: sportrick, web, manifesto, cu, zip, script, anagrafiche, modello,
// incollato, http.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>

#include "cliente_http_curl.h"
#include "cu_prova.h"
#include "interazione.h"
#include "presenze_web.h"
#include "registri.h"
#include "rilascio_prova.h"
#include "schema.h"
#include "versione_programma.h"
#include "servizio_presenze_finto.h"
#include "servizio_sportrick_finto.h"

using namespace brivanto;

namespace {

// main sets this once, before it calls a family's function; scrivi resolves each seed's name
// against it.
QString cartella;
// Counts the seeds written. It also numbers the files Registratore saves, and main prints it as
// the total.
int scritti = 0;

// A failed open or a short write ends the program with status 1, so a run that reaches main's last
// line had no such failure. Opening for writing empties an existing file: a second run replaces
// seeds of the same name, and a name used twice in one run would leave one file but count as two.
void scrivi(const QString& nome, const QByteArray& dati) {
  QFile f(QDir(cartella).filePath(nome));
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) {
    std::fprintf(stderr, "seme non scritto: %s\n", qPrintable(nome));
    std::exit(1);
  }
  ++scritti;
}

// Ends the program when the file can't be opened, so callers use the bytes without a check. An
// empty file is no error and gives an empty array.
QByteArray leggi(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "file dei test mancante: %s\n", qPrintable(percorso));
    std::exit(1);
  }
  return f.readAll();
}

// The replies of the SportRick service of the import tests.
void sportrick() {
  using namespace test;
  // Root and record names follow one of the paths the target reads. As the target tries each reply
  // on all four paths, a seed also exercises those that don't match it.
  scrivi("intestazioni.xml",
         documentoSR("ArrayOfIntestazione", "Intestazione", {intestazioneSR("9", "Nord"), intestazioneSR("7", "Sud", "1")}));
  scrivi("attivita.xml", documentoSR("ArrayOfAttivita", "Attivita", {attivitaSR("1", "Nuoto"), attivitaSR("2", "Danza")}));
  // The second record holds what the first lacks: an apostrophe, a line break inside a value, a
  // nested element and an attribute.
  scrivi("operatori.xml",
         documentoSR("ArrayOfOperatore", "Operatore",
                     {"<id>42</id><cognome>Rossi</cognome><nome>Anna</nome><codicefiscale>RSSNNA80A41F205X</codicefiscale>",
                      "<id>7</id><cognome>D'Amico</cognome><nome>Anna\r\nMaria</nome><recapito><via>A</via><civico>1"
                      "</civico></recapito><email attributo=\"a\">a@b.it</email>"}));
  scrivi("compensi.xml", documentoSR("ArrayOfCompenso", "Compenso",
                                     {compensoSR("501", "42", "1", "9", "120.50", "90", "0", "M"),
                                      compensoSR("502", "43", "2", "9", "40")}));
  // The text stops with both the record and the array still open, so the end of input comes in the
  // middle of the structure.
  scrivi("malformata.xml", "<?xml version=\"1.0\"?>\n<ArrayOfIntestazione>\n<Intestazione><id>2</id>\n");
}

// Every reply body of the web attendance service of the tests, as the
// client receives it.
class Registratore final : public ClienteHttp {
 public:
  // The wrapped client is held by reference and must outlive this object; in web() it is declared
  // first for that reason.
  explicit Registratore(ClienteHttp& vero) : vero_(vero) {}
  Risposta apri(const QUrl& indirizzo, qint64 limite) override {
    Risposta r = vero_.apri(indirizzo, limite);
    // The name is built before scrivi raises the counter, so the first reply is risposta000 and
    // the next risposta001. The body is saved whatever the outcome of the request, even when it is
    // empty.
    scrivi(QStringLiteral("risposta%1").arg(scritti, 3, 10, QChar(u'0')), r.corpo);
    return r;
  }
  // Downloads to a file are passed on without leaving a seed: only bodies that come through apri
  // are saved.
  Scaricamento scarica(const QUrl& i, const QString& f, qint64 l, int s) override { return vero_.scarica(i, f, l, s); }
  void annulla() override {}
  void impostaAttesa(int secondi) override { vero_.impostaAttesa(secondi); }

 private:
  ClienteHttp& vero_;
};

// The results of the calls are ignored: what matters is that each request passes through the
// recorder, which writes the reply as a seed. A new operation needs only one more call here.
void web() {
  test::ServizioPresenzeFinto servizio;
  // The key 8 is the first argument of the two download calls below, so these records are the ones
  // they ask for. The first two have 14 fields, the third only 3, and the first note carries an
  // apostrophe, END and an ampersand inside a field.
  servizio.presenze[8] = {"31|55|2026-03-02|1.5|9|0|10|30|hh|P|nota l'END & co|1|30|x",
                          "32|55|2026-03-03|2|9|0|11|0|hh|P|breve|2|0|x", "33|55|pochi campi"};
  servizio.compensi[8] = {"41|55|120.50|10.00|nota|x"};
  ClienteHttpCurl http(5);
  Registratore registratore(http);
  test::RegistroInterazione interazione;
  PresenzeWEB w(registratore, interazione, {servizio.base(), servizio.base(), "chiave", "L1"});
  w.insCentroWEB("Nord", "01234567890", 1, false, 0, 0);
  w.insUtenteWEB("Anna", "Rossi", "RSSNNA80A41F205X", "a@b.it", "+393331234567");
  w.insUtenteWEB("Anna", "Rossi", "", "", "");
  w.insContrattoWEB(101, 102, "Istruttore", "Nuoto", "Corsi", "2025-09-01", "2026-06-30", "ore", 0, 3);
  w.checkContrattoWEB(103);
  w.checkContrattoWEB(999);
  w.scaricaPresenzeWEB(8, 2026, 3);
  w.scaricaCompensiWEB(8, 2026, 3);
  w.inviaEmailCredenziali(5);
  w.inviaSmsCredenziali(5);
  w.creditoResiduoSMS();
  // The same request is repeated under each fault, so these seeds differ by the fault and not by
  // the operation. The fault stays set on the service, so the ordinary replies have to be gathered
  // before this loop.
  for (const auto guasto : {test::ServizioPresenzeFinto::Guasto::mysql, test::ServizioPresenzeFinto::Guasto::pagina404,
                            test::ServizioPresenzeFinto::Guasto::nonIncorniciata}) {
    servizio.guasto = guasto;
    w.checkContrattoWEB(103);
  }
}

// The manifest of the test release and its signature, and the signed files
// of the tests' data, joined as the target reads them.
void manifesto() {
  // Must equal the target's separator byte for byte, line breaks included; otherwise the target
  // would take the whole seed as manifest and leave the signature empty.
  const QByteArray separatore("\n%%firma%%\n");
  test::RilascioProva r;
  const QByteArray m = r.manifesto(r.arc(), r.exe());
  // The signature is made on m alone. The target cuts at the separator and gets back exactly these
  // bytes, so nothing may be added to m after signing.
  scrivi("rilascio", m + separatore + test::firmaProva(m));
  const QString dati = QStringLiteral(DATI_UPDATER);
  const QByteArray firmato = leggi(dati + "/manifest_minisign.txt");
  scrivi("minisign", firmato + separatore + leggi(dati + "/manifest_minisign.txt.minisig"));
  scrivi("minisign_legacy", firmato + separatore + leggi(dati + "/manifest_minisign_legacy.txt.minisig"));
  // Starting with the separator leaves the manifest empty and puts the key file in the second
  // part, which the target also reads as a public key.
  scrivi("chiave", separatore + leggi(dati + "/chiave_prova.pub"));
}

// The supply of the reader's tests: an agent with its representative, sent
// by an intermediary, and two recipients.
void cu() {
  using namespace test;
  // The folder is removed with its content when t goes out of scope, so the files saved in it are
  // copied to the seeds before the function returns.
  QTemporaryDir t;
  ksCU fornitura = fornituraProva();
  fornitura.Intermediario({DatiInvio::invioIntermediario, "CFNTRM70A01F205G", 1, "15032020"});
  DatiPercettore rossi{percettoreProva("Rossi", "RSSMRA80A01H501U"), certificazioneProva("1.234,5650")};
  rossi.anagrafica.domicilioAnno = {"RM", "Roma", "H501"};
  rossi.anagrafica.cfRappresentante = "VRDLGU50A01H501K";
  rossi.certificazione.ritenuteAcconto = euro("220,01");
  rossi.certificazione.addRegionaleAcconto = euro("3");
  DatiPercettore nicolo{percettoreProva("D'Alessandro", "DLSNCL90B12F839E"), certificazioneProva("800")};
  // The spaces around the name and its accented letter are deliberate input: they give the seed
  // text that is neither trimmed nor plain ASCII.
  nicolo.anagrafica.nome = QString::fromUtf8(" Nicolò ");
  // Each recipient is followed at once by its own certification, so the two calls stay paired in
  // the supply.
  for (const DatiPercettore& p : {rossi, nicolo}) {
    fornitura.Percettore(p.anagrafica);
    fornitura.Certificazione(p.certificazione);
  }
  if (!fornitura.Salva("2020", t.path(), "cu.tel")) std::exit(1);
  scrivi("cu.tel", leggi(t.filePath("cu.tel")));
  // A fresh supply to which no recipient is added, so the file shows the shape with none.
  ksCU soloSostituto = fornituraProva();
  if (!soloSostituto.Salva("2020", t.path(), "vuota.tel")) std::exit(1);
  scrivi("vuota.tel", leggi(t.filePath("vuota.tel")));
}

// Packages as the unpacking tests make them, small.
void zip() {
  using test::VoceProva;
  scrivi("programmi.zip", test::zipProva({{"Brivanto", "nuovo programma"}, {"bin/ZEMOliveUpdate", "nuovo aggiornatore"},
                                          {"TIPOFDAY.TXT", "nuovi suggerimenti"}}));
  scrivi("database.zip", test::zipProva({{"updACCESS.txt", "* Script di prova\r\n[VER]3.04.000\r\n"},
                                         {"SQL_COMUNI_ISTAT.sql", "INSERT INTO comuni VALUES (1)\r\n"}}));
  // One name climbs with ../ and the other is absolute: joined as they are to a destination
  // folder, both would point outside it.
  scrivi("sospetto.zip", test::zipProva({{"../Brivanto", "fuori"}, {"/TIPOFDAY.TXT", "assoluto"}}));
  scrivi("collegamento.zip", test::zipProva({{"Brivanto", "/etc/passwd", true}}));
  // The two entries differ in folder and content but share the last part of the name, so they
  // collide if the folders are dropped.
  scrivi("doppio.zip", test::zipProva({{"a/Brivanto", "uno"}, {"b/Brivanto", "due"}}));
}

// The upgrade scripts of the script's tests, and a file they load.
void script() {
  // The target starts from version 3.03.076. Around it stand lines before the first mark, a
  // section of that same version, a newer one, an older one placed after it, and 3.04.000. Lines
  // with outer spaces, a statement cut short, a commented one and a load of an absent file are
  // mixed in.
  const QByteArray sezioni =
      "* Aggiornamento di prova\r\nCREATE TABLE provaScript (nome TEXT)\r\n[VER]3.03.076\r\n"
      "INSERT INTO provaScript (nome) VALUES ('076');\r\n  [VER]3.03.077  \r\n"
      "CREATE TABLE provaScript (nome TEXT)\r\nINSERT INTO provaScript (nome) VALUES ('077');\r\nDROP TABLE\r\n"
      "*INSERT INTO provaScript (nome) VALUES ('commento');\r\n[VER]3.02.000\r\n"
      "INSERT INTO provaScript (nome) VALUES ('vecchia');\r\n[VER]3.04.000\r\n\r\n"
      "  INSERT INTO provaScript (nome) VALUES ('304');  \r\nLOAD FROM SQL_Dati;\r\nLOAD FROM SQL_MANCANTE\r\n"
      "UPDATE ver SET num = '3.04.000'\r\n";
  // The target cuts here and stores the rest as SQL_DATI.sql. The byte E0 is an accented a in
  // Windows-1252 and is not valid UTF-8 in this place.
  scrivi("sezioni", sezioni + "\n%%SQL_DATI%%\n* comuni\r\nINSERT INTO provaScript (nome) VALUES ('C\xe0lvene');\r\n"
                               "INSERT INTO provaScript (nome) VALUES ('Roma');\r\nDROP TABLE\r\n");
  // A statement on a table named nessuna stands between two updates, so a failure there leaves the
  // version update still to come. Without a separator the target takes everything as script and
  // deletes the SQL_DATI.sql of an earlier input.
  scrivi("guasto", "[VER]3.04.000\r\nUPDATE qualifiche SET descrizione = 'Istruttore' WHERE id = 3\r\n"
                   "INSERT INTO nessuna VALUES (1)\r\nUPDATE ver SET num = '3.04.000'\r\n");
  scrivi("nome", "[VER]3.04.000\r\nLOAD FROM ../SQL_X\r\n");
}

// The master-data scripts of the import's tests.
void anagrafiche() {
  // Only the first statement ends with a semicolon; the others end with the line, and a blank line
  // and a comment stand between them.
  scrivi("buono.sql", "insert into dipendenti (cognome, nome) values ('Rossi', 'Mario');\n\n-- un commento\n"
                      "insert into dipendenti (cognome, nome) values ('Neri', 'Anna')\n"
                      "insert into disciplineCONI (codice, sport, disciplina) values ('X1', 'NUOTO', 'Nuoto')\n");
  // The valid row comes first, so that something has already been inserted when the second
  // statement is reached.
  scrivi("guasto.sql", "insert into dipendenti (cognome, nome) values ('Bianchi', 'Luca')\n"
                       "insert into nessuna values (1)\n");
  // EC, F2 and F9 are accented letters as single Windows-1252 bytes, which can't be read here as
  // UTF-8.
  scrivi("windows.sql", "insert into dipendenti (cognome, nome) values ('Forl\xEC', 'Nicol\xF2')\r\n"
                        "-- sedi\r\ninsert into sedi (sigla) values ('Cant\xF9')\r\n");
  // Lines end with a lone carriage return. The file opens with the UTF-8 mark and its first row is
  // UTF-8, but the EC in the second is not, so the mark doesn't hold for the whole file.
  scrivi("mac.sql", "\xEF\xBB\xBFinsert into dipendenti (cognome, nome) values ('Nicol\xC3\xB2', 'Luca')\r"
                    "insert into dipendenti (cognome, nome) values ('Forl\xEC', 'Anna')\r");
  // Files that are no text: UTF-16 as Windows' Notepad saves it, and a NUL.
  const QString riga = QStringLiteral("insert into sedi (sigla) values ('Cant\u00F9')\r\n");
  // utf16() gives units in the machine's byte order, two bytes each, hence the size doubled. The
  // mark FF FE announces little-endian, so the two agree on a little-endian machine.
  scrivi("utf16.sql", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(riga.utf16()), riga.size() * 2));
  // The NUL is added as a character, because a literal converted to a byte array would end at it.
  scrivi("nul.sql", QByteArray("insert into sedi (sigla) values ('Nord')\n") + '\0' + "\n");
}

// Models of each kind the engine's tests run, by the catalogue's captions.
void modello() {
  test::DatabaseDiProva d;
  // The tables must exist before the query below, which takes the captions from campiReport.
  if (!preparaSchema(*d.db, versioneProgramma())) std::exit(1);
  QSqlQuery q(d.db->connessione());
  QStringList nomi;
  // The order by id keeps each caption at the same index, so the models come out the same from run
  // to run.
  for (q.exec("select nome from campiReport where deleted = 0 order by id"); q.next();) nomi << q.value(0).toString();
  // Makes the value rows from a stretch of captions, with the index as order: campi(3, 4) gives
  // captions 3 to 6 with orders 3 to 6. A stretch past the end of the catalogue gives fewer rows,
  // or none.
  const auto campi = [&nomi](qsizetype da, qsizetype quanti) {
    QByteArray righe;
    for (qsizetype i = da; i < da + quanti && i < nomi.size(); ++i)
      righe += "\nV|" + nomi[i].toUtf8() + '|' + QByteArray::number(i);
    return righe;
  };
  int n = 0;
  // Each string already holds two of the header's fields, aggregation and values, with their bar.
  // Six of them by two kinds of totals make 12 models.
  for (const char* tipo : {"D|R", "D|Q", "D|C", "C|R", "C|Q", "C|C"})
    for (const char* totali : {"0", "1"}) {
      ++n;
      // Starting at n * 3 and taking four, neighbouring models share one caption: the first uses 3
      // to 6, the second 6 to 9, the last 36 to 39 if the catalogue reaches that far.
      scrivi(QStringLiteral("modello%1").arg(n), QByteArray(tipo) + '|' + totali + "|Il mio report\nA|" +
                                                     nomi.value(0).toUtf8() + "|0" + campi(n * 3, 4));
    }
}

// Pastes of the rule's tests: the field's text, a line break, the paste.
void incollato() {
  scrivi("vuoto", "\n4\t25,00");
  scrivi("dopo", "4,00\n2,5");
  // This and the next seed swap the roles of point and comma in the same amount.
  scrivi("migliaia", "\n1.000,50");
  scrivi("inglese", "\n1,000.50");
  scrivi("segno", "1\n-7abc");
  // A right-to-left override sits between the digits, and a second line follows after a Windows
  // line break.
  scrivi("direzione", "\n12\u202E34\r\n5");
  scrivi("punti", "\n" + QByteArray("1.").repeated(40));
}

// Replies of the HTTP client's tests, each after the byte that picks the
// request: 0 in memory, 1 to a file (2 and 3 with a limit of 16 bytes);
// and one with a byte that picks a proxy login left unencoded.
void http() {
  // Its length is written by hand in the replies, as Content-Length 60 and as the chunk size 3c,
  // which is 60 in hexadecimal. Change them together.
  const QByteArray sessanta(60, 'x');
  // The name becomes the start of the seeds' names and must be unique. The first row is also used
  // by itself after the loop, so it should stay an ordinary reply. In coda_lunga each trailer line
  // is 100 bytes, so 500 of them make 50,000 bytes after a body of two.
  const struct {
    const char* nome;
    QByteArray risposta;
  } risposte[] = {
      {"lunghezza", "HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n" + sessanta},
      {"senza_lunghezza", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + sessanta},
      {"a_pezzi", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3c\r\n" + sessanta +
                      "\r\n0\r\nX-Coda: fine\r\n\r\n"},
      {"coda_lunga", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n" +
                         ("X-Coda: " + QByteArray(90, 'y') + "\r\n").repeated(500) + "\r\n"},
      {"troncata", "HTTP/1.1 200 OK\r\nContent-Length: 600\r\n\r\n" + sessanta},
      {"due_lunghezze", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 60\r\n\r\n" + sessanta},
      {"compressa", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 60\r\n\r\n" + sessanta},
      {"gzip_a_pezzi", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3c\r\n" + sessanta +
                           "\r\n0\r\n\r\n"},
      {"intermedia", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n" + sessanta},
      {"rinvio", "HTTP/1.1 302 Found\r\nLocation: /altrove\r\nContent-Length: 0\r\n\r\n"},
      {"rinvio_sicuro", "HTTP/1.1 301 Moved\r\nLocation: https://esempio.invalid/\r\n\r\n"},
      {"rinvio_ignoto", "HTTP/1.1 302 Found\r\nLocation: gopher://127.0.0.1/\r\nContent-Length: 0\r\n\r\n"},
      {"non_trovata", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnon c'\xC3\xA8"},
      {"piegata", "HTTP/1.1 200 OK\r\nX-Lunga: a\r\n b\r\nContent-Length: 60\r\n\r\n" + sessanta},
      {"http2", "HTTP/2 200\r\ncontent-length: 60\r\n\r\n" + sessanta},
      {"login_del_proxy", "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n"},
      {"squid", "HTTP/1.1 503 Service Unavailable\r\nX-Squid-Error: ERR_DNS_FAIL 0\r\nVia: 1.1 p\r\n\r\n"},
      {"inoltrata", "HTTP/1.1 502 Bad Gateway\r\nVia: 1.1 p\r\nContent-Length: 60\r\n\r\n" + sessanta},
  };
  // Each reply is written four times, from lunghezza_0 to lunghezza_3 for the first row. The byte
  // put in front is the value 0 to 3 itself, not its digit; the conversion to int is only for the
  // name.
  for (const auto& r : risposte)
    for (const char modo : {0, 1, 2, 3})
      scrivi(QStringLiteral("%1_%2").arg(QLatin1String(r.nome)).arg(int(modo)), QByteArray(1, modo) + r.risposta);
  scrivi(QStringLiteral("login_illeggibile"), QByteArray(1, 0x1C) + risposte[0].risposta);
}

}  // namespace

// Returns 64 for a wrong command line; a seed that can't be made ends the program with 1 from
// within the family's function.
int main(int argc, char* argv[]) {
  // Qt wants the application object in place before the database drivers and event loops some
  // families may use.
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "uso: genera_semi_lettori FAMIGLIA CARTELLA\n");
    return 64;
  }
  const QString famiglia = QString::fromLocal8Bit(argv[1]);
  cartella = QString::fromLocal8Bit(argv[2]);
  // Creates missing parents too and accepts an existing folder. Its result isn't looked at: if the
  // folder can't be made, the first scrivi fails and ends the program.
  QDir().mkpath(cartella);
  if (famiglia == "sportrick") sportrick();
  else if (famiglia == "web") web();
  else if (famiglia == "manifesto") manifesto();
  else if (famiglia == "cu") cu();
  else if (famiglia == "zip") zip();
  else if (famiglia == "script") script();
  else if (famiglia == "anagrafiche") anagrafiche();
  else if (famiglia == "modello") modello();
  else if (famiglia == "incollato") incollato();
  else if (famiglia == "http") http();
  else {
    // The name must match exactly, case included. By now the folder has already been created,
    // though it gets no seeds.
    std::fprintf(stderr, "famiglia sconosciuta: %s\n", argv[1]);
    return 64;
  }
  std::printf("%d semi %s\n", scritti, argv[1]);
  return 0;
}
