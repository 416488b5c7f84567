/*
 * Fills a test database with a sports centre, an employee, two contracts and their qualifications,
 * and compares contract documents with expected files. The constructor inserts the common rows;
 * modello() then adds a contract template and ties contract 1 to it, so it builds on ids the
 * constructor fixed. Their statements go through esegui(), on the connection held by dati.
 * comeAtteso() stands apart from the database: it compares a written file byte by byte with an
 * expected one whose version placeholders have been filled in.
 */
#include "dati_contratti.h"

#include <QFile>
#include <gtest/gtest.h>

#include "dialetto.h"
#include "money.h"
#include "versione_programma.h"

namespace brivanto::test {

namespace {

QVariant euro(qint64 e) { return Money::daEuro(e).valoreSQL(); }

}  // namespace

DatiContratti::DatiContratti() : dati(QDateTime(QDate(2026, 3, 10), QTime(9, 0))) {
  Sessione& s = dati.c.sessione;
  s.cartellaContratti = QDir(dati.cartella.path()).filePath(QStringLiteral("Documenti/contratti"));
  QDir().mkpath(s.cartellaContratti);
  dati.c.impostazioni.opzCliente = QStringLiteral("CLUB");
  dati.c.impostazioni.opzPrintCDC = 1;
  // The centre's name holds &, < and >, which are special in HTML and XML. One representative's
  // tax code is in lower case and the other's is empty.
  esegui("insert into centriSportivi (id, sigla, formaGiuridica, ragionesociale, piva, codfiscale, indirizzo, cap, "
         "IDcomune, rappLegale, cfRappresentante, rappLegale2, cfRappresentante2, federazioni, entiProm, disciplina) "
         "values (1, 'NB', 'ASD', 'Nuoto & Benessere <Blu>', '123', '97123450159', 'Via Roma 1', '20121', 3986, "
         "'Mario Bianchi', 'bncmra70a01f205x', 'Luisa Neri', '', 'FIN', 'Uisp', 'Nuoto')");
  esegui("insert into dipendenti (id, cognome, nome, lnascita, dnascita, codFiscale, indirizzo, cap, citta, prov, "
         "iban, intestatarioIBAN) values (1, 'Verdi', 'Anna', 'Torino', '1990-05-17', 'VRDNNA90E57L219X', "
         "'Corso Francia 10', '10138', 'Torino', 'TO', 'IT60X0542811101000000123456', '')");
  // Qualifications of the test's own in place of the built-in ones.
  esegui("delete from qualifiche");
  esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (1, 1, 'Istruttore Senior'), "
         "(2, 1, 'Istruttore'), (3, 2, 'Segreteria'), (4, 2, 'Amministrazione'), (5, 1, 'Assistente')");
  esegui("insert into discipline (id, descrizione, idCONI) values (2, 'NUOTO', 12), (3, 'FITNESS', 0)");
  esegui("insert into ccosti (id, descrizione) values (2, 'Corsi adulti')");
  // Both contracts cover ten calendar months, September 2016 to June 2017, but differ in type and
  // in compLordo.
  esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF, "
         "compLordo, idQualifica) values (1, 1, 1, 1, '2016-08-25', '2016-09-01', '2017-06-30', '2017-06-30', 1, 3), "
         "(2, 1, 1, 2, '2016-08-25', '2016-09-01', '2017-06-30', '2017-06-30', 0, 0)");
  // The seven amounts fill the placeholders in row order. Row 1 has both pay and a percentage (25
  // and 12.5), row 2 only a percentage, row 3 only pay. Row 4 has stampaQual at 0 and row 5 is
  // marked deleted; the last two belong to contract 2.
  esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idCcosti, idUMcompenso, compenso, "
         "percentuale, stampaQual, deleted) values "
         "(1, 1, 1, 2, 1, 1, ?, 12.5, 1, 0), (2, 1, 2, 3, 1, 1, ?, 10, 1, 0), (3, 1, 2, 2, 1, 1, ?, 0, 1, 0), "
         "(4, 1, 5, 2, 1, 1, ?, 0, 0, 0), (5, 1, 5, 2, 1, 1, ?, 0, 1, 1), "
         "(6, 2, 3, 1, 2, 3, ?, 0, 1, 0), (7, 2, 4, 1, 1, 3, ?, 0, 1, 0)",
         {euro(25), euro(0), euro(20), euro(30), euro(30), euro(1500), euro(800)});
}

