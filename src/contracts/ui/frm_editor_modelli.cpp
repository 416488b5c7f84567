/*
 * Lets the user choose a contract template, edit its header and items, reorder them, and
 * duplicate, delete, preview or create templates. Choosing one in the combo runs selezione, which
 * sets mode R; modifica then loads header and items from editor_ and sets mode W. Edited or moved
 * items are shown by running modifica again, which refills both grids. idModello_ follows the
 * combo only when a command copies selezionato() into it, so the item commands and salva work on
 * the template last loaded or acted on.
 */
#include "frm_editor_modelli.h"

#include <QEvent>
#include <QInputDialog>
#include <QSignalBlocker>
#include <QTableWidget>

#include "apri_con_shell.h"
#include "campi_form.h"
#include "campi_multiriga.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "frm_editor_voce.h"
#include "frm_nuovo_modello.h"
#include "frm_opzioni_modello.h"
#include "indirizzi.h"
#include "ui_frm_editor_modelli.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

constexpr int twipsPerPixel = 15;

// The hover captions of the commands.
const std::pair<const char*, const char*> didascalie[] = {
    {"cmdVisual", "Modifica"}, {"cmdDuplica", "Duplica"}, {"cmdElimina", "Elimina"},
    {"cmdAnteprima", "Anteprima"}, {"cmdOpzioni", "Opzioni di stampa"}, {"cmdNuovo", "Nuovo"}};

void preparaGriglia(QTableWidget* g) {
  g->setColumnCount(3);
  g->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("#"), QStringLiteral("Testo")});
  g->setColumnHidden(0, true);
  // The width is written in twips: 300 / 15 gives 20 pixels.
  g->setColumnWidth(1, 300 / twipsPerPixel);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->setVisible(false);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setWordWrap(true);
}

// Appends one item as a row. Column 0 is hidden but must hold the id as text: the double click and
// sposta read it back from there to know which item the row stands for.
void aggiungiRiga(QTableWidget* g, const VoceModello& v) {
  const int r = g->rowCount();
  g->insertRow(r);
  g->setItem(r, 0, new QTableWidgetItem(QString::number(v.id)));
  auto* ordine = new QTableWidgetItem(QString::number(v.ordine));
  ordine->setTextAlignment(Qt::AlignCenter);
  g->setItem(r, 1, ordine);
  auto* testo = new QTableWidgetItem((v.sottoElenco ? QStringLiteral("-> ") : QString()) + v.testo);
  if (v.bloccato) testo->setForeground(QColor(255, 0, 0));
  // Tested after the lock, so an item both locked and inactive ends up grey and italic, not red.
  if (!v.attivo) {
    testo->setForeground(QColor(150, 150, 150));
    QFont corsivo = testo->font();
    corsivo.setItalic(true);
    testo->setFont(corsivo);
  }
  g->setItem(r, 2, testo);
  // The height comes from the length of the stored text, without the "-> " prefix, and is turned
  // from twips into pixels.
  g->setRowHeight(r, EditorModelli::altezzaRiga(v.testo.size()) / twipsPerPixel);
}

}  // namespace

