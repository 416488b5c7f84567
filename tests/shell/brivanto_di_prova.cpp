// Brivanto as it runs for a user, with its messages written on the standard
// output (one line each, "MESSAGGIO <text>") instead of shown, every
// question answered No, and the desktop's actions recorded there too, so a
// test can start the real program in a child process and read what it did.
// A form the program shows modally is written as "FINESTRA <caption>" and
// closed as by its cancel button. It talks to this machine only.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "archivio_zip_libzip.h"
#include "avvio_curl.h"
#include "cliente_http_locale.h"
#include "cliente_http_curl.h"
#include "interazione.h"
#include "lavoro_in_sottofondo.h"
#include "posta_locale.h"
#include "programma.h"
#include "sessione.h"

namespace {

using namespace brivanto;

void scrivi(const QString& riga) {
  std::printf("%s\n", qUtf8Printable(QString(riga).replace(QStringLiteral("\r\n"), QStringLiteral(" | "))));
  std::fflush(stdout);
}

class InterazioneScritta final : public Interazione {
 public:
  void messaggio(const QString& testo, const QString&, Icona) override { scrivi(QStringLiteral("MESSAGGIO ") + testo); }
  bool domanda(const QString& testo, const QString&, Icona, bool) override {
    scrivi(QStringLiteral("DOMANDA ") + testo);
    return false;
  }
};

class AzioniScritte final : public AzioniProgramma {
 public:
  bool avviaAggiornatore() override {
    scrivi(QStringLiteral("AGGIORNATORE"));
    return true;
  }
  void apri(const QUrl& indirizzo) override { scrivi(QStringLiteral("APRI ") + indirizzo.toString()); }
  void terminaSubito(int codice, const QString& motivo) override {
    scrivi(QStringLiteral("TERMINA %1").arg(codice));
    if (!motivo.isEmpty()) std::fprintf(stderr, "Brivanto: %s\n", qUtf8Printable(motivo));
    std::fflush(nullptr);
    std::_Exit(codice);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const CurlDelProgramma curl;
  QApplication app(argc, argv);
  Sessione sessione;
  InterazioneScritta interazione;
  AzioniScritte azioni;
  ClienteHttpCurl httpVero(30);
  test::ClienteHttpLocale http(httpVero);
  const test::FabbricaClienteLocale clientiHttp;
  ArchivioZipLibzip zip;
  test::PostaLocale posta;
  QTimer annulla;
  QObject::connect(&annulla, &QTimer::timeout, [] {
    if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      scrivi(QStringLiteral("FINESTRA ") + form->windowTitle());
      form->reject();
    }
  });
  annulla.start(100);
  const int esito = eseguiBrivanto(sessione, interazione, azioni, http, clientiHttp, zip, posta);
  attendiLavoriLasciati();
  return esito;
}
