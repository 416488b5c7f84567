/*
 * Edits the program's users and reads their operation log. Choosing a name in cUtenti loads that
 * user through utenti_ into the rights grid and the two selection lists; saving reads the same
 * widgets back into a Utente. The grid text is therefore the working copy of the rights, with no
 * other copy kept in the dialog. Combos and lists are filled with their signals blocked, so code
 * that refills them must itself clear or reload what depends on the choice. The log filters below
 * work apart from the chosen user.
 */
#include "frm_utenti.h"

#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "apri_con_shell.h"
#include "campi_form.h"
#include "centra_form.h"
#include "colonne_elenco.h"
#include "date.h"
#include "filtro_tasti.h"
#include "frm_centri_sportivi.h"
#include "frm_new_utente.h"
#include "frm_password.h"
#include "frm_sedi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "orologio.h"
#include "permessi.h"
#include "sessione.h"
#include "ui_frm_utenti.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The position is the right's identity: entry n labels grid row n and concessi[n], and its number
// is n + 1. Moving an entry would attach its label to another right and upset the rows hidden by
// index in preparaGriglia.
const char* const etichetteDiritti[numeroDiritti] = {
    "Anagrafica Centri e Sedi", "Modelli di contratto", "Collaboratori", "Contratti", "Presenze",
    "Ricevute", "Certificazioni", "Reports", "Opzioni", "Utenti e permessi",
    "LiveUpdate", "Buste paga", "Gestione archivi", "Libro Unico del Lavoro"};

constexpr int colonnaNega = 2;
constexpr int colonnaConsenti = 3;
// Also the value cmdSalva_Click compares with, so the mark is data and not only decoration.
const QString segno = QStringLiteral("x");

// Twips of the grid as pixels (15 twips a pixel).
constexpr int pixel(int twips) { return twips / 15; }

// A sorted combo is left with no current entry, so whoever fills it must choose one afterwards if
// one is wanted. A widget of another type is left as it is.
void ordina(QWidget* lista) {
  if (auto* combo = qobject_cast<QComboBox*>(lista)) {
    combo->model()->sort(0);
    combo->setCurrentIndex(-1);
  } else if (auto* elenco = qobject_cast<QListWidget*>(lista)) {
    elenco->sortItems();
  }
}

// The user combo does not load a user while it is filled.
void riempiOrdinato(QWidget* lista, const Elenco& voci) {
  const QSignalBlocker blocco(lista);
  mostraElenco(lista, voci);
  ordina(lista);
}

// Every entry when the user's list is "all".
void selezionaAutorizzati(QListWidget* lista, const QList<qint64>& id) {
  for (int i = 0; i < lista->count(); ++i)
    lista->item(i)->setSelected(id.isEmpty() || id.contains(lista->item(i)->data(Qt::UserRole).toLongLong()));
}

// Collects, in list order, the ids stored under Qt::UserRole, the same role selezionaAutorizzati
// compares when it marks the entries.
QList<qint64> selezionati(const QListWidget* lista) {
  QList<qint64> id;
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected()) id << lista->item(i)->data(Qt::UserRole).toLongLong();
  return id;
}

}  // namespace