frmModelli::frmModelli(Contesto c, QWidget* genitore)
    : QDialog(genitore), c_(c), ui_(std::make_unique<Ui::frmModelli>()), editor_(c) {
  ui_->setupUi(this);
  ui_->labDescr->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font-weight: bold;"));
  preparaCampi(this, u'C');
  preparaMultiriga(ui_->tTitolo, 250, true, [this] {
    ui_->tTitolo->setPlainText(EditorModelli::apiciTipografici(ui_->tTitolo->toPlainText()));
  });
  preparaMultiriga(ui_->tSottoTit, 500, true, [this] {
    ui_->tSottoTit->setPlainText(EditorModelli::apiciTipografici(ui_->tSottoTit->toPlainText()));
  });
  preparaMultiriga(ui_->tPiepagina, 0, false, [this] { lasciaPiede(); });
  // The short title isn't a multi-line field, so its quotes are converted in this dialog's own
  // eventFilter when it loses the focus.
  ui_->txtTitoloBreve->installEventFilter(this);
  for (QTableWidget* g : {ui_->gridPremesse, ui_->gridAccordi}) {
    preparaGriglia(g);
    connect(g, &QTableWidget::itemClicked, this, &frmModelli::grigliaCliccata);
    connect(g, &QTableWidget::cellDoubleClicked, this,
            [this, g](int riga) { apriVoce(g->item(riga, 0)->text().toLongLong()); });
  }
  // A name in didascalie must match a widget of the form: findChild gives null for an unknown
  // name, and the pointer is used at once. The caption is kept as the tooltip, where eventFilter
  // finds it.
  for (const auto& [nome, didascalia] : didascalie) {
    QWidget* b = findChild<QWidget*>(QLatin1String(nome));
    b->setToolTip(QString::fromUtf8(didascalia));
    b->installEventFilter(this);
  }
  installEventFilter(this);
  for (QWidget* f : {static_cast<QWidget*>(ui_->frameIntestazione), static_cast<QWidget*>(ui_->framePiede),
                     static_cast<QWidget*>(ui_->frameInfo)})
    f->installEventFilter(this);
  connect(ui_->cContrattiPers, &QComboBox::currentIndexChanged, this, &frmModelli::selezione);
  connect(ui_->cmdVisual, &QPushButton::clicked, this, &frmModelli::modifica);
  connect(ui_->cmdAggiorna, &QPushButton::clicked, this, &frmModelli::salva);
  connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmModelli::nuovo);
  connect(ui_->cmdDuplica, &QPushButton::clicked, this, &frmModelli::duplica);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmModelli::elimina);
  connect(ui_->cmdAnteprima, &QPushButton::clicked, this, [this] { editor_.anteprima(idModello_ = selezionato()); });
  connect(ui_->cmdOpzioni, &QPushButton::clicked, this,
          [this] { frmOpContratti(c_, idModello_ = selezionato(), this).exec(); });
  connect(ui_->cmdTutorial, &QPushButton::clicked, this, [this] { apriConShell(indirizzoTutorialContratti, c_.azioni); });
  connect(ui_->optPremesse, &QRadioButton::clicked, this, [this] { mostraSezione(u'P'); });
  connect(ui_->optAccordi, &QRadioButton::clicked, this, [this] { mostraSezione(u'A'); });
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, [this] { apriVoce(0); });
  connect(ui_->cmdSu, &QPushButton::clicked, this, [this] { sposta(-1); });
  connect(ui_->cmdGiu, &QPushButton::clicked, this, [this] { sposta(+1); });
  nascondiInfo_.setSingleShot(true);
  connect(&nascondiInfo_, &QTimer::timeout, ui_->frameInfo, &QWidget::hide);
  // The information frame goes away after 10000 ms, that is 10 seconds; apertura hides it at once
  // when there are templates to list.
  nascondiInfo_.start(10000);
  mostraSezione(u'P');
  apertura();
  centraForm(*this);
}

frmModelli::~frmModelli() { staccaForm(this); }

qint64 frmModelli::selezionato() const { return idSelezionato(ui_->cContrattiPers); }

void frmModelli::caricaElenco() {
  // Filling the combo would emit currentIndexChanged and run selezione on a half-built list. With
  // the signal blocked, the callers have to run selezione themselves once the list is ready.
  const QSignalBlocker blocco(ui_->cContrattiPers);
  mostraElenco(ui_->cContrattiPers, editor_.elenco());
}

void frmModelli::apertura() {
  caricaElenco();
  if (ui_->cContrattiPers->count() > 0) ui_->frameInfo->hide();
  // Comes before selezione, which turns the preview and print options on again when a template is
  // selected. In the opposite order both would stay disabled after opening.
  abilitaForm(false);
  selezione();
}

// The header's fields, the preview and the print options.
void frmModelli::abilitaForm(bool abilitato) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->et_tTitolo, ui_->tTitolo, ui_->et_tSottoTit, ui_->tSottoTit,
                                                    ui_->et_txtTitoloBreve, ui_->txtTitoloBreve, ui_->cmdAnteprima,
                                                    ui_->cmdOpzioni})
    w->setEnabled(abilitato);
}

