/*
 * The window that lists the documents to be mailed and opens the sending of the ticked ones. The
 * combos hold the filters; riempiElenco copies them into logica_, has it build the list, and
 * mostraRighe rebuilds the model from its rows. Ticks travel the other way, from the model's
 * itemChanged to logica_.spunta, which has the last word on them. inCaricamento_ is set while the
 * code itself fills the widgets, so that the handlers do not take those changes for the user's.
 */
#include "frm_doc_via_email.h"

#include <QDir>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "centra_form.h"
#include "colonne_elenco.h"
#include "date.h"
#include "filtri_periodo.h"
#include "finestra_file.h"
#include "frm_invio_doc_email.h"
#include "interazione.h"
#include "ui_frm_doc_via_email.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The order is shared with the cells built in mostraRighe, and the code addresses columns by
// number: 0 carries the check box, 2 and 3 change heading with the kind, 7 is the progressive
// total.
const QStringList colonne = {QStringLiteral("Collaboratore"),  QStringLiteral("Indirizzo email"),
                             QStringLiteral("Lordo"),          QStringLiteral("Netto"),
                             QStringLiteral("Data pagamento"), QStringLiteral("Num. LUL"),
                             QStringLiteral("Data LUL"),       QStringLiteral("Progressivo")};

// Lets a file name be appended directly: "C:/CU" becomes "C:/CU/". An empty path stays empty,
// since a lone slash would mean the root.
QString conBarra(QString cartella) {
  if (!cartella.isEmpty() && !cartella.endsWith(u'/')) cartella += u'/';
  return cartella;
}

}  // namespace

frmDocViaEmail::frmDocViaEmail(const Contesto& contesto, std::function<void()> configuraPosta, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      configuraPosta_(std::move(configuraPosta)),
      ui_(std::make_unique<Ui::frmDocViaEmail>()),
      logica_(contesto) {
  ui_->setupUi(this);
  modello_.setHorizontalHeaderLabels(colonne);
  ui_->listRicevute->setModel(&modello_);
  ui_->listRicevute->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  ui_->listRicevute->header()->setStretchLastSection(false);
  // The combos are filled before their signals are connected, so the first fill starts no search;
  // the first list comes from showEvent.
  carica();
  collega();
}

// Defined here, where the Ui class is complete, because deleting it through ui_ needs its full
// definition.
frmDocViaEmail::~frmDocViaEmail() = default;

void frmDocViaEmail::carica() {
  inCaricamento_ = true;
  mostraElenco(ui_->cCentri, logica_.centri());
  mostraElenco(ui_->cTipiContratto, logica_.tipiContratto());
  for (int anno : logica_.anni()) ui_->cAnno->addItem(QString::number(anno), anno);
  // The years offered come from logica_; if its current year is not among them findData gives -1
  // and the combo shows none.
  ui_->cAnno->setCurrentIndex(ui_->cAnno->findData(logica_.anno));
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMese(m), m);
  // Months are 1 to 12 and combo places 0 to 11: March, 3, is at place 2.
  ui_->cMesi->setCurrentIndex(logica_.mese - 1);
  mostraElenco(ui_->cStato, logica_.tipiDocumento());
  // The centre has to be set, and the combos filled, before the period of its latest receipts can
  // be looked up and shown.
  logica_.idCentro = idSelezionato(ui_->cCentri);
  mostraPeriodoUltimeRicevute();
  logica_.cartellaCU = conBarra(logica_.cartellaCU);
  // Only the text shown takes the platform's separators; logica_ keeps the path with forward
  // slashes.
  ui_->txtPercorsoPDF_CU->setText(QDir::toNativeSeparators(logica_.cartellaCU));
  ui_->txtPercorsoPDF_CU->setToolTip(ui_->txtPercorsoPDF_CU->text());
  ui_->frCU->hide();
  ui_->lNelLibroUnico->hide();
  ui_->cmdStampa->setText(QStringLiteral("Visualizza PDF"));
  ui_->cmdInvia->setText(QStringLiteral("Invia documenti"));
  ui_->cmdInvia->setEnabled(false);
  ui_->cmdSel->setEnabled(false);
  ui_->cmdNOsel->setEnabled(false);
  inCaricamento_ = false;
  centraForm(*this);
}

