// The contract menu of the card's list and the prolongation and cessation
// acts of the contract being modified.
#include <QMenu>
#include <QTreeWidget>

#include "date.h"
#include "frm_atti_contratto.h"
#include "frm_contratti_collaboratore.h"
#include "impostazioni.h"
#include "interazione.h"
#include "sessione.h"
#include "ui_frm_contratti_collaboratore.h"

namespace brivanto {

namespace {

// Positions in listContratti. The first two build the description shown for a deletion, the last
// holds the end whose leading mark abilitaMenu reads.
constexpr int colonnaTipo = 1, colonnaQualifica = 2, colonnaFine = 6;

// The caption of each entry, in menu order; an empty name is a separator.
const std::pair<const char*, const char*> vociMenu[] = {
    {"mnuModContratto", "Modifica contratto"},
    {"mnuProlungamento", "Prolunga contratto"},
    {"mnuCessazione", "Cessa contratto"},
    {"mnuDuplicaContratto", "Duplica"},
    {"mnuDuplicaAnnoSuccessivo", "Duplica per l'anno successivo"},
    {"", ""},
    {"mnuStampaContratto", "Stampa Contratto Principale"},
    {"mnuStampa2docYD", "Stampa Contratto e Privacy (YD)"},
    {"mnuContrattoWord", "Esporta contratto in WORD"},
    {"mnuStampaFineContratto", "Stampa Lettera di Fine Contratto"},
    {"mnuStampaProl", "Stampa Lettera di Prolungamento"},
    {"mnuStampaProl_JQ", "Stampa Lettera di Prolungamento (Sorvena)"},
    {"mnuStampaRecesso", "Stampa Lettera di Recesso Anticipato"},
    {"mnuStampaCess", "Stampa Lettera di Dimissioni"},
    {"mnuPrivacyXB", "Stampa informativa Privacy (XB)"},
    {"mnuIncaricoXB", "Stampa lettera d'incarico (XB)"},
    {"mnuStampa3docXB", "Stampa Incarico, Contratto e Privacy (XB)"},
    {"", ""},
    {"mnuDelContratto", "Elimina contratto"},
};

// Sets both states on their own, since a hidden entry and a greyed one are separate properties of
// the action.
void mostra(QAction* voce, bool visibile, bool attiva) {
  voce->setVisible(visibile);
  voce->setEnabled(attiva);
}

}  // namespace

// Creates the menu before anything calls voce(), which dereferences mnuContratti_ without a test.
void SchedaContratti::creaMenu() {
  mnuContratti_ = new QMenu(QStringLiteral("Contratti"), this);
  mnuContratti_->setObjectName(QStringLiteral("mnuContratti"));
  for (const auto& [nome, testo] : vociMenu) {
    // Tests the first character, so an empty name in vociMenu becomes a separator and gets no
    // object name.
    if (!*nome) {
      mnuContratti_->addSeparator();
      continue;
    }
    QAction* voce = mnuContratti_->addAction(QString::fromUtf8(testo));
    // The object name is the key for voce(); the caption can be changed freely, the name only
    // together with its uses here and in the documents table.
    voce->setObjectName(QLatin1String(nome));
  }
  const Impostazioni& o = c_.impostazioni;
  // abilitaMenu does not touch this entry, so the option read here holds for the life of the menu.
  // The YD and XB entries, by contrast, are worked out again for each row.
  voce("mnuDuplicaContratto")->setVisible(o.opzBustePaga != 0);
  // Stays hidden until abilitaMenu meets a lengthened contract with opzProrogheJQ on.
  voce("mnuStampaProl_JQ")->setVisible(false);
  voce("mnuStampa2docYD")->setVisible(o.opzDocumentiYD != 0);
  for (const char* nome : {"mnuPrivacyXB", "mnuIncaricoXB", "mnuStampa3docXB"})
    voce(nome)->setVisible(o.opzDocumentiXB != 0);
  connect(voce("mnuModContratto"), &QAction::triggered, this, &SchedaContratti::mnuModContratto_Click);
  connect(voce("mnuProlungamento"), &QAction::triggered, this, [this] {
    // The contract has to be loaded first, because apriAtti works on idContrattoCorrente_ and the
    // form's fields; a refused load opens no dialog.
    if (mnuModContratto_Click()) apriAtti(u'P');
  });
  connect(voce("mnuCessazione"), &QAction::triggered, this, [this] {
    if (mnuModContratto_Click()) apriAtti(u'C');
  });
  connect(voce("mnuDuplicaContratto"), &QAction::triggered, this, [this] { duplica(false); });
  connect(voce("mnuDuplicaAnnoSuccessivo"), &QAction::triggered, this, [this] { duplica(true); });
  connect(voce("mnuDelContratto"), &QAction::triggered, this, &SchedaContratti::mnuDelContratto_Click);
  collegaDocumenti();
  ui_->listContratti->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->listContratti, &QTreeWidget::itemClicked, this, &SchedaContratti::abilitaMenu);
  connect(ui_->listContratti, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    QTreeWidgetItem* riga = ui_->listContratti->itemAt(punto);
    // A click on the empty area below the rows, or on a disabled list, opens nothing.
    if (!riga || !ui_->listContratti->isEnabled()) return;
    // The handlers find their contract through currentItem(), so the clicked row has to become
    // current before the menu opens; otherwise they would act on the row selected earlier.
    ui_->listContratti->setCurrentItem(riga);
    abilitaMenu(riga);
    // The point arrives in viewport coordinates, so the viewport and not the list widget maps it
    // to the screen.
    mnuContratti_->popup(ui_->listContratti->viewport()->mapToGlobal(punto));
  });
}

