/*
 * Reads a supply of fixed-width records back into the program's own structures. righeDelFile turns
 * the file into lines, LetturaFornitura checks their shape and walks them, and a LetturaRecord for
 * each record picks out values by position or by field code. A value that does not fit does not
 * stop the reading of its record: the first reason is noted there, and must be asked for before
 * the record's values are kept. The whole reading works on a copy, which replaces the caller's
 * supply only on success.
 */
#include "cu_lettura.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "cp1252.h"
#include "cu_campi.h"
#include "cu_record.h"
#include "date.h"
#include "funzioni_testo.h"

namespace brivanto {

namespace {

// A record as read, with its closing "A".
constexpr qsizetype lunghezzaRiga = RecordCU::lunghezza + 1;
// The largest supply: records A, B, Z and a pair for every recipient.
constexpr qint64 dimensioneMassima = (2 * qint64(percettoriMassimi) + 3) * (lunghezzaRiga + 2);

// The file's lines without their CR LF (a bare LF ends a line too).
Esito<QStringList> righeDelFile(const QString& percorso) {
  const auto illeggibile = [&] {
    return Esito<QStringList>::fallito(QStringLiteral("Non è stato possibile leggere il file %1.").arg(percorso));
  };
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return illeggibile();
  // Checked before reading, so that an oversized file is never loaded into memory.
  if (file.size() > dimensioneMassima)
    return Esito<QStringList>::fallito(
        QStringLiteral("Il file %1 è troppo grande per essere una fornitura CU.").arg(percorso));
  const QByteArray contenuto = file.readAll();
  // readAll has no way to report a failure and may return only part of the file, so the error
  // state is asked separately.
  if (file.error() != QFileDevice::NoError) return illeggibile();
  QStringList righe;
  for (QByteArrayView riga : contenuto.split('\n')) {
    if (riga.endsWith('\r')) riga.chop(1);
    righe.append(daCp1252(riga));
  }
  // A final line end makes split give one empty piece more. It is removed so that record Z is the
  // last line and the length check does not refuse the file.
  if (contenuto.endsWith('\n')) righe.removeLast();
  return righe;
}

// One record being read: its positional values and its non-positional
// fields by code. The first value that is not what its field holds is kept
// as the reason.
class LetturaRecord {
 public:
  // Cuts the non-positional area into slots of an eight-character code and a sixteen-character
  // value, leaving out the blank ones. An empty record gives no fields and reads as empty
  // everywhere, which LetturaFornitura uses for a missing B or Z.
  LetturaRecord(const QString& record, int riga) : record_(record), riga_(riga) {
    for (int i = 0; i < RecordCU::campiMassimi; ++i) {
      const qsizetype da = RecordCU::inizioCampi - 1 + qsizetype(i) * RecordCU::larghezzaCampo;
      const QString codice = record.mid(da, 8);
      if (!codice.trimmed().isEmpty()) campi_.emplace_back(codice, record.mid(da + 8, 16));
    }
  }

  // Positions from 1 as in the record tables, trimmed.
  QString testo(int posizione, int larghezza) const { return record_.mid(posizione - 1, larghezza).trimmed(); }

  int numero(int posizione, int larghezza, const QString& nome) { return intero(testo(posizione, larghezza), nome); }

  // The value of the first field of the code and the characters after the
  // "+" of every further one, trimmed; "" without the code.
  QString campoTesto(QStringView codice) const {
    // Pieces are joined untrimmed, because a space at the cut belongs to the text: "VIA DEI
    // GIARDINI" followed by "+ 12" gives "VIA DEI GIARDINI 12".
    QString t;
    bool primo = true;
    for (const auto& [c, valore] : campi_) {
      if (c != codice) continue;
      t += primo ? valore : valore.mid(1);
      primo = false;
    }
    return t.trimmed();
  }

  // A missing field is zero and no error. A value that is not an amount is zero too, but leaves
  // its reason in rifiuto.
  Money campoImporto(QStringView codice) {
    const QString t = primoValore(codice).trimmed();
    if (t.isEmpty()) return {};
    const auto importo = Money::leggi(t);
    if (!importo) rifiuta(QStringLiteral("il campo %1 non è un importo: \"%2\"").arg(codice).arg(t));
    return importo.value_or(Money());
  }

  // "dd/mm/yyyy" from the last eight characters; "" without the code.
  QString campoData(QStringView codice) {
    const QString t = primoValore(codice).right(8).trimmed();
    if (t.isEmpty()) return {};
    const QDate d = leggiDataCompatta(t);
    if (!d.isValid()) rifiuta(QStringLiteral("il campo %1 non è una data: \"%2\"").arg(codice).arg(t));
    return testoData(d);
  }

