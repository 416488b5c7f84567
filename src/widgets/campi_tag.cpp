/*
 * Carries values between a result row, the controls of a form and SQL statements, led by the Tag
 * each control holds. Every operation first gathers the bound controls of one group, then lets the
 * kind in the Tag decide how a value is shown, cleared or read back. Saving goes through
 * campiGruppo, which validates, and only then are the caller's own columns added and the statement
 * built. Nothing is kept between calls: the form is searched afresh each time.
 */
#include "campi_tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "date.h"
#include "filtro_tasti.h"
#include "interazione.h"
#include "risultato_sql.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

struct Legato {
  QWidget* controllo;
  TagCampo tag;
};

// Controls whose Tag is missing or unreadable are left out, as are those of other groups.
QList<Legato> legati(QWidget* form, QChar gruppo) {
  QList<Legato> l;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const auto tag = leggiTag(w->property(proprietaTag).toString());
    if (tag && tag->gruppo == gruppo) l << Legato{w, *tag};
  }
  return l;
}

QString testoControllo(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return {};
}

void impostaTesto(QWidget* w, const QString& testo) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(testo);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(testo);
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(testo);
}

// No value means the row has no such column, which differs from a null QVariant, the column being
// there but null. Names match in any case.
std::optional<QVariant> colonnaRiga(const RisultatoSQL& rs, const QString& colonna) {
  for (const QString& c : rs.colonne())
    if (c.compare(colonna, Qt::CaseInsensitive) == 0) return rs.campo(c);
  return std::nullopt;
}

// What a row gives a control, nothing when the control keeps what it holds
// (a null or blank column). A box whose null means yes shows every value as
// the program reads it: a null ticked.
std::optional<QVariant> valoreDaCaricare(const RisultatoSQL& rs, const Legato& l) {
  const auto valore = colonnaRiga(rs, l.tag.colonna);
  if (!valore) return std::nullopt;
  if (l.tag.tipo == tipo::casellaNullaSi) return valore->isNull() ? QVariant(1) : *valore;
  // A skipped value leaves what the previous row put in the control, so a form that moves from row
  // to row has to call pulisciCampi first.
  if (valore->isNull() || valore->toString().trimmed().isEmpty()) return std::nullopt;
  return valore;
}

// The kind picks the route: boxes are ticked for any number but zero, lists are positioned by item
// number, the rest is written as text. The hook can take over only the two text kinds, but is told
// of every value written as text, dates and numbers included.
void carica(const Legato& l, const QVariant& valore, GancioCaricamento* gancio) {
  const QChar t = l.tag.tipo;
  const QString testo = valore.toString();
  if (tipo::daCasella(t)) {
    if (auto* c = qobject_cast<QCheckBox*>(l.controllo)) c->setChecked(valore.toLongLong() != 0);
  } else if (t == tipo::id) {
    selezionaElemento(l.controllo, int(valore.toLongLong()));
  } else if (tipo::daElenco(t)) {
    // The stored code is text, while list items are found by number, so it passes through
    // codiceCarattere; valoreControllo goes the opposite way with testoDaCodice.
    selezionaElemento(l.controllo, codiceCarattere(testo.trimmed()));
  } else if ((t == tipo::testo || t == tipo::testoLibero) && gancio && gancio->gestisci(l.tag.colonna, testo.trimmed())) {
    return;
  } else {
    impostaTesto(l.controllo, testoDaValore(t, valore));
    if (gancio) gancio->caricato(l.tag.colonna);
  }
}

void pulisci(const Legato& l) {
  // Index -1 is no selection. Combo boxes take this way whatever their kind, since clearing their
  // text alone could leave an item selected.
  if (tipo::daElenco(l.tag.tipo) || qobject_cast<QComboBox*>(l.controllo)) selezionaIndice(l.controllo, -1);
  else if (auto* c = qobject_cast<QCheckBox*>(l.controllo)) c->setChecked(false);
  else impostaTesto(l.controllo, {});
}

// The reverse of carica. No value comes back when the conversion for the kind yields none, which
// campiGruppo reports as an invalid date or number.
std::optional<QVariant> valoreControllo(const Legato& l) {
  const QChar t = l.tag.tipo;
  if (tipo::daCasella(t)) {
    auto* c = qobject_cast<QCheckBox*>(l.controllo);
    return QVariant(c && c->isChecked() ? 1 : 0);
  }
  if (t == tipo::id) return QVariant(idSelezionato(l.controllo));
  if (t == tipo::codice) return testoDaCodice(idSelezionato(l.controllo));
  // The kind is itself a digit telling how many leading characters form the code: with 2, "01 -
  // Roma" is saved as "01".
  if (tipo::prefissoCodice(t)) return QVariant(testoControllo(l.controllo).left(t.digitValue()).trimmed());
  return valoreDaTesto(t, testoControllo(l.controllo));
}