frmUtenti::frmUtenti(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmUtenti>()), utenti_(contesto) {
  ui_->setupUi(this);
  preparaCampoData(ui_->tInizio, c_.orologio);
  preparaCampoData(ui_->tFine, c_.orologio);
  preparaCampi(this, u'C');
  // The handlers are connected once the form is filled.
  preparaGriglia();
  riempiUtenti();
  riempiCentri();
  riempiSedi();
  preparaFiltriLog();
  // Set before toggled is connected: otherwise a stored true would run ckLogin_Click and ask for a
  // login change nobody requested.
  ui_->ckLogin->setChecked(utenti_.loginAlProssimoAvvio());
  // Right 1 is the first of etichetteDiritti, centres and sites; without it the lists can still be
  // used, but their two add buttons are off.
  const bool anagrafiche = abilitato(1, c_.impostazioni, c_.sessione);
  ui_->cmdAddCentro->setEnabled(anagrafiche);
  ui_->cmdAddSede->setEnabled(anagrafiche);

  connect(ui_->cUtenti, &QComboBox::currentIndexChanged, this, &frmUtenti::cUtenti_Click);
  connect(ui_->cmdAddUtente, &QPushButton::clicked, this, &frmUtenti::cmdAddUtente_Click);
  connect(ui_->cmdPassword, &QPushButton::clicked, this, &frmUtenti::cmdPassword_Click);
  connect(ui_->grPermessi, &QTableWidget::cellClicked, this, &frmUtenti::grPermessi_Click);
  connect(ui_->cmdAddCentro, &QPushButton::clicked, this, [this] {
    frmCentri(c_, this).exec();
    riempiCentri();
  });
  connect(ui_->cmdAddSede, &QPushButton::clicked, this, [this] {
    frmSedi(c_, this).exec();
    riempiSedi();
  });
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmUtenti::cmdElimina_Click);
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmUtenti::cmdSalva_Click);
  connect(ui_->ckLogin, &QCheckBox::toggled, this, &frmUtenti::ckLogin_Click);
  // activated fires only on a choice by the user, so the index set in code by preparaFiltriLog
  // does not enable saving.
  connect(ui_->cDelLog, &QComboBox::activated, this, [this] { ui_->cmdSalvaLog->setEnabled(true); });
  connect(ui_->cmdSalvaLog, &QPushButton::clicked, this, &frmUtenti::cmdSalvaLog_Click);
  connect(ui_->cmdVisualizza, &QPushButton::clicked, this, &frmUtenti::cmdVisualizza_Click);
  connect(ui_->cmdTutorial, &QPushButton::clicked, this,
          [this] { apriConShell(indirizzoSitoProdotto + QStringLiteral("/videotutorial-utenti/"), c_.azioni); });
  centraForm(*this);
}

// Defined here, where ui_frm_utenti.h makes Ui::frmUtenti complete; the unique_ptr could not
// delete the type that the header only declares.
frmUtenti::~frmUtenti() = default;

