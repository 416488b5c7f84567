/*
 * Prints the documents of a month by running one loop over a list read beforehand. selezione turns
 * the form's filters into a query and a list of contexts, stampa opens the joined file and passes
 * each context to a function it is given, and the two public functions differ in the date column,
 * the order and that function. The outcome travels as an EsitoStampa: a failure ends the loop at
 * once, a contract without a model is counted and skipped. The count goes back through a
 * reference, so stampaContrattiMese can report it once at the end.
 */
#include "stampa_mese.h"

#include <QDate>
#include <stdexcept>

#include "ambiente_dati.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "lettere_contratto.h"

namespace brivanto {

namespace {

// The contracts of the centre whose `colonna` date falls in the month, of
// live collaborators, never flat-rate ones; narrowed by type, by the
// user's sites and by the chosen site.
std::optional<QList<ContestoDocumento>> selezione(Contesto c, const FiltriStampaMese& f, const QString& colonna,
                                                  bool conSede, const QString& ordine) {
  // The range includes its start and excludes its end: month 12 of 2017 runs from 1 December 2017
  // to before 1 January 2018, as addMonths carries into the next year.
  const QDate inizio(f.anno, f.mese, 1);
  if (!inizio.isValid()) throw std::invalid_argument("stampa del mese senza un mese valido");
  // Column names cannot be bound as values, so the column is put into the text, both times by one
  // arg call. The conditions added below each push their values in the order of their question
  // marks.
  QString sql = QStringLiteral("select contratti.id, contratti.idCentro, contratti.idDip, contratti.IDtipoContratto, "
                               "contratti.IDmodello from contratti, dipendenti where contratti.%1 >= ? and "
                               "contratti.%1 < ? and contratti.idCentro = ? and contratti.IDtipoContratto <> 3 and "
                               "contratti.idDip = dipendenti.id and contratti.deleted = 0 and dipendenti.deleted = 0")
                    .arg(colonna);
  QVariantList valori{valoreData(inizio), valoreData(inizio.addMonths(1)), f.idCentro};
  // Type 3 chosen here finds nothing, because the fixed condition above still excludes it; -1 adds
  // no condition.
  if (f.idTipoContratto > 0) {
    sql += QStringLiteral(" and contratti.IDtipoContratto = ?");
    valori << f.idTipoContratto;
  }
  if (const Filtro sedi = filtroIdIn(QStringLiteral("idSede"), c.impostazioni.sediAuth); !sedi.sql.isEmpty()) {
    sql += QStringLiteral(" and contratti.id in (select idContratto from qualContr where ") + sedi.sql + u')';
    valori += sedi.valori;
  }
  // The end letters pass conSede false, so the chosen site is ignored for them while the user's
  // own sites still apply.
  if (conSede && f.idSede > 0) {
    sql += QStringLiteral(" and contratti.id in (select idContratto from qualContr where idSede = ?)");
    valori << f.idSede;
  }
  QuerySlot s(c.db, QStringLiteral("stampaMese"));
  if (!s.esegui(sql + QStringLiteral(" order by ") + ordine, valori)) return std::nullopt;
  QList<ContestoDocumento> righe;
  for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti()) {
    ContestoDocumento x;
    x.idContratto = r.intero(QStringLiteral("id"));
    x.idCentro = r.intero(QStringLiteral("idCentro"));
    x.idDip = r.intero(QStringLiteral("idDip"));
    x.tipoContratto = int(r.intero(QStringLiteral("IDtipoContratto")));
    x.idModello = r.intero(QStringLiteral("IDmodello"));
    righe << x;
  }
  return righe;
}

void contrattiNonLetti(Contesto c) {
  c.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i contratti del mese."), titoloAttenzione,
                          Icona::errore);
}

using Documento = std::function<EsitoStampa(const ContestoDocumento&, StampaInCoda&)>;