void frmDocViaEmail::collega() {
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, &frmDocViaEmail::cCentri_Click);
  connect(ui_->cTipiContratto, &QComboBox::currentIndexChanged, this, &frmDocViaEmail::filtro_Click);
  connect(ui_->cMesi, &QComboBox::currentIndexChanged, this, &frmDocViaEmail::filtro_Click);
  connect(ui_->cAnno, &QComboBox::currentIndexChanged, this, &frmDocViaEmail::cAnno_Click);
  connect(ui_->cStato, &QComboBox::currentIndexChanged, this, &frmDocViaEmail::cStato_Click);
  connect(ui_->cmdStampa, &QPushButton::clicked, this, &frmDocViaEmail::cmdStampa_Click);
  connect(ui_->cmdInvia, &QPushButton::clicked, this, &frmDocViaEmail::cmdInvia_Click);
  connect(ui_->cmdSfoglia, &QPushButton::clicked, this, &frmDocViaEmail::cmdSfoglia_Click);
  connect(ui_->cmdSel, &QPushButton::clicked, this, [this] { spuntaTutte(true); });
  connect(ui_->cmdNOsel, &QPushButton::clicked, this, [this] { spuntaTutte(false); });
  connect(&modello_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* voce) {
    if (voce->column() != 0 || inCaricamento_) return;
    // The model's row number goes to logica_ as it is, so the model must keep the order of
    // logica_.righe(): sorting it would tick another document.
    const bool tenuta = logica_.spunta(voce->row(), voce->checkState() == Qt::Checked);
    if (tenuta != (voce->checkState() == Qt::Checked)) {
      // The tick was not accepted, so the box is cleared again; the blocker keeps that change from
      // calling this handler a second time.
      const QSignalBlocker blocco(&modello_);
      voce->setCheckState(Qt::Unchecked);
    }
    abilitaInvio();
  });
}

// Half a second after the window shows, the receipts of the filters.
void frmDocViaEmail::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // A window hidden and shown again gets this event again; only the first one starts the list.
  if (apertoIlPrimoElenco_) return;
  apertoIlPrimoElenco_ = true;
  QTimer::singleShot(500, this, &frmDocViaEmail::riempiElenco);
}

void frmDocViaEmail::riempiElenco() {
  // The filters are read afresh from the combos at each fill, so a handler need not pass on what
  // changed.
  logica_.idCentro = idSelezionato(ui_->cCentri);
  logica_.idTipoContratto = idSelezionato(ui_->cTipiContratto);
  logica_.anno = ui_->cAnno->currentData().toInt();
  logica_.mese = ui_->cMesi->currentData().toInt();
  inCaricamento_ = true;
  // The window takes no input while the list is built, so no filter or tick can change halfway.
  setEnabled(false);
  logica_.elenca();
  mostraRighe();
  setEnabled(true);
  inCaricamento_ = false;
}

void frmDocViaEmail::impostaColonne() {
  const bool cu = logica_.tipo == u'U';
  // For certificates the columns of gross and net hold the tax code and the file name instead, and
  // those from 4 to 7 are hidden; any other kind brings them all back.
  modello_.setHorizontalHeaderItem(2, new QStandardItem(cu ? QStringLiteral("Codice fiscale") : colonne[2]));
  modello_.setHorizontalHeaderItem(3, new QStandardItem(cu ? QStringLiteral("File PDF della C.U.") : colonne[3]));
  for (int i = 4; i < colonne.size(); ++i) ui_->listRicevute->setColumnHidden(i, cu);
}

