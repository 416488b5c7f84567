/*
 * Chooses the function that writes a contract and calls it, keeping nothing between calls. A
 * template goes first; without one, the setting gives the family, the family gives a pair of
 * functions with one signature, and the contract's type picks one of the two. primaQualifica
 * supplies the idQualifica that the qx sports choice reads, so a caller sets it in the context
 * before it calls stampaContratto.
 */
#include "scelta_contratto.h"

#include "ambiente_dati.h"
#include "contratto_da_modello.h"
#include "impostazioni.h"
#include "interazione.h"
#include "modelli_contratto.h"

namespace brivanto {

namespace {

using StampaDelModello = EsitoStampa (*)(Contesto, const ContestoDocumento&, const QString&, StampaInCoda*);

struct Coppia {
  StampaDelModello sportivo;
  StampaDelModello amministrativo;
};

// The qx family's sports model follows the qualification.
EsitoStampa sportivoQx(Contesto c, const ContestoDocumento& x, const QString& formato, StampaInCoda* coda) {
  if (x.idQualifica == 1) return stampaContrattoI201910qx(c, x, formato, coda);
  if (x.idQualifica == 3) return stampaContrattoC201910qx(c, x, formato, coda);
  if (!coda) c.interazione.messaggio(avvisoSenzaModello(), titoloAttenzione, Icona::informazione);
  return EsitoStampa::senzaModello;
}

// chiedi runs while the pair is built, before the type picks a member, so stampaContratto rules
// out templates and other types beforehand.
Coppia coppia(FamigliaContratti famiglia, const ChiediSceltaContratto& chiedi) {
  switch (famiglia) {
    case FamigliaContratti::qru:
      return {stampaContrattoB201808QRU, stampaContrattoA201808QRU};
    case FamigliaContratti::qx:
      return {sportivoQx, stampaContrattoA201910qx};
    case FamigliaContratti::a201611A:
      return {stampaContrattoB201611A, stampaContrattoA201611A};
    case FamigliaContratti::ptev:
      if (chiedi() == SceltaContratto::orda) return {stampaContrattoB201611A, stampaContrattoA201611A};
      return {stampaContrattoB201402PTEV, stampaContrattoA201404PTEV};
    case FamigliaContratti::standard:
      break;
  }
  // Reached by the standard family through its break; the switch has no default, so a compiler can
  // warn about a family left out.
  return {stampaContrattoB201611, stampaContrattoA201611};
}

}  // namespace

FamigliaContratti famigliaContratti(const Impostazioni& impostazioni) {
  // Blanks around the setting and its letter case do not count: " qx " becomes QX. An empty or
  // unknown value gives the standard family.
  const QString f = impostazioni.opzFamigliaContratti.trimmed().toUpper();
  if (f == QLatin1String("201611A")) return FamigliaContratti::a201611A;
  if (f == QLatin1String("PTEV")) return FamigliaContratti::ptev;
  if (f == QLatin1String("QRU")) return FamigliaContratti::qru;
  if (f == QLatin1String("QX")) return FamigliaContratti::qx;
  return FamigliaContratti::standard;
}

QString avvisoSenzaModello() {
  return QStringLiteral("Il contratto non è stato stampato: per i contratti sportivi sono previsti i modelli per le "
                        "qualifiche di istruttore e di coordinatore sportivo.");
}

EsitoStampa stampaContratto(Contesto c, const ContestoDocumento& x, const QString& formato, StampaInCoda* coda,
                            const ChiediSceltaContratto& chiedi) {
  if (x.idModello > 0) return stampaContrattoDaModello(c, x, false, formato, coda);
  if (x.tipoContratto != 1 && x.tipoContratto != 2) return EsitoStampa::nessunDocumento;
  const Coppia modelli = coppia(famigliaContratti(c.impostazioni), chiedi);
  return (x.tipoContratto == 1 ? modelli.sportivo : modelli.amministrativo)(c, x, formato, coda);
}

std::optional<qint64> primaQualifica(Contesto c, qint64 idContratto) {
  QuerySlot s(c.db, QStringLiteral("primaQualifica"));
  if (!s.esegui(QStringLiteral("select idQualifica from qualContr where idContratto = ? and stampaQual = 1 and "
                               "deleted = 0 order by id"),
                {idContratto}))
    return std::nullopt;
  // No row gives 0, which is neither 1 nor 3, so the qx family then answers senzaModello for a
  // sports contract; nullopt is kept for a failed query.
  return s.rs().fine() ? 0 : s.rs().intero(QStringLiteral("idQualifica"));
}

}  // namespace brivanto