  int campoNumero(QStringView codice) {
    return intero(primoValore(codice).trimmed(), QStringLiteral("il campo ") + codice.toString());
  }

  // Counted from 1, as the messages show it.
  int riga() const { return riga_; }
  const QString& rifiuto() const { return rifiuto_; }

 private:
  // The value comes back with its full width, because campoData counts its characters from the
  // right.
  QString primoValore(QStringView codice) const {
    for (const auto& [c, valore] : campi_)
      if (c == codice) return valore;
    return {};
  }

  // An empty text counts as 0. The limit of nine digits keeps the largest value, 999999999, within
  // a 32-bit int, so the conversion cannot overflow.
  int intero(const QString& t, const QString& nome) {
    if (t.isEmpty()) return 0;
    if (!soloCifre(t) || t.size() > 9) {
      rifiuta(nome + QStringLiteral(" non è un numero: \"%1\"").arg(t));
      return 0;
    }
    return t.toInt();
  }

  // Later reasons are dropped, so the message names the first value that failed in reading order.
  void rifiuta(QString motivo) {
    if (rifiuto_.isEmpty()) rifiuto_ = std::move(motivo);
  }

  QString record_;
  int riga_;
  // Kept in record order and with repeated codes, which campoTesto needs to join a long text.
  std::vector<std::pair<QString, QString>> campi_;
  QString rifiuto_;
};

// The parameters run town, province, code, while the structure is filled by position as province,
// town, code.
DomicilioFiscale domicilio(const LetturaRecord& d, QStringView comune, QStringView provincia, QStringView codice) {
  return {d.campoTesto(provincia), d.campoTesto(comune), d.campoTesto(codice)};
}

// The record is not const because reading a date may note a refusal in it; leggiCoppia looks at it
// afterwards.
AnagraficaPercettore percettore(LetturaRecord& d) {
  AnagraficaPercettore p;
  p.codiceFiscale = d.campoTesto(u"DA002001");
  p.cognome = d.campoTesto(u"DA002002");
  p.nome = d.campoTesto(u"DA002003");
  p.sesso = d.campoTesto(u"DA002004");
  p.dataNascita = d.campoData(u"DA002005");
  p.provinciaNascita = d.campoTesto(u"DA002007");
  p.comuneNascita = d.campoTesto(u"DA002006");
  p.cfRappresentante = d.campoTesto(u"DA002030");
  p.domicilioAnno = domicilio(d, u"DA002020", u"DA002021", u"DA002022");
  p.domicilioAnnoSuccessivo = domicilio(d, u"DA002024", u"DA002025", u"DA002026");
  return p;
}

// Fields the record does not carry stay zero or empty. The date is not set here, since leggiCoppia
// takes it from the other record.
CertificazioneCU certificazione(LetturaRecord& h) {
  CertificazioneCU c;
  c.causale = h.campoTesto(u"AU001001");
  c.anno = h.campoTesto(u"AU001002");
  c.lordo = h.campoImporto(u"AU001004");
  c.sommeRegimeConvenzionale = h.campoImporto(u"AU001005");
  c.codice = h.campoNumero(u"AU001006");
  c.altreSomme = h.campoImporto(u"AU001007");
  c.ritenuteAcconto = h.campoImporto(u"AU001009");
  c.ritenuteImposta = h.campoImporto(u"AU001010");
  c.ritenuteSospese = h.campoImporto(u"AU001011");
  c.addRegionaleAcconto = h.campoImporto(u"AU001012");
  c.addRegionaleImposta = h.campoImporto(u"AU001013");
  c.addRegionaleSospesa = h.campoImporto(u"AU001014");
  c.addComunaleAcconto = h.campoImporto(u"AU001015");
  c.addComunaleImposta = h.campoImporto(u"AU001016");
  c.addComunaleSospesa = h.campoImporto(u"AU001017");
  c.imponibileAnniPrecedenti = h.campoImporto(u"AU001018");
  c.ritenuteAnniPrecedenti = h.campoImporto(u"AU001019");
  c.speseRimborsate = h.campoImporto(u"AU001020");
  c.ritenuteRimborsate = h.campoImporto(u"AU001021");
  return c;
}

// The agent as record B and the first record D give it.
void sostituto(AnagraficaSostituto& a, const LetturaRecord& b, const LetturaRecord& d) {
  a.codiceFiscale = b.testo(2, 16);
  a.denominazione = b.testo(137, 60);
  a.cognome = b.testo(93, 24);
  a.nome = b.testo(117, 20);
  a.email = b.testo(197, 100);
  a.comune = d.campoTesto(u"DA001004");
  a.provincia = d.campoTesto(u"DA001005");
  a.indirizzo = d.campoTesto(u"DA001007");
  a.cap = d.campoTesto(u"DA001006");
  a.codiceAteco = d.campoTesto(u"DA001010");
}

// May change the supply it is given even when it then refuses the file, so it must be handed a
// copy.
class LetturaFornitura {
 public:
  LetturaFornitura(const QString& percorso, FornituraCU& fornitura)
      : nome_(QFileInfo(percorso).fileName()), f_(fornitura) {}

