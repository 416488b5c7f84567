// The telematic file of an F24 supply: record A, then records M and V of each
// form, then record Z; each record 1,897 characters followed by "A" and CR LF,
// in Windows-1252.
#include <QDir>
#include <stdexcept>

#include "f24.h"
#include "f24_campi.h"
#include "file_testo.h"

namespace brivanto {

using namespace f24;

namespace {

// The type letter is counted in this length; the closing "A" and the line end are not.
constexpr int lunghezzaRecord = 1897;

// Builds one record by appending fields of fixed width, so a field's position depends on the
// widths of all those before it. A wrong total is a mistake in the layout, not in the user's data,
// which is why riga throws instead of returning a refusal. Any change of a width must be balanced
// in the blanks of the same record.
class Record {
 public:
  explicit Record(QChar tipo) : testo_(tipo) {}
  Record& operator<<(const QString& campo) {
    testo_ += campo;
    return *this;
  }
  Record& spazi(int n) { return *this << QString(n, u' '); }
  QString riga() const {
    if (testo_.size() != lunghezzaRecord)
      throw std::logic_error("F24: record " + testo_.left(1).toStdString() + " di " +
                             std::to_string(testo_.size()) + " caratteri");
    return testo_ + u'A';
  }

 private:
  QString testo_;
};

// Comune, province, address and postcode, as record A orders them.
void recapitoA(Record& r, const Recapito& recapito) {
  r << campoANTagliato(recapito.comune, 40) << campoAN(recapito.provincia, 2)
    << campoANTagliato(recapito.indirizzo, 35) << campoNT(recapito.cap, 5);
}

// Comune, province, postcode and address, as record M orders them.
void recapitoM(Record& r, const Recapito& recapito) {
  r << campoANTagliato(recapito.comune, 40) << campoAN(recapito.provincia, 2) << campoNT(recapito.cap, 5)
    << campoANTagliato(recapito.indirizzo, 35);
}

// Both kinds of supplier must fill the same 177 characters before the company name: a natural
// person takes 95 for the personal data and 82 for the domicile, anyone else 172 blanks and a
// postcode field of 5. The last 1269 blanks bring the record to its full length.
QString recordA(const Soggetto& f, qint32 addebito, qsizetype deleghe) {
  Record r(u'A');
  r.spazi(14) << QStringLiteral("F24A0") << campoNU(f.tipo, 2) << campoAN(f.codiceFiscale, 16);
  // Stays empty for a natural person, so the name and the two addresses further on are still
  // written, as empty fields of the same width.
  Soggetto altro;
  if (f.tipo == personaFisica) {
    r << campoANTagliato(f.cognome, 24) << campoANTagliato(f.nome, 20) << campoAN(f.sesso, 1)
      << campoD8(f.natoData) << campoANTagliato(f.natoComune, 40) << campoAN(f.natoProvincia, 2);
    recapitoA(r, f.domicilio);
  } else {
    r.spazi(172) << campoNT({}, 5);
    altro = f;
  }
  r << campoANTagliato(altro.denominazione, 60);
  recapitoA(r, altro.sede);
  recapitoA(r, altro.domicilio);
  // The debit type appears twice in the record: type 1 gives "E" here and a blank further on, any
  // other gives "Y" and "1". The two tests must stay in step.
  r << (addebito == 1 ? QStringLiteral("E") : QStringLiteral("Y"));
  r.spazi(81) << campoNU(1, 3) << campoNU(deleghe, 3);
  r.spazi(100) << (addebito == 1 ? QStringLiteral(" ") : QStringLiteral("1"));
  return r.spazi(1269).riga();
}

// Opens both M and V with the taxpayer's code and the form's number; Salva passes the same
// one-based number to the two records, which ties them together.
void intestazione(Record& r, const Delega& d, qsizetype numero) {
  r << campoAN(d.contribuente.codiceFiscale, 16) << campoNU(numero, 8);
  r.spazi(64);
}

QString recordM(const Delega& d, qsizetype numero) {
  Record r(u'M');
  intestazione(r, d, numero);
  const f24::Firmatario& f = d.firmatario;
  // The flag says whether a signatory is present, judged by the tax code alone; a code made of
  // blanks counts as absent. The signatory's fields follow in either case, to keep the positions.
  r << QStringLiteral(" E0") << (f.codiceFiscale.trimmed().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
  r << campoAN(f.codiceFiscale, 16) << campoNU(f.codice, 1) << campoANTagliato(f.cognome, 24)
    << campoANTagliato(f.nome, 20) << campoAN(f.sesso, 1) << campoD8(f.natoData) << campoANTagliato(f.natoComune, 40)
    << campoAN(f.natoProvincia, 2);
  recapitoM(r, f.residenza);
  const Soggetto& c = d.contribuente;
  recapitoM(r, c.domicilio);
  r.spazi(68);
  // The two branches fill the same 135 characters: 80 of personal data and then 55 blanks, or 80
  // blanks and then a name of 55.
  if (c.tipo == personaFisica) {
    r << campoANTagliato(c.cognome, 24) << campoANTagliato(c.nome, 20) << campoD8(c.natoData)
      << campoAN(c.sesso, 1) << campoANTagliato(c.natoComune, 25) << campoAN(c.natoProvincia, 2);
    r.spazi(55);
  } else {
    r.spazi(80) << campoANTagliato(c.denominazione, 55);
  }
  // Code 0 means no co-obligor; the 18 blanks stand for its 2 + 16 characters.
  if (d.coobbligato.codice != 0)
    r << campoNU(d.coobbligato.codice, 2) << campoAN(d.coobbligato.codiceFiscale, 16);
  else
    r.spazi(18);
  r.spazi(1150) << campoAN(d.conto.iban, 27) << campoNU(d.conto.tipoTitolare, 2) << campoAN(d.conto.cfTitolare, 16);
  r.spazi(83) << QStringLiteral("EURO") << campoIT(saldoFinale(d)) << campoD10(d.dataVersamento);
  return r.riga();
}

// Every row position of a section, empty rows as blanks and zeros, then the
// section's totals.
template <typename Riga, typename ScriviRiga>
void sezione(Record& r, const QList<Riga>& righe, int limite, ScriviRiga scriviRiga) {
  // Missing rows are written from a default Riga, so a section keeps its length whatever it holds.
  // The list must not exceed limite: the loop stops there, while the totals add up the whole list.
  for (int i = 0; i < limite; ++i) scriviRiga(r, i < righe.size() ? righe[i] : Riga{});
  const Totali t = totali(righe);
  r << campoIM(t.debiti) << campoIM(t.crediti) << campoSG(t.debiti, t.crediti) << campoIM(t.saldo());
}

void importi(Record& r, const Importi& riga) { r << campoIM(riga.debito) << campoIM(riga.credito); }

// The sections follow one another without separators, so their order and row limits fix the
// position of everything after them. The operation identifier stands between the regions and the
// comuni, and the body's code goes before the rows of the other bodies.
QString recordV(const Delega& d, qsizetype numero) {
  Record r(u'V');
  intestazione(r, d, numero);
  // The act code is filled with zeros on the left: "123" becomes "00000000123", and an empty code
  // eleven zeros. rightJustified does not shorten longer text, which would then fail the length
  // check in riga.
  r << QStringLiteral("A") << campoAN(d.codiceUfficio, 3) << testoAN(d.codiceAtto).rightJustified(11, u'0');
  sezione(r, d.erario, righeErario, [](Record& r, const RigaErario& x) {
    r << campoAN(x.tributo, 4);
    r.spazi(16) << campoAN(x.rateazione, 4) << campoNU(x.anno, 4);
    importi(r, x);
  });
  sezione(r, d.inps, righeINPS, [](Record& r, const RigaINPS& x) {
    r << campoNU(x.sede, 4) << campoAN(x.causale, 4) << campoAN(x.matricola, 17) << campoNT(x.periodoDal, 6)
      << campoNT(x.periodoAl, 6);
    importi(r, x);
  });
  sezione(r, d.regioni, righeRegioni, [](Record& r, const RigaRegioni& x) {
    r << campoNU(x.regione, 2) << campoAN(x.tributo, 4) << campoAN(x.rateazione, 4) << campoNU(x.anno, 4);
    importi(r, x);
  });
  r << campoAN(d.identificativoOperazione, 18);
  sezione(r, d.comuni, righeComuni, [](Record& r, const RigaComuni& x) {
    r << campoAN(x.comune, 4) << campoNU(x.ravvedimento, 1) << campoNU(x.immobiliVariati, 1)
      << campoNU(x.acconto, 1) << campoNU(x.saldo, 1) << campoNU(x.numImmobili, 3) << campoIM(x.detrazione)
      << campoAN(x.tributo, 4) << campoAN(x.rateazione, 4) << campoNU(x.anno, 4);
    importi(r, x);
  });
  sezione(r, d.inail, righeINAIL, [](Record& r, const RigaINAIL& x) {
    r << campoNU(x.sede, 5) << campoNU(x.ditta, 8) << campoNU(x.codControllo, 2) << campoNT(x.riferimento, 6)
      << campoAN(x.causale, 1);
    importi(r, x);
  });
  r << campoNU(d.ente, 4);
  sezione(r, d.altriEnti, righeAltriEnti, [](Record& r, const RigaAltriEnti& x) {
    r << campoAN(x.sede, 5) << campoAN(x.causale, 4) << campoNT(x.posizione, 9) << campoNT(x.periodoDal, 6)
      << campoNT(x.periodoAl, 6);
    importi(r, x);
  });
  // Balance and date repeat those of record M, but in the formats of campoIM and campoD8 where M
  // uses campoIT and campoD10.
  r.spazi(50) << campoIM(saldoFinale(d)) << campoD8(d.dataVersamento);
  return r.spazi(82).riga();
}

// The form count goes in twice, and the lengths add up to 1 + 14 + 9 + 9 + 1864 = 1897.
QString recordZ(qsizetype deleghe) {
  Record r(u'Z');
  r.spazi(14) << campoNU(deleghe, 9) << campoNU(deleghe, 9);
  return r.spazi(1864).riga();
}

// The totals are sums of rows that each fit: they may not.
template <typename Riga>
void controllaTotali(ControlloCampi& c, const QList<Riga>& righe, const QString& sezione, qsizetype numero) {
  const Totali t = totali(righe);
  c.importo(QStringLiteral("Totale a debito della sezione %1, delega %2").arg(sezione).arg(numero), t.debiti)
      .importo(QStringLiteral("Totale a credito della sezione %1, delega %2").arg(sezione).arg(numero), t.crediti);
}

// Refuses a supply before anything is written. The debit type comes first because Salva
// dereferences it right after this check; the supplier's type 0 means none was set. The numbers
// that depend on the whole list or on sums are then gathered in one ControlloCampi, whose outcome
// is returned.
EsitoSemplice controllaFornitura(const std::optional<qint32>& addebito, const Soggetto& fornitore,
                                 const QList<Delega>& deleghe) {
  if (!addebito)
    return EsitoSemplice::fallito(
        QStringLiteral("Il tipo di addebito della fornitura F24 non è stato indicato: il file telematico non è "
                       "stato scritto."));
  if (fornitore.tipo == 0)
    return EsitoSemplice::fallito(
        QStringLiteral("Non è stato indicato il fornitore del file telematico F24: il file non è stato scritto."));
  ControlloCampi c;
  // Record A gives the form count three digits, so 999 is the most it can hold, although record Z
  // has room for nine.
  c.numero(QStringLiteral("Numero delle deleghe"), deleghe.size(), 3);
  for (qsizetype i = 0; i < deleghe.size(); ++i) {
    const Delega& d = deleghe[i];
    controllaTotali(c, d.erario, QStringLiteral("Erario"), i + 1);
    controllaTotali(c, d.inps, QStringLiteral("INPS"), i + 1);
    controllaTotali(c, d.regioni, QStringLiteral("Regioni"), i + 1);
    controllaTotali(c, d.comuni, QStringLiteral("IMU e altri tributi locali"), i + 1);
    controllaTotali(c, d.inail, QStringLiteral("INAIL"), i + 1);
    controllaTotali(c, d.altriEnti, QStringLiteral("Altri enti"), i + 1);
    c.importoTesto(QStringLiteral("Saldo finale della delega %1").arg(i + 1), saldoFinale(d));
  }
  return c.esito();
}

}  // namespace

// Builds every record before opening the file, so a layout error thrown by riga leaves the file on
// disk untouched. The path is returned only once chiudi has succeeded.
Esito<QString> ksF24::Salva(const QString& Folder, const QString& Filename) const {
  if (const EsitoSemplice controllo = controllaFornitura(addebito_, fornitore_, deleghe_); !controllo)
    return Esito<QString>::fallito(controllo.motivo());
  QStringList righe{recordA(fornitore_, *addebito_, deleghe_.size())};
  for (qsizetype i = 0; i < deleghe_.size(); ++i) righe << recordM(deleghe_[i], i + 1) << recordV(deleghe_[i], i + 1);
  righe << recordZ(deleghe_.size());

  const QString percorso = QDir(Folder).filePath(Filename);
  FileTesto file;
  if (!file.apri(percorso)) return Esito<QString>::fallito(messaggioFileNonCreato(percorso, file.errore()));
  for (const QString& riga : righe) file.scriviRiga(riga);
  if (!file.chiudi()) return Esito<QString>::fallito(messaggioFileNonCreato(percorso, file.errore()));
  return percorso;
}

}  // namespace brivanto
