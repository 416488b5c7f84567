/*
 * Fills the fixed-width records of the telematic CU one at a time from the data of the agent, the
 * sender and the recipients. Each function writes a RecordCU's opening fields by position, records
 * D and H then add theirs by field code, and chiudi() yields either the finished text or the
 * reason of a refusal. That outcome passes through nominato, which puts the record's name before
 * the reason. Nothing is kept between calls, so the caller must give recordD and recordH the same
 * progressive number for one recipient, and recordB and recordZ the same count.
 */
#include "cu_record.h"

#include <stdexcept>

#include "cu_campi.h"
#include "funzioni_testo.h"
#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

// Eight characters, filling positions 18 to 25 of records B, D and H.
const QString moduloUno = QStringLiteral("00000001");

// A refused record names itself first; the name, which takes some
// composing for a recipient's records, only then.
template <typename Nome>
Esito<QString> nominato(const Nome& record, const Esito<QString>& esito) {
  // A success passes through untouched and record() is not called. A refusal of record A becomes
  // "Record A: ", the reason and a full stop.
  if (esito) return esito;
  return Esito<QString>::fallito(record() + QStringLiteral(": ") + esito.motivo() + u'.');
}

QString chiEPercettore(const AnagraficaPercettore& p, qsizetype progressivo) {
  // The outer trim removes the joining blank when the surname or the name is missing.
  const QString nome = (p.cognome.trimmed() + u' ' + p.nome.trimmed()).trimmed().toUpper();
  const QString cf = CodiceFiscale(p.codiceFiscale).testo();
  // The comma is written only between two filled parts: recipient 3 gives "del percipiente n. 3
  // (SURNAME NAME, CODE)", or "(CODE)" alone when the card has no name.
  return QStringLiteral("del percipiente n. %1 (%2)")
      .arg(progressivo)
      .arg(nome.isEmpty() || cf.isEmpty() ? nome + cf : nome + QStringLiteral(", ") + cf);
}

// The opening both records of a recipient share, positions 1 to 46.
RecordCU inizioRecordPercettore(char tipo, const DatiSostituto& s, const DatiPercettore& p, qsizetype progressivo) {
  // The widths 1 + 16 + 8 + 16 + 5 add up to 46, so recordD and recordH go on at position 47. The
  // five digits at 42 are what limits an export to percettoriMassimi recipients.
  RecordCU r(tipo);
  r.codiceFiscale(2, s.anagrafica.codiceFiscale, QStringLiteral("codice fiscale del sostituto"));
  r.fisso(18, moduloUno);
  r.codiceFiscale(26, p.anagrafica.codiceFiscale, QStringLiteral("codice fiscale del percipiente"));
  r.numero(42, 5, progressivo, QStringLiteral("progressivo del percipiente"));
  return r;
}

// Compares whole cents, rounded half away from zero: 0.004 euros counts as nothing, 0.005 as one
// cent. Negative amounts are not positive either.
bool positivo(Money importo) { return importo.centesimi(Money::Arrotondamento::metaLontanoDaZero) > 0; }

// Serves both domiciles of record D: the caller passes the three field codes and the date that a
// refusal is to mention.
void domicilio(RecordCU& r, const DomicilioFiscale& d, const char* comune, const char* provincia,
               const char* codice, const QString& quando) {
  // The comune decides for the whole group: without it the province and the code are left out too,
  // even if they are filled.
  if (d.comune.trimmed().isEmpty()) return;
  r.campoTesto(comune, d.comune, QStringLiteral("comune del domicilio fiscale ") + quando);
  r.campoTesto(provincia, d.provincia, QStringLiteral("provincia del domicilio fiscale ") + quando);
  r.campoTesto(codice, d.codiceComune, QStringLiteral("codice comune del domicilio fiscale ") + quando);
}

}  // namespace

