/*
 * Answers a rate screen from the tables the withholding uses and turns amounts and rates into
 * display text. scegliAnno has to run first: it sets the year, thresholds and IRPEF texts that the
 * captions, the grids and notaEsenzione read afterwards. Both grids go through righe, and the
 * municipal one then has its open limits reworded. The settings are read from the shared
 * Impostazioni and stored through ArchivioImpostazioni.
 */
#include "consulta_aliquote.h"

#include <algorithm>

#include "ambiente_dati.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "orologio.h"
#include "ricerche.h"
#include "tabelle_addizionali.h"

namespace brivanto {

namespace {

// Both constants are compared with text made by euro, so they must keep its exact form, decimals
// and sign included.
const QString aliquotaUnicaMinimo = QStringLiteral("0,00 €");
const QString limiteAperto = QStringLiteral("900.000,00 €");

QString euro(Money importo) { return importo.formato() + QStringLiteral(" €"); }

// A municipal band over every income is one rate; the tables close the open
// upper band at 900.000, which means no limit.
RigaFascia rigaComunale(RigaFascia r) {
  // A band from 0 to 900.000 at 0,80 % becomes "0,80 %", "Aliquota", "unica".
  if (r.minimo == aliquotaUnicaMinimo && r.massimo == limiteAperto)
    return {r.aliquota, QStringLiteral("Aliquota"), QStringLiteral("unica")};
  if (r.massimo == limiteAperto) r.massimo.clear();
  return r;
}

}  // namespace

// A stored 12300 becomes 1230 thousandths, then "1,230", and is shown as "1,23"; 12345 rounds to
// 1235 and stays "1,235".
QString formatoAliquota(Aliquota aliquota) {
  // To the thousandth, half away from zero.
  const std::int64_t millesimi =
      dividiArrotondando(aliquota.decimillesimi(), 10, Money::Arrotondamento::metaLontanoDaZero);
  // The sign is written apart because the whole part of a rate such as -0,5 is 0 and would lose
  // it.
  const std::int64_t assoluto = millesimi < 0 ? -millesimi : millesimi;
  QString testo = QStringLiteral("%1%2,%3")
                      .arg(millesimi < 0 ? QStringLiteral("-") : QString())
                      .arg(assoluto / 1000)
                      .arg(assoluto % 1000, 3, 10, QChar(u'0'));
  // At most one zero goes, so two decimals remain: "2,000" gives "2,00".
  if (testo.endsWith(u'0')) testo.chop(1);
  return testo;
}

ConsultaAliquote::ConsultaAliquote(AmbienteDati& db, Impostazioni& impostazioni, const Orologio& orologio)
    : db_(db), imp_(impostazioni), orologio_(orologio) {}

int ConsultaAliquote::annoCorrente() const { return orologio_.oggi().year(); }

QList<int> ConsultaAliquote::anni() {
  QList<int> elenco;
  QuerySlot& slot = db_.strSQL;
  if (slot.esegui(QStringLiteral("select distinct anno from aliquote where deleted = 0 order by anno")))
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) elenco << int(rs.intero(QStringLiteral("anno")));
  slot.rs().chiudi();
  // The current year is appended last, so the list is sorted again in case the table holds later
  // years.
  if (!elenco.contains(annoCorrente())) {
    elenco << annoCorrente();
    std::sort(elenco.begin(), elenco.end());
  }
  return elenco;
}

void ConsultaAliquote::scegliAnno(int anno) {
  anno_ = anno;
  soglie_ = impostaSoglie(anno);
  const auto aliquote = aliquoteAnno(db_, anno);
  imposta_ = aliquote ? aliquote->irpef.testo() : QString();
  acconto_ = aliquote ? aliquote->irpef2.testo() : QString();
}

QString ConsultaAliquote::didascaliaImposta() const {
  return QStringLiteral("(importi € %1 -  € %2)").arg(soglie_.sogliaEsenzione.formato(), soglie_.sogliaMassima.formato());
}

QString ConsultaAliquote::didascaliaAcconto() const {
  return QStringLiteral("(importi maggiori di  € %1)").arg(soglie_.sogliaMassima.formato());
}

QList<RigaFascia> ConsultaAliquote::righe(TipoAddizionale tipo, qint64 idRegione, qint64 idComune) {
  LuogoAddizionali luogo{idRegione, idComune, {}};
  // The code is fetched whatever the year, because the search may cross from years keyed by code
  // to years keyed by id.
  if (tipo == TipoAddizionale::comunale) luogo.codCatastale = Ricerche(db_, imp_).codCatastaleComune(idComune);
  QList<RigaFascia> elenco;
  for (const Fascia& f : tabelleInVigore(db_, tipo, anno_, luogo).fasce)
    elenco << RigaFascia{formatoAliquota(f.aliquota) + QStringLiteral(" %"), euro(f.minimo), euro(f.massimo)};
  return elenco;
}

QList<RigaFascia> ConsultaAliquote::fasceRegionali(qint64 idRegione) {
  return righe(TipoAddizionale::regionale, idRegione, 0);
}

QList<RigaFascia> ConsultaAliquote::fasceComunali(qint64 idComune) {
  QList<RigaFascia> elenco = righe(TipoAddizionale::comunale, 0, idComune);
  for (RigaFascia& r : elenco) r = rigaComunale(r);
  return elenco;
}

// The amount is shown as the table holds it, without adding the threshold; " imponibile" marks the
// cases where the exemption counts on taxable income.
QString ConsultaAliquote::notaEsenzione(qint64 idComune) {
  const LuogoAddizionali luogo{0, idComune, Ricerche(db_, imp_).codCatastaleComune(idComune)};
  const auto esenzione = tabelleInVigore(db_, TipoAddizionale::comunale, anno_, luogo).esenzione;
  if (!esenzione) return {};
  QString nota = QStringLiteral("N.B.: Esenzione fino a € ") + esenzione->importo.formato();
  if (esenzioneSulReddito(*esenzione, anno_, imp_.opzEsenzComSoglia != 0)) nota += QStringLiteral(" imponibile");
  return nota;
}

// Any stored value other than 1 counts as the payment year.
bool ConsultaAliquote::competenza() const { return imp_.opzCalcolo == 1; }

bool ConsultaAliquote::addizionaleComunale() const { return imp_.opzSiCom != 0; }

bool ConsultaAliquote::salva(bool competenza, bool addizionaleComunale) {
  return ArchivioImpostazioni(db_, imp_).salvaInsieme({
      {QStringLiteral("OPZ_CALCOLO"), competenza ? QStringLiteral("1") : QStringLiteral("0")},
      {QStringLiteral("OPZ_SICOM"), addizionaleComunale ? QStringLiteral("1") : QStringLiteral("0")},
  });
}

// The link carries the current year even while another one is being viewed.
QString ConsultaAliquote::indirizzoFinanze() const {
  return indirizzoAliquoteFinanze + QStringLiteral("?cm=&anno=") + QString::number(annoCorrente());
}

}  // namespace brivanto
