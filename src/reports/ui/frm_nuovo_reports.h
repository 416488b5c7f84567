#pragma once

#include <QDialog>
#include <memory>

#include "nuovo_reports.h"

namespace Ui {
class frmNuovoReports;
}

class QListWidget;
class QListWidgetItem;

namespace brivanto {

// The designer of a personal report model: the controls mirror its logic
// and give it the user's actions.
class frmNuovoReports final : public QDialog {
  Q_OBJECT

 public:
  // `idReport`: the model to change; 0 for a new one.
  frmNuovoReports(const Contesto& contesto, qint64 idReport, QWidget* genitore = nullptr);
  ~frmNuovoReports() override;

  // False when the catalogue or the model could not be read (the user was
  // told): the form is not to be shown.
  bool caricato() const { return caricato_; }
  const NuovoReports& logica() const { return logica_; }

  // "Chiudi", the window's close button and Esc ask first.
  void reject() override;

 private:
  using Sezione = NuovoReports::Sezione;
  void collega();
  void collegaSezione(Sezione s);
  void mostra(int rigaAnagrafica = -1, int rigaValori = -1);
  QListWidget* disponibili(Sezione s) const;
  QListWidget* scelti(Sezione s) const;
  void aggiungi(Sezione s, const QListWidgetItem* voce);
  void rimuovi(Sezione s, int riga);
  void sposta(Sezione s, int verso);
  void sceltaAggregazione(NuovoReports::Aggregazione a, bool scelto);
  void sceltaValori(NuovoReports::Valori v, bool scelto);
  void ckTotali_Click(bool spuntato);
  void cmdSalva_Click();

  Contesto c_;
  std::unique_ptr<Ui::frmNuovoReports> ui_;
  NuovoReports logica_;
  bool caricato_ = false;
};

}  // namespace brivanto