Esito<QString> recordA(const QString& annoModello, const DatiInvio& invio) {
  // A malformed model year is a mistake of the calling program, not of the data, so it is thrown
  // instead of being returned as a refusal. The check also guarantees the two digits taken below.
  if (annoModello.size() != 4 || !soloCifre(annoModello))
    throw std::invalid_argument("anno del modello CU non di quattro cifre");
  RecordCU r('A');
  r.spazi(2, 14);
  // Model year "2019" gives "CUR19" in positions 16 to 20; the supplier type follows at 21.
  r.fisso(16, QStringLiteral("CUR") + annoModello.right(2));
  r.numero(21, 2, invio.tipoFornitore, QStringLiteral("tipo fornitore"));
  r.codiceFiscale(23, invio.codiceFiscale, QStringLiteral("codice fiscale del fornitore"));
  return nominato([] { return QStringLiteral("Record A"); }, r.chiudi());
}

Esito<QString> recordB(const DatiSostituto& sostituto, const DatiInvio& invio, qsizetype percettori) {
  const AnagraficaSostituto& a = sostituto.anagrafica;
  const RappresentanteCU& rapp = sostituto.rappresentante;
  RecordCU r('B');
  r.codiceFiscale(2, a.codiceFiscale, QStringLiteral("codice fiscale del sostituto"));
  r.fisso(18, moduloUno);
  r.spazi(26, 65);
  r.fisso(91, u"00");
  // A filled company name makes the agent a company: surname and name are then written empty,
  // whatever the data hold, so that the record never names both a company and a person.
  const bool societa = !a.denominazione.trimmed().isEmpty();
  // Names are cut to their fields, as the tax agency's own programs do.
  r.testoTagliato(93, 24, societa ? QString() : a.cognome, QStringLiteral("cognome del sostituto"));
  r.testoTagliato(117, 20, societa ? QString() : a.nome, QStringLiteral("nome del sostituto"));
  r.testoTagliato(137, 60, a.denominazione, QStringLiteral("denominazione del sostituto"));
  r.testo(197, 100, a.email, QStringLiteral("e-mail del sostituto"));
  r.spazi(297, 12);
  r.fisso(309, u"0");
  // The representative's tax code decides whether there is one. Without it the office code is 0
  // and the names stay empty, even if the data carry them.
  const bool conRappresentante = !rapp.codiceFiscale.trimmed().isEmpty();
  r.codiceFiscale(310, rapp.codiceFiscale, QStringLiteral("codice fiscale del rappresentante"), true);
  r.numero(326, 2, conRappresentante ? rapp.codiceCarica : 0, QStringLiteral("codice carica del rappresentante"));
  r.testoTagliato(328, 24, conRappresentante ? rapp.cognome : QString(), QStringLiteral("cognome del rappresentante"));
  r.testoTagliato(352, 20, conRappresentante ? rapp.nome : QString(), QStringLiteral("nome del rappresentante"));
  r.fisso(372, u"00000000000");
  r.spazi(383, 19);
  // Eight digits here, nine in record Z; both must carry the same number of recipients.
  r.numero(402, 8, percettori, QStringLiteral("numero dei percipienti"));
  r.fisso(410, u"0");
  r.fisso(411, u"1");
  // Both branches fill positions 412 to 437 completely, 16 + 1 + 8 + 1 characters. A change to the
  // width of one must be matched in the other.
  if (invio.tipoFornitore == DatiInvio::invioIntermediario) {
    r.codiceFiscale(412, invio.codiceFiscale, QStringLiteral("codice fiscale dell'intermediario"));
    r.numero(428, 1, invio.tipoImpegno, QStringLiteral("impegno a trasmettere"));
    r.data(429, invio.dataImpegno, QStringLiteral("data dell'impegno"));
    r.fisso(437, u"1");
  } else {
    // Without an intermediary, the tax code is blank and the numeric fields, the date included,
    // are zeros.
    r.spazi(412, 16);
    r.fisso(428, u"0");
    r.fisso(429, u"00000000");
    r.fisso(437, u"0");
  }
  return nominato([] { return QStringLiteral("Record B"); }, r.chiudi());
}

