#include "acquista_sms.h"

#include "apri_con_shell.h"
#include "iban.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

constexpr int aliquotaIVA = 22;

QByteArray codificato(const QString& valore) { return QUrl::toPercentEncoding(valore); }

}  // namespace

QList<PacchettoSMS> pacchettiSMS(const QString& impostazione) {
  QList<PacchettoSMS> pacchetti;
  for (const QString& coppia : impostazione.split(u';', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int sms = coppia.section(u':', 0, 0).trimmed().toInt(&ok);
    const auto prezzo = Money::leggi(coppia.section(u':', 1).trimmed());
    // A price whose VAT would not fit in an amount is no package.
    if (!ok || sms <= 0 || !prezzo || *prezzo > Money::daEuro(1'000'000'000'000)) continue;
    const Money importo = prezzo->moltiplicato(100 + aliquotaIVA, 100, Money::Arrotondamento::metaLontanoDaZero)
                              .arrotondato(2, Money::Arrotondamento::metaLontanoDaZero);
    pacchetti.append({sms, *prezzo, importo,
                      QStringLiteral("%1 SMS - %2 € + iva").arg(sms, 6).arg(prezzo->formato(), 5)});
  }
  return pacchetti;
}

AcquistoSMS::AcquistoSMS(const Contesto& contesto)
    : c_(contesto), pacchetti_(pacchettiSMS(contesto.impostazioni.opzPacchettiSMS)) {
  scegli(0);
}

void AcquistoSMS::scegli(int indice) { scelto_ = indice >= 0 && indice < pacchetti_.size() ? indice : -1; }

QString AcquistoSMS::importo() const {
  return scelto_ < 0 ? QString() : pacchetti_[scelto_].importo.formato() + QStringLiteral(" €");
}

QString AcquistoSMS::causale() const {
  if (scelto_ < 0) return {};
  return QStringLiteral("Acquisto %1 SMS %2").arg(pacchetti_[scelto_].sms).arg(c_.impostazioni.opzCliente);
}

QString AcquistoSMS::intestatario() const { return c_.impostazioni.opzSmsIntestatario; }

QString AcquistoSMS::iban() const { return c_.impostazioni.opzSmsIban; }

QString AcquistoSMS::nota() const {
  if (c_.impostazioni.opzSmsFax.trimmed().isEmpty())
    return QStringLiteral("Inviare la copia del bonifico all'indirizzo %1.").arg(c_.impostazioni.opzSmsEmailAmministrazione);
  return QStringLiteral("Inviare la copia del bonifico all'indirizzo %1 oppure al fax %2.")
      .arg(c_.impostazioni.opzSmsEmailAmministrazione, c_.impostazioni.opzSmsFax);
}

bool AcquistoSMS::bonificoOfferto() const {
  return ibanValido(iban()) && !intestatario().trimmed().isEmpty() && !pacchetti_.isEmpty();
}

bool AcquistoSMS::cartaOfferta() const {
  return !c_.impostazioni.opzPayPalAccount.trimmed().isEmpty() && !c_.impostazioni.opzUrlPayPal.trimmed().isEmpty() &&
         !pacchetti_.isEmpty();
}

QUrl AcquistoSMS::pagamento() const {
  if (scelto_ < 0) return {};
  const QString importo = pacchetti_[scelto_].importo.formato().remove(u'.').replace(u',', u'.');
  return QUrl::fromEncoded(c_.impostazioni.opzUrlPayPal.toUtf8() + "?cmd=_xclick&business=" +
                               codificato(c_.impostazioni.opzPayPalAccount) + "&item_name=" +
                               codificato(causale()) + "&currency_code=EUR&amount=" + codificato(importo),
                           QUrl::StrictMode);
}

void AcquistoSMS::pagaConCarta() const {
  if (scelto_ >= 0) apriConShell(pagamento().toString(QUrl::FullyEncoded), c_.azioni);
}

}  // namespace brivanto