void DatiContratti::modello() {
  esegui("insert into sedi (id, sigla, idComune, idProvincia, indirizzo, cap) values (2, 'PISCINA', 3986, 55, "
         "'Via dell''Acqua 3', '20100')");
  // Only this qualification gets a seat; the other rows of contract 1 stay without one.
  esegui("update qualContr set idSede = 2 where id = 1");
  esegui("update contratti set IDmodello = 1, compTotale = ? where id = 1", {euro(5000)});
  // The subtitle's two lines are parted by a lone carriage return, while the last "A" text uses CR
  // LF, so both line endings occur.
  esegui("insert into modelliContratti (id, descrizione, idTipoContratto, titolo, sottotitolo, titoloBreve, "
         "piepagina, firma2, pElenco, aElenco, dimFont) values (1, 'Istruttori', 1, 'ACCORDO SPORTIVO', "
         "'(ai sensi della legge)\r(seconda riga)', 'la stagione 2016/2017', 'Il collaboratore approva la "
         "clausola 4.', 1, 1, 0, 10)");
  // The rows above came with their ids: new ones must follow them.
  if (const QString allinea = dialetto::allineaContatore(dati.c.db.motore(), QStringLiteral("modelliContratti"));
      !allinea.isEmpty())
    esegui(allinea);
  // A field's name stands between pairs of backslashes. Raw strings keep them as they are stored;
  // the last text needs real \r\n escapes, so it is an ordinary string with each backslash
  // doubled.
  voce("P", 1, R"(L’associazione è affiliata a \\FEDERAZIONI\\ e a \\ENTI\\.)");
  voce("P", 2, R"(\\NOME-COGNOME\\ opera come \\QUALIFICA\\ presso \\SEDE\\ di \\COM-SEDE\\ )"
               R"((\\PROV-SEDE\\), \\IND-SEDE\\ \\CAP-SEDE\\.)");
  voce("P", 3, R"(Disciplina: \\SETTORE\\)", 1);
  voce("P", 4, R"(Durata: \\DURATA\\ mesi dal \\INIZIO\\ al \\FINE\\.)");
  voce("A", 1, R"(Per \\QUALIFICA\\ il compenso è di \\COMPENSO\\ \\UMCOMPENSO\\\\NETTO-LORDO\\)"
               R"( più il \\PERCENTUALE\\ degli incassi.)");
  voce("A", 2, R"(Pagamento sul conto \\IBAN\\ intestato a \\INTESTATARIO\\.)");
  voce("A", 3, "Voce disabilitata", 0, 0);
  voce("A", 4, "Compenso totale: \\\\COMP-TOTALE\\\\ euro.\r\nSeconda riga.");
}

void DatiContratti::voce(const QString& tipo, int ordine, const QString& testo, int sottoElenco, int attivo) {
  esegui("insert into testiModelli (idModello, tipo, ordine, testo, sottoElenco, attivo) values (1, ?, ?, ?, ?, ?)",
         {tipo, ordine, testo, sottoElenco, attivo});
}

// ASSERT_TRUE needs a function returning void, so a constructor can use it only through a helper
// like this. A failure is recorded with the SQL, but the caller goes on to its next statement. The
// call is qualified because this member hides the free function of the same name.
void DatiContratti::esegui(const QString& sql, const QVariantList& valori) {
  QSqlQuery q(dati.c.db.connessione());
  ASSERT_TRUE(brivanto::esegui(q, sql, valori)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

QStringList DatiContratti::documenti() const {
  return QDir(cartella()).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The closing brace is part of each placeholder, so replacing {VERSIONE} leaves {VERSIONE_NUMERI}
// whole and the order of the two does not matter.
QByteArray atteso(const QString& nome) {
  return contenuto(QStringLiteral(CARTELLA_ATTESI "/") + nome)
      .replace("{VERSIONE}", versioneProgramma().toLatin1())
      .replace("{VERSIONE_NUMERI}", versioneNumeri().toLatin1());
}

::testing::AssertionResult comeAtteso(const QString& percorso, const QString& nome) {
  const QByteArray scritto = contenuto(percorso);
  // Without the check for an empty file, a missing document would match a missing expected file,
  // since both read as empty.
  if (!scritto.isEmpty() && scritto == atteso(nome)) return ::testing::AssertionSuccess();
  QDir().mkpath(QStringLiteral(CARTELLA_EFFETTIVI));
  QFile copia(QStringLiteral(CARTELLA_EFFETTIVI "/") + nome);
  // The copy holds the document as written, with real version numbers; to become an expected file
  // it needs the placeholders put back.
  if (copia.open(QIODevice::WriteOnly)) copia.write(scritto);
  return ::testing::AssertionFailure() << percorso.toStdString() << " differs from " << nome.toStdString()
                                       << "; written copy in " << copia.fileName().toStdString();
}

}  // namespace brivanto::test