Esito<QString> recordD(const DatiSostituto& sostituto, const DatiPercettore& percettore, qsizetype progressivo) {
  const AnagraficaSostituto& a = sostituto.anagrafica;
  const AnagraficaPercettore& p = percettore.anagrafica;
  RecordCU r = inizioRecordPercettore('D', sostituto, percettore, progressivo);
  // The fixed part runs on without gaps: 17 characters from 47, 6 from 64, 19 from 70 and one at
  // 89. Record H covers the same stretch with blanks.
  r.fisso(47, u"00000000000000000");
  r.fisso(64, u"000000");
  r.spazi(70, 19);
  r.fisso(89, u"0");
  r.campoCodiceFiscale("DA001001", a.codiceFiscale, QStringLiteral("codice fiscale del sostituto"));
  // The two are joined with no blank between them, which relies on one being empty: a company has
  // no surname, a person no company name.
  r.campoTesto("DA001002", a.denominazione + a.cognome, QStringLiteral("denominazione o cognome del sostituto"));
  r.campoTesto("DA001003", a.nome, QStringLiteral("nome del sostituto"));
  r.campoTesto("DA001004", a.comune, QStringLiteral("comune del sostituto"));
  r.campoTesto("DA001005", a.provincia, QStringLiteral("provincia del sostituto"));
  r.campoTesto("DA001006", a.cap, QStringLiteral("CAP del sostituto"));
  r.campoTesto("DA001007", a.indirizzo, QStringLiteral("indirizzo del sostituto"));
  r.campoTesto("DA001009", a.email, QStringLiteral("e-mail del sostituto"));
  r.campoTesto("DA001010", a.codiceAteco, QStringLiteral("codice ATECO del sostituto"));
  r.campoCodiceFiscale("DA002001", p.codiceFiscale, QStringLiteral("codice fiscale del percipiente"));
  r.campoTesto("DA002002", p.cognome, QStringLiteral("cognome del percipiente"));
  r.campoTesto("DA002003", p.nome, QStringLiteral("nome del percipiente"));
  r.campoTesto("DA002004", p.sesso, QStringLiteral("sesso del percipiente"));
  r.campoData("DA002005", p.dataNascita, QStringLiteral("data di nascita del percipiente"));
  r.campoTesto("DA002006", p.comuneNascita, QStringLiteral("comune di nascita del percipiente"));
  r.campoTesto("DA002007", p.provinciaNascita, QStringLiteral("provincia di nascita del percipiente"));
  // Each domicile is written or left out on its own, so a recipient may have one, both or neither.
  domicilio(r, p.domicilioAnno, "DA002020", "DA002021", "DA002022", QStringLiteral("al 1° gennaio dell'anno"));
  domicilio(r, p.domicilioAnnoSuccessivo, "DA002024", "DA002025", "DA002026",
            QStringLiteral("al 1° gennaio dell'anno successivo"));
  r.campoCodiceFiscale("DA002030", p.cfRappresentante,
                       QStringLiteral("codice fiscale del rappresentante del percipiente"));
  r.campoData("DA003001", percettore.certificazione.data, QStringLiteral("data della certificazione"));
  r.campoCifra("DA003002", 1, QStringLiteral("firma"));
  return nominato([&] { return QStringLiteral("Record D ") + chiEPercettore(p, progressivo); }, r.chiudi());
}

