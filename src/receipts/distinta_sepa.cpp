#include "distinta_sepa.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "funzioni_testo.h"
#include "iban.h"
#include "md5.h"

namespace brivanto {

namespace {

const QString spazioCBI = QStringLiteral("urn:CBI:xsd:CBIPaymentRequest.00.04.00");

// A character of the SEPA Latin set.
bool ammessoSEPA(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
         (c < 0x80 && QStringView(u"/-?:().,'+ ").contains(QChar(char16_t(c))));
}

// The message is written tag after tag, each preceded by its blanks,
// straight onto the one text (a file pays a thousand receipts or more).
class Riga {
 public:
  explicit Riga(qsizetype transazioni) { t_.reserve(2048 + transazioni * 700); }
  Riga& operator()(int spazi, QStringView testo) {
    t_ += QStringView(spazi_, spazi);
    t_ += testo;
    return *this;
  }
  Riga& elemento(int spazi, QStringView tag, QStringView valore) {
    t_ += QStringView(spazi_, spazi);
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
  static constexpr char16_t spazi_[] = u"                        ";  // more than any tag is preceded by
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
  // The block's id is the message's own: one block a file.
  r.elemento(7, QStringLiteral("PmtInfId"), testoSEPA(d.idMessaggio))(7, QStringLiteral("<PmtMtd>TRF</PmtMtd>"));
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

// What every transaction of the message repeats: its id and its category.
struct ComuneTransazioni {
  QString idMessaggio;
  QString categoria;
};

void transazione(Riga& r, const ComuneTransazioni& d, const TransazioneSEPA& t) {
  static const QString apertura = QStringLiteral("<CdtTrfTxInf xmlns=\"") + spazioCBI + QStringLiteral("\">");
  const QString iban = ibanNormalizzato(t.iban);
  const QString numero = QString::number(t.numero);
  r(0, apertura)(7, u"<PmtId>").elemento(11, u"InstrId", numero);
  r(11, u"<EndToEndId>")(0, d.idMessaggio)(0, u"-")(0, numero)(0, u"</EndToEndId>");
  r(7, u"</PmtId>")(7, u"<PmtTpInf>")(11, u"<CtgyPurp>").elemento(15, u"Cd", d.categoria);
  r(11, u"</CtgyPurp>")(7, u"</PmtTpInf>")(7, u"<Amt>");
  r(11, u"<InstdAmt Ccy=\"EUR\">")(0, importoSEPA(t.importo))(0, u"</InstdAmt>");
  r(7, u"</Amt>")(7, u"<Cdtr>").elemento(11, u"Nm", testoSEPA(t.creditore));
  // The town of a foreign account; none is written empty, which the bank
  // would refuse.
  if (const QString comune = comuneSEPA(t.comune); !iban.startsWith(QLatin1String("IT")) && !comune.isEmpty())
    r(0, u"<PstlAdr>   <TwnNm>")(0, comune)(0, u"</TwnNm> </PstlAdr>");
  r(7, u"</Cdtr>")(7, u"<CdtrAcct>")(11, u"<Id>").elemento(15, u"IBAN", testoSEPA(iban));
  r(11, u"</Id>")(7, u"</CdtrAcct>")(7, u"<RmtInf>").elemento(11, u"Ustrd", testoSEPA(t.causale));
  r(7, u"</RmtInf>")(3, u"</CdtTrfTxInf>");
}

// Four capitals or digits drawn from the MD5 of the whole account code:
// the same code always gives the same four.
QString improntaSiglaSEPA(const QString& siglaConto) {
  static constexpr char cifre[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uint32_t valore = MD5(siglaConto.trimmed().toUpper()).left(8).toUInt(nullptr, 16);
  QString impronta;
  for (int i = 0; i < 4; ++i, valore /= 36) impronta += QLatin1Char(cifre[valore % 36]);
  return impronta;
}

}  // namespace

QString importoSEPA(Money importo) {
  const std::int64_t centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  const std::int64_t assoluti = centesimi < 0 ? -centesimi : centesimi;
  QString t = QString::number(assoluti / 100);
  if (t.size() < 2) t.prepend(u'0');
  if (centesimi < 0) t.prepend(u'-');
  const int resto = int(assoluti % 100);
  return t + u'.' + QChar(u'0' + resto / 10) + QChar(u'0' + resto % 10);
}

QString idMessaggioSEPA(const QString& siglaConto, const QDateTime& momento, int progressivo, int ultimaTransazione) {
  const QString inizio = QStringLiteral("Sepa");
  QString fine = u'-' + momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  if (progressivo > 1) fine += u'-' + QString::number(progressivo);
  const qsizetype transazione = ultimaTransazione > 0 ? QString::number(ultimaTransazione).size() + 1 : 0;
  const qsizetype spazio = std::max<qsizetype>(lunghezzaIdSEPA - inizio.size() - fine.size() - transazione, 0);
  const QString codice = soloAlfanumerici(siglaConto.toUpper());
  if (codice.size() <= spazio) return inizio + codice + fine;
  // A cut code ends with the mark of the whole code, so that two accounts
  // whose codes begin alike still get two ids in the same second.
  const QString impronta = improntaSiglaSEPA(siglaConto);
  return inizio + codice.left(std::max<qsizetype>(spazio - impronta.size(), 0)) + impronta.left(spazio) + fine;
}

QDateTime momentoIdMessaggioSEPA(const QString& idMessaggio) {
  // The account code's part is of letters and digits alone: the moment is
  // what follows its first "-".
  static const QRegularExpression momento(QStringLiteral("^Sepa[A-Z0-9]*-(\\d{8}-\\d{6})(-\\d+)?$"));
  const QRegularExpressionMatch m = momento.match(idMessaggio.trimmed());
  return m.hasMatch() ? QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss")) : QDateTime();
}

QString nomeCreditoreSEPA(const QString& intestatario, const QString& nominativo) {
  QString nome = intestatario.trimmed().isEmpty() ? nominativo : intestatario.trimmed();
  for (QChar apice : {u'`', u'\u2019', u'\''}) nome.replace(apice, u' ');
  return nome;
}

QString testoSEPA(const QString& daComporre) {
  // Most texts are in the set already and stay as they are.
  if (std::all_of(daComporre.cbegin(), daComporre.cend(), [](QChar c) { return ammessoSEPA(c.unicode()); }))
    return daComporre;
  // A letter and its combining accents are judged as the one letter.
  const QString testo = testoComposto(daComporre);
  // Letters whose compatibility form keeps no base letter of their own.
  static const QHash<char32_t, QString> senzaScomposizione{
      {U'ß', QStringLiteral("ss")}, {U'æ', QStringLiteral("ae")}, {U'Æ', QStringLiteral("AE")},
      {U'œ', QStringLiteral("oe")}, {U'Œ', QStringLiteral("OE")}, {U'ø', QStringLiteral("o")},
      {U'Ø', QStringLiteral("O")},  {U'đ', QStringLiteral("d")},  {U'Đ', QStringLiteral("D")},
      {U'ł', QStringLiteral("l")},  {U'Ł', QStringLiteral("L")}};
  QString t;
  t.reserve(testo.size());
  for (const char32_t c : testo.toUcs4()) {
    if (c == U'&') {
      t += u'e';
    } else if (c < 0x80) {
      t += ammessoSEPA(c) ? QChar(char16_t(c)) : u' ';
    } else if (const auto k = senzaScomposizione.constFind(c); k != senzaScomposizione.cend()) {
      t += *k;
    } else {
      // An accented letter keeps its base letter ("ò" is "o"); what has
      // none in the set becomes a blank.
      QString base;
      for (const QChar ch : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD))
        if (ammessoSEPA(ch.unicode()) && ch != u' ') base += ch;
      t += base.isEmpty() ? QStringLiteral(" ") : base;
    }
  }
  return t;
}

QString comuneSEPA(const QString& comune) { return testoSEPA(comune).trimmed().left(lunghezzaComuneSEPA).trimmed(); }

namespace {

// A remittance text in the SEPA Latin set, one blank between words and none
// at its ends or before punctuation, cut to its 140 characters.
QString causaleComposta(const QString& daComporre) {
  const QString testo = testoSEPA(daComporre);
  // One blank between words, none before punctuation.
  QString t(testo.size(), Qt::Uninitialized);
  QChar* fine = t.data();
  bool spazio = false;
  for (const QChar c : testo) {
    if (c == u' ') {
      spazio = fine != t.data();
      continue;
    }
    if (spazio && !QStringView(u",.:?)").contains(c)) *fine++ = u' ';
    spazio = false;
    *fine++ = c;
  }
  t.truncate(fine - t.data());
  return t.left(lunghezzaCausaleSEPA).trimmed();
}

}  // namespace

QString causaleSEPA(const QString& meseRif, const QString& annoRif, const QString& periodoRif) {
  return causaleComposta(QStringLiteral("Compenso ") + meseRif + u' ' + annoRif + u' ' + periodoRif);
}

QString causaleDifferenzaSEPA(int numRic, const QString& meseRif, const QString& annoRif, const QString& periodoRif) {
  return causaleComposta(QStringLiteral("Differenza ricevuta n. %1 compenso ").arg(numRic) + meseRif + u' ' + annoRif +
                         u' ' + periodoRif);
}

QString xmlDistintaSEPA(const DistintaSEPA& d) {
  Money totale;
  // The control sum is the sum of the amounts as written, to the cent.
  for (const TransazioneSEPA& t : d.transazioni)
    totale += Money::daCentesimi(t.importo.centesimi(Money::Arrotondamento::metaLontanoDaZero));
  Riga r(d.transazioni.size());
  testata(r, d, totale);
  const ComuneTransazioni comune{testoSEPA(d.idMessaggio), testoSEPA(d.categoria.trimmed())};
  for (const TransazioneSEPA& t : d.transazioni) transazione(r, comune, t);
  r(0, QStringLiteral("</PmtInf></CBIPaymentRequest></CBIEnvelPaymentRequest></CBIBdyPaymentRequest>"));
  return r.testo();
}

}  // namespace brivanto
