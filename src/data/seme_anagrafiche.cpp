/*
 * Fills the catalogue tables from tab-separated resources and from rows written in the code, and
 * adds to qualifiche and aliquote the built-in rows they lack. For the catalogues, leggiSeme and
 * righeFisse both give a Blocco, which inserisci writes in one batch. For the other two tables, a
 * pair of queries finds what is missing; the completions and the count in righeFisseMancanti share
 * them, so the count follows the same test as the inserts. No transaction is opened here: after a
 * failure, the rows already inserted stay until the caller rolls back.
 */
#include "seme_anagrafiche.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace brivanto {

namespace {

// The rows of one table turned on their side, because execBatch takes one list per placeholder.
// The rows (1, A) and (2, B) are kept as {1, 2} and {A, B}; the lists follow the order of the
// names in intestazione and must be equally long.
struct Blocco {
  QString intestazione;
  QList<QVariantList> colonne;  // one list of values per column
};

// Keys and references to other rows ("id", "regionID", "DistrictID") are
// numbers; every other column is text, codes with leading zeros included.
bool colonnaChiave(const QString& colonna) { return colonna.endsWith(QStringLiteral("id"), Qt::CaseInsensitive); }

// A tab-separated file of the seed: the header names the columns.
Esito<Blocco> leggiSeme(const QString& risorsa) {
  QFile f(risorsa);
  if (!f.open(QIODevice::ReadOnly)) return Esito<Blocco>::fallito(QStringLiteral("catalogo mancante: ") + risorsa);
  Blocco blocco;
  // Skipping empty parts drops the piece after the final line feed, which would otherwise fail the
  // field count below.
  const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // value(0) gives an empty string when the file has no lines, where an index would go out of
  // range.
  const QStringList nomi = righe.value(0).split(QLatin1Char('\t'));
  blocco.intestazione = nomi.join(QStringLiteral(", "));
  blocco.colonne = QList<QVariantList>(nomi.size());
  for (qsizetype i = 1; i < righe.size(); ++i) {
    const QStringList campi = righe[i].split(QLatin1Char('\t'));
    if (campi.size() != nomi.size())
      return Esito<Blocco>::fallito(QStringLiteral("riga %1 non valida in ").arg(i + 1) + risorsa);
    // A key that is empty or not a number becomes 0, since toLongLong gives 0 when it cannot
    // convert.
    for (qsizetype c = 0; c < campi.size(); ++c)
      blocco.colonne[c] << (colonnaChiave(nomi[c]) ? QVariant(campi[c].toLongLong()) : QVariant(campi[c]));
  }
  return blocco;
}

// Table and column names are put into the SQL text because placeholders can stand only for values;
// they come from this code and the seed's headers.
EsitoSemplice inserisci(QSqlDatabase& db, const QString& tabella, const Blocco& b) {
  QStringList segnaposto;
  for (qsizetype i = 0; i < b.colonne.size(); ++i) segnaposto << QStringLiteral("?");
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella, b.intestazione, segnaposto.join(QStringLiteral(", "))));
  // Each bind hands over a whole column, so the order of b.colonne must be that of the names in
  // the header.
  for (const QVariantList& valori : b.colonne) q.addBindValue(valori);
  if (q.execBatch()) return riuscito();
  return EsitoSemplice::fallito(q.lastError().text() + QStringLiteral("\r\n") + tabella);
}

// The rows the program relies on by id.
QList<std::pair<QString, Blocco>> righeFisse() {
  const auto blocco = [](QString intestazione, std::initializer_list<QVariantList> colonne) {
    return Blocco{std::move(intestazione), QList<QVariantList>(colonne)};
  };
  // Within a table the lists are read downwards: the third unit of UMcompensi is 3, mensile, M,
  // hh. Its idTipocontratto is text, the same list of the three contract type ids in each of the
  // seven rows.
  return {
      {QStringLiteral("tipiContratto"),
       blocco(QStringLiteral("id, descrizione"),
              {{1, 2, 3}, {QStringLiteral("Compensi [Sportivi]"), QStringLiteral("Co.Co.Co. [Amministrativi]"),
                           QStringLiteral("Rimborsi Forfettari")}})},
      {QStringLiteral("UMcompensi"),
       blocco(QStringLiteral("id, descrizione, sigla, siglaWEB, idTipocontratto"),
              {{1, 2, 3, 4, 5, 6, 7},
               {QStringLiteral("orario (totale)"), QStringLiteral("giornaliero"), QStringLiteral("mensile"),
                QStringLiteral("a corso"), QStringLiteral("a prestazione"), QStringLiteral("a presenza"),
                QStringLiteral("orario (fasce)")},
               {QStringLiteral("H"), QStringLiteral("G"), QStringLiteral("M"), QStringLiteral("C"),
                QStringLiteral("L"), QStringLiteral("P"), QStringLiteral("F")},
               {QStringLiteral("hh"), QStringLiteral("gg"), QStringLiteral("hh"), QStringLiteral("hh"),
                QStringLiteral("lz"), QStringLiteral("pp"), QStringLiteral("ff")},
               QVariantList(7, QStringLiteral("1, 2, 3"))})},
      {QStringLiteral("sedi"), blocco(QStringLiteral("id, sigla"), {{1}, {QStringLiteral("UNICA")}})},
      {QStringLiteral("ccosti"), blocco(QStringLiteral("id, descrizione"), {{1}, {QStringLiteral("non definito")}})},
      {QStringLiteral("discipline"), blocco(QStringLiteral("id, descrizione"), {{1}, {QStringLiteral("generica")}})},
  };
}

