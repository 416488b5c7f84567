/*
 * Writes a single file in which each recipient takes two records of the same layout, chosen by a
 * flag. The factory encodes and checks the agent's code before it builds the export, whose
 * constructor puts that code in the opening lines. For each recipient both records are composed
 * with one CampiFissiCU, which gathers their refusals, and the lines are written only when there
 * are none.
 */
#include "cu_ebridge.h"

#include "cu_campi_fissi.h"

namespace brivanto {

namespace {

const QString nomeCodiceSostituto = QStringLiteral("codice fiscale del sostituto");

class EsportazioneEbridge final : public EsportazioneCU {
 public:
  // Expects the code already padded to 16, as the factory passes it; a shorter one would shorten
  // both opening lines, whose lengths nothing here checks.
  explicit EsportazioneEbridge(const QString& cfSostituto)
      : EsportazioneCU({{QStringLiteral("AGCIN15"),
                         {QStringLiteral("AU ") + cfSostituto + spazi(1144),
                          QStringLiteral("FD") + cfSostituto + cfSostituto + spazi(4)}}}) {}

  EsitoSemplice scrivi(const RiepilogoPercipiente& p) override {
    CampiFissiCU c;
    const QString imposta = record(p, c, true);
    const QString acconto = record(p, c, false);
    // Asked after both records are composed and before either is written, so a refused recipient
    // leaves no line, and never one record without its pair.
    if (EsitoSemplice e = c.esito(p.nominativo()); !e) return e;
    riga(0, imposta);
    riga(0, acconto);
    return riuscito();
  }

 private:
  // One "CO" record: the amounts withheld as final tax, or on account.
  static QString record(const RiepilogoPercipiente& p, CampiFissiCU& c, bool imposta) {
    const auto importo = [&c](Money m, const char* nome) { return c.importo(m, 12, QLatin1String(nome)); };
    const QString sostituto = c.codice(p.cfSostituto, 16, nomeCodiceSostituto);
    // Each position is the previous one plus the width before it: the surname at 52 takes 40, so
    // the name starts at 92, and its 25 lead to 117. Changing a width means moving every later
    // position.
    RecordFisso r;
    r.a(1, QStringLiteral("CO")).a(3, sostituto).a(19, sostituto).a(35, QStringLiteral("N"));
    r.a(36, c.codice(p.codiceFiscale, 16, QStringLiteral("codice fiscale")));
    r.a(52, CampiFissiCU::testo(p.cognome, 40)).a(92, CampiFissiCU::testo(p.nome, 25));
    r.a(117, CampiFissiCU::data(p.dataNascita)).a(125, c.codice(p.sesso, 1, QStringLiteral("sesso")));
    r.a(126, CampiFissiCU::testo(p.luogoNascita, 30));
    // Both branches must fill positions 156 to 316, 161 characters: 67 + 1 + 3 + 30 + 25 + 35
    // abroad, 30 + 5 + 30 + 96 in Italy. Otherwise the piece at 317 throws.
    if (p.estero) {
      r.a(156, spazi(67)).a(223, QStringLiteral("X"));
      r.a(224, c.codice(p.codiceStatoEstero, 3, QStringLiteral("codice dello stato estero")));
      r.a(227, CampiFissiCU::testo(p.paeseEstero, 30)).a(257, spazi(25)).a(282, CampiFissiCU::testo(p.indirizzo, 35));
    } else {
      r.a(156, CampiFissiCU::testo(p.comune, 30)).a(186, c.codice(p.cap, 5, QStringLiteral("CAP")));
      r.a(191, CampiFissiCU::testo(p.indirizzo, 30)).a(221, spazi(96));
    }
    r.a(317, spazi(130)).a(447, importo(p.sommeNonSoggette(), "altre somme non soggette")).a(459, spazi(4));
    // The flag selects the taxable base, the withholding, the two surcharges and the letter at
    // 666. The sums not subject to tax and the refunded expenses are written alike in both
    // records.
    r.a(463, imposta ? importo(p.imponibileImposta, "imponibile a titolo d'imposta")
                     : importo(p.imponibileAcconto, "imponibile a titolo d'acconto"));
    r.a(475, imposta ? importo(p.irpefImposta, "ritenute a titolo d'imposta")
                     : importo(p.irpefAcconto, "ritenute a titolo d'acconto"));
    r.a(487, spazi(82));
    r.a(569, imposta ? importo(p.addComImposta, "addizionale comunale a titolo d'imposta")
                     : importo(p.addComAcconto, "addizionale comunale a titolo d'acconto"));
    r.a(581, spazi(36)).a(617, c.codice(p.codiceRegione, 2, QStringLiteral("codice della regione")));
    r.a(619, c.codice(p.anno, 4, QStringLiteral("anno"))).a(623, spazi(5));
    r.a(628, imposta ? importo(p.addRegImposta, "addizionale regionale a titolo d'imposta")
                     : importo(p.addRegAcconto, "addizionale regionale a titolo d'acconto"));
    r.a(640, spazi(24)).a(664, QStringLiteral("0")).a(665, c.codice(p.codice, 1, QStringLiteral("codice")));
    r.a(666, imposta ? QStringLiteral("I") : QStringLiteral("A")).a(667, spazi(76));
    r.a(743, importo(p.speseRimborsate(), "spese rimborsate"));
    // The last amount starts at 743 and takes 12, which ends the record at 754.
    return r.chiudi(754);
  }
};

}  // namespace

EsitoEsportazioneCU esportazioneEbridge(const SostitutoEsportazioneCU& s) {
  CampiFissiCU c;
  const QString codice = c.codice(s.codiceFiscale, 16, nomeCodiceSostituto);
  // Checked here so that a code too long stops the export before there is an object to open files
  // with.
  if (EsitoSemplice e = c.esito(QStringLiteral("Sostituto d'imposta")); !e)
    return EsitoEsportazioneCU::fallito(e.motivo());
  return EsportazioneCUPtr(new EsportazioneEbridge(codice));
}

}  // namespace brivanto
