// Fuzz target of the client of the web attendance service and of the SMS
// gateway: the input is the body of every reply, read by each operation
// that reads one (framing, records, ids, outcomes, the SMS credit).
#include <cstdint>

#include "cliente_http.h"
#include "interazione.h"
#include "presenze_web.h"
#include "risposta_web.h"

namespace {

using namespace brivanto;

class ClienteFisso final : public ClienteHttp {
 public:
  QByteArray corpo;
  Risposta apri(const QUrl&, qint64 limite) override {
    Risposta r;
    r.oltreLimite = corpo.size() > limite;
    r.ricevuta = !r.oltreLimite;
    r.stato = 200;
    if (r.ricevuta) r.corpo = corpo;
    return r;
  }
  Scaricamento scarica(const QUrl&, const QString&, qint64, int) override { return {}; }
  void annulla() override {}
  void impostaAttesa(int) override {}
};

class InterazioneMuta final : public Interazione {
 public:
  void messaggio(const QString&, const QString&, Icona) override {}
  bool domanda(const QString&, const QString&, Icona, bool) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  static ClienteFisso http;
  static InterazioneMuta interazione;
  http.corpo = QByteArray(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
  PresenzeWEB web(http, interazione,
                  {QStringLiteral("http://127.0.0.1/"), QStringLiteral("http://127.0.0.1/"), QStringLiteral("k"),
                   QStringLiteral("L1")});
  (void)web.insCentroWEB(QStringLiteral("Nord"), QStringLiteral("01234567890"), 1, false, 0, 0);
  (void)web.insUtenteWEB(QStringLiteral("Anna"), QStringLiteral("Rossi"), QStringLiteral("RSSNNA80A41F205X"),
                         QStringLiteral("a@b.it"), QStringLiteral("+393331234567"));
  (void)web.insContrattoWEB(1, 2, QStringLiteral("Istruttore"), QStringLiteral("Nuoto"), QStringLiteral("Corsi"),
                            QStringLiteral("2025-09-01"), QStringLiteral("2026-06-30"), QStringLiteral("ore"), 0, 3);
  (void)web.setContrattoWEB(1, QStringLiteral("A"), QStringLiteral("0"));
  // What a single-record page gives its callers, who show it, stays short.
  if (web.checkContrattoWEB(1).size() > 300) __builtin_trap();
  (void)web.inviaEmailCredenziali(1);
  (void)web.inviaSmsCredenziali(1);
  // An unknown credit quotes the reply only in short.
  if (const Esito<qint64> credito = web.creditoResiduoSMS(); !credito && credito.motivo().size() > 300) __builtin_trap();
  (void)web.setPresenzaWEB(1);
  for (const ScaricamentoWEB& s : {web.scaricaPresenzeWEB(8, 2026, 3), web.scaricaCompensiWEB(8, 2026, 3)})
    for (const QStringList& r : s.record)
      if (r.isEmpty()) __builtin_trap();
  (void)recordMultipli(rispostaWEB(QString::fromUtf8(http.corpo)).payload);
  return 0;
}
