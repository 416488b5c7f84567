#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The binding of form fields to table columns through a Tag: the first
// character names the group, the second the kind of value, the rest the
// column. This half has no widgets: it turns texts into the values that are
// bound into SQL, values back into texts, and builds the statements.
namespace brivanto {

struct TagCampo {
  QChar gruppo;
  QChar tipo;
  QString colonna;
};

// No value when the text is shorter than three characters or names no column.
std::optional<TagCampo> leggiTag(const QString& tag);

// Kinds of value (the second character of a Tag).
namespace tipo {
inline constexpr char16_t casella = u'B';
// A check box whose column, when null, means yes to the program (a setting
// that rows brought from elsewhere leave null): a null loads ticked, every
// other value as B, and it is stored as shown.
inline constexpr char16_t casellaNullaSi = u'Y';
inline constexpr char16_t testo = u'C';
inline constexpr char16_t testoLibero = u'T';
inline constexpr char16_t data = u'D';
inline constexpr char16_t intero = u'I';
inline constexpr char16_t numero = u'N';
inline constexpr char16_t importo = u'V';
inline constexpr char16_t decimale = u'S';
// A quantity (hours): stored and shown as a decimal, its text read as a
// quantity ("1.250" is 1,25).
inline constexpr char16_t quantita = u'Q';
// A rate in percent kept as text (the personal rates): its text read as a
// rate from 0 to 100 and stored as the number it reads ("1,25"); a stored
// text is shown as the number the tax engine reads in it.
inline constexpr char16_t percentuale = u'P';
inline constexpr char16_t id = u'*';
inline constexpr char16_t codice = u'+';
inline constexpr char16_t email = u'E';
// 1 to 9: a combo whose text begins with a code of that many characters.
bool prefissoCodice(QChar t);
// Kinds shown by a list or combo through its item data.
bool daElenco(QChar t);
// Kinds shown by a check box.
bool daCasella(QChar t);
}  // namespace tipo

// The value a text field of the kind puts into SQL: text trimmed with its
// apostrophes as backticks; a date as ISO text, null when blank; a number,
// 0 when blank; an amount or quantity in ten-thousandths, 0 when blank or
// ","; a rate as its number's text, "" when blank. No value when the text
// is not a date, number, amount, quantity or rate as the kind asks.
std::optional<QVariant> valoreDaTesto(QChar tipo, const QString& testo);

// What a text field of the kind shows of a stored value: "dd/mm/yyyy" for
// a date, "1.234,50" for an amount (V), at least two decimals with the
// decimal comma for a decimal (S), the general number format for numbers,
// a text with its stored backticks as apostrophes (valoreDaTesto stores
// them back). V and S read ten-thousandths, or the number itself from a
// real column.
QString testoDaValore(QChar tipo, const QVariant& valore);

// One-letter codes travel as the character code of their first character.
int codiceCarattere(const QString& valore);
QVariant testoDaCodice(int dato);

struct CampoSalvato {
  QString colonna;
  QVariant valore;
  // The kind that gave the value: an amount, decimal or quantity (V, S, Q)
  // travels as ten-thousandths, and a column of real numbers takes the
  // number itself.
  QChar tipo = {};
};

struct Istruzione {
  QString sql;  // empty: nothing to run
  QVariantList valori;
};

// "insert into <tabella> (<columns>) values (?, ...)" and
// "update <tabella> set <column> = ?, ... where <chiave> = ?". No value when
// the table or a column does not exist: names from Tags reach the SQL only
// as the database spells them.
std::optional<Istruzione> istruzioneInsert(const QSqlDatabase& db, const QString& tabella,
                                           const QList<CampoSalvato>& campi);
std::optional<Istruzione> istruzioneUpdate(const QSqlDatabase& db, const QString& tabella,
                                           const QList<CampoSalvato>& campi, const QString& colonnaChiave,
                                           const QVariant& chiave);

// The key a field of the filter kind keeps: the same code, another one (an
// apostrophe becomes a backtick, "." the decimal comma) or 0 to discard it.
// prima and dopo are the texts the key lands between: what the field keeps
// of its text, a selection typed over already gone. An amount (S) follows
// the rule of the keys of numeri_digitati.h for an amount that may be
// negative (Q of a quantity, P of a rate): the keys of a number as typed,
// "." the decimal comma where it can no longer separate thousands and the
// text has none yet; a typed point that still can ("1." on the way to
// "1.000,50") stays a point.
int filtraTasto(QChar tipo, int codice, const QString& prima, const QString& dopo = {});

}  // namespace brivanto
