#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "contesto_programma.h"
#include "money.h"

// "Acquisto SMS": the SMS packages with their prices, and for the chosen
// one the amount and reason of a bank transfer, or the card payment page.
// The program changes no credit: the gateway raises it once paid.
namespace brivanto {

struct PacchettoSMS {
  int sms = 0;
  Money prezzo;   // before VAT
  Money importo;  // with VAT at 22 %, to the cent
  QString voce;   // "    50 SMS -  6,00 € + iva"
};

// The packages of the setting, "<SMS>:<price>" pairs separated by ";";
// pairs that do not read are left out.
QList<PacchettoSMS> pacchettiSMS(const QString& impostazione);

class AcquistoSMS {
 public:
  explicit AcquistoSMS(const Contesto& contesto);

  const QList<PacchettoSMS>& pacchetti() const { return pacchetti_; }
  // Choosing a package (the first at opening).
  void scegli(int indice);
  // "7,32 €"
  QString importo() const;
  // "Acquisto 50 SMS <customer code>"
  QString causale() const;
  QString intestatario() const;
  QString iban() const;
  // Where the proof of the transfer goes.
  QString nota() const;
  // What can be offered: a transfer only to a real account (a valid IBAN
  // and its holder), a card payment only to a merchant account; with
  // neither, no purchase is offered at all.
  bool bonificoOfferto() const;
  bool cartaOfferta() const;
  bool offerto() const { return bonificoOfferto() || cartaOfferta(); }
  // The card payment page of the chosen package, every value encoded.
  QUrl pagamento() const;
  // The picture button: the payment page in the default browser.
  void pagaConCarta() const;

 private:
  Contesto c_;
  QList<PacchettoSMS> pacchetti_;
  int scelto_ = -1;
};

}  // namespace brivanto