// Why a field of a number holds no number of its own kind (a minus where
// none enters: the binding's kind alone would take it); empty otherwise.
QString rifiutoDelCampo(const Legato& l) {
  auto* campo = qobject_cast<const QLineEdit*>(l.controllo);
  const FiltroTasti* filtro = campo ? filtroDelCampo(campo) : nullptr;
  return filtro ? filtro->rifiuto(true) : QString();
}

// Keeps three outcomes apart: no value when a field is refused, an empty statement when no field
// is left to save, otherwise what `crea` returns. The additions are not counted, so audit stamps
// alone never produce a statement.
std::optional<Istruzione> costruisci(QWidget* form, QChar gruppo, Interazione& ui, const QList<CampoSalvato>& aggiunte,
                                     const std::function<std::optional<Istruzione>(const QList<CampoSalvato>&)>& crea) {
  const auto campi = campiGruppo(form, gruppo, ui);
  if (!campi) return std::nullopt;
  if (campi->isEmpty()) return Istruzione{};
  return crea(*campi + aggiunte);
}

}  // namespace

void caricaCampi(const RisultatoSQL& rs, QWidget* form, QChar gruppo, GancioCaricamento* gancio) {
  // Both tests come before any control is touched, so a closed or exhausted result leaves the form
  // as it was.
  if (!rs.aperto() || rs.fine()) return;
  for (const Legato& l : legati(form, gruppo))
    if (const auto valore = valoreDaCaricare(rs, l)) carica(l, *valore, gancio);
}

void pulisciCampi(QWidget* form, QChar gruppo) {
  for (const Legato& l : legati(form, gruppo)) pulisci(l);
}

QStringList testiGruppo(QWidget* form, QChar gruppo) {
  QStringList testi;
  for (const Legato& l : legati(form, gruppo)) {
    auto* c = qobject_cast<const QCheckBox*>(l.controllo);
    // Box states become "0" or "1" because testoControllo gives empty text for a check box, and a
    // changed tick would go unnoticed.
    testi << (c ? QString::number(c->isChecked() ? 1 : 0) : testoControllo(l.controllo));
  }
  return testi;
}

// Stops at the first bad field, so the user gets one message at a time and the values already
// gathered are dropped.
std::optional<QList<CampoSalvato>> campiGruppo(QWidget* form, QChar gruppo, Interazione& ui) {
  QList<CampoSalvato> campi;
  for (const Legato& l : legati(form, gruppo)) {
    // The key filter's verdict comes before the conversion, as it can refuse a number that the
    // Tag's kind would accept.
    if (const QString rifiuto = rifiutoDelCampo(l); !rifiuto.isEmpty()) {
      // A field the user cannot mend (a municipal rate where none is
      // charged) keeps what is stored.
      if (!l.controllo->isEnabled()) continue;
      // The cast holds because rifiutoDelCampo gives a reason only for a QLineEdit.
      ui.messaggio(QStringLiteral("Il campo «%1» %2").arg(nomeCampo(static_cast<QLineEdit*>(l.controllo)), rifiuto),
                   titoloAttenzione, Icona::errore);
      l.controllo->setFocus();
      return std::nullopt;
    }
    const auto v = valoreControllo(l);
    if (!v) {
      ui.messaggio(l.tag.tipo == tipo::data ? testoDataNonValida : QStringLiteral("Il numero indicato non è valido!"),
                   titoloAttenzione, Icona::errore);
      l.controllo->setFocus();
      return std::nullopt;
    }
    campi << CampoSalvato{l.tag.colonna, *v, l.tag.tipo};
  }
  return campi;
}

std::optional<Istruzione> creaInsert(QWidget* form, QChar gruppo, const QSqlDatabase& db, const QString& tabella,
                                     Interazione& ui, const QList<CampoSalvato>& aggiunte) {
  // The lambda captures by reference, which is sound because costruisci calls it before returning
  // and does not keep it.
  return costruisci(form, gruppo, ui, aggiunte,
                    [&](const QList<CampoSalvato>& campi) { return istruzioneInsert(db, tabella, campi); });
}

std::optional<Istruzione> creaUpdate(QWidget* form, QChar gruppo, const QSqlDatabase& db, const QString& tabella,
                                     const QVariant& chiave, Interazione& ui, const QList<CampoSalvato>& aggiunte,
                                     const QString& colonnaChiave) {
  // The key travels apart from the fields: it is passed as the condition's column and value, not
  // added to the columns gathered from the form.
  return costruisci(form, gruppo, ui, aggiunte, [&](const QList<CampoSalvato>& campi) {
    return istruzioneUpdate(db, tabella, campi, colonnaChiave, chiave);
  });
}

}  // namespace brivanto
