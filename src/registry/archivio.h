#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "contesto_programma.h"
#include "interazione.h"
#include "legame_tag.h"
#include "risultato_sql.h"
#include "rifiuto.h"

// What the master-table forms share: their messages, the check that a row
// is still used by a contract, the duplicate test of names.
namespace brivanto {

// A refusal: the error icon, titled "Attenzione!".
Rifiuto avvisa(const Contesto& c, const QString& testo, const QString& focus = {});
// A plain message without title.
Rifiuto dici(const Contesto& c, const QString& testo, const QString& focus = {});
// A question; No preselected.
bool chiedi(const Contesto& c, const QString& testo, const QString& titolo);
// A refusal told with its title and icon; the control that takes the focus.
Rifiuto rifiuto(const Contesto& c, const QString& testo, const QString& focus, const QString& titolo = {},
                Icona icona = Icona::nessuna);
extern const QString testoSchedaSolaLettura;
// A change on the collaborator card: the user has the right and the card
// is not read-only (another PC holds it); told when not.
bool modificheConsentite(const Contesto& c, int diritto, bool solaLettura);
// The operation-log line of a section (1 centres, 3 collaborators, 4
// contracts) with its sign; false when it could not be written.
bool scriviLog(const Contesto& c, int sezione, const QString& testo, const QString& segno);

// True when a live qualification row of a live contract uses the id in
// the column (idSede, idCcosti, idQualifica, idDisciplina).
bool usatoNeiContratti(const Contesto& c, const QString& colonna, qint64 id);

// A row of a master table the user deletes: refused with `usato` when a
// live contract row uses it in `colonna`, asked with `domanda`, then
// flagged deleted; `condizione` narrows the rows that may go.
struct VoceDaEliminare {
  QString tabella;
  QString colonna;
  qint64 id = 0;
  QString usato;
  QString domanda;
  QString condizione;
};
// True when the row was flagged deleted.
bool eliminaVoce(const Contesto& c, const VoceDaEliminare& voce);

// True when a live row of the table other than `escluso` has the name in
// the column, blanks around it and case ignored (accents included).
// `condizione` narrows the rows ("idTipoContratto = ?", with its values).
bool nomeGiaPresente(const Contesto& c, const QString& tabella, const QString& colonna, const QString& nome,
                     qint64 escluso, const QString& condizione = {}, const QVariantList& valori = {});

// The value of a column among the fields of a form's group; an invalid
// value when the group has no such column.
QVariant valoreCampo(const QList<CampoSalvato>& campi, const QString& colonna);
QString testoCampo(const QList<CampoSalvato>& campi, const QString& colonna);
void impostaCampo(QList<CampoSalvato>& campi, const QString& colonna, const QVariant& valore);

// The stored row a form loads for modification; none when it is not there.
std::optional<RisultatoSQL> leggiRiga(const Contesto& c, const QString& tabella, qint64 id);

// Runs an INSERT or UPDATE the form's fields made, through the write slot.
bool scrivi(const Contesto& c, const std::optional<Istruzione>& istruzione);

}  // namespace brivanto