// Choosing a template shows it read-only: the fields keep what they showed
// until Modifica loads it.
void frmModelli::selezione() {
  // An id of 0 or less means that no template is chosen: the header, grids and footer are emptied
  // and the commands that need a template are disabled.
  const bool scelto = selezionato() > 0;
  if (!scelto) {
    pulisciIntestazione();
    svuotaGriglie();
    ui_->tPiepagina->clear();
    ui_->ckFirma2->setChecked(false);
  } else {
    modo_ = u'R';
  }
  ui_->cmdVisual->setVisible(true);
  ui_->cmdVisual->setEnabled(scelto);
  ui_->cmdAggiorna->setVisible(false);
  ui_->cmdAggiorna->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdElimina, ui_->cmdAnteprima, ui_->cmdOpzioni,
                                                    ui_->cmdDuplica, ui_->framePiede})
    w->setEnabled(scelto);
  // Header, adding and moving stay off until modifica or, for adding and moving, a click on a grid
  // in mode W turns them on.
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->frameIntestazione, ui_->cmdAggiungi, ui_->cmdSu, ui_->cmdGiu})
    w->setEnabled(false);
}

void frmModelli::pulisciIntestazione() {
  ui_->tTitolo->clear();
  ui_->tSottoTit->clear();
  ui_->txtTitoloBreve->clear();
}

void frmModelli::svuotaGriglie() {
  for (QTableWidget* g : {ui_->gridPremesse, ui_->gridAccordi}) g->setRowCount(0);
}

// Modifica: the template's header and items, for editing. Also what
// reloads them after an item changed.
bool frmModelli::modifica() {
  // Returns false with nothing touched when the user isn't authorised; sposta relies on this to
  // leave the selection alone.
  if (!editor_.autorizzato()) return false;
  idModello_ = selezionato();
  // Emptied before reading, so that a template whose header can't be found shows blank fields and
  // not those of the one before.
  pulisciIntestazione();
  ui_->tPiepagina->clear();
  ui_->ckFirma2->setChecked(false);
  if (const auto i = editor_.intestazione(idModello_)) {
    ui_->tTitolo->setPlainText(i->titolo);
    ui_->tSottoTit->setPlainText(i->sottotitolo);
    ui_->txtTitoloBreve->setText(i->titoloBreve);
    ui_->tPiepagina->setPlainText(i->piepagina);
    ui_->ckFirma2->setChecked(i->firma2);
  }
  svuotaGriglie();
  if (idModello_ > 0) {
    mostraVoci(editor_.voci(idModello_));
    // Applies the current section again, so a reload after editing an article stays on the
    // articles.
    mostraSezione(sezione_);
    abilitaForm(true);
  }
  modo_ = u'W';
  ui_->frameIntestazione->setEnabled(true);
  ui_->cmdAggiungi->setEnabled(true);
  ui_->cmdVisual->setVisible(false);
  ui_->cmdVisual->setEnabled(false);
  ui_->cmdAggiorna->setVisible(true);
  ui_->cmdAggiorna->setEnabled(true);
  return true;
}

void frmModelli::mostraVoci(const QList<VoceModello>& voci) {
  // Only type A goes to the articles; an item of another type is listed with the premises.
  for (const VoceModello& v : voci) aggiungiRiga(v.tipo == u'A' ? ui_->gridAccordi : ui_->gridPremesse, v);
}

// Keeps sezione_, the radio buttons, the visible grid and the caption of the add command in step.
// setChecked doesn't emit clicked, so the handlers of the two radio buttons don't call back here.
void frmModelli::mostraSezione(QChar sezione) {
  sezione_ = sezione;
  const bool premesse = sezione == u'P';
  ui_->optPremesse->setChecked(premesse);
  ui_->optAccordi->setChecked(!premesse);
  ui_->gridPremesse->setVisible(premesse);
  ui_->gridAccordi->setVisible(!premesse);
  ui_->cmdAggiungi->setText(premesse ? QStringLiteral("Aggiungi una nuova voce nelle premesse")
                                     : QStringLiteral("Aggiungi una nuova voce negli accordi"));
}

QTableWidget* frmModelli::grigliaVisibile() const { return sezione_ == u'A' ? ui_->gridAccordi : ui_->gridPremesse; }

void frmModelli::grigliaCliccata() {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdSu, ui_->cmdGiu, ui_->cmdAggiungi})
    w->setEnabled(modo_ == u'W');
}