// The batch protocol over the selection: one joined file named with the
// centre, the month and the year, a separator between documents.
EsitoStampa stampa(Contesto c, const FiltriStampaMese& f, const QString& prefisso,
                   const std::optional<QList<ContestoDocumento>>& righe, const Documento& documento, int& senzaModello) {
  if (!righe) {
    contrattiNonLetti(c);
    return EsitoStampa::fallito;
  }
  if (righe->isEmpty()) {
    c.interazione.messaggio(QStringLiteral("Non ci sono contratti con i criteri selezionati."), titoloAttenzione,
                            Icona::informazione);
    return EsitoStampa::nessunDocumento;
  }
  StampaInCoda coda(c);
  // Centre 4, "Giugno" and 2017 give Contratti_4_Giugno2017 and the extension; the setting holds
  // it without the dot.
  const QString nome = prefisso + QString::number(f.idCentro) + u'_' + soloAlfanumerici(f.nomeMese) +
                       QString::number(f.anno) + u'.' + c.impostazioni.opzExtC;
  if (!coda.apri(percorsoContratti(c, nome), true)) return EsitoStampa::fallito;
  // Only a document that was written counts: the first written one
  // carries the style block, and a batch that wrote none leaves no file.
  int scritti = 0;
  for (const ContestoDocumento& x : *righe) {
    // If the first contract has no model, scritti is still 0 and the second one gets no separator
    // before it.
    if (scritti > 0) coda.separa();
    const EsitoStampa esito = documento(x, coda);
    if (esito == EsitoStampa::fallito) return EsitoStampa::fallito;
    if (esito == EsitoStampa::senzaModello) {
      ++senzaModello;
      continue;
    }
    ++scritti;
    coda.primoDocumento = false;
  }
  if (scritti == 0) return EsitoStampa::senzaModello;
  return coda.chiudi() ? EsitoStampa::scritto : EsitoStampa::fallito;
}

}  // namespace

EsitoStampa stampaContrattiMese(Contesto c, const FiltriStampaMese& f, const ChiediSceltaContratto& chiedi) {
  const QString formato = u'.' + c.impostazioni.opzExtC;
  int senzaModello = 0;
  const EsitoStampa esito = stampa(
      c, f, QStringLiteral("Contratti_"),
      selezione(c, f, QStringLiteral("dataContratto"), true,
                QStringLiteral("dipendenti.cognome, dipendenti.nome, contratti.id")),
      [&](ContestoDocumento x, StampaInCoda& coda) {
        // x is the lambda's own copy, so the qualification can be filled in without changing the
        // list.
        const std::optional<qint64> qualifica = primaQualifica(c, x.idContratto);
        if (!qualifica) {
          contrattiNonLetti(c);
          return EsitoStampa::fallito;
        }
        x.idQualifica = *qualifica;
        return stampaContratto(c, x, formato, &coda, chiedi);
      },
      senzaModello);
  // sportivoQx says nothing when it is given a queue, so this is the one message about missing
  // models for the whole batch; it also appears when the batch failed later on.
  if (senzaModello > 0)
    c.interazione.messaggio(
        (senzaModello == 1 ? QStringLiteral("1 contratto non è stato stampato")
                           : QStringLiteral("%1 contratti non sono stati stampati").arg(senzaModello)) +
            QStringLiteral(": per i contratti sportivi sono previsti i modelli per le qualifiche di istruttore e di "
                           "coordinatore sportivo."),
        titoloAttenzione, Icona::informazione);
  return esito;
}

EsitoStampa stampaFineContrattiMese(Contesto c, const FiltriStampaMese& f) {
  // stampa needs a counter to write to; it is not reported for the end letters.
  int senzaModello = 0;
  return stampa(c, f, QStringLiteral("FINEContratti_"),
                selezione(c, f, QStringLiteral("dataFineEFF"), false,
                          QStringLiteral("dipendenti.cognome, dipendenti.nome, contratti.dataFineEFF, contratti.id")),
                [&](const ContestoDocumento& x, StampaInCoda& coda) { return stampaLetteraFineContratto(c, x, &coda); },
                senzaModello);
}

}  // namespace brivanto