void frmDocViaEmail::mostraRighe() {
  // The earlier value is put back at the end rather than false, because riempiElenco calls this
  // with the flag already set and still needs it afterwards.
  const bool prima = inCaricamento_;
  inCaricamento_ = true;
  modello_.removeRows(0, modello_.rowCount());
  impostaColonne();
  for (const RigaDocEmail& r : logica_.righe()) {
    QList<QStandardItem*> celle;
    // Eight texts, one for each heading of colonne and in the same order; the cell numbers used
    // below depend on it.
    for (const QString& t : {r.collaboratore, logica_.indirizzoMostrato(r), r.lordo, r.netto, r.dataPagamento,
                             r.numeroLUL, r.dataLUL, r.progressivo}) {
      auto* cella = new QStandardItem(t);
      cella->setEditable(false);
      QFont f = cella->font();
      f.setBold(r.soglia);
      cella->setFont(f);
      celle << cella;
    }
    // Amounts line up on the right; with certificates columns 2 and 3 hold text and stay on the
    // left.
    if (logica_.tipo != u'U') {
      for (int i : {2, 3, 7}) celle[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (r.soglia) celle[7]->setForeground(QColor(255, 0, 255));
    // Dark red marks an address shown differently from the one the row holds.
    if (logica_.indirizzoMostrato(r) != r.indirizzo) celle[1]->setForeground(QColor(200, 0, 0));
    celle[0]->setCheckable(true);
    celle[0]->setCheckState(r.spuntata ? Qt::Checked : Qt::Unchecked);
    modello_.appendRow(celle);
  }
  larghezzaAlleRighe();
  ui_->lNelLibroUnico->setText(logica_.avvisoLibroUnico());
  ui_->lNelLibroUnico->setVisible(!ui_->lNelLibroUnico->text().isEmpty());
  // "Seleziona tutti" and "Deseleziona tutti" act on the rows listed.
  ui_->cmdSel->setEnabled(modello_.rowCount() > 0);
  ui_->cmdNOsel->setEnabled(modello_.rowCount() > 0);
  inCaricamento_ = prima;
}

// Each column as wide as its heading and its rows; the names' column
// stretches, and the list is at least as wide as all of them need, the
// window growing to it.
void frmDocViaEmail::larghezzaAlleRighe() {
  QTreeView* vista = ui_->listRicevute;
  colonneAlContenuto(*vista);
  // QTreeView makes sizeHintForColumn protected, while its base class has it public; hence the
  // base pointer.
  const QAbstractItemView* celle = vista;
  // Room for the frame on both sides and for a vertical scroll bar, even when none is showing: a
  // frame of 1 and a bar of 17 start the sum at 19.
  int larghezza = 2 * vista->frameWidth() + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
  // The stretched first column is counted by what its heading and names need, since its present
  // width is just the space left over; hidden columns add nothing.
  for (int colonna = 0; colonna < colonne.size(); ++colonna)
    if (!vista->isColumnHidden(colonna))
      larghezza += colonna == 0 ? std::max(vista->header()->sectionSizeHint(0), celle->sizeHintForColumn(0))
                                : vista->columnWidth(colonna);
  vista->setMinimumWidth(larghezza);
}

void frmDocViaEmail::cStato_Click() {
  if (inCaricamento_) return;
  // The id of each item in this combo is the character code of its kind: 85 is U.
  logica_.tipo = QChar(idSelezionato(ui_->cStato));
  const PulsantiDocEmail p = DocViaEmail::pulsanti(logica_.tipo);
  ui_->cmdStampa->setEnabled(!p.stampa.isEmpty());
  // A kind without a print caption leaves the old text on the disabled button.
  if (!p.stampa.isEmpty()) ui_->cmdStampa->setText(p.stampa);
  ui_->cmdInvia->setText(p.invio);
  ui_->cmdInvia->setEnabled(p.invioSubito);
  ui_->frCU->setVisible(logica_.tipo == u'U');
  if (logica_.tipo == u'U')
    c_.interazione.messaggio(QStringLiteral("Verranno elencati solamente i collaboratori a cui è stato possibile "
                                            "associare, \r\nattraverso il codice fiscale, il PDF della C.U. nella "
                                            "cartella specificata."),
                             titoloAttenzione, Icona::informazione);
  // Called directly, since filtro_Click does nothing for kind U.
  riempiElenco();
}

// The filters of the receipts and pages; the certificates follow the year
// only.
void frmDocViaEmail::filtro_Click() {
  if (inCaricamento_ || logica_.tipo == u'U') return;
  riempiElenco();
}

// The filters start on the type and month of the centre's latest receipts,
// as the Libro Unico screen does.
void frmDocViaEmail::mostraPeriodoUltimeRicevute() {
  if (logica_.periodoUltimeRicevute())
    mostraPeriodo(ui_->cTipiContratto, ui_->cAnno, ui_->cMesi, logica_.idTipoContratto, logica_.anno, logica_.mese);
}

// A centre chosen where none was starts on its latest receipts; a change
// from one centre to another keeps the period the user is looking at.
void frmDocViaEmail::cCentri_Click() {
  if (inCaricamento_) return;
  // Read before the next line overwrites the id; zero or less means no centre yet.
  const bool primaScelta = logica_.idCentro <= 0;
  logica_.idCentro = idSelezionato(ui_->cCentri);
  if (primaScelta) mostraPeriodoUltimeRicevute();
  // For certificates the new centre is stored but the list stays as it is.
  filtro_Click();
}

void frmDocViaEmail::cAnno_Click() {
  // Unlike the other filters, the year refills the list for certificates too.
  if (!inCaricamento_) riempiElenco();
}

void frmDocViaEmail::cmdStampa_Click() { logica_.stampa(); }

void frmDocViaEmail::cmdInvia_Click() {
  bool configura = false;
  // configura comes back true when the mail settings have to be opened; the sending window follows
  // only if a prepared sending came back as well.
  const auto invio = logica_.preparaInvio(configura);
  if (configura && configuraPosta_) configuraPosta_();
  if (!invio) return;
  frmInvioDocEmail(c_, *invio, this).exec();
}

void frmDocViaEmail::cmdSfoglia_Click() {
  const QString scelta = scegliCartella(this, ui_->frCU->title(), logica_.cartellaCU);
  // A cancelled choice keeps the folder, but the list is still refilled from it.
  if (!scelta.isEmpty()) {
    logica_.cartellaCU = conBarra(scelta);
    ui_->txtPercorsoPDF_CU->setText(QDir::toNativeSeparators(logica_.cartellaCU));
    ui_->txtPercorsoPDF_CU->setToolTip(ui_->txtPercorsoPDF_CU->text());
  }
  riempiElenco();
}

void frmDocViaEmail::spuntaTutte(bool spuntata) {
  logica_.spuntaTutte(spuntata);
  // Redrawn from logica_, so the boxes show the ticks it kept. The redraw runs under
  // inCaricamento_, which silences the item handler, so the send button is updated here.
  mostraRighe();
  ui_->cmdInvia->setEnabled(logica_.numSelezionati() > 0);
}

void frmDocViaEmail::abilitaInvio() { ui_->cmdInvia->setEnabled(logica_.numSelezionati() > 0); }

}  // namespace brivanto