// One row per right: its number (hidden), its name, "Nega" and "Consenti".
// The archives right is never shown, the payslips right only where
// payslips are kept.
void frmUtenti::preparaGriglia() {
  QTableWidget* g = ui_->grPermessi;
  g->setColumnCount(4);
  g->setRowCount(numeroDiritti);
  g->setHorizontalHeaderLabels({QString(), QStringLiteral("Funzionalità"), QStringLiteral("Nega"),
                                QStringLiteral("Consenti")});
  QFont grassetto = g->horizontalHeader()->font();
  grassetto.setBold(true);
  g->horizontalHeaderItem(1)->setFont(grassetto);
  g->verticalHeader()->hide();
  g->setColumnHidden(0, true);
  // The division drops the remainder: 2800 twips give 186 pixels, 1100 give 73 and 300 give 20.
  g->setColumnWidth(1, pixel(2800));
  g->setColumnWidth(colonnaNega, pixel(1100));
  g->setColumnWidth(colonnaConsenti, pixel(1100));
  for (int n = 0; n < numeroDiritti; ++n) {
    // Two digits with a leading zero, so row 0 holds "01". The table takes ownership of the items.
    g->setItem(n, 0, new QTableWidgetItem(QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'))));
    g->setItem(n, 1, new QTableWidgetItem(QString::fromUtf8(etichetteDiritti[n])));
    for (int colonna : {colonnaNega, colonnaConsenti}) {
      auto* cella = new QTableWidgetItem;
      cella->setTextAlignment(Qt::AlignCenter);
      g->setItem(n, colonna, cella);
    }
    g->setRowHeight(n, pixel(300));
  }
  // Wider where a larger font needs it, the two choices alike.
  allargaColonne(*g);
  // Taken after allargaColonne, which may have widened the two columns by different amounts.
  const int scelta = std::max(g->columnWidth(colonnaNega), g->columnWidth(colonnaConsenti));
  for (int colonna : {colonnaNega, colonnaConsenti}) g->setColumnWidth(colonna, scelta);
  // Hidden rows still exist: they are loaded and read back like the others, so saving carries
  // their rights along unchanged.
  g->setRowHidden(12, true);
  g->setRowHidden(11, c_.impostazioni.opzBustePaga == 0);
}

void frmUtenti::preparaFiltriLog() {
  const QDate oggi = c_.orologio.oggi();
  // The default period covers the days of log kept: with 30 days and today 31 March, it starts on
  // 1 March.
  ui_->tInizio->setText(testoData(oggi.addDays(-qint64(valoreNumerico(c_.impostazioni.opzDelLog)))));
  ui_->tFine->setText(testoData(oggi));
  // The space before the 7 makes the text sort put it ahead of 15; a bare "7" would come after
  // "60".
  riempiOrdinato(ui_->cDelLog, vociFisse({{" 7", 7}, {"15", 15}, {"30", 30}, {"45", 45}, {"60", 60}, {"90", 90}}));
  const int giorni = int(valoreNumerico(c_.impostazioni.opzDelLog));
  // Rebuilds the label from the number, so 7 looks for " 7". A value that is not among the entries
  // gives -1 and leaves the combo without a choice.
  ui_->cDelLog->setCurrentIndex(
      ui_->cDelLog->findText(giorni < 10 ? u' ' + QString::number(giorni) : c_.impostazioni.opzDelLog.trimmed()));
  riempiOrdinato(ui_->cTipoOper,
                 vociFisse({{"", -1}, {"[+] Inserimenti", 1}, {"[-] Cancellazioni", 2}, {"[!] Modifiche/Errori", 3},
                            {"[N] Reports/Accessi", 4}}));
  // These are log section codes, handed to stampaLog, and do not always equal the rights' numbers:
  // Libro Unico is 13 and Gestione archivi 14 here, while in etichetteDiritti they are the 14th
  // and the 13th.
  Elenco sezioni = vociFisse({{" ", 0}, {"Anagrafica Centri e Sedi", 1}, {"Modelli di contratto", 2},
                              {"Collaboratori", 3}, {"Contratti", 4}, {"Presenze", 5}, {"Ricevute", 6},
                              {"Certificazioni", 7}, {"Reports", 8}, {"Opzioni", 9}, {"Utenti e permessi", 10},
                              {"LiveUpdate", 11}, {"Libro Unico del Lavoro", 13}, {"Gestione archivi", 14}});
  if (c_.impostazioni.opzBustePaga) sezioni.voci << VoceElenco{QStringLiteral("Buste paga"), 12};
  riempiOrdinato(ui_->cArea, sezioni);
}

void frmUtenti::riempiUtenti(const QString& daMostrare) {
  const QString id = QStringLiteral("id"), utente = QStringLiteral("utente"), tabella = QStringLiteral("utenti");
  // Only the log's combo gets the opzioneTutti entry; the editing combo needs one real user.
  riempiOrdinato(ui_->cUtenti, elencoCombo(c_.db, -1, tabella, QString(), id, utente));
  riempiOrdinato(ui_->cUtentiLOG, elencoCombo(c_.db, -1, tabella, opzioneTutti, id, utente));
  // Runs after the blockers are gone, so finding the name emits currentIndexChanged and, once
  // connected, cUtenti_Click loads that user. With no name given, nobody is selected and the grid
  // is left as it was.
  if (!daMostrare.isEmpty()) ui_->cUtenti->setCurrentIndex(ui_->cUtenti->findText(daMostrare));
}

void frmUtenti::riempiCentri() {
  riempiOrdinato(ui_->listCentri,
                 elencoCombo(c_.db, -1, QStringLiteral("centriSportivi"), QString(), QStringLiteral("id"),
                             QStringLiteral("Sigla")));
}

void frmUtenti::riempiSedi() {
  riempiOrdinato(ui_->listSEDI,
                 elencoCombo(c_.db, -1, QStringLiteral("sedi"), QString(), QStringLiteral("id"), QStringLiteral("sigla")));
}

// Writes both cells, so each row it touches has exactly one mark.
void frmUtenti::segnaDiritto(int riga, bool concesso) {
  ui_->grPermessi->item(riga, colonnaNega)->setText(concesso ? QString() : segno);
  ui_->grPermessi->item(riga, colonnaConsenti)->setText(concesso ? segno : QString());
}

void frmUtenti::pulisciGriglia() {
  for (int n = 0; n < numeroDiritti; ++n)
    for (int colonna : {colonnaNega, colonnaConsenti}) ui_->grPermessi->item(n, colonna)->setText(QString());
}

// The built-in administrator keeps every right: its password alone may change.
void frmUtenti::cUtenti_Click() {
  // Cleared before the read, so a user that cannot be read does not appear with the previous one's
  // centres and sites.
  ui_->listCentri->clearSelection();
  ui_->listSEDI->clearSelection();
  const auto utente = utenti_.leggi(idSelezionato(ui_->cUtenti));
  if (!utente) return;
  for (int n = 0; n < numeroDiritti; ++n) segnaDiritto(n, utente->concessi[n]);
  selezionaAutorizzati(ui_->listCentri, utente->centri);
  selezionaAutorizzati(ui_->listSEDI, utente->sedi);
  const bool modificabile = !utente->amministratore();
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (QWidget* w : {static_cast<QWidget*>(ui_->cmdElimina), static_cast<QWidget*>(ui_->cmdSalva),
                     static_cast<QWidget*>(ui_->grPermessi)})
    w->setEnabled(modificabile);
  ui_->cmdPassword->setEnabled(true);
  ui_->cmdVisualizza->setEnabled(true);
}

void frmUtenti::grPermessi_Click(int riga, int colonna) {
  if (colonna == colonnaNega || colonna == colonnaConsenti) {
    QTableWidgetItem* cella = ui_->grPermessi->item(riga, colonna);
    // A click on a marked cell moves the mark to the other column, so the right flips whichever of
    // the two is clicked: with the mark in Nega, clicking Nega empties it and marks Consenti. On a
    // blank row the clicked cell gets the mark.
    const bool segnata = cella->text().isEmpty();
    cella->setText(segnata ? segno : QString());
    ui_->grPermessi->item(riga, colonna == colonnaNega ? colonnaConsenti : colonnaNega)
        ->setText(segnata ? QString() : segno);
  }
  ui_->cmdSalva->setEnabled(true);
}

void frmUtenti::cmdSalva_Click() {
  const int id = idSelezionato(ui_->cUtenti);
  if (id < 0) return;
  Utente u{id, ui_->cUtenti->currentText(), {}, selezionati(ui_->listCentri), selezionati(ui_->listSEDI)};
  // Only Nega is read, since a loaded row has its mark in one column or the other: a mark here
  // means denied, its absence granted.
  for (int n = 0; n < numeroDiritti; ++n) u.concessi[n] = ui_->grPermessi->item(n, colonnaNega)->text() != segno;
  // After a failed save the button stays enabled, so the changes can be tried again.
  if (utenti_.salvaPermessi(u)) ui_->cmdSalva->setEnabled(false);
}

void frmUtenti::cmdAddUtente_Click() {
  frmNewUtente nuovo(c_, this);
  nuovo.exec();
  // The list is refilled however the dialog ended; a name that it returns is selected and loaded
  // at once.
  riempiUtenti(nuovo.nome());
}

void frmUtenti::cmdPassword_Click() {
  const int id = idSelezionato(ui_->cUtenti);
  if (id < 0) return;
  frmPassword(c_, id, ui_->cUtenti->currentText(), this).exec();
}

void frmUtenti::cmdElimina_Click() {
  const int id = idSelezionato(ui_->cUtenti);
  // The id is tested first, so elimina is not called without a chosen user. Only the id and the
  // name are filled in; the rights and the lists go empty.
  if (id < 0 || !utenti_.elimina({id, ui_->cUtenti->currentText(), {}, {}, {}})) return;
  riempiUtenti();
  // The refill blocks the combo's signals, so cUtenti_Click does not run and the deleted user's
  // marks must be wiped here.
  pulisciGriglia();
  ui_->cmdElimina->setEnabled(false);
}

// Declined, the box goes back as it was.
void frmUtenti::ckLogin_Click(bool attiva) {
  if (utenti_.cambiaLogin(attiva)) return;
  // Without the blocker, putting the box back would emit toggled and ask for the opposite change.
  const QSignalBlocker blocco(ui_->ckLogin);
  ui_->ckLogin->setChecked(!attiva);
}

void frmUtenti::cmdSalvaLog_Click() {
  utenti_.salvaConservazioneLog(ui_->cDelLog->currentText());
  ui_->cmdSalvaLog->setEnabled(false);
}

void frmUtenti::cmdVisualizza_Click() {
  const int indice = ui_->cArea->currentIndex();
  const EsitoAzione<QString> esito =
      utenti_.stampaLog(idSelezionato(ui_->cUtentiLOG), ui_->tInizio->text(), ui_->tFine->text(),
                        ui_->cTipoOper->currentText(), indice < 0 ? 0 : datoVoce(ui_->cArea, indice),
                        ui_->tTestolibero->text());
  // Moves the focus to the field named by the outcome of the print.
  metteFuoco(this, esito.focus());
}

}  // namespace brivanto
