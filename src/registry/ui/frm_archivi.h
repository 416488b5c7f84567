#pragma once

#include <QDialog>

#include "contesto_programma.h"

namespace brivanto {

// "Gestione degli archivi": opens the editors of sites, qualifications,
// disciplines and cost centres, the yearly renewal and the import.
class frmClearDB final : public QDialog {
  Q_OBJECT

 public:
  explicit frmClearDB(const Contesto& contesto, QWidget* genitore = nullptr);

 private:
  const Contesto& c_;
};

// "Importazione anagrafica": runs an SQL script of master data.
class frmImportAnag final : public QDialog {
  Q_OBJECT

 public:
  explicit frmImportAnag(const Contesto& contesto, QWidget* genitore = nullptr);
};

}  // namespace brivanto
