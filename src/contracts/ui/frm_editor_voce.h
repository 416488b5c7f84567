#pragma once

#include <QDialog>
#include <memory>

#include "editor_voce.h"

namespace Ui {
class frmTestoContratto;
}

class QComboBox;

namespace brivanto {

// "Visualizza / Modifica testo contratto": one premise or article of a
// template. `idVoce` 0 writes a new item in `sezione` ('P' or 'A');
// `solaLettura` shows an item without letting it change.
class frmTestoContratto final : public QDialog {
  Q_OBJECT

 public:
  frmTestoContratto(Contesto c, qint64 idModello, qint64 idVoce, bool solaLettura, QChar sezione,
                    QWidget* genitore = nullptr);
  ~frmTestoContratto() override;

 private:
  void carica(const VoceModello& voce);
  QChar sezione() const;
  void sezioneScelta();
  void campoScelto(QComboBox* elenco);
  void salva();
  void elimina();
  void abilita();
  void nuovaVoce();

  std::unique_ptr<Ui::frmTestoContratto> ui_;
  EditorVoce editor_;
  qint64 idVoce_;
};

}  // namespace brivanto
