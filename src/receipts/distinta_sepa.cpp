#include "distinta_sepa.h"

#include <QHash>
#include <cstdlib>

#include "funzioni_testo.h"
#include "iban.h"

namespace brivanto {

namespace {

const QString spazioCBI = QStringLiteral("urn:CBI:xsd:CBIPaymentRequest.00.04.00");

// The message is written tag after tag, each preceded by its blanks,
// straight onto the one text (a file pays a thousand receipts or more).
class Riga {
 public:
  explicit Riga(qsizetype transazioni) { t_.reserve(2048 + transazioni * 700); }
  Riga& operator()(int spazi, QStringView testo) {
    t_.resize(t_.size() + spazi, u' ');
    t_ += testo;
    return *this;
  }
  Riga& elemento(int spazi, QStringView tag, QStringView valore) {
    t_.resize(t_.size() + spazi, u' ');
    t_ += u'<';
    t_ += tag;
    t_ += u'>';
    t_ += valore;
    t_ += QStringView(u"</");
    t_ += tag;
    t_ += u'>';
    return *this;
  }
  const QString& testo() const { return t_; }

 private:
  QString t_;
};

QString dataOra(const QDateTime& m) {
  const int secondi = m.offsetFromUtc();
  const int minuti = std::abs(secondi) / 60;
  return m.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (secondi < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(minuti / 60, 2, 10, QLatin1Char('0')).arg(minuti % 60, 2, 10, QLatin1Char('0'));
}

void testata(Riga& r, const DistintaSEPA& d, Money totale) {
  r(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  r(0, QStringLiteral("<CBIBdyPaymentRequest xmlns=\"urn:CBI:xsd:CBIBdyPaymentRequest.00.04.00\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:schemaLocation=\"urn:CBI:xsd:CBIBdyPaymentRequest.00.04.00 "
                      "CBIBdyPaymentRequest.00.04.00.xsd\">"));
  r(0, QStringLiteral("<CBIEnvelPaymentRequest>"))(3, QStringLiteral("<CBIPaymentRequest>"));
  r(0, QStringLiteral("<GrpHdr xmlns=\"") + spazioCBI + QStringLiteral("\">"));
  r.elemento(7, QStringLiteral("MsgId"), testoSEPA(d.idMessaggio));
  r.elemento(7, QStringLiteral("CreDtTm"), dataOra(d.creazione));
  r.elemento(7, QStringLiteral("NbOfTxs"), QString::number(d.transazioni.size()));
  r.elemento(7, QStringLiteral("CtrlSum"), importoSEPA(totale));
  r(7, QStringLiteral("<InitgPty>")).elemento(11, QStringLiteral("Nm"), testoSEPA(d.mittente));
  r(11, QStringLiteral("<Id>"))(15, QStringLiteral("<OrgId>"))(19, QStringLiteral("<Othr>"));
  r.elemento(23, QStringLiteral("Id"), testoSEPA(d.codCUC))(23, QStringLiteral("<Issr>CBI</Issr>"));
  r(19, QStringLiteral("</Othr>"))(15, QStringLiteral("</OrgId>"))(11, QStringLiteral("</Id>"));
  r(7, QStringLiteral("</InitgPty>"))(2, QStringLiteral("</GrpHdr>"));
  r(0, QStringLiteral("<PmtInf xmlns=\"") + spazioCBI + QStringLiteral("\">"));
  r(7, QStringLiteral("<PmtInfId>DistintaXml-050214-18.19</PmtInfId>"))(7, QStringLiteral("<PmtMtd>TRF</PmtMtd>"));
  r(7, QStringLiteral("<PmtTpInf>"))(11, QStringLiteral("<InstrPrty>NORM</InstrPrty>"))(11, QStringLiteral("<SvcLvl>"));
  r(15, QStringLiteral("<Cd>SEPA</Cd>"))(11, QStringLiteral("</SvcLvl>"))(7, QStringLiteral("</PmtTpInf>"));
  r.elemento(7, QStringLiteral("ReqdExctnDt"), d.esecuzione.toString(QStringLiteral("yyyy-MM-dd")));
  r(7, QStringLiteral("<Dbtr>")).elemento(11, QStringLiteral("Nm"), testoSEPA(d.mittente))(7, QStringLiteral("</Dbtr>"));
  r(7, QStringLiteral("<DbtrAcct> <Id>"))(15, QStringLiteral("<IBAN>") + testoSEPA(ibanNormalizzato(d.ibanAddebito)) +
                                                  QStringLiteral("</IBAN> </Id>"));
  r(7, QStringLiteral("</DbtrAcct>"))(7, QStringLiteral("<DbtrAgt>"))(11, QStringLiteral("<FinInstnId>"));
  r(15, QStringLiteral("<ClrSysMmbId>")).elemento(19, QStringLiteral("MmbId"), testoSEPA(d.abiBanca.trimmed()));
  r(15, QStringLiteral("</ClrSysMmbId>"))(11, QStringLiteral("</FinInstnId>"))(7, QStringLiteral("</DbtrAgt>"));
  r(3, QStringLiteral("<ChrgBr>SLEV</ChrgBr>"));
}

void transazione(Riga& r, const DistintaSEPA& d, const TransazioneSEPA& t) {
  const QString iban = ibanNormalizzato(t.iban);
  r(0, QStringLiteral("<CdtTrfTxInf xmlns=\"") + spazioCBI + QStringLiteral("\">"))(7, QStringLiteral("<PmtId>"));
  r.elemento(11, QStringLiteral("InstrId"), QString::number(t.numero));
  r.elemento(11, QStringLiteral("EndToEndId"), testoSEPA(d.idMessaggio) + u'-' + QString::number(t.numero));
  r(7, QStringLiteral("</PmtId>"))(7, QStringLiteral("<PmtTpInf>"))(11, QStringLiteral("<CtgyPurp>"));
  r.elemento(15, QStringLiteral("Cd"), testoSEPA(d.categoria.trimmed()));
  r(11, QStringLiteral("</CtgyPurp>"))(7, QStringLiteral("</PmtTpInf>"))(7, QStringLiteral("<Amt>"));
  r(11, QStringLiteral("<InstdAmt Ccy=\"EUR\">") + importoSEPA(t.importo) + QStringLiteral("</InstdAmt>"));
  r(7, QStringLiteral("</Amt>"))(7, QStringLiteral("<Cdtr>")).elemento(11, QStringLiteral("Nm"), testoSEPA(t.creditore));
  // The town of a foreign account; none is written empty, which the bank
  // would refuse.
  if (const QString comune = comuneSEPA(t.comune); !iban.startsWith(QLatin1String("IT")) && !comune.isEmpty())
    r(0, QStringLiteral("<PstlAdr>   <TwnNm>") + comune + QStringLiteral("</TwnNm> </PstlAdr>"));
  r(7, QStringLiteral("</Cdtr>"))(7, QStringLiteral("<CdtrAcct>"))(11, QStringLiteral("<Id>"));
  r.elemento(15, QStringLiteral("IBAN"), testoSEPA(iban))(11, QStringLiteral("</Id>"))(7, QStringLiteral("</CdtrAcct>"));
  r(7, QStringLiteral("<RmtInf>")).elemento(11, QStringLiteral("Ustrd"), testoSEPA(t.causale));
  r(7, QStringLiteral("</RmtInf>"))(3, QStringLiteral("</CdtTrfTxInf>"));
}

}  // namespace

QString importoSEPA(Money importo) {
  const std::int64_t centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  const std::int64_t assoluti = centesimi < 0 ? -centesimi : centesimi;
  return (centesimi < 0 ? QStringLiteral("-") : QString()) +
         QStringLiteral("%1.%2").arg(assoluti / 100, 2, 10, QLatin1Char('0')).arg(assoluti % 100, 2, 10, QLatin1Char('0'));
}

QString idMessaggioSEPA(const QString& siglaConto, const QDateTime& momento) {
  return QStringLiteral("Sepa") + soloAlfanumerici(siglaConto.toUpper()) + u'-' +
         momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString nomeCreditoreSEPA(const QString& intestatario, const QString& nominativo) {
  QString nome = intestatario.trimmed().isEmpty() ? nominativo : intestatario.trimmed();
  for (QChar apice : {u'`', u'\u2019', u'\''}) nome.replace(apice, u' ');
  return nome;
}

QString testoSEPA(const QString& testo) {
  // Letters whose compatibility form keeps no base letter of their own.
  static const QHash<char32_t, QString> senzaScomposizione{
      {U'ß', QStringLiteral("ss")}, {U'æ', QStringLiteral("ae")}, {U'Æ', QStringLiteral("AE")},
      {U'œ', QStringLiteral("oe")}, {U'Œ', QStringLiteral("OE")}, {U'ø', QStringLiteral("o")},
      {U'Ø', QStringLiteral("O")},  {U'đ', QStringLiteral("d")},  {U'Đ', QStringLiteral("D")},
      {U'ł', QStringLiteral("l")},  {U'Ł', QStringLiteral("L")}};
  const auto ammesso = [](char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           QStringView(u"/-?:().,'+ ").contains(QChar(char16_t(c)));
  };
  QString t;
  t.reserve(testo.size());
  for (const char32_t c : testo.toUcs4()) {
    if (c == U'&') {
      t += u'e';
    } else if (c < 0x80) {
      t += ammesso(c) ? QChar(char16_t(c)) : u' ';
    } else if (const auto k = senzaScomposizione.constFind(c); k != senzaScomposizione.cend()) {
      t += *k;
    } else {
      // An accented letter keeps its base letter ("ò" is "o"); what has
      // none in the set becomes a blank.
      QString base;
      for (const QChar ch : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD))
        if (ch.unicode() < 0x80 && ammesso(ch.unicode()) && ch != u' ') base += ch;
      t += base.isEmpty() ? QStringLiteral(" ") : base;
    }
  }
  return t;
}

QString comuneSEPA(const QString& comune) { return testoSEPA(comune).trimmed().left(lunghezzaComuneSEPA).trimmed(); }

QString causaleSEPA(const QString& meseRif, const QString& annoRif, const QString& periodoRif) {
  return (QStringLiteral("Compenso ") + meseRif + u' ' + annoRif + u' ' + periodoRif).left(lunghezzaCausaleSEPA);
}

QString xmlDistintaSEPA(const DistintaSEPA& d) {
  Money totale;
  // The control sum is the sum of the amounts as written, to the cent.
  for (const TransazioneSEPA& t : d.transazioni)
    totale += Money::daCentesimi(t.importo.centesimi(Money::Arrotondamento::metaLontanoDaZero));
  Riga r(d.transazioni.size());
  testata(r, d, totale);
  for (const TransazioneSEPA& t : d.transazioni) transazione(r, d, t);
  r(0, QStringLiteral("</PmtInf></CBIPaymentRequest></CBIEnvelPaymentRequest></CBIBdyPaymentRequest>"));
  return r.testo();
}

}  // namespace brivanto
