/*
 * Turns each recipient's summary into one line of delimited fields, in one of two layouts chosen
 * by the type given at construction. The line opens with the fields common to both layouts, then
 * the blanks, codes and amounts follow strictly in column order. A single CampiFissiCU goes
 * through the whole line and collects the fields that do not fit, so its outcome is asked once the
 * line is complete. Only then is the line added to the file.
 */
#include "cu_zucchetti.h"

#include "cu_campi_fissi.h"
#include "cu_fila_csv.h"
#include "cu_intestazioni.h"

namespace brivanto {

namespace {

// An amount the program never fills.
const QString importoZero = QStringLiteral("0,00").leftJustified(17, u' ');

class EsportazioneZucchetti final : public EsportazioneCU {
 public:
  // The older layout gets an empty heading, which becomes the empty first line, the other its
  // column names. Without a centre the company name stays empty. Tax year 2018 gives the signing
  // date "28/02/2019".
  EsportazioneZucchetti(int tipo, const SostitutoEsportazioneCU& s)
      : EsportazioneCU({{nomeFileExport(s.anno, "ZUCCHETTI", s.codiceFiscale),
                         {tipo == formatoCU::zucchetti ? QString() : intestazioneZucchetti}}}),
        tipo_(tipo),
        ragioneSociale_(s.centro ? s.centro->ragioneSociale : QString()),
        // The supply of a tax year is signed in the next one.
        dataFirma_(QStringLiteral("28/02/%1").arg(s.anno + 1)) {}

  EsitoSemplice scrivi(const RiepilogoPercipiente& p) override {
    CampiFissiCU c;
    const QString r = tipo_ == formatoCU::zucchetti ? riga2016(p, c) : riga2018(p, c);
    // A recipient with a field that does not fit is refused before riga, so no partial line is
    // added.
    if (EsitoSemplice e = c.esito(p.nominativo()); !e) return e;
    riga(0, r);
    return riuscito();
  }

 private:
  // Fields 1 to 21, the same in both formats: the agent and the recipient.
  void anagrafica(FilaCSV& f, const RiepilogoPercipiente& p, CampiFissiCU& c) const {
    f << p.anno << c.codice(p.cfSostituto, 16, QStringLiteral("codice fiscale del sostituto"))
      << CampiFissiCU::testo(ragioneSociale_, 40);
    // Each width in the list makes one blank field: 3 fields, these 11 and the 7 that follow make
    // 21.
    f.spazi({20, 30, 2, 5, 35, 12, 100, 1, 6, 3, 8});
    f << c.codice(p.codiceFiscale, 16, QStringLiteral("codice fiscale")) << CampiFissiCU::testo(p.cognome, 40)
      << CampiFissiCU::testo(p.nome, 20) << c.codice(p.sesso, 1, QStringLiteral("sesso")) << p.dataNascita
      << CampiFissiCU::testo(p.luogoNascita, 30)
      << c.codice(p.provinciaNascita, 2, QStringLiteral("provincia di nascita"));
  }

  QString riga2018(const RiepilogoPercipiente& p, CampiFissiCU& c) const {
    // Ties each amount to the name by which a message can point it out.
    const auto z = [&c](Money m, const char* nome) { return c.zucchetti(m, QLatin1String(nome)); };
    const QString comune = c.codice(p.codiceCatastale, 4, QStringLiteral("codice del comune"));
    FilaCSV f(107);
    anagrafica(f, p, c);
    f.spazi({2, 1}) << comune;
    f.spazi({4}) << comune;
    f.spazi({4, 16, 20, 24, 35, 1, 3, 35, 5, 35, 2, 10, 35, 14, 14, 100});
    f << dataFirma_ << QStringLiteral("1") << QStringLiteral("N ");
    // The amounts start at field 48 with the gross. Here a zero comes before the code and the
    // untaxed sums after it, while in the older layout the sums come first, then the code and the
    // zero.
    f.spazi({4}) << QString() << z(p.lordo, "lordo") << importoZero << p.codice
                 << z(p.sommeNonSoggette(), "altre somme non soggette") << z(p.totImponibile(), "imponibile")
                 << z(p.irpefAcconto, "ritenute a titolo d'acconto") << z(p.irpefImposta, "ritenute a titolo d'imposta")
                 << importoZero << z(p.addRegAcconto, "addizionale regionale a titolo d'acconto")
                 << z(p.addRegImposta, "addizionale regionale a titolo d'imposta") << importoZero
                 << z(p.addComAcconto, "addizionale comunale a titolo d'acconto")
                 << z(p.addComImposta, "addizionale comunale a titolo d'imposta");
    f.ripeti(5, importoZero).spazi({11, 40, 20, 1}).ripeti(2, importoZero).spazi({1}).ripeti(5, importoZero);
    f.spazi({16}).ripeti(10, importoZero).spazi({16, 16, 16, 16}).ripeti(3, importoZero);
    // The last 11 zeros fill fields 97 to 107, the count given to FilaCSV. A field added or taken
    // out above shifts all the columns after it.
    f.spazi({16}).ripeti(11, importoZero);
    // The argument closes the last field with the separator too, as this format wants.
    return f.testo(true);
  }

  QString riga2016(const RiepilogoPercipiente& p, CampiFissiCU& c) const {
    const auto z = [&c](Money m, const char* nome) { return c.zucchetti(m, QLatin1String(nome)); };
    const QString comune = c.codice(p.codiceCatastale, 4, QStringLiteral("codice del comune"));
    FilaCSV f(64);
    anagrafica(f, p, c);
    f.spazi({2, 1}) << comune << comune;
    f.spazi({16, 20, 24, 35, 3, 35, 5, 35, 2, 10, 35, 14, 14, 100}) << dataFirma_;
    f.spazi({8}) << QStringLiteral("N ");
    // The gross is field 45 here; the 13 fields from it reach 57 and the 7 zeros below complete
    // the 64.
    f.spazi({4}) << QStringLiteral("N") << z(p.lordo, "lordo") << z(p.sommeNonSoggette(), "altre somme non soggette")
                 << p.codice << importoZero << z(p.totImponibile(), "imponibile")
                 << z(p.irpefAcconto, "ritenute a titolo d'acconto") << z(p.irpefImposta, "ritenute a titolo d'imposta")
                 << importoZero << z(p.addRegAcconto, "addizionale regionale a titolo d'acconto")
                 << z(p.addRegImposta, "addizionale regionale a titolo d'imposta") << importoZero
                 << z(p.addComAcconto, "addizionale comunale a titolo d'acconto")
                 << z(p.addComImposta, "addizionale comunale a titolo d'imposta");
    f.ripeti(7, importoZero);
    return f.testo();
  }

  // Any type other than formatoCU::zucchetti gets the 2018 layout and its heading.
  int tipo_;
  QString ragioneSociale_;
  QString dataFirma_;
};

}  // namespace

EsitoEsportazioneCU esportazioneZucchetti(int tipo, const SostitutoEsportazioneCU& s) {
  // The new object is handed at once to the smart pointer that the result carries.
  return EsportazioneCUPtr(new EsportazioneZucchetti(tipo, s));
}

}  // namespace brivanto
