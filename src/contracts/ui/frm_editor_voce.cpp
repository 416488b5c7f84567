/*
 * Shows one premise or article of a template and stores, deletes, enables or disables it through
 * editor_. The constructor fills the lists, then either loads the item with carica or leaves the
 * form ready for a new one. idVoce_ tells the two cases apart when storing, and nuovaVoce sets it
 * back to 0 to write several items in a row. A command that fails leaves the dialog open with its
 * text.
 */
#include "frm_editor_voce.h"

#include "campi_multiriga.h"
#include "centra_form.h"
#include "ui_frm_editor_voce.h"

namespace brivanto {

frmTestoContratto::frmTestoContratto(Contesto c, qint64 idModello, qint64 idVoce, bool solaLettura, QChar sezione,
                                     QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmTestoContratto>()), editor_(c, idModello), idVoce_(idVoce) {
  ui_->setupUi(this);
  ui_->labNota->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
  // The order matters: A has index 0 and P index 1, and both the line below and carica select the
  // section by those numbers.
  ui_->cSezione->addItem(nomeSezione(u'A'), QString(u'A'));
  ui_->cSezione->addItem(nomeSezione(u'P'), QString(u'P'));
  ui_->cSezione->setCurrentIndex(sezione == u'P' ? 1 : 0);
  for (const auto& [elenco, gruppo] : {std::pair{ui_->cCUcentro, GruppoCampi::centro},
                                       std::pair{ui_->cCUcontratto, GruppoCampi::contratto},
                                       std::pair{ui_->cCUqualifica, GruppoCampi::qualifica}}) {
    // The blank first entry is the resting state of the list; having no field name, it inserts
    // nothing when picked.
    elenco->addItem(QString());
    for (const CampoUnione& campo : campiUnione(gruppo)) elenco->addItem(campo.descrizione, campo.campo);
    // activated comes only from the user's choice, so the return to entry 0 in campoScelto doesn't
    // call it again.
    connect(elenco, &QComboBox::activated, this, [this, e = elenco] { campoScelto(e); });
  }
  preparaMultiriga(ui_->txtTesto, 0, false);
  connect(ui_->cSezione, &QComboBox::currentIndexChanged, this, &frmTestoContratto::sezioneScelta);
  connect(ui_->Command1, &QPushButton::clicked, this, &frmTestoContratto::salva);
  connect(ui_->Command3, &QPushButton::clicked, this, &frmTestoContratto::elimina);
  connect(ui_->Command4, &QPushButton::clicked, this, &frmTestoContratto::abilita);
  // Called by hand because the initial section was set before the signal was connected.
  sezioneScelta();
  if (idVoce != 0) {
    ui_->Command1->setText(QStringLiteral("Modifica"));
    if (const std::optional<VoceModello> voce = editor_.leggi(idVoce)) carica(*voce);
  } else {
    ui_->Command3->setEnabled(false);
    ui_->Command4->setEnabled(false);
  }
  if (solaLettura)
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Command1, ui_->Command4, ui_->Command3, ui_->cSezione,
                                                      ui_->cCUcentro, ui_->cCUcontratto})
      w->setEnabled(false);
  centraForm(*this);
}

frmTestoContratto::~frmTestoContratto() = default;

void frmTestoContratto::carica(const VoceModello& voce) {
  ui_->txtTesto->setPlainText(EditorVoce::perEditor(voce.testo));
  ui_->lOrdine->setText(QString::number(voce.ordine));
  ui_->ckSottoElenco->setChecked(voce.sottoElenco);
  // The caption also holds the state: abilita reads it to know whether to enable or disable the
  // item.
  ui_->Command4->setText(voce.attivo ? QStringLiteral("Disabilita") : QStringLiteral("Abilita"));
  ui_->cSezione->setCurrentIndex(voce.tipo == u'P' ? 1 : 0);
  // A locked item can't be deleted and its text is read-only, but Command1, the section and the
  // sub-list box aren't touched here.
  if (!voce.bloccato) return;
  ui_->Command3->setEnabled(false);
  ui_->txtTesto->setReadOnly(true);
  ui_->txtTesto->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
}

QChar frmTestoContratto::sezione() const {
  const QString s = ui_->cSezione->currentData().toString();
  return s.isEmpty() ? QChar() : s.front();
}

// The qualification fields are offered for the articles only.
void frmTestoContratto::sezioneScelta() {
  const bool accordo = sezione() == u'A';
  ui_->frameCUqualifica->setEnabled(accordo);
  ui_->cCUqualifica->setEnabled(accordo);
}

void frmTestoContratto::campoScelto(QComboBox* elenco) {
  // The field name is read before the list goes back to its blank entry, which would replace it.
  const QString campo = elenco->currentData().toString();
  elenco->setCurrentIndex(0);
  if (campo.isEmpty()) return;
  const Inserimento i = inserisciCampo(ui_->txtTesto->toPlainText(), ui_->txtTesto->textCursor().position(), campo);
  ui_->txtTesto->setPlainText(i.testo);
  // setPlainText moves the cursor back to the start, so a fresh cursor is taken and placed where
  // inserisciCampo says.
  QTextCursor cursore = ui_->txtTesto->textCursor();
  cursore.setPosition(i.cursore);
  ui_->txtTesto->setTextCursor(cursore);
  ui_->txtTesto->setFocus();
}

void frmTestoContratto::salva() {
  const QChar tipo = sezione();
  // A refused store returns early and keeps the dialog open; altra then decides between a further
  // item and closing.
  if (!editor_.salva(idVoce_, tipo, ui_->txtTesto->toPlainText(), ui_->ckSottoElenco->isChecked())) return;
  if (editor_.altra(tipo))
    nuovaVoce();
  else
    accept();
}

// After "add another" no item is shown: the next store inserts one, and
// there is nothing to delete or disable.
void frmTestoContratto::nuovaVoce() {
  idVoce_ = 0;
  ui_->txtTesto->clear();
  // Undoes the read-only state and red text that carica gives a locked item. The section isn't
  // changed, so the next item starts in the same one.
  ui_->txtTesto->setReadOnly(false);
  ui_->txtTesto->setStyleSheet(QString());
  ui_->ckSottoElenco->setChecked(false);
  ui_->Command1->setText(QStringLiteral("Inserisci"));
  ui_->Command3->setEnabled(false);
  ui_->Command4->setEnabled(false);
  ui_->txtTesto->setFocus();
}

void frmTestoContratto::elimina() {
  if (editor_.elimina(idVoce_)) accept();
}

void frmTestoContratto::abilita() {
  // "Disabilita" gives "DIS" and passes false, "Abilita" gives "ABI" and passes true. New captions
  // in carica must keep this difference.
  if (editor_.abilita(idVoce_, !ui_->Command4->text().left(3).toUpper().startsWith(QLatin1String("DIS")))) accept();
}

}  // namespace brivanto