Esito<QString> recordH(const DatiSostituto& sostituto, const DatiPercettore& percettore, qsizetype progressivo) {
  const CertificazioneCU& c = percettore.certificazione;
  RecordCU r = inizioRecordPercettore('H', sostituto, percettore, progressivo);
  // Forty-three blanks from 47 reach position 89, where the fixed part of record D ends as well.
  r.spazi(47, 43);
  r.campoTesto("AU001001", c.causale, QStringLiteral("causale"));
  // The year belongs to these three reasons alone. The comparison is exact, so a lower-case or
  // padded letter would not match and the field would be left out.
  if (c.causale == u"G" || c.causale == u"H" || c.causale == u"I")
    r.campoAnno("AU001002", c.anno, QStringLiteral("anno"));
  r.campoImporto("AU001004", c.lordo, QStringLiteral("ammontare lordo corrisposto"));
  r.campoImporto("AU001005", c.sommeRegimeConvenzionale,
                 QStringLiteral("somme non soggette a ritenuta per regime convenzionale"));
  // Code and amount go together: an amount that rounds to zero cents, or is negative, leaves out
  // both, so no code stands without its sum.
  if (positivo(c.altreSomme)) {
    r.campoCifra("AU001006", c.codice, QStringLiteral("codice delle altre somme non soggette a ritenuta"));
    r.campoImporto("AU001007", c.altreSomme, QStringLiteral("altre somme non soggette a ritenuta"));
  }
  r.campoImporto("AU001008", c.imponibile(), QStringLiteral("imponibile"));
  r.campoImporto("AU001009", c.ritenuteAcconto, QStringLiteral("ritenute a titolo d'acconto"));
  r.campoImporto("AU001010", c.ritenuteImposta, QStringLiteral("ritenute a titolo d'imposta"));
  r.campoImporto("AU001011", c.ritenuteSospese, QStringLiteral("ritenute sospese"));
  r.campoImporto("AU001012", c.addRegionaleAcconto, QStringLiteral("addizionale regionale a titolo d'acconto"));
  r.campoImporto("AU001013", c.addRegionaleImposta, QStringLiteral("addizionale regionale a titolo d'imposta"));
  r.campoImporto("AU001014", c.addRegionaleSospesa, QStringLiteral("addizionale regionale sospesa"));
  r.campoImporto("AU001015", c.addComunaleAcconto, QStringLiteral("addizionale comunale a titolo d'acconto"));
  r.campoImporto("AU001016", c.addComunaleImposta, QStringLiteral("addizionale comunale a titolo d'imposta"));
  r.campoImporto("AU001017", c.addComunaleSospesa, QStringLiteral("addizionale comunale sospesa"));
  r.campoImporto("AU001018", c.imponibileAnniPrecedenti, QStringLiteral("imponibile anni precedenti"));
  r.campoImporto("AU001019", c.ritenuteAnniPrecedenti, QStringLiteral("ritenute operate anni precedenti"));
  r.campoImporto("AU001020", c.speseRimborsate, QStringLiteral("spese rimborsate"));
  // Refunded withholdings are written for these two reasons only; with "A", for example, neither
  // this field nor AU001002 appears.
  if (c.causale == u"X" || c.causale == u"Y")
    r.campoImporto("AU001021", c.ritenuteRimborsate, QStringLiteral("ritenute rimborsate"));
  return nominato([&] { return QStringLiteral("Record H ") + chiEPercettore(percettore.anagrafica, progressivo); },
                  r.chiudi());
}

// Six counters of nine digits fill positions 16 to 69. Each recipient has one record D and one
// record H, so the same number goes in twice: with 3 recipients, 1 at 16 and 3 at both 34 and 52.
Esito<QString> recordZ(qsizetype percettori) {
  const QString zeri = QStringLiteral("000000000");
  RecordCU r('Z');
  r.spazi(2, 14);
  r.fisso(16, u"000000001");
  r.fisso(25, zeri);
  r.numero(34, 9, percettori, QStringLiteral("numero dei record D"));
  r.fisso(43, zeri);
  r.numero(52, 9, percettori, QStringLiteral("numero dei record H"));
  r.fisso(61, zeri);
  return nominato([] { return QStringLiteral("Record Z"); }, r.chiudi());
}

}  // namespace brivanto
