/*
 * Shows one grid row per entry of logica_.righe(), lets the user mark who gets an SMS or an
 * e-mail, and sends to those marked. Filtering, marking and sending all happen in logica_; the
 * window then rebuilds the grid from it, so the grid keeps no marks of its own. Grid rows and
 * logica_ entries correspond by position, which the click handler relies on. The credit is read
 * once at opening and shown again after a sending.
 */
#include "frm_sms_email.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "centra_form.h"
#include "frm_acquista_sms.h"
#include "interazione.h"
#include "permessi.h"
#include "sessione.h"
#include "ui_frm_sms_email.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// These positions serve both to recognise a click and to colour the result, and must follow the
// order of intestazioni and of the cells built in mostraRighe.
constexpr int colonnaSMS = 3;
constexpr int colonnaEmail = 6;

const QStringList intestazioni = {QStringLiteral("Collaboratore"),       QStringLiteral("SMS\nCell."),
                                  QStringLiteral("SMS\nUltimo invio"),   QStringLiteral("SMS\nInvia?"),
                                  QStringLiteral("Email\nIndirizzo"),    QStringLiteral("Email\nUltimo invio"),
                                  QStringLiteral("Email\nInvia?")};

// Any result other than success or failure is drawn in black, like ordinary text.
QColor colore(EsitoCella esito) {
  if (esito == EsitoCella::riuscito) return QColor(0, 200, 0);
  if (esito == EsitoCella::fallito) return QColor(240, 0, 0);
  return QColor(Qt::black);
}

}  // namespace

// web_ is declared before logica_ in the class, so it exists when logica_ is built with it and is
// destroyed after it.
frmSMS_EMAIL::frmSMS_EMAIL(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmSMS_EMAIL>()),
      web_(contesto.http, contesto.interazione, indirizziWEB(contesto)),
      logica_(contesto, web_) {
  ui_->setupUi(this);
  AttesaInterazione attesa(c_.interazione);
  modello_.setHorizontalHeaderLabels(intestazioni);
  ui_->gridPresenze->setModel(&modello_);
  ui_->gridPresenze->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The call without a section sets every column, so the stretch of the first one has to come
  // after it or it would be overwritten.
  ui_->gridPresenze->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  mostraElenco(ui_->cCentri, logica_.centri());
  mostraElenco(ui_->cResponsabili, logica_.responsabili());
  mostraElenco(ui_->cQualifiche, logica_.qualifiche());
  mostraElenco(ui_->cDiscipline, logica_.discipline());
  // Must come before mostraCredito, which shows what was read here and sets the purchase button by
  // it.
  logica_.leggiCredito();
  mostraCredito();
  mostraDidascalie();
  connect(ui_->cmdFiltra, &QPushButton::clicked, this, &frmSMS_EMAIL::cmdFiltra_Click);
  connect(ui_->gridPresenze, &QAbstractItemView::clicked, this, &frmSMS_EMAIL::gridPresenze_Click);
  connect(ui_->cmdInvia, &QPushButton::clicked, this, &frmSMS_EMAIL::cmdInvia_Click);
  connect(ui_->cmdAcquista, &QPushButton::clicked, this, [this] { frmAcquistaSMS(c_, this).exec(); });
  // Pairs each button with its marking action so that all four share one handler, which redraws
  // the rows afterwards. The handler captures a copy of the action, because this array ends with
  // the constructor while the connections live on.
  const std::pair<QPushButton*, std::function<void()>> segni[] = {
      {ui_->cmdSelSMS, [this] { logica_.segnaTuttiSMS(true); }},
      {ui_->cmdDeselSMS, [this] { logica_.segnaTuttiSMS(false); }},
      {ui_->cmdSelEmail, [this] { logica_.segnaTutteEmail(true); }},
      {ui_->cmdDeselEmail, [this] { logica_.segnaTutteEmail(false); }}};
  for (const auto& [pulsante, azione] : segni)
    connect(pulsante, &QPushButton::clicked, this, [this, azione] {
      azione();
      mostraRighe();
    });
  centraForm(*this);
}

