/*
 * Fills the attendance tab from registro_, which holds the chosen centre, month and year and does
 * the queries and sums. A choice in a combo is first copied into registro_, then the contracts are
 * reloaded if centre, month or year changed, and the rows, summary and calendar are refilled by
 * popolaPresenze. prepara starts the same chain for a collaborator, so it has to run before the
 * tab shows anything useful. Adding and deleting end in popolaPresenze too, which keeps the views
 * in step.
 */
#include "frm_presenze_collaboratore.h"

#include <QStandardItemModel>

#include "archivio.h"
#include "date.h"
#include "elenco_presenze.h"
#include "frm_registro_presenze.h"
#include "griglia_presenze.h"
#include "interazione.h"
#include "orologio.h"
#include "sessione.h"
#include "ui_frm_presenze_collaboratore.h"
#include "vista_elenco.h"

namespace brivanto {

// The two models are children of the tab, which frees them, so the raw pointers need no delete.
// setupUi comes first because everything after it works on the widgets it creates.
SchedaPresenze::SchedaPresenze(const Contesto& contesto, QWidget* genitore)
    : QWidget(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::SchedaPresenze>()),
      registro_(contesto),
      righe_(new QStandardItemModel(0, 5, this)),
      riepilogo_(new QStandardItemModel(0, 3, this)) {
  ui_->setupUi(this);
  righe_->setHorizontalHeaderLabels({QStringLiteral("Giorno"), QStringLiteral("Centro Sportivo"),
                                     QStringLiteral("Qualifica"), QStringLiteral("Ore/Giorni"),
                                     QStringLiteral("Note aggiuntive")});
  riepilogo_->setHorizontalHeaderLabels({QStringLiteral("Qualifica"), QStringLiteral("Quantità"),
                                         QStringLiteral("Importo")});
  ui_->listPresenze->setModel(righe_);
  ui_->listRiepPresenze->setModel(riepilogo_);
  for (int m = 1; m <= 12; ++m) ui_->cMesiP->addItem(nomeMese(m), m);
  const int anno = c_.orologio.oggi().year();
  // Ten years are offered, from eight back to one ahead: in 2024 the list runs from 2016 to 2025.
  for (int a = anno - 8; a <= anno + 1; ++a) ui_->cAnniP->addItem(QString::number(a), a);
  collega();
  mostraVista(false);
}

// Defined here because ui_ can only be destroyed where Ui::SchedaPresenze is a complete type.
SchedaPresenze::~SchedaPresenze() = default;

void SchedaPresenze::prepara(bool solaLettura) {
  solaLettura_ = solaLettura;
  // The combos answer the user's choices alone (activated): filling them
  // here starts nothing.
  mostraElenco(ui_->cCentriP, registro_.elencoCentri());
  ui_->cMesiP->setCurrentIndex(registro_.mese - 1);
  // A year the list does not hold gives index -1 and leaves the combo without a choice.
  ui_->cAnniP->setCurrentIndex(ui_->cAnniP->findData(registro_.anno));
  if (ui_->cCentriP->currentIndex() < 0 && ui_->cCentriP->count() > 0) ui_->cCentriP->setCurrentIndex(0);
  // Read back after the fallback to the first centre, so that registro_ and the combo name the
  // same centre before the contracts are looked up.
  registro_.idCentro = idSelezionato(ui_->cCentriP);
  popolaContrattiPresenze();
}

void SchedaPresenze::collega() {
  // Wraps an action so that centre, month and year all reach registro_ before it runs; the action
  // can then rely on registro_ alone. The index is zero-based and the month is not: January is
  // index 0 and becomes 1. attesa lives until the action has returned.
  const auto scelto = [this](auto azione) {
    return [this, azione] {
      AttesaInterazione attesa(c_.interazione);
      registro_.idCentro = idSelezionato(ui_->cCentriP);
      registro_.mese = ui_->cMesiP->currentIndex() + 1;
      registro_.anno = ui_->cAnniP->currentData().toInt();
      azione();
    };
  };
  connect(ui_->cCentriP, &QComboBox::activated, this, scelto([this] { popolaContrattiPresenze(); }));
  for (QComboBox* c : {ui_->cMesiP, ui_->cAnniP})
    connect(c, &QComboBox::activated, this, scelto([this] { popolaContrattiPresenze(); }));
  connect(ui_->cContrattiP, &QComboBox::activated, this, scelto([this] { popolaPresenze(); }));
  // A click on any row enables deletion, ticked or not; which rows go is settled later by
  // presenzeSpuntate.
  connect(ui_->listPresenze, &QAbstractItemView::clicked, this,
          [this] { ui_->cmdEliminaP->setEnabled(righe_->rowCount() > 0); });
  connect(ui_->listPresenze, &QAbstractItemView::doubleClicked, this, [this] {
    c_.interazione.messaggio(QStringLiteral("Per poter modificare una presenza è necessario accedere alla gestione "
                                            "presenze dal menu principale"),
                             titoloAttenzione, Icona::informazione);
    cmdAddPresenza_Click();
  });
  connect(ui_->gridPresenzeMese, &QAbstractItemView::doubleClicked, this, [this] {
    c_.interazione.messaggio(QStringLiteral("Per modificare una presenza devi visualizzare il rapportino nell'altro "
                                            "formato.\r\n\r\nPremi il pulsante 'Tabella' che trovi in basso a sinistra"),
                             titoloAttenzione, Icona::informazione);
  });
  connect(ui_->cmdTabella, &QPushButton::clicked, this, [this] { mostraVista(false); });
  connect(ui_->cmdCalendario, &QPushButton::clicked, this, [this] {
    mostraVista(true);
    popolaPresenze();
  });
  connect(ui_->cmdAddPresenza, &QPushButton::clicked, this, &SchedaPresenze::cmdAddPresenza_Click);
  connect(ui_->cmdEliminaP, &QPushButton::clicked, this, &SchedaPresenze::cmdEliminaP_Click);
  connect(ui_->cmdStampaPresenze, &QPushButton::clicked, this, [this] { registro_.stampaPresenze(); });
}

void SchedaPresenze::popolaContrattiPresenze() {
  ui_->cContrattiP->clear();
  for (const ContrattoPresenze& k : registro_.popolaContrattiPresenze()) ui_->cContrattiP->addItem(k.testo, k.id);
  // A lone contract is chosen for the user; with none or several the combo stays at -1 until a
  // choice is made.
  ui_->cContrattiP->setCurrentIndex(ui_->cContrattiP->count() == 1 ? 0 : -1);
  popolaPresenze();
}

void SchedaPresenze::popolaPresenze() {
  // Without a chosen contract this lookup is skipped, but the rows, summary and calendar below are
  // still refreshed, so nothing from an earlier choice stays on screen unrefreshed.
  if (const int i = ui_->cContrattiP->currentIndex(); i >= 0)
    registro_.recuperaQualContrattoPresenze(ui_->cContrattiP->itemData(i).toLongLong());
  mostraRighePresenze(righe_, ui_->listPresenze, registro_.popolaPresenze());
  mostraRiepilogoPresenze(riepilogo_, ui_->listRiepPresenze, registro_.calcolaRiepPresenze());
  popolaCalendarioPresenze(c_, {this, ui_->cMesiP, ui_->cAnniP, ui_->cCentriP, ui_->cmdCalendario,
                                ui_->gridPresenzeMese});
  ui_->cmdStampaPresenze->setEnabled(righe_->rowCount() > 0);
}

void SchedaPresenze::mostraVista(bool calendario) {
  ui_->listPresenze->setVisible(!calendario);
  ui_->gridPresenzeMese->setVisible(calendario);
  ui_->cmdCalendario->setEnabled(!calendario);
  ui_->cmdTabella->setEnabled(calendario);
}

// The register keeps its own collaborator: the card's comes back after it.
void SchedaPresenze::cmdAddPresenza_Click() {
  const qint64 idDip = c_.sessione.idDipCorrente;
  {
    // The inner block destroys the register, destructor included, before the session's id is put
    // back, so nothing the dialog does while closing can replace the restored value.
    frmPresenze registro(c_, this);
    registro.exec();
  }
  c_.sessione.idDipCorrente = idDip;
  popolaPresenze();
}

void SchedaPresenze::cmdEliminaP_Click() {
  if (!modificheConsentite(c_, 5, solaLettura_)) return;
  // A deletion that does not go through leaves the list, its ticks and the button as they are.
  // After a successful one the button waits for a new click on the list.
  if (!registro_.elimina(presenzeSpuntate(righe_))) return;
  popolaPresenze();
  ui_->cmdEliminaP->setEnabled(false);
}

}  // namespace brivanto