// Searches only the menu's direct children, where addAction puts its actions. An unknown name
// gives null, and the callers use the result without testing it.
QAction* SchedaContratti::voce(const char* nome) const {
  return mnuContratti_->findChild<QAction*>(QLatin1String(nome), Qt::FindDirectChildrenOnly);
}

// Splits the key stored in the row's first column. With no current row the list is empty, so
// callers compare its size with the highest part they need before indexing it.
QStringList SchedaContratti::chiaveSelezionata() const {
  const QTreeWidgetItem* riga = ui_->listContratti->currentItem();
  return riga ? riga->data(0, Qt::UserRole).toString().split(u'-') : QStringList();
}

// The entries a row allows: documents by its type, letters by the mark of
// its end ("-" shortened, "+" lengthened by the latest act).
void SchedaContratti::abilitaMenu(QTreeWidgetItem* riga) {
  if (!riga) return;
  const Impostazioni& o = c_.impostazioni;
  // value(4) tolerates a short key: the missing part reads as an empty string and the type becomes
  // 0.
  const qint64 tipo = riga->data(0, Qt::UserRole).toString().split(u'-').value(4).toLongLong();
  const QString fine = riga->text(colonnaFine);
  // A text starting with "-" enables the resignation letter and disables the prolongation one; "+"
  // does the opposite, and an unmarked end disables both.
  const bool accorciato = fine.startsWith(u'-'), allungato = fine.startsWith(u'+');
  const bool documenti = tipo != tipoForfettario;
  for (const char* nome : {"mnuStampaContratto", "mnuContrattoWord", "mnuStampaFineContratto"})
    voce(nome)->setEnabled(documenti);
  // Needs both the option and a lengthened end, and is hidden otherwise, while the ordinary
  // prolongation letter is merely greyed.
  mostra(voce("mnuStampaProl_JQ"), allungato && o.opzProrogheJQ != 0, allungato && o.opzProrogheJQ != 0);
  voce("mnuStampaProl")->setEnabled(allungato);
  voce("mnuStampaCess")->setEnabled(accorciato);
  if (accorciato || !allungato) voce("mnuStampaRecesso")->setEnabled(accorciato);
  // The option alone is not enough: a flat-rate contract hides these entries too.
  const bool xb = o.opzDocumentiXB != 0 && documenti, yd = o.opzDocumentiYD != 0 && documenti;
  for (const char* nome : {"mnuPrivacyXB", "mnuIncaricoXB", "mnuStampa3docXB"}) mostra(voce(nome), xb, xb);
  mostra(voce("mnuStampa2docYD"), yd, yd);
}

// Loads the selected contract for modification; false when refused.
bool SchedaContratti::mnuModContratto_Click() {
  // The key is tested first, so consentito() is not asked when no usable row is selected.
  if (chiaveSelezionata().size() < 5 || !contratti_.consentito()) return false;
  caricaSelezionato();
  return true;
}

