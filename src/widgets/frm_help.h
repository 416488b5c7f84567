#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "help.h"

namespace Ui {
class frmHelp;
}

namespace brivanto {

// The first-use help: one page, the box that switches the help off for good
// and "Ok, grazie!". The main window shows it without modality, the other
// forms modally; either way only through its button.
class frmHelp final : public QDialog {
  Q_OBJECT

 public:
  frmHelp(AmbienteDati& db, Impostazioni& impostazioni, QWidget* parent = nullptr);
  ~frmHelp() override;

  // Loads the page and makes the window it explains visible behind it (none
  // for the disciplines page). False, with nothing shown, when the help is
  // switched off or the page does not exist.
  bool carica(int passo, QWidget* finestraSpiegata = nullptr, const QString& nome = {}, const QString& cognome = {});
  // Closing, by the button or by the window that shows it.
  void done(int risultato) override;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void Command1_Click();

  GuidaPrimoUso guida_;
  std::unique_ptr<Ui::frmHelp> ui_;
  int passo_ = 0;
  QPointer<QWidget> spiegata_;
  bool mostrataDaQui_ = false;  // the explained window was hidden until the help showed it
};

}  // namespace brivanto
