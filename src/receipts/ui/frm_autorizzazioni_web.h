#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "autorizzazioni_web.h"

namespace Ui {
class frmAutorizzazioniWEB;
}

class QStandardItem;

namespace brivanto {

class ModelloAlberoWEB;

// The "Autorizz." tab of the attendance register: the filters, the tree of
// collaborators and rows with their state on the web attendance service,
// and the ticks saved to it.
class frmAutorizzazioniWEB final : public QWidget {
  Q_OBJECT

 public:
  explicit frmAutorizzazioniWEB(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmAutorizzazioniWEB() override;

  // The "Resp." tab saved: the managers again, the tree emptied.
  void responsabiliCambiati();
  // The "Download" tab ran: saving waits for a new listing.
  void disabilitaSalva();
  bool inCorso() const { return logica_.inCorso() || salvando_; }
  // The listing alone, not the saving.
  bool verificaInCorso() const { return logica_.inCorso(); }
  void altroLavoroWEB(std::function<bool()> inCorso) { logica_.altroLavoroWEB(std::move(inCorso)); }

 private:
  void carica();
  FiltriAutorizzazioni filtri() const;
  void avanza(int fatti, int totale);
  void mostraAlbero();
  void mostraPrimo();
  void usabile(bool si);
  void cmdVerifica_Click();
  void listUtenti_NodeCheck(QStandardItem* voce);
  void spuntaTutti(bool spuntato);
  void cmdModuloWeb_Click();

  Contesto c_;
  std::unique_ptr<Ui::frmAutorizzazioniWEB> ui_;
  AutorizzazioniWEB logica_;
  ModelloAlberoWEB* albero_;
  bool disegnando_ = false;  // the tree is drawn: its ticks are not the user's
  bool salvando_ = false;
};

}  // namespace brivanto