frmSMS_EMAIL::~frmSMS_EMAIL() = default;

void frmSMS_EMAIL::cmdFiltra_Click() {
  // A second click while the list is being filled is not taken.
  const QSignalBlocker blocco(ui_->cmdFiltra);
  AttesaInterazione attesa(c_.interazione);
  logica_.filtra(idSelezionato(ui_->cCentri), idSelezionato(ui_->cResponsabili), idSelezionato(ui_->cQualifiche),
                 idSelezionato(ui_->cDiscipline));
  mostraRighe();
}

void frmSMS_EMAIL::gridPresenze_Click(const QModelIndex& indice) {
  // The model's row number is used directly as the position in logica_. This holds because
  // mostraRighe appends the rows in that order; sorting the model would make a click mark someone
  // else.
  if (indice.column() == colonnaSMS) logica_.cliccaSMS(indice.row());
  if (indice.column() == colonnaEmail) logica_.cliccaEmail(indice.row());
  mostraRighe();
}

void frmSMS_EMAIL::cmdInvia_Click() {
  // Clears what the previous sending left on the bar.
  ui_->barraInvio->setValue(0);
  logica_.invia([this](int fatti, int totale) {
    // The maximum goes first, since the bar ignores a value outside its range: with 10 left from
    // an earlier sending and a new total of 40, a value of 12 would be dropped.
    ui_->barraInvio->setMaximum(totale);
    ui_->barraInvio->setValue(fatti);
    // invia holds this thread until it ends, so the bar is repainted only if events are processed
    // here.
    QCoreApplication::processEvents();
  });
  mostraCredito();
  mostraRighe();
}

// An unknown credit says why beside it, and the purchase waits for it.
void frmSMS_EMAIL::mostraCredito() {
  ui_->infoCreditoSMS->setText(logica_.testoCredito());
  ui_->infoCreditoSMS->setToolTip(logica_.credito() ? QString() : logica_.credito().motivo());
  ui_->cmdAcquista->setEnabled(logica_.acquistoOfferto());
  ui_->cmdAcquista->setToolTip(logica_.attesaAcquisto());
}

void frmSMS_EMAIL::mostraRighe() {
  // Removes the rows but keeps the headings set in the constructor, which clear() would remove
  // too.
  modello_.removeRows(0, modello_.rowCount());
  for (const RigaCredenziali& r : logica_.righe()) {
    QList<QStandardItem*> celle;
    // The order must be that of intestazioni, with the two mark texts at colonnaSMS and
    // colonnaEmail.
    for (const QString& t : {r.collaboratore, r.cellulare, r.ultimoSMS, r.invioSMS, r.indirizzo, r.ultimaEmail,
                             r.invioEmail}) {
      auto* cella = new QStandardItem(t);
      // Standard items are editable by default, and typing into a cell would change the text
      // without reaching logica_.
      cella->setEditable(false);
      // The list is still empty for the first cell, so the name keeps its left alignment and the
      // other six are centred.
      if (!celle.isEmpty()) cella->setTextAlignment(Qt::AlignCenter);
      celle << cella;
    }
    celle[colonnaSMS]->setForeground(colore(r.esitoSMS));
    celle[colonnaEmail]->setForeground(colore(r.esitoEmail));
    modello_.appendRow(celle);
  }
  // The frame titles come from logica_ as well, so they are renewed with each redraw of the marks.
  mostraDidascalie();
}

void frmSMS_EMAIL::mostraDidascalie() {
  ui_->FrameSMS->setTitle(logica_.didascaliaSMS());
  ui_->FrameEMAIL->setTitle(logica_.didascaliaEmail());
}

void apriSMS_EMAIL(const Contesto& contesto, QWidget* genitore) {
  // Tested before the window is built, because its constructor already fills the filters and reads
  // the credit.
  if (!abilitato(5, contesto.impostazioni, contesto.sessione)) {
    contesto.interazione.messaggio(testoNonAutorizzatoLaFunzionalita, QString(), Icona::nessuna);
    return;
  }
  frmSMS_EMAIL(contesto, genitore).exec();
}

}  // namespace brivanto