// An id of 0 opens the item dialog for a new item in the current section. Outside mode W the
// dialog is read-only and nothing is reloaded; in mode W the reload runs whatever the dialog's
// result, and reads the header again too.
void frmModelli::apriVoce(qint64 idVoce) {
  frmTestoContratto(c_, idModello_, idVoce, modo_ != u'W', sezione_, this).exec();
  if (modo_ == u'W') modifica();
}

// Moves the current row's item by one place, up with -1 and down with +1. The row's id must be
// read before modifica, which empties and refills the grids and so loses the selection.
void frmModelli::sposta(int passo) {
  QTableWidget* g = grigliaVisibile();
  const int riga = g->currentRow();
  if (riga < 0) return;
  const std::optional<int> posizione = editor_.sposta(g->item(riga, 0)->text().toLongLong(), passo);
  if (!posizione || !modifica()) return;
  // The returned position counts from 1 and grid rows from 0: position 3 selects row 2. selectRow
  // doesn't emit itemClicked, hence the explicit call that follows.
  grigliaVisibile()->selectRow(*posizione - 1);
  grigliaCliccata();
}

void frmModelli::salva() {
  // The values are matched to the fields by position. Four of the five are strings, so swapping
  // two of them would still compile.
  IntestazioneModello i{ui_->tTitolo->toPlainText(), ui_->tSottoTit->toPlainText(), ui_->txtTitoloBreve->text(),
                        ui_->tPiepagina->toPlainText(), ui_->ckFirma2->isChecked()};
  editor_.salva(idModello_, ui_->cContrattiPers->currentText(), i);
}

void frmModelli::nuovo() {
  if (!editor_.autorizzato()) return;
  frmNuovoModello(c_, this).exec();
  // Runs even if the dialog was cancelled. The list is refilled with signals blocked, so
  // idModello_ and the grids are reset by hand and selezione is called last to set the commands.
  caricaElenco();
  pulisciIntestazione();
  idModello_ = 0;
  svuotaGriglie();
  selezione();
}

void frmModelli::duplica() {
  idModello_ = selezionato();
  // editor_ calls the lambda with a proposed name. Cancelling returns nullopt, which keeps it
  // distinct from a name confirmed empty.
  const bool fatto = editor_.duplica(idModello_, ui_->cContrattiPers->currentText(), [this](const QString& proposta) {
    bool ok = false;
    const QString nome = QInputDialog::getText(this, QStringLiteral("Duplicazione contratto"),
                                               QStringLiteral("Inserire il nome del nuovo contratto"), QLineEdit::Normal,
                                               proposta, &ok);
    return ok ? std::optional<QString>(nome) : std::nullopt;
  });
  if (fatto) apertura();
}

void frmModelli::elimina() {
  idModello_ = selezionato();
  if (editor_.elimina(idModello_, ui_->cContrattiPers->currentText())) apertura();
}

// A footer left blank takes the second signature away.
void frmModelli::lasciaPiede() {
  ui_->tPiepagina->setPlainText(EditorModelli::apiciTipografici(ui_->tPiepagina->toPlainText()));
  // Tested on the converted text with isEmpty, so a footer made only of spaces counts as text and
  // leaves the second signature available.
  const bool testo = !ui_->tPiepagina->toPlainText().isEmpty();
  if (!testo) ui_->ckFirma2->setChecked(false);
  ui_->ckFirma2->setEnabled(testo);
}

// Watches events without consuming them: they go on to QDialog. Entering a watched button shows
// its tooltip in labDescr, while entering a watched frame or the dialog itself clears the caption.
bool frmModelli::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == ui_->txtTitoloBreve && evento->type() == QEvent::FocusOut)
    ui_->txtTitoloBreve->setText(EditorModelli::apiciTipografici(ui_->txtTitoloBreve->text()));
  if (evento->type() == QEvent::Enter) {
    const auto* w = qobject_cast<QWidget*>(oggetto);
    ui_->labDescr->setText(w && w->inherits("QPushButton") ? w->toolTip() : QString());
  }
  return QDialog::eventFilter(oggetto, evento);
}

}  // namespace brivanto
