/*
 * Builds two dialogs entirely in code, without a designer form: a menu of large buttons that opens
 * the archive editors, and the window that imports master data from a file. In the menu, a local
 * table pairs each button with a function that creates its dialog, runs it modally and destroys it
 * on return. The import dialog works in two steps, first choosing a file and then running it, and
 * the second stays disabled until the first has produced a path. Widgets get object names because
 * some are looked up by name.
 */
#include "frm_archivi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "centra_form.h"
#include "finestra_file.h"
#include "frm_centri_costo.h"
#include "frm_discipline.h"
#include "frm_qualifiche.h"
#include "frm_rinnovo_contratti.h"
#include "frm_sedi.h"
#include "importa_anagrafiche.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

QPushButton* grande(const QString& nome, const QString& testo, QWidget* genitore) {
  auto* b = new QPushButton(testo, genitore);
  b->setObjectName(nome);
  b->setMinimumSize(150, 60);
  return b;
}

}  // namespace

// The context is kept by reference and handed on to the dialogs opened here, so it must outlive
// this window.
frmClearDB::frmClearDB(const Contesto& contesto, QWidget* genitore) : QDialog(genitore), c_(contesto) {
  setObjectName(QStringLiteral("frmClearDB"));
  setWindowTitle(QStringLiteral("Gestione degli archivi"));
  auto* layout = new QVBoxLayout(this);
  auto* titolo = new QLabel(QStringLiteral("Gestione degli archivi"), this);
  titolo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
  layout->addWidget(titolo);
  auto* griglia = new QGridLayout;
  layout->addLayout(griglia);
  // Wraps a factory in a click handler. The unique_ptr lives only for the modal exec(), so each
  // click builds a new dialog and nothing typed in an earlier one survives.
  const auto apri = [this](auto crea) {
    return [this, crea] {
      auto finestra = crea();
      finestra->exec();
    };
  };
  struct Voce {
    const char* nome;
    const char* testo;
    std::function<void()> azione;
  };
  // Read once while the menu is built, so the cost centre dialog follows the option as it stood
  // then, even if the setting changes while this window is open.
  const bool conOre = c_.impostazioni.opzCcostiNEW != 0;
  const Voce voci[] = {
      {"cmdSedi", "Sedi", apri([this] { return std::make_unique<frmSedi>(c_, this); })},
      {"cmdQualifiche", "Qualifiche", apri([this] { return std::make_unique<frmQualifiche>(c_, this); })},
      {"cmdDiscipline", "Discipline", apri([this] { return std::make_unique<frmDisciplineCONI>(c_, this); })},
      {"cmdCcosti", "Centri di costo", apri([this, conOre] { return std::make_unique<frmCcosti>(c_, conOre, this); })},
      {"cmdRinnovo", "Rinnovo contratti", apri([this] { return std::make_unique<frmRinnovoContratti>(c_, this); })},
      {"cmdImportazione", "Importazione", apri([this] { return std::make_unique<frmImportAnag>(c_, this); })},
  };
  int i = 0;
  for (const Voce& v : voci) {
    QPushButton* b = grande(QLatin1String(v.nome), QString::fromUtf8(v.testo), this);
    if (v.azione) connect(b, &QPushButton::clicked, this, v.azione);
    // Three buttons to a row in table order: the fifth entry has i = 4 and lands in row 1, column
    // 1.
    griglia->addWidget(b, i / 3, i % 3);
    ++i;
  }
  // Found by the object name set in the loop above, so this must follow the loop, and renaming the
  // table entry without changing this lookup would dereference a null pointer.
  findChild<QPushButton*>(QStringLiteral("cmdImportazione"))->setVisible(c_.impostazioni.opzImportAnagrafiche != 0);
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("cmdChiudi"));
  // Buttons in a QDialog are auto-default, so without this the Enter key could close the window.
  chiudi->setAutoDefault(false);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  riga->addWidget(chiudi);
  layout->addLayout(riga);
  centraForm(*this);
}

frmImportAnag::frmImportAnag(const Contesto& contesto, QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("frmImportAnag"));
  setWindowTitle(QStringLiteral("Importazione anagrafica"));
  auto* layout = new QVBoxLayout(this);
  auto* titolo = new QLabel(QStringLiteral("Importazione anagrafica collaboratori"), this);
  titolo->setStyleSheet(QStringLiteral("font-weight: bold;"));
  auto* percorso = new QLineEdit(this);
  percorso->setObjectName(QStringLiteral("txtFileSfoglia"));
  // The path comes only from the file picker, so the run button can never be enabled for a path
  // typed by hand.
  percorso->setReadOnly(true);
  auto* sfoglia = new QPushButton(QStringLiteral("Sfoglia"), this);
  sfoglia->setObjectName(QStringLiteral("cmdSfoglia"));
  auto* esegui = new QPushButton(QStringLiteral("Analizza"), this);
  esegui->setObjectName(QStringLiteral("cmdAnalizza"));
  esegui->setEnabled(false);
  auto* totale = new QLabel(QStringLiteral("Numero di anagrafiche importate: 0"), this);
  totale->setObjectName(QStringLiteral("totImp"));
  auto* riga = new QHBoxLayout;
  riga->addWidget(percorso);
  riga->addWidget(sfoglia);
  layout->addWidget(titolo);
  layout->addLayout(riga);
  layout->addWidget(esegui);
  layout->addWidget(totale);
  connect(sfoglia, &QPushButton::clicked, this, [this, percorso, esegui] {
    const QString file = scegliFile(this, QStringLiteral("Seleziona il file CSV da importare"), {},
                                    QStringLiteral("File CSV (*.csv);;File di testo (*.txt);;File SQL (*.sql)"))
                             .trimmed();
    // A cancelled choice leaves the previous path, caption and button state as they were.
    if (file.isEmpty()) return;
    percorso->setText(file);
    percorso->setToolTip(file);
    esegui->setEnabled(true);
    // Only the caption depends on the ending, compared without regard to case: "dati.SQL" shows
    // "Esegui!", "dati.csv" shows "Analizza". The click makes the same call for both.
    esegui->setText(file.endsWith(QLatin1String("sql"), Qt::CaseInsensitive) ? QStringLiteral("Esegui!")
                                                                             : QStringLiteral("Analizza"));
  });
  connect(esegui, &QPushButton::clicked, this, [&contesto, percorso, totale] {
    const auto righe = importaAnagrafiche(contesto, percorso->text());
    // An import that returns no value is shown as 0, replacing the count of an earlier run.
    totale->setText(QStringLiteral("Numero di anagrafiche importate: %1").arg(righe.value_or(0)));
  });
  setMinimumWidth(520);
  centraForm(*this);
}

}  // namespace brivanto
