#pragma once

#include <QDialog>
#include <QStandardItemModel>
#include <functional>
#include <memory>

#include "doc_via_email.h"

namespace Ui {
class frmDocViaEmail;
}

namespace brivanto {

// "Invio documentazione": the filters, the documents of the kind with a
// tick on each row, viewing them as one PDF and sending them.
class frmDocViaEmail final : public QDialog {
  Q_OBJECT

 public:
  // `configuraPosta` opens the options on their e-mail tab.
  frmDocViaEmail(const Contesto& contesto, std::function<void()> configuraPosta, QWidget* genitore = nullptr);
  ~frmDocViaEmail() override;

  const DocViaEmail& logica() const { return logica_; }
  void riempiElenco();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void carica();
  void collega();
  void mostraRighe();
  void larghezzaAlleRighe();
  void impostaColonne();
  void cStato_Click();
  void filtro_Click();
  void cCentri_Click();
  void mostraPeriodoUltimeRicevute();
  void cAnno_Click();
  void cmdStampa_Click();
  void cmdInvia_Click();
  void cmdSfoglia_Click();
  void spuntaTutte(bool spuntata);
  void abilitaInvio();

  Contesto c_;
  std::function<void()> configuraPosta_;
  std::unique_ptr<Ui::frmDocViaEmail> ui_;
  DocViaEmail logica_;
  QStandardItemModel modello_;
  bool inCaricamento_ = false;
  bool apertoIlPrimoElenco_ = false;
};

}  // namespace brivanto
