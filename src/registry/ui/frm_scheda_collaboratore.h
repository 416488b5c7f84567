#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "marcatore_nascita.h"
#include "presenze_web.h"
#include "scheda_collaboratore.h"

namespace Ui {
class frmDip;
}

class QComboBox;
namespace brivanto {
class SchedaBuste;
class SchedaContratti;
class SchedaPresenze;
class SchedaRicevute;
}
class QLineEdit;
class QTimer;

namespace brivanto {

// The collaborator card: personal data, with the tabs of contracts,
// attendance, receipts and payslips. The collaborator is the session's
// idDipCorrente (below 1: a new one).
class frmDip final : public QDialog {
  Q_OBJECT

 public:
  // `unSoloCentro`: the user sees one centre at most, so the yearly
  // threshold always sums every centre.
  frmDip(const Contesto& contesto, bool unSoloCentro, QWidget* genitore = nullptr);
  ~frmDip() override;

 protected:
  // The card's unload runs however the card closes: its close button or
  // window, Esc (which rejects without a close event) or a deletion. Typed
  // work not stored, of the personal data, a contract or a receipt, is
  // asked about first.
  void closeEvent(QCloseEvent* evento) override;
  void done(int risultato) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void preparaLayout(bool unSoloCentro);
  void collega();
  void caricaNuovo();
  void caricaEsistente();
  void dopoCaricamento();
  void mostraIntestazione(const QString& nome, const QString& cognome);
  void cmdTAB_Click(int indice);
  void cRegNascita_Click();
  void cRegioni_Click();
  void cProvince_Click();
  void cPagamPref_Click();
  void ckEstero_Click(bool estero);
  void uscitaData(QLineEdit* campo, bool conAvviso);
  void codiceFiscale(bool soloVerifica);
  void Command5_Click();
  void cAnni_Click();
  void mostraSogliaTuttiCentri(int anno);
  void cmdInsCompExtra_Click();
  void cmdSalva_Click();
  void dopoSalvataggio(bool inserito);
  void ricordaAnagrafica();
  void cmdEliminaDip_Click();
  void cmdAllinea_Click();
  void guida(int passo, bool caricamento);
  DatiAnagrafica datiAnagrafica() const;
  LuogoNascita luogoNascita() const;
  int annoExtra() const;
  void aggiornaCollegamentoWeb();
  bool lascia();
  void scarica();

  Contesto c_;
  std::unique_ptr<Ui::frmDip> ui_;
  PresenzeWEB web_;
  SchedaCollaboratore scheda_;
  std::unique_ptr<MarcatoreNascita> marcatore_;
  QTimer* timerSalva_;
  SchedaContratti* contratti_;
  SchedaBuste* buste_;
  SchedaPresenze* presenze_;
  SchedaRicevute* ricevute_;
  bool caricamentoScheda_ = false;
  bool scaricata_ = false;
  QString tastiDigitati_;
  // The personal data as shown once loaded or last saved.
  QStringList anagraficaMostrata_;
};

}  // namespace brivanto
