#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "editor_modelli.h"

namespace Ui {
class frmModelli;
}

class QTableWidget;

namespace brivanto {

// "Modelli di contratti personalizzati": the users' contract templates,
// the header and the items of one. A template selected in the list is
// shown read-only ("R"); Modifica loads it for editing ("W").
class frmModelli final : public QDialog {
  Q_OBJECT

 public:
  explicit frmModelli(Contesto c, QWidget* genitore = nullptr);
  ~frmModelli() override;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void apertura();
  void caricaElenco();
  void abilitaForm(bool abilitato);
  void selezione();
  void pulisciIntestazione();
  void svuotaGriglie();
  bool modifica();
  void mostraVoci(const QList<VoceModello>& voci);
  void mostraSezione(QChar sezione);
  QTableWidget* grigliaVisibile() const;
  void grigliaCliccata();
  void apriVoce(qint64 idVoce);
  void sposta(int passo);
  void salva();
  void nuovo();
  void duplica();
  void elimina();
  void lasciaPiede();
  qint64 selezionato() const;

  Contesto c_;
  std::unique_ptr<Ui::frmModelli> ui_;
  EditorModelli editor_;
  qint64 idModello_ = 0;
  QChar modo_;
  QChar sezione_ = u'P';
  QTimer nascondiInfo_;
};

}  // namespace brivanto
