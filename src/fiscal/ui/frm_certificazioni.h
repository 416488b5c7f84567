#pragma once

#include <QDialog>
#include <memory>

#include "certificazioni.h"

namespace Ui {
class frmCertificazioni;
}

namespace brivanto {

// "Certificazione UNICA": tax year, withholding agent and target format,
// the sender of the telematic file, and the export with its progress bar;
// the yearly summary letters and the CU forms as PDF from a telematic file.
class frmCertificazioni final : public QDialog {
  Q_OBJECT

 public:
  frmCertificazioni(const Contesto& contesto, SchedeAnagraficheCU& schede, QWidget* genitore = nullptr);
  ~frmCertificazioni() override;

  // The output folder as if chosen with "Sfoglia" (the folder picker).
  void cartellaScelta(const QString& cartella);
  // The telematic file as if chosen with "Sfoglia" (the file dialog).
  void fileTelematicoScelto(const QString& file);

 private:
  void collega();
  void carica();
  void caricaListaSoftware();
  void listSoftware_Click();
  void ckInvio_Click();
  void ckCSV_Click(bool scelto);
  void cmdCSV_Click();
  void Command1_Click();
  void cmdStringaTelematica_Click();
  void cmdCertif_Click();
  void cmdStampaCU_Click();
  void avanzamento(int fatti, int totale);
  SceltaCU scelta() const;

  Contesto c_;
  std::unique_ptr<Ui::frmCertificazioni> ui_;
  Certificazioni logica_;
};

}  // namespace brivanto
