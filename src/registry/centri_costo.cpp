/*
 * Lists, edits and deletes the cost centres kept in ccosti. idCcostiCorrente ties the calls
 * together: modifica sets it to the row it has loaded, and salva updates that row when it is above
 * 0 and inserts a new one otherwise. The built-in row is turned away by modifica and elimina
 * before the user is asked anything. The object holds a reference to its Contesto, which must
 * outlive it.
 */
#include "centri_costo.h"

#include "ambiente_dati.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

constexpr qint64 nonDefinito = 1;

}  // namespace

Elenco CentriCosto::elenco() {
  Elenco e = elencoCombo(c_.db, 0, QStringLiteral("ccosti"), QString(), QStringLiteral("id"),
                         QStringLiteral("descrizione"));
  // Sorted again by description without regard to case, so "bar" comes before "Palestra" whatever
  // order the rows arrived in.
  std::sort(e.voci.begin(), e.voci.end(), [](const VoceElenco& a, const VoceElenco& b) {
    return QString::compare(a.testo, b.testo, Qt::CaseInsensitive) < 0;
  });
  // Leaves no entry selected, whatever elencoCombo had chosen.
  e.selezionata = -1;
  return e;
}

std::optional<CentriCosto::Voce> CentriCosto::modifica(qint64 id) {
  // Cleared before any refusal, so a failed opening cannot leave an earlier row as the target of
  // the next salva.
  idCcostiCorrente = 0;
  if (id == nonDefinito) {
    c_.interazione.messaggio(QStringLiteral("Non è possibile modificare questo centro di costo"), titoloAttenzione,
                             Icona::informazione);
    return std::nullopt;
  }
  if (!chiedi(c_, QStringLiteral("Vuoi modificare il centro di costo selezionato?"), titoloAttenzione))
    return std::nullopt;
  QuerySlot& slot = c_.db.strSQL2;
  if (!slot.esegui(QStringLiteral("select descrizione, LunVen, Sabato, Domenica from ccosti where id = ?"), {id}) ||
      slot.rs().fine())
    return std::nullopt;
  // rs refers to the slot's own result, so the values must be in v before the slot is closed.
  const RisultatoSQL& rs = slot.rs();
  Voce v{rs.testo(QStringLiteral("descrizione")),
         {int(rs.intero(QStringLiteral("LunVen"))), int(rs.intero(QStringLiteral("Sabato"))),
          int(rs.intero(QStringLiteral("Domenica")))}};
  slot.rs().chiudi();
  idCcostiCorrente = id;
  return v;
}

// A refusal leaves idCcostiCorrente as it is, so the corrected text still goes to the same row.
EsitoAzione<qint64> CentriCosto::salva(const QString& testo, const std::array<QString, 3>& testiOre) {
  const QString descrizione = testo.trimmed();
  const QString focus = QStringLiteral("descrizione");
  if (descrizione.isEmpty()) return avvisa(c_, QStringLiteral("Specificare un nuovo centro di costo!"), focus);
  // Starts at 0: an insert from the editor without hour fields stores 0 for all three.
  std::array<int, 3> ore{};
  if (conOre_) {
    const char* const colonne[] = {"LunVen", "Sabato", "Domenica"};
    const char* const messaggi[] = {"Verificare il numero di ore indicate per i giorni dal lunedì al venerdì!",
                                    "Verificare il numero di ore indicate per il sabato!",
                                    "Verificare il numero di ore indicate per la domenica!"};
    // The three arrays share one index, so their order must stay the same. An hour value of 23
    // passes and 24 is refused.
    for (int i = 0; i < 3; ++i) {
      ore[i] = int(valoreNumerico(testiOre[i]));
      if (ore[i] < 24) continue;
      return avvisa(c_, QString::fromUtf8(messaggi[i]), QString::fromLatin1(colonne[i]));
    }
  }
  // The current id goes along with the name so that a row being edited can be told from another
  // with the same description. qMax turns the -1 found at start or after a deletion into 0, the
  // value left by a save.
  if (nomeGiaPresente(c_, QStringLiteral("ccosti"), QStringLiteral("descrizione"), descrizione,
                      qMax<qint64>(idCcostiCorrente, 0)))
    return avvisa(c_, QStringLiteral("Il centro di costo indicato è già presente nell'elenco!"), focus);
  QuerySlot& scrittura = c_.db.strSQL3;
  qint64 id = idCcostiCorrente;
  if (idCcostiCorrente > 0) {
    // Without the hour fields the statement leaves the hour columns out, since ore holds only
    // zeros and would overwrite the hours already stored.
    const bool ok = conOre_ ? scrittura.esegui(QStringLiteral("update ccosti set descrizione = ?, LunVen = ?, Sabato = ?, "
                                                              "Domenica = ? where id = ?"),
                                               {descrizione, ore[0], ore[1], ore[2], idCcostiCorrente})
                            : scrittura.esegui(QStringLiteral("update ccosti set descrizione = ? where id = ?"),
                                               {descrizione, idCcostiCorrente});
    if (!ok) return Rifiuto{{}, focus};
  } else {
    if (!scrittura.esegui(QStringLiteral("insert into ccosti (descrizione, LunVen, Sabato, Domenica, idUtente, deleted) "
                                         "values (?, ?, ?, ?, ?, 0)"),
                          {descrizione, ore[0], ore[1], ore[2], c_.sessione.idUtenteCorrente}))
      return Rifiuto{{}, focus};
    id = c_.db.ultimoID(QStringLiteral("ccosti"));
  }
  idCcostiCorrente = 0;
  return id;
}

bool CentriCosto::elimina(qint64 id) {
  if (id == nonDefinito) return false;
  if (!eliminaVoce(c_, {QStringLiteral("ccosti"), QStringLiteral("idCcosti"), id,
                        QStringLiteral("Non è possibile eliminare un Centro di costo utilizzato nei contratti "
                                       "registrati!"),
                        QStringLiteral("Sei sicuro di voler eliminare il centro di costo selezionato?")}))
    return false;
  // The deleted row may have been the one being edited. With -1 a following salva inserts a new
  // row and does not update the deleted one.
  idCcostiCorrente = -1;
  return true;
}

}  // namespace brivanto
