/*
 * Reads surcharge bands, municipal exemptions and IRPEF rates for a year. tabelleInVigore drives
 * the first two: it looks back through the years for bands with fasceAnno, then asks esenzioneAnno
 * for the exemption. Those two readers share the slot strSQL4, so each copies what it needs and
 * closes the result before returning.
 */
#include "tabelle_addizionali.h"

#include "ambiente_dati.h"
#include "parametri_annuali.h"

namespace brivanto {

namespace {

// The condition that finds a comune's rows of a year: its cadastral code
// from the year the tables moved to it, its id before.
std::pair<QString, QVariant> chiaveComune(int anno, const LuogoAddizionali& luogo) {
  // Decided for the year being searched: from 2018 back, 2018 is looked up by code, 2017 and 2016
  // by id, so a comune's luogo needs both.
  if (parametriAnnuali(anno).comuniPerCodice) return {QStringLiteral("codCatastale = ?"), luogo.codCatastale};
  return {QStringLiteral("idCOM = ?"), luogo.idComune};
}

}  // namespace

QList<Fascia> fasceAnno(AmbienteDati& db, TipoAddizionale tipo, int anno, const LuogoAddizionali& luogo) {
  const auto [condizione, chiave] = tipo == TipoAddizionale::regionale
                                        ? std::pair<QString, QVariant>(QStringLiteral("idREG = ?"), luogo.idRegione)
                                        : chiaveComune(anno, luogo);
  const QString tabella = tipo == TipoAddizionale::regionale ? QStringLiteral("addREG") : QStringLiteral("addCOM");
  QuerySlot& slot = db.strSQL4;
  // Zero rates are left out, so a year with nothing else counts as having no bands. The engine
  // relies on the order by minimo when it walks them.
  const bool letto = slot.esegui(QStringLiteral("select minimo, massimo, aliquota from %1 where anno = ? and %2 "
                                                "and aliquota > 0 order by minimo")
                                     .arg(tabella, condizione),
                                 {anno, chiave});
  QList<Fascia> elenco;
  // A failed read gives an empty list, just like a year without rows.
  for (RisultatoSQL& rs = slot.rs(); letto && !rs.fine(); rs.avanti())
    elenco << Fascia{rs.importo(QStringLiteral("minimo")), rs.importo(QStringLiteral("massimo")),
                     Aliquota::daValore(rs.campo(QStringLiteral("aliquota"))).value_or(Aliquota())};
  slot.rs().chiudi();
  return elenco;
}

std::optional<EsenzioneComunale> esenzioneAnno(AmbienteDati& db, int anno, const LuogoAddizionali& luogo) {
  const auto [condizione, chiave] = chiaveComune(anno, luogo);
  QuerySlot& slot = db.strSQL4;
  std::optional<EsenzioneComunale> esenzione;
  if (slot.esegui(QStringLiteral("select importo, imponibile from esenzioniCOM where anno = ? and %1 and importo > 0")
                      .arg(condizione),
                  {anno, chiave}) &&
      !slot.rs().fine())
    esenzione = EsenzioneComunale{slot.rs().importo(QStringLiteral("importo")),
                                  slot.rs().intero(QStringLiteral("imponibile")) == 1};
  slot.rs().chiudi();
  return esenzione;
}

TabelleInVigore tabelleInVigore(AmbienteDati& db, TipoAddizionale tipo, int anno, const LuogoAddizionali& luogo) {
  TabelleInVigore t;
  // Stays at the requested year when no bands turn up, and the exemption is then read for that
  // year.
  int annoFasce = anno;
  // For 2020 this tries 2020, 2019 and 2018 and stops at the first year with bands.
  for (int a = anno; a >= anno - 2 && t.fasce.isEmpty(); --a) {
    t.fasce = fasceAnno(db, tipo, a, luogo);
    if (!t.fasce.isEmpty()) annoFasce = a;
  }
  // Taken from the year of the bands, so that scale and exemption belong together.
  if (tipo == TipoAddizionale::comunale) t.esenzione = esenzioneAnno(db, annoFasce, luogo);
  return t;
}

// In 2019 only the installation's setting can make this true; from 2020 the table's own mark is
// enough; before 2018 neither is.
bool esenzioneSulReddito(const EsenzioneComunale& esenzione, int annoRif, bool opzEsenzComSoglia) {
  const ParametriAnnuali& p = parametriAnnuali(annoRif);
  return (esenzione.sulImponibile && p.esenzioneSulReddito) || (opzEsenzComSoglia && p.esenzioneComunaleConSoglia);
}

std::optional<AliquoteAnno> aliquoteAnno(AmbienteDati& db, int anno) {
  QuerySlot& slot = db.strSQL2;
  std::optional<AliquoteAnno> aliquote;
  // When a year has several rows, the one with the highest id is used. Unlike the bands, there is
  // no search in earlier years.
  if (slot.esegui(QStringLiteral("select irpef, irpef2 from aliquote where anno = ? order by id desc"), {anno}) && !slot.rs().fine())
    aliquote = AliquoteAnno{Aliquota::daValore(slot.rs().campo(QStringLiteral("irpef"))).value_or(Aliquota()),
                            Aliquota::daValore(slot.rs().campo(QStringLiteral("irpef2"))).value_or(Aliquota())};
  slot.rs().chiudi();
  return aliquote;
}

}  // namespace brivanto
