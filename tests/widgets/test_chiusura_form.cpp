#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "chiusura_form.h"

using namespace brivanto;

namespace {

// A focus-out seen through a filter object of the field, as the multi-line
// fields have, calling back into the form.
class FiltroUscitaDalCampo final : public QObject {
 public:
  FiltroUscitaDalCampo(QObject* campo, std::function<void()> uscita) : QObject(campo), uscita_(std::move(uscita)) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::FocusOut) uscita_();
    return false;
  }

 private:
  std::function<void()> uscita_;
};

// A form whose handlers would read its own members, with a field inside an
// inner panel: its editingFinished reaches the form, the form filters the
// field's events, and a filter object of the field calls the form back.
// `distrutto` turns true as the form's own part of the destructor ends.
class FormDaChiudere final : public QWidget {
 public:
  FormDaChiudere(QStringList& diario, bool& distrutto) : diario_(diario), distrutto_(distrutto) {
    campo = new QLineEdit(new QWidget(this));
    new QLineEdit(this);
    const auto annota = [&diario, &distrutto](const char* chi) {
      diario << QString::fromLatin1(chi) + (distrutto ? " dopo" : " prima");
    };
    connect(campo, &QLineEdit::editingFinished, this, [annota] { annota("editingFinished"); });
    campo->installEventFilter(this);
    campo->installEventFilter(new FiltroUscitaDalCampo(campo, [annota] { annota("filtro"); }));
  }
  ~FormDaChiudere() override {
    staccaForm(this);
    distrutto_ = true;
  }
  QLineEdit* campo;

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::FocusOut) diario_ << QStringLiteral("eventFilter");
    return false;
  }

 private:
  QStringList& diario_;
  bool& distrutto_;
};

}  // namespace

// A form destroyed while shown, with the focus in a field just typed in:
// the window hiding itself as Qt destroys it would send the field a
// focus-out after the form's members are gone. No handler of the form runs
// then; the field's own filter runs once, while the form is whole.
TEST(ChiusuraForm, NessunGestoreGiraSulFormDistrutto) {
  QStringList diario;
  bool distrutto = false;
  auto form = std::make_unique<FormDaChiudere>(diario, distrutto);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->campo->setFocus();
  QTest::keyClicks(form->campo, "12");
  ASSERT_EQ(QApplication::focusWidget(), form->campo);
  form.reset();
  EXPECT_EQ(diario, QStringList{"filtro prima"});
}
