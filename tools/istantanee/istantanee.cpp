// Draws every built form, offscreen, with the data of a data folder (the
// demo one, tools/dati_demo), to one PNG file a form:
//   istantanee <cartella dati> <cartella immagini>
// Messages and questions are written on the standard output, every question
// answered No, so nothing waits for a person.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

#include "ambiente_dati.h"
#include "archivio_zip_libzip.h"
#include "cliente_http_qt.h"
#include "frm_ccosti.h"
#include "frm_centri.h"
#include "frm_clear_db.h"
#include "frm_conti_correnti.h"
#include "frm_discipline_coni.h"
#include "frm_login.h"
#include "frm_main_new.h"
#include "frm_new_utente.h"
#include "frm_password.h"
#include "frm_qualifiche.h"
#include "frm_sedi.h"
#include "frm_utenti.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "postazione.h"
#include "sessione.h"
#include "traccia.h"

namespace {

using namespace brivanto;

class Scritta final : public Interazione, public AzioniProgramma {
 public:
  void messaggio(const QString& testo, const QString&, Icona) override {
    std::printf("MESSAGGIO %s\n", qUtf8Printable(testo));
  }
  bool domanda(const QString& testo, const QString&, Icona, bool) override {
    std::printf("DOMANDA %s\n", qUtf8Printable(testo));
    return false;
  }
  bool avviaAggiornatore() override { return false; }
  void apri(const QUrl&) override {}
  void terminaSubito(int codice, const QString&) override { std::exit(codice); }
};

bool salva(QWidget& w, const QString& cartella, const QString& nome, QSize dimensioni = {1366, 768}) {
  // A common office screen, whatever the offscreen screen's own size.
  w.showNormal();
  w.setGeometry(QRect(QPoint(0, 0), dimensioni.expandedTo(w.minimumSizeHint())));
  QApplication::processEvents();
  const QString file = QDir(cartella).filePath(nome + QStringLiteral(".png"));
  const bool ok = w.grab().save(file);
  std::printf("%s %s\n", ok ? "scritta" : "NON scritta", qUtf8Printable(file));
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() != 3) {
    std::fprintf(stderr, "Uso: istantanee <cartella dati> <cartella immagini>\n");
    return 64;
  }
  QDir().mkpath(arg[2]);
  Sessione sessione;
  sessione.cartellaProgramma = arg[1];
  sessione.debugAttivo = true;
  Scritta scritta;
  OrologioDiSistema orologio;
  PostazioneDiSistema postazione;
  Traccia traccia(sessione, orologio, postazione.nomeComputer());
  AmbienteDati db(scritta, scritta);
  Impostazioni impostazioni;
  ClienteHttpQt http(impostazioni.opzTimeoutWeb);
  ArchivioZipLibzip zip;
  const Contesto c{sessione, db, impostazioni, scritta, scritta, orologio, traccia, postazione, http, zip};

  frmMainNEW principale(c);
  if (!principale.avvia()) return 1;
  bool ok = salva(principale, arg[2], QStringLiteral("frmMainNEW"));
  Utenti utenti(c);
  // The forms, each at the size it opens with.
  const std::pair<QString, std::function<std::unique_ptr<QWidget>()>> forme[] = {
      {"frmCentri", [&c] { return std::make_unique<frmCentri>(c); }},
      {"frmContiCorrenti", [&c] { return std::make_unique<frmContiCorrenti>(c, 1, QStringLiteral("Polisportiva Nord")); }},
      {"frmSedi", [&c] { return std::make_unique<frmSedi>(c); }},
      {"frmCcosti", [&c] { return std::make_unique<frmCcosti>(c, false); }},
      {"frmCcostiNEW", [&c] { return std::make_unique<frmCcosti>(c, true); }},
      {"frmQualifiche", [&c] { return std::make_unique<frmQualifiche>(c); }},
      {"frmDisciplineCONI", [&c] { return std::make_unique<frmDisciplineCONI>(c); }},
      {"frmClearDB", [&c] { return std::make_unique<frmClearDB>(c); }},
      {"frmImportAnag", [&c] { return std::make_unique<frmImportAnag>(c); }},
      {"frmUtenti", [&c] {
         auto f = std::make_unique<frmUtenti>(c);
         auto* utenti = f->findChild<QComboBox*>(QStringLiteral("cUtenti"));
         utenti->setCurrentIndex(utenti->findText(QStringLiteral("segreteria")));
         return f;
       }},
      {"frmNewUtente", [&c, &utenti] { return std::make_unique<frmNewUtente>(c, utenti); }},
      {"frmPassword", [&c] { return std::make_unique<frmPassword>(c, 2, QStringLiteral("segreteria")); }},
      {"frmLogin", [&c] { return std::make_unique<frmLogin>(c); }},
  };
  for (const auto& [nome, crea] : forme) {
    const std::unique_ptr<QWidget> forma = crea();
    ok = salva(*forma, arg[2], nome, forma->sizeHint()) && ok;
  }
  principale.close();
  return ok ? 0 : 1;
}
