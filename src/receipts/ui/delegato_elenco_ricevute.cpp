#include "delegato_elenco_ricevute.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "filtro_tasti.h"
#include "modello_elenco_ricevute.h"

namespace brivanto {

// A quantity or partial below nought pays nothing; a reimbursement may
// take one back. The partial and the reimbursement are to the cent, as the
// receipt stores them.
DelegatoElencoRicevute::DelegatoElencoRicevute(QObject* genitore) : DelegatoImporti(genitore) {
  impostaGenere(ModelloElencoRicevute::quantita, GenereNumero::quantita);
  impostaGenere(ModelloElencoRicevute::compenso, GenereNumero::importoAlCentesimo);
  impostaGenere(ModelloElencoRicevute::rimborso, GenereNumero::importoAlCentesimoConSegno);
}

QWidget* DelegatoElencoRicevute::createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                                              const QModelIndex& indice) const {
  QWidget* campo = DelegatoImporti::createEditor(genitore, opzioni, indice);
  // Each key typed reaches the row at once: its partial, its total and its
  // tick show what is typed, and a click on the tick meanwhile acts on what
  // the user sees. A text that is no number of the column leaves the row as
  // it was when the cell opened, never at what a part of it read.
  auto* delegato = const_cast<DelegatoElencoRicevute*>(this);  // a signal is never const
  auto* riga = static_cast<QLineEdit*>(campo);
  connect(riga, &QLineEdit::textEdited, delegato, [delegato, riga] {
    const FiltroTasti* filtro = filtroDelCampo(riga);
    if (filtro && !filtro->rifiuto(true).isEmpty())
      emit delegato->ripristinato();
    else
      emit delegato->commitData(riga);
  });
  emit delegato->aperto(indice);
  return campo;
}

// The view writes the row back into its open editor whenever the row
// changes, each key typed included: once the user has typed, the editor
// keeps his text and cursor.
void DelegatoElencoRicevute::setEditorData(QWidget* editor, const QModelIndex& indice) const {
  if (auto* campo = qobject_cast<QLineEdit*>(editor); campo && campo->isModified()) return;
  DelegatoImporti::setEditorData(editor, indice);
}

bool DelegatoElencoRicevute::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* campo = qobject_cast<QLineEdit*>(oggetto);
  if (campo && evento->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    if (tasto == Qt::Key_Escape) {
      emit annullato();
      emit closeEditor(campo, QAbstractItemDelegate::RevertModelCache);
      return true;
    }
    int passo = 0;
    if (tasto == Qt::Key_Down || tasto == Qt::Key_Return || tasto == Qt::Key_Enter) passo = 1;
    if (tasto == Qt::Key_Up) passo = -1;
    if (passo != 0) {
      if (!cellaAccettata()) return true;
      emit commitData(campo);
      emit closeEditor(campo, QAbstractItemDelegate::NoHint);
      emit sposta(passo);
      return true;
    }
  }
  return DelegatoImporti::eventFilter(oggetto, evento);
}

}  // namespace brivanto
