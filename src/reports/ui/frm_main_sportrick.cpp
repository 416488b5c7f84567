#include "frm_main_sportrick.h"

#include <QStyle>

#include "centra_form.h"
#include "frm_sr_compensi.h"
#include "frm_sr_intestazioni.h"
#include "frm_sr_operatori.h"
#include "ui_frm_main_sportrick.h"

namespace brivanto {

frmMainSportRick::frmMainSportRick(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmMainSportRick>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  ui_->Command2->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
  ui_->Command3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  ui_->Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  connect(ui_->Command2, &QToolButton::clicked, this, [this] { frmSR_intestazioni(c_, this).exec(); });
  connect(ui_->Command3, &QToolButton::clicked, this, [this] { frmSR_Operatori(c_, this).exec(); });
  connect(ui_->Command5, &QToolButton::clicked, this, [this] { frmSR_compensi(c_, this).exec(); });
  centraForm(*this);
}

frmMainSportRick::~frmMainSportRick() = default;

}  // namespace brivanto