void SchedaContratti::duplica(bool annoSuccessivo) {
  const QStringList chiave = chiaveSelezionata();
  if (chiave.size() < 3 || !contratti_.dirittoContratti()) return;
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler duplicare il contratto selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return;
  const qint64 id = chiave.value(2).toLongLong();
  // The two operations take the name differently: one string with the surname first for the next
  // year, name and surname apart for the plain copy.
  const auto nuovo = annoSuccessivo ? operazioni_.duplicaContratto(id, contratti_.cognome + u' ' + contratti_.nome)
                                    : operazioni_.duplica(id, contratti_.nome, contratti_.cognome);
  // Without a result the list stays as it is and neither message appears.
  if (!nuovo) return;
  visContrattiDIP();
  c_.interazione.messaggio(annoSuccessivo ? QStringLiteral("Contratto duplicato! Le date del contratto sono state "
                                                           "impostate per il nuovo anno sportivo.\r\nE' possibile "
                                                           "modificarle facendo doppio click sul contratto.")
                                          : QStringLiteral("Il contratto è stato duplicato!"),
                           QStringLiteral("Informazione"), Icona::informazione);
  c_.interazione.messaggio(QStringLiteral("Affinché il collaboratore possa inserire le presenze online è necessario "
                                          "autorizzarlo! Clicca sul pulsante PRESENZE e poi vai su AUTORIZZAZIONI."),
                           titoloAttenzione, Icona::informazione);
}

void SchedaContratti::mnuDelContratto_Click() {
  const QTreeWidgetItem* riga = ui_->listContratti->currentItem();
  const QStringList chiave = chiaveSelezionata();
  if (!riga || chiave.size() < 3) return;
  // The description is taken from the row's cells here, before visContrattiDIP refreshes the list;
  // riga must not be used after that call.
  if (!operazioni_.elimina(chiave.value(2).toLongLong(),
                           riga->text(colonnaTipo) + u' ' + riga->text(colonnaQualifica), contratti_.nome,
                           contratti_.cognome))
    return;
  visContrattiDIP();
  // Reached only when the deletion went through, so a refused one does not make the receipts
  // reload.
  emit ricevuteCambiate();
}

// The initialiser is positional and has to follow the member order of DateContratto. The effective
// end has no field here, so it is carried over from contratti_.modifica instead of being lost.
DateContratto SchedaContratti::dateDaCampi() const {
  const auto d = [](const QLineEdit* e) { return leggiDataTesto(e->text()); };
  return {d(ui_->tDataContratto),
          d(ui_->tFine),
          contratti_.modifica.date.fineEffettiva,
          d(ui_->tDataContrProl),
          d(ui_->tdataFineProl),
          d(ui_->tDataContrCess),
          d(ui_->tDataCessazione)};
}

// Writes back only the four dates of the acts; the contract's own date and end keep what the
// fields hold.
void SchedaContratti::campiDaDate(const DateContratto& d) {
  ui_->tDataContrProl->setText(testoData(d.dataContrProl));
  ui_->tdataFineProl->setText(testoData(d.dataFineProl));
  ui_->tDataContrCess->setText(testoData(d.dataContrCess));
  ui_->tDataCessazione->setText(testoData(d.dataCessazione));
}

// The acts dialog on the contract being modified; then the contract is
// stored when an act changed, otherwise its edit is cancelled.
void SchedaContratti::apriAtti(QChar operazione) {
  if (idContrattoCorrente_ <= 0) return;
  ModificaContratto& modifica = contratti_.modifica;
  // The dialog works on the shared modifica, so dates typed but not yet stored have to be copied
  // into it first.
  modifica.date = dateDaCampi();
  // Cleared before each run: a flag left true by earlier acts would store the contract even if
  // this dialog changed nothing.
  modifica.scadenzeModificate = false;
  frmScadContratti dialogo(c_, idContrattoCorrente_, operazione, modifica,
                           ui_->cTipiContratto->currentText() + u' ' + ui_->cContrattiPers->currentText(),
                           contratti_.nome + u' ' + contratti_.cognome, this);
  dialogo.exec();
  if (modifica.scadenzeModificate) campiDaDate(modifica.date);
  // Tested after campiDaDate, so a prolongation date just set in the dialog counts as well as one
  // that was there before.
  if (operazione == u'P' && c_.impostazioni.opzProrogheJQ != 0 && !ui_->tDataContrProl->text().isEmpty())
    for (QWidget* w : {static_cast<QWidget*>(ui_->labelCampi75), static_cast<QWidget*>(ui_->tCompTOTALE)}) {
      w->setVisible(true);
      w->setEnabled(true);
    }
  // Both branches go through the handlers of the form's own buttons, so an act ends the edit in
  // the same way as a click.
  if (modifica.scadenzeModificate)
    cmdInsContratto_Click();
  else
    cmdAnnContratto_Click();
}

}  // namespace brivanto
