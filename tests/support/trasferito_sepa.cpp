#include "trasferito_sepa.h"

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>
#include <optional>
#include <gtest/gtest.h>

namespace brivanto::test {

namespace {

// The transfers of one file, added to `somme`.
void aggiungiTrasferimenti(const QString& percorso, QMap<QString, Money>& somme) {
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "illeggibile: " << percorso.toStdString();
    return;
  }
  QXmlStreamReader xml(&file);
  bool transazione = false;
  std::optional<Money> importo;
  QString iban;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"CdtTrfTxInf") {
      transazione = true;
      importo.reset();
      iban.clear();
    } else if (transazione && xml.isStartElement() && xml.name() == u"InstdAmt") {
      importo = Money::leggi(xml.readElementText().replace(u'.', u','));
    } else if (transazione && xml.isStartElement() && xml.name() == u"IBAN") {
      iban = xml.readElementText().trimmed();
    } else if (xml.isEndElement() && xml.name() == u"CdtTrfTxInf") {
      transazione = false;
      EXPECT_TRUE(importo && !iban.isEmpty()) << "bonifico incompleto in " << percorso.toStdString();
      if (importo && !iban.isEmpty()) somme[iban] += *importo;
    }
  }
  EXPECT_FALSE(xml.hasError()) << percorso.toStdString() << ": " << xml.errorString().toStdString();
}

}  // namespace

QMap<QString, Money> trasferitoPerIBAN(const QString& cartella) {
  QMap<QString, Money> somme;
  QDirIterator file(cartella, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
  while (file.hasNext()) aggiungiTrasferimenti(file.next(), somme);
  return somme;
}

}  // namespace brivanto::test
