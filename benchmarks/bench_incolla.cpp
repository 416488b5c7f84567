// How long a paste into a field of a number holds the window: digits and
// points pasted as one cell ("1.1.1...", a column of figures copied into
// one cell) with Ctrl+V, through the field's key filter and the word it
// shows under the field, into a field of each kind (amounts, signed
// amounts, quantities, rates, amounts to the cent and signed ones). Each
// round pastes 1,000, 2,000 and 5,000 characters into the six fields; each
// figure is the median of the rounds' processor time for one length, the
// six pastes together. Targets: each < 6 ms (a millisecond a paste, what a
// paste took before the rule of the keys was applied to pastes), and 5,000
// characters < 5 times 1,000 (the median of the rounds' ratios): the time
// grows no faster than the paste.
//
// Usage: bench_incolla [--size N]: N rounds.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "filtro_tasti.h"
#include "misure.h"

namespace {

using namespace brivanto;

constexpr int giriNormali = 21;
constexpr GenereNumero generi[] = {GenereNumero::importo,           GenereNumero::importoConSegno,
                                   GenereNumero::quantita,          GenereNumero::percentuale,
                                   GenereNumero::importoAlCentesimo, GenereNumero::importoAlCentesimoConSegno};

// Ctrl+V into the empty field, as the keyboard gives it.
void incolla(QLineEdit* campo) {
  campo->clear();
  QKeyEvent premuto(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(campo, &premuto);
  QApplication::processEvents();
}

// Milliseconds of processor time to paste the text into each field.
double millisecondi(const std::vector<QLineEdit*>& campi, const QString& testo) {
  QApplication::clipboard()->setText(testo);
  const double inizio = misure::secondiProcessore();
  for (QLineEdit* campo : campi) incolla(campo);
  return (misure::secondiProcessore() - inizio) * 1000;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int giri = misure::dimensione(argc, argv, giriNormali);
  QApplication app(argc, argv);
  QWidget finestra;
  auto* colonna = new QVBoxLayout(&finestra);
  std::vector<QLineEdit*> campi;
  for (const GenereNumero genere : generi) {
    auto* campo = new QLineEdit(&finestra);
    campo->setAccessibleName(QStringLiteral("Importo"));
    installaFiltroTasti(campo, genere);
    colonna->addWidget(campo);
    campi.push_back(campo);
  }
  finestra.resize(1180, 720);  // the receipts screen's
  finestra.show();
  QApplication::processEvents();

  const int lunghezze[] = {1000, 2000, 5000};
  std::vector<double> ms[3], crescita;
  for (int giro = 0; giro < giri; ++giro) {
    for (int l = 0; l < 3; ++l) ms[l].push_back(millisecondi(campi, QStringLiteral("1.").repeated(lunghezze[l] / 2)));
    crescita.push_back(ms[2].back() / ms[0].back());
  }
  // Every paste refused, none entered: the fields are still empty.
  for (QLineEdit* campo : campi)
    if (!campo->text().isEmpty()) {
      std::fprintf(stderr, "un incollato lungo è entrato nel campo: %s\n", qPrintable(campo->text().left(20)));
      return 1;
    }
  std::printf("%d giri; ogni figura, i sei campi insieme\n", giri);
  misure::stampaMisura("incolla 1000 caratteri", ms[0], "ms", 6);
  misure::stampaMisura("incolla 2000 caratteri", ms[1], "ms", 6);
  misure::stampaMisura("incolla 5000 caratteri", ms[2], "ms", 6);
  misure::stampaMisura("5000 su 1000 caratteri", crescita, "volte", 5);
  return 0;
}