  Esito<QString> leggi(const QStringList& righe) {
    // Cleared before the shape is checked, so a file that is no supply still ends with no
    // recipients.
    f_.percettori.clear();
    if (righe.size() < 3 || !righe.front().startsWith(u'A')) return QString();
    // Every line is measured before any position in it is used.
    for (qsizetype i = 0; i < righe.size(); ++i)
      if (righe[i].size() != lunghezzaRiga)
        return rifiuto(int(i + 1), QStringLiteral("il record ha %1 caratteri invece di %2")
                                        .arg(righe[i].size())
                                        .arg(lunghezzaRiga));
    // Characters 19 and 20 of record A: "24" gives "2024".
    const QString annoModello = QStringLiteral("20") + righe.front().mid(18, 2);
    LetturaRecord b(righe[1].startsWith(u'B') ? righe[1] : QString(), 2);
    LetturaRecord z(righe.back().startsWith(u'Z') ? righe.back() : QString(), int(righe.size()));
    const int percettori = z.numero(34, 9, QStringLiteral("il numero dei record D"));
    if (!z.rifiuto().isEmpty()) return rifiuto(z);
    if (righe[1].startsWith(u'B') && !leggiInvio(b)) return rifiuto(b);
    // The count in record Z only decides whether pairs are read; without a Z it is 0 and none are.
    // How many are read depends on the lines: with A, B, D, H, D, H, Z the index takes 2 and 4 and
    // stops before Z.
    if (percettori > 0)
      for (qsizetype i = 2; i + 1 < righe.size() - 1; i += 2) {
        // Two lines that are not a D followed by an H are skipped together, and the step stays
        // two.
        if (!righe[i].startsWith(u'D') || !righe[i + 1].startsWith(u'H')) continue;
        if (const auto coppia = leggiCoppia(righe, i, b); !coppia) return Esito<QString>::fallito(coppia.motivo());
      }
    return annoModello;
  }

 private:
  bool leggiInvio(LetturaRecord& b) {
    RappresentanteCU& r = f_.sostituto.rappresentante;
    r.cognome = b.testo(328, 24);
    r.nome = b.testo(352, 20);
    r.codiceFiscale = b.testo(310, 16);
    r.codiceCarica = b.numero(326, 2, QStringLiteral("il codice carica del rappresentante"));
    f_.invio = DatiInvio{DatiInvio::invioDiretto, b.testo(2, 16), 0, QString()};
    return b.rifiuto().isEmpty();
  }

  EsitoSemplice leggiCoppia(const QStringList& righe, qsizetype i, const LetturaRecord& b) {
    LetturaRecord d(righe[i], int(i + 1));
    LetturaRecord h(righe[i + 1], int(i + 2));
    // Only the pair right after records A and B gives the agent.
    if (i == 2) sostituto(f_.sostituto.anagrafica, b, d);
    DatiPercettore p{percettore(d), certificazione(h)};
    p.certificazione.data = d.campoData(u"DA003001");  // the signature's date is in record D
    // Asked once, after every value of both records has been read, the signature's date included,
    // and before the recipient is added.
    for (const LetturaRecord* r : {&d, &h})
      if (!r->rifiuto().isEmpty()) return EsitoSemplice::fallito(rifiuto(*r).motivo());
    f_.percettori.push_back(std::move(p));
    return riuscito();
  }

  Esito<QString> rifiuto(const LetturaRecord& r) const { return rifiuto(r.riga(), r.rifiuto()); }
  Esito<QString> rifiuto(int riga, const QString& motivo) const {
    return Esito<QString>::fallito(
        QStringLiteral("Il file %1 non si può leggere: alla riga %2 %3.").arg(nome_).arg(riga).arg(motivo));
  }

  QString nome_;
  FornituraCU& f_;
};

}  // namespace

Esito<QString> leggiFornituraCU(const QString& percorso, FornituraCU& fornitura) {
  const auto righe = righeDelFile(percorso);
  if (!righe) return Esito<QString>::fallito(righe.motivo());
  // Starts from the caller's supply rather than from an empty one, so whatever the file does not
  // give keeps its value.
  FornituraCU letta = fornitura;
  auto esito = LetturaFornitura(percorso, letta).leggi(*righe);
  if (esito) fornitura = std::move(letta);
  return esito;
}

}  // namespace brivanto