// The standard roles: instructor (1) and sports coordinator (3), whose
// agreements some contract models print by these ids; coach and assistant
// for sports contracts (4 offered on new contracts only where the
// installation asks for it); the administrative work of the co.co.co.
// contracts (5). Then the flat-rate refund's fixed row (6).
struct QualificaFissa {
  int id;
  int tipoContratto;
  const char* descrizione;
};
// The ids must stay within the 1 to 6 that qualificheMancanti reads: a row added here with id 7
// would be reported missing at each run, even once stored. The second number is an id of
// tipiContratto.
constexpr QualificaFissa qualificheFisse[] = {
    {1, 1, "Istruttore"}, {2, 1, "Allenatore"},      {3, 1, "Coordinatore sportivo"},
    {4, 1, "Assistente"}, {5, 2, "Amministrazione"}, {6, 3, "Forfait"},
};

// The built-in qualifications the database lacks.
Esito<QList<QualificaFissa>> qualificheMancanti(QSqlDatabase db) {
  QSqlQuery q(db);
  // Rows marked deleted are read too: their ids are taken, so they count as present and are not
  // inserted again.
  if (!q.exec(QStringLiteral("SELECT id FROM qualifiche WHERE id BETWEEN 1 AND 6")))
    return Esito<QList<QualificaFissa>>::fallito(q.lastError().text());
  QList<qint64> presenti;
  while (q.next()) presenti << q.value(0).toLongLong();
  QList<QualificaFissa> mancanti;
  for (const QualificaFissa& f : qualificheFisse)
    if (!presenti.contains(f.id)) mancanti << f;
  return mancanti;
}

// The shipped years of IRPEF rates that have no row at all.
Esito<QList<int>> anniAliquoteMancanti(QSqlDatabase db) {
  QSqlQuery q(db);
  // The deleted flag is not looked at, so a year whose only row is marked deleted is not filled
  // again.
  if (!q.exec(QStringLiteral("SELECT DISTINCT anno FROM aliquote"))) return Esito<QList<int>>::fallito(q.lastError().text());
  QList<int> presenti;
  while (q.next()) presenti << q.value(0).toInt();
  QList<int> mancanti;
  // Both ends are included: on an empty table, 2000 to 2026 gives 27 years.
  for (int anno = primoAnnoAliquote; anno <= ultimoAnnoAliquote; ++anno)
    if (!presenti.contains(anno)) mancanti << anno;
  return mancanti;
}

}  // namespace

// With ids 1, 2 and 6 present, it inserts 3, 4 and 5 and returns 3; a second run finds nothing
// missing and returns 0.
Esito<int> completaQualificheFisse(QSqlDatabase db) {
  const Esito<QList<QualificaFissa>> mancanti = qualificheMancanti(db);
  if (!mancanti) return Esito<int>::fallito(mancanti.motivo());
  QSqlQuery q(db);
  for (const QualificaFissa& f : *mancanti) {
    const QString descrizione = QString::fromUtf8(f.descrizione);
    // The id is given explicitly because the program names these rows by it. The short and the
    // full description start out the same.
    q.prepare(QStringLiteral("INSERT INTO qualifiche (id, idTipoContratto, descrizione, descrCompleta, standard, "
                             "deleted) VALUES (?, ?, ?, ?, 1, 0)"));
    for (const QVariant& v : QVariantList{f.id, f.tipoContratto, descrizione, descrizione}) q.addBindValue(v);
    if (!q.exec()) return Esito<int>::fallito(q.lastError().text() + QStringLiteral("\r\nqualifiche"));
  }
  return int(mancanti->size());
}

Esito<int> completaAliquoteIRPEF(QSqlDatabase db) {
  const Esito<QList<int>> mancanti = anniAliquoteMancanti(db);
  if (!mancanti) return Esito<int>::fallito(mancanti.motivo());
  QSqlQuery q(db);
  for (const int anno : *mancanti) {
    // Only the year varies. The id is left to the database, as the rates are looked up by year.
    q.prepare(QStringLiteral("INSERT INTO aliquote (anno, irpef, irpef2, deleted) VALUES (?, 23, 23, 0)"));
    q.addBindValue(anno);
    if (!q.exec()) return Esito<int>::fallito(q.lastError().text() + QStringLiteral("\r\naliquote"));
  }
  return int(mancanti->size());
}

// Adds up the two lists of missing rows: two qualifications and one year give 3, and 0 means that
// both completions would write nothing.
Esito<int> righeFisseMancanti(QSqlDatabase db) {
  const Esito<QList<QualificaFissa>> qualifiche = qualificheMancanti(db);
  if (!qualifiche) return Esito<int>::fallito(qualifiche.motivo());
  const Esito<QList<int>> anni = anniAliquoteMancanti(db);
  if (!anni) return Esito<int>::fallito(anni.motivo());
  return int(qualifiche->size() + anni->size());
}

// Inserts without looking at what the tables hold, so it is for empty ones. It leaves qualifiche
// and aliquote to the two completions, and stops at the first failure.
EsitoSemplice caricaSemeAnagrafiche(QSqlDatabase db) {
  // Each name serves twice, as the resource and as the table: cities.tsv goes into cities.
  for (const char* tabella : {"regions", "districts", "cities", "esteri"}) {
    const QString nome = QString::fromLatin1(tabella);
    const Esito<Blocco> b = leggiSeme(QStringLiteral(":/seme/%1.tsv").arg(nome));
    if (!b) return EsitoSemplice::fallito(b.motivo());
    if (auto fatto = inserisci(db, nome, *b); !fatto) return fatto;
  }
  for (const auto& [tabella, b] : righeFisse())
    if (auto fatto = inserisci(db, tabella, b); !fatto) return fatto;
  return riuscito();
}

}  // namespace brivanto
