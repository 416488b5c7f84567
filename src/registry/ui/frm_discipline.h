/*
 * Declares the dialog that keeps the disciplines listed and the national ones found by a text, and
 * passes on its current id from discipline_ without a copy of its own.
 */
#pragma once

#include <QDialog>
#include <memory>

#include "discipline.h"

namespace Ui {
class frmDisciplineCONI;
}

namespace brivanto {

// "Settori / Discipline": the disciplines and their link to the national
// list of sports disciplines.
class frmDisciplineCONI final : public QDialog {
  Q_OBJECT

 public:
  explicit frmDisciplineCONI(const Contesto& contesto, QWidget* genitore = nullptr);
  // Ui::frmDisciplineCONI is only declared here, so the destructor that frees ui_ must be defined
  // where that type is complete.
  ~frmDisciplineCONI() override;
  qint64 idDisciplinaCorrente() const { return discipline_.idDisciplinaCorrente; }

 private:
  void caricaDiscipline();
  void caricaDisciplineCONI(const QString& testo);
  void associa();
  void collega(qint64 id, const QString& testo);
  void modifica();
  void salva();
  void elimina();
  void modoInserimento();
  int rigaSelezionata() const;

  const Contesto& c_;
  std::unique_ptr<Ui::frmDisciplineCONI> ui_;
  Discipline discipline_;
  QList<DisciplinaElencata> elencate_;
  QList<DisciplinaCONI> trovate_;
};

}  // namespace brivanto
