/*
 * Lists, saves and deletes the rows of the sedi table. The member idSede steers a save: above 0 it
 * updates that row, otherwise it inserts a new one. The name UNICA, in whatever case, is reserved,
 * so it can be neither edited nor saved.
 */
#include "sedi.h"

#include "ambiente_dati.h"
#include "interazione.h"
#include "log_operazioni.h"

namespace brivanto {

namespace {

const QString unica = QStringLiteral("UNICA");

}  // namespace

Elenco Sedi::elenco(bool conIndirizzo) {
  Elenco e;
  QuerySlot& slot = c_.db.strSQL;
  e.ok = slot.esegui(QStringLiteral("select id, sigla, indirizzo from sedi where deleted = 0"));
  // After a failed query the loop body never runs, so the caller gets an empty list with ok false.
  for (RisultatoSQL& rs = slot.rs(); e.ok && !rs.fine(); rs.avanti()) {
    QString testo = rs.testo(QStringLiteral("sigla"));
    if (conIndirizzo) testo += u' ' + rs.testo(QStringLiteral("indirizzo"));
    e.voci << VoceElenco{testo, int(rs.intero(QStringLiteral("id")))};
  }
  slot.rs().chiudi();
  // Sorted on the finished text, address included when asked for, and ignoring case: "bari" comes
  // before "Milano", which a plain character comparison would reverse.
  std::sort(e.voci.begin(), e.voci.end(), [](const VoceElenco& a, const VoceElenco& b) {
    return QString::compare(a.testo, b.testo, Qt::CaseInsensitive) < 0;
  });
  return e;
}

bool Sedi::modificabile(const QString& sigla) const {
  return !sigla.trimmed().isEmpty() && sigla.trimmed().compare(unica, Qt::CaseInsensitive) != 0;
}

EsitoAzione<> Sedi::salva(QList<CampoSalvato> campi) {
  const QString sigla = testoCampo(campi, QStringLiteral("sigla"));
  const QString focus = QStringLiteral("sigla");
  if (sigla.compare(unica, Qt::CaseInsensitive) == 0)
    return dici(c_, QStringLiteral("La sede indicata è già presente in elenco"), focus);
  if (sigla.isEmpty())
    return avvisa(c_, QStringLiteral("Specificare una sede!"), focus);
  if (nomeGiaPresente(c_, QStringLiteral("sedi"), QStringLiteral("sigla"), sigla, idSede))
    return avvisa(c_, QStringLiteral("La sede indicata è già presente nell'elenco!"), focus);
  const bool modifica = idSede > 0;
  const QString tabella = QStringLiteral("sedi");
  // A failed write leaves idSede as it was, so a retry still targets the same row, and nothing is
  // logged.
  if (!scrivi(c_, modifica ? istruzioneUpdate(c_.db.connessione(), tabella, campi, QStringLiteral("id"), idSede)
                           : istruzioneInsert(c_.db.connessione(), tabella, campi)))
    return Rifiuto{};
  LogOperazioni log(c_.db, c_.sessione, c_.orologio, c_.traccia);
  QString descrizione = modifica ? QStringLiteral("Modificata sede %1 [id: %2] ").arg(sigla).arg(idSede)
                                 : QStringLiteral("Inserita nuova sede ") + sigla;
  log.scriviLog(modifica ? 1 : 3, descrizione, modifica ? QStringLiteral("!") : QStringLiteral("+"));
  // Back to insert mode: without this the next save would overwrite the centre just edited.
  idSede = 0;
  return Fatto{};
}

bool Sedi::elimina(qint64 id) {
  // The row comes from the argument; idSede is neither read nor changed here.
  return eliminaVoce(c_, {QStringLiteral("sedi"), QStringLiteral("idSede"), id,
                          QStringLiteral("Non è possibile eliminare una Sede utilizzata nei contratti registrati!"),
                          QStringLiteral("Sei sicuro di voler eliminare la sede selezionata?")});
}

}  // namespace brivanto
