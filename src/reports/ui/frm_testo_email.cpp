/*
 * Edits the subject and body of an email text and inserts merge fields into the body. The stored
 * texts come from logica_, the controls hold the working copy, and mostrati() hands that copy back
 * on saving or cancelling. In both cases logica_ decides whether the dialog closes.
 */
#include "frm_testo_email.h"

#include <QSignalBlocker>
#include <QTextCursor>

#include "centra_form.h"
#include "ui_frm_testo_email.h"
#include "vista_elenco.h"

namespace brivanto {

frmTestoEmail::frmTestoEmail(const Contesto& contesto, QChar tipo, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmTestoEmail>()), logica_(contesto, tipo) {
  ui_->setupUi(this);
  {
    // Filling the combo changes its current index; the blocker keeps those signals in, and -1
    // leaves no field selected.
    const QSignalBlocker blocco(ui_->cCampiUnione);
    mostraElenco(ui_->cCampiUnione, logica_.campiUnione());
    ui_->cCampiUnione->setCurrentIndex(-1);
  }
  // Connected before the stored texts are loaded, so loading them also counts as a change and
  // enables cmdSalva.
  const auto modificato = [this] { ui_->cmdSalva->setEnabled(true); };
  connect(ui_->tOggetto, &QLineEdit::textChanged, this, modificato);
  connect(ui_->tTesto, &QPlainTextEdit::textChanged, this, modificato);
  // trimmed() serves only the test: a blank text leaves the control as the form defines it, any
  // other is shown with its own spaces.
  if (!logica_.testi().oggetto.trimmed().isEmpty()) ui_->tOggetto->setText(logica_.testi().oggetto);
  if (!logica_.testi().testo.trimmed().isEmpty()) ui_->tTesto->setPlainText(logica_.testi().testo);
  connect(ui_->cCampiUnione, &QComboBox::activated, this, &frmTestoEmail::cCampiUnione_Click);
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmTestoEmail::cmdSalva_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmTestoEmail::cmdAnnulla_Click);
  centraForm(*this);
}

frmTestoEmail::~frmTestoEmail() = default;

TestiEmail frmTestoEmail::mostrati() const { return {ui_->tOggetto->text(), ui_->tTesto->toPlainText()}; }

// The token and a blank go into the body at the caret; never into the
// subject.
void frmTestoEmail::cCampiUnione_Click(int indice) {
  const QString token = logica_.campoUnione(ui_->cCampiUnione->itemData(indice).toInt());
  if (!token.isEmpty()) {
    const auto [testo, cursore] =
        TestoEmail::inserisciCampo(ui_->tTesto->toPlainText(), ui_->tTesto->textCursor().position(), token);
    // setPlainText replaces the document and sends the caret to the start, so the position
    // returned by inserisciCampo has to be set afterwards.
    ui_->tTesto->setPlainText(testo);
    QTextCursor c = ui_->tTesto->textCursor();
    c.setPosition(cursore);
    ui_->tTesto->setTextCursor(c);
    ui_->tTesto->setFocus();
  }
  const QSignalBlocker blocco(ui_->cCampiUnione);
  ui_->cCampiUnione->setCurrentIndex(-1);
}

void frmTestoEmail::cmdSalva_Click() {
  // When salva returns false the dialog stays open with the typed texts intact.
  if (logica_.salva(mostrati())) accept();
}

void frmTestoEmail::cmdAnnulla_Click() {
  if (logica_.chiudi(mostrati())) reject();
}

}  // namespace brivanto
