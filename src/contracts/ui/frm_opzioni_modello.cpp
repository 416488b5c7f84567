/*
 * Loads a template's print options into radio buttons and a size list, and writes them back on
 * saving. Both directions use stili, where a button's place in the list is its style number.
 */
#include "frm_opzioni_modello.h"

#include <QRadioButton>

#include "centra_form.h"
#include "ui_frm_opzioni_modello.h"

namespace brivanto {

frmOpContratti::frmOpContratti(Contesto c, qint64 idModello, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmOpContratti>()), logica_(c), idModello_(idModello) {
  ui_->setupUi(this);
  for (const char* dimensione : {"6", "8", "10", "12", "14"}) ui_->cDimensione->addItem(QLatin1String(dimensione));
  const OpzioniStampaModello o = logica_.leggi(idModello);
  for (const auto& [sezione, stile] : {std::pair{u'P', o.pElenco}, std::pair{u'A', o.aElenco}})
    if (QRadioButton* scelto = stili(sezione).value(stile)) scelto->setChecked(true);
  ui_->cDimensione->setCurrentText(QString::number(o.dimFont));
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmOpContratti::salva);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  centraForm(*this);
}

frmOpContratti::~frmOpContratti() = default;

QList<QRadioButton*> frmOpContratti::stili(QChar sezione) const {
  QList<QRadioButton*> l;
  // The names are built from section and number: P and 3 give "optP3". The form needs buttons 0 to
  // 4 for each section.
  for (int i = 0; i < 5; ++i) l << findChild<QRadioButton*>(QStringLiteral("opt%1%2").arg(sezione).arg(i));
  return l;
}

void frmOpContratti::salva() {
  OpzioniStampaModello o;
  for (const auto& [sezione, stile] : {std::pair{u'P', &o.pElenco}, std::pair{u'A', &o.aElenco}}) {
    const QList<QRadioButton*> opzioni = stili(sezione);
    *stile = 0;
    // With no button checked the style stays 0.
    for (qsizetype i = 0; i < opzioni.size(); ++i)
      if (opzioni[i]->isChecked()) *stile = int(i);
  }
  o.dimFont = ui_->cDimensione->currentText().toInt();
  if (logica_.salva(idModello_, o)) accept();
}

}  // namespace brivanto
