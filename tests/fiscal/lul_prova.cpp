/*
 * Fills the database the Libro Unico tests start from and adds receipts and numbering profiles on
 * request. The constructor writes centres, collaborators, contracts and insurance offices with
 * fixed ids, which the tests then use directly. A receipt takes its collaborator from the
 * contract, so the contract must already be there; the ids returned lead on to the drafts and
 * pages made from them.
 */
#include "lul_prova.h"

namespace brivanto::test {

DatiLUL::DatiLUL() : DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 30))) {
  c.sessione.idUtenteCorrente = 3;
  // Milano is comune 3986 of province 55 (MI) in region 10 of the seed.
  esegui("insert into centriSportivi (id, sigla, ragioneSociale, indirizzo, cap, IDcomune, IDprovincia, piva, "
         "codFiscale) values (1, 'NORD', 'Polisportiva Nord ASD', 'Via dello Sport 1', '20121', 3986, 55, "
         "' 01234567890 ', '91234567890'), (2, 'SUD', 'Sud ASD', 'Via Sud 2', '', 0, 0, '', '')");
  // The first card keeps its tax code in small letters and its surname with a backtick, and the
  // fourth has no region or comune, so untidy and incomplete cards are covered too. The three
  // payment preferences B, C and A all occur.
  esegui("insert into dipendenti (id, cognome, nome, sesso, dnascita, codFiscale, indirizzo, cap, IDregione, "
         "IDcomune, PagamPref, iban) values "
         "(1, 'D`Angelo', 'Anna', 'F', '1990-05-17', 'dngnna90e57l219x', 'Corso Francia 10', '20138', 10, 3986, 'B', "
         "'IT60X0542811101000000123456'), "
         "(2, 'Rossi', 'Marco', 'M', '1985-01-02', 'RSSMRC85A02F205Z', 'Via Roma 1', '20100', 10, 3986, 'C', ''), "
         "(3, 'Bianchi', 'Luca', 'M', '1980-02-03', 'BNCLCU80B03F205Y', 'Via Po 3', '20100', 10, 3986, 'A', ''), "
         "(4, 'Verdi', 'Carla', 'F', '1982-04-05', 'VRDCRL82D45F205W', 'Via Tevere 4', '20100', 0, 0, 'C', '')");
  esegui("insert into discipline (id, descrizione, idCONI) values (2, 'Nuoto', 123)");
  // Contracts 1 to 4 have the id of their collaborator; contract 5 gives collaborator 1 a second
  // contract, at the other centre.
  esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF) values "
         "(1, 1, 1, 2, '2026-01-01', '2026-12-31', '2026-12-31'), (2, 2, 1, 2, '2026-01-01', '2026-12-31', "
         "'2026-12-31'), (3, 3, 1, 2, '2026-01-01', '2026-12-31', '2026-12-31'), (4, 4, 1, 2, '2026-01-01', "
         "'2026-12-31', '2026-12-31'), (5, 1, 2, 2, '2026-01-01', '2026-12-31', '2026-12-31')");
  esegui("insert into INAILsedi (id, regione, provincia, nome, codiceUnita) values "
         "(1, 'Lombardia', 'Milano', 'Milano Porta Nuova', '12345'), (2, 'Lombardia', 'Milano', 'Milano Sempione', "
         "'12346'), (3, 'Lazio', 'Roma', 'Roma Eur', '22222')");
}

qint64 DatiLUL::ricevuta(qint64 idContratto, int mese, const QDate& dataPag, qint64 euro, bool generica) {
  // Indexed with `mese - 1`, so the month must lie between 1 and 12.
  static const char* const mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
  const QVariant importo = Money::daEuro(euro).valoreSQL();
  QSqlQuery q(c.db.connessione());
  q.prepare(QStringLiteral("select idDip from contratti where id = ?"));
  q.addBindValue(idContratto);
  // A contract that does not exist fails the test here, but the code goes on with collaborator 0.
  EXPECT_TRUE(q.exec() && q.next());
  const qint64 dip = q.value(0).toLongLong();
  // The month is stored both as a name and as a number, from the same argument so that they agree.
  // The reference year is 2026 whatever the payment date.
  esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, meseRif, NumMeseRif, totCompenso, netto, "
         "pagamento) values (?, ?, ?, 2026, ?, ?, ?, ?, '')",
         {idContratto, dip, dataPag.toString(Qt::ISODate), QString::fromLatin1(mesi[mese - 1]), mese, importo, importo});
  // Taken before the line of detail is inserted, which needs it as its key.
  const qint64 id = c.db.ultimoID(QStringLiteral("ricevute"));
  // Four units at a quarter of the amount: 100 euro become 4 at 25. Amounts are kept to the
  // ten-thousandth, so a quarter of whole euros is exact and the line adds up to the receipt.
  esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, totCompenso) "
         "values (?, 1, ?, ?, 4, ?)",
         {id, generica ? 1 : 2, Money::daEuro(euro).moltiplicato(1, 4, Money::Arrotondamento::metaLontanoDaZero)
                                    .valoreSQL(),
          importo});
  return id;
}

qint64 DatiLUL::profilo(qint64 primoProgr, const QString& nome) {
  // The profile is tied to centre 1 and office 1, both written by the constructor.
  esegui("insert into INAILprofili (tipo, nome, stato, idCentro, regione, provincia, IDsedeINAIL, NumAut, DataAut, "
         "PrimoProgr) values ('S', ?, 'A', 1, 'Lombardia', 'Milano', 1, 'AUT-77', '2025-01-10', ?)",
         {nome, primoProgr});
  return c.db.ultimoID(QStringLiteral("INAILprofili"));
}

}  // namespace brivanto::test
