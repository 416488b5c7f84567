#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "legame_tag.h"

class QWidget;

// The Tag binding on a form: each bound control carries its Tag in the
// dynamic property "tag" (group, kind, column). Controls are visited in the
// order of the form's children, which is also the order of the columns in
// the statements.
namespace brivanto {

class Interazione;
class RisultatoSQL;

inline constexpr char proprietaTag[] = "tag";

// A form's own say on the text values loaded into its fields.
class GancioCaricamento {
 public:
  virtual ~GancioCaricamento() = default;
  // True when the form has dealt with the value itself: its field is left
  // as it is.
  virtual bool gestisci(const QString& colonna, const QString& valore) = 0;
  // After a text value was loaded into its field.
  virtual void caricato(const QString& colonna) = 0;
};

// Loads the current row into the group's controls; a null or blank value
// leaves its control as it is, except in a box whose null means yes (kind
// Y), which a null ticks. Nothing happens at the end of the rows.
void caricaCampi(const RisultatoSQL& rs, QWidget* form, QChar gruppo,
                 GancioCaricamento* gancio = nullptr);
// Empties the group's controls: no selection, unchecked, empty text.
void pulisciCampi(QWidget* form, QChar gruppo);

// What the group's controls show, in control order: a ticked box is "1".
// Two readings differ when the user changed one of them in between.
QStringList testiGruppo(QWidget* form, QChar gruppo);

// The group's columns with the values to bind, in control order. No value
// when a date or number field holds something that is not one: the user is
// told, the focus goes to that field, and nothing must be saved.
std::optional<QList<CampoSalvato>> campiGruppo(QWidget* form, QChar gruppo, Interazione& interazione);

// The INSERT or UPDATE of the group, followed by the caller's own columns
// (aggiunte: the audit stamps). An empty statement means the group has no
// bound control and nothing is to run; no value means the save is refused
// (an invalid field, already reported, or a column the table lacks).
std::optional<Istruzione> creaInsert(QWidget* form, QChar gruppo, const QSqlDatabase& db, const QString& tabella,
                                     Interazione& interazione, const QList<CampoSalvato>& aggiunte = {});
std::optional<Istruzione> creaUpdate(QWidget* form, QChar gruppo, const QSqlDatabase& db, const QString& tabella,
                                     const QVariant& chiave, Interazione& interazione,
                                     const QList<CampoSalvato>& aggiunte = {},
                                     const QString& colonnaChiave = QStringLiteral("id"));

}  // namespace brivanto
