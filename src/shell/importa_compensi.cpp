// Compensations staged by another system become receipts, with the
// withholding the engine computes.
#include <QHash>

#include "ambiente_dati.h"
#include "calcolo_ritenute.h"
#include "colonne_tabella.h"
#include "compensi.h"
#include "date.h"
#include "impostazioni.h"
#include "prese_in_carico.h"
#include "ricevute.h"
#include "valori_appoggio.h"

namespace brivanto {

namespace {


// "ROSSI MARIO (note)" as the names are compared: capitals, single blanks,
// without the note, apostrophes as backticks.
QString chiaveNome(const QString& testo) {
  // The final trim removes the blank left before the bracket: "d'este  anna (estate)" becomes
  // "D`ESTE ANNA". Both the stored names and the staged ones must pass through here, or they would
  // not match.
  QString t = testo.toUpper().simplified();
  t = t.section(u'(', 0, 0);
  return t.replace(u'\'', u'`').trimmed();
}

struct CollaboratoreTrovato {
  qint64 id = 0, idRegione = 0, idComune = 0;
  QString nominativo;
};

// Indexes the collaborators by chiaveNome, so that each staged row is matched without a query of
// its own. None means the read failed; an empty index is a valid result.
std::optional<QHash<QString, CollaboratoreTrovato>> collaboratori(AmbienteDati& db) {
  QuerySlot q(db, QStringLiteral("importaCompensi.collaboratori"));
  if (!q.esegui(QStringLiteral("select id, cognome, nome, IDregione, IDcomune from dipendenti order by deleted, id")))
    return std::nullopt;
  QHash<QString, CollaboratoreTrovato> elenco;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) {
    const QString cognome = rs.testo(QStringLiteral("cognome")).trimmed(), nome = rs.testo(QStringLiteral("nome")).trimmed();
    const QString chiave = chiaveNome(cognome + u' ' + nome);
    // The first row with a key wins, and the query's order makes that a live collaborator before a
    // deleted one, then the lowest id. With id 4 deleted and id 9 live under the same name, 9 is
    // kept.
    if (!elenco.contains(chiave))
      elenco.insert(chiave, {rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("IDregione")),
                             rs.intero(QStringLiteral("IDcomune")), cognome.toUpper() + u' ' + nome});
  }
  return elenco;
}

// Turns staged rows of one centre into receipts, one call of importa for each. The calculation and
// archive objects are built once and reused for all the rows. It keeps a reference to the
// Contesto, which must outlive it.
class Importazione {
 public:
  Importazione(const Contesto& c, qint64 idCentro, QString centro)
      : c_(c), idCentro_(idCentro), centro_(std::move(centro)), archivio_(c),
        calcolo_(c.db, c.impostazioni, c.orologio), compensi_(c.db, c.impostazioni, c.orologio),
        lettura_(c.db, QStringLiteral("importaCompensi")) {}

  // The reason the row was refused ("" when it became a receipt); none
  // when a read failed.
  std::optional<QString> importa(const CollaboratoreTrovato& k, const QDate& data, Money lordo);

 private:
  struct ContrattoScelto {
    qint64 id = 0, idContiC = 0;
    // Empty when the contract has no live qualContr row; the receipt is then saved without detail
    // lines.
    std::optional<RigaRicevuta> riga;
  };
  std::optional<std::optional<ContrattoScelto>> contratto(qint64 idDip);

  const Contesto& c_;
  qint64 idCentro_;
  QString centro_;
  ArchivioRicevute archivio_;
  CalcoloRitenute calcolo_;
  CompensiCollaboratore compensi_;
  QuerySlot lettura_;
};

// The outer optional is empty when a read failed, the inner one when the collaborator has no live
// contract at this centre. The first stops the import, the second only refuses the row. With
// several contracts, the lowest id is taken.
std::optional<std::optional<Importazione::ContrattoScelto>> Importazione::contratto(qint64 idDip) {
  if (!lettura_.esegui(QStringLiteral("select id, idContiC from contratti where idDip = ? and idCentro = ? and deleted = 0 "
                                      "order by id"),
                       {idDip, idCentro_}))
    return std::nullopt;
  if (lettura_.rs().fine()) return std::optional<ContrattoScelto>();
  // The values are copied out here because the next query reuses the same slot.
  ContrattoScelto k{lettura_.rs().intero(QStringLiteral("id")), lettura_.rs().intero(QStringLiteral("idContiC")), {}};
  if (!lettura_.esegui(QStringLiteral("select id, idQualifica, idDisciplina, idSede, idCcosti from qualContr "
                                      "where idContratto = ? and deleted = 0 order by id"),
                       {k.id}))
    return std::nullopt;
  // Only the first live row, by id, is used, even if the contract has more.
  if (!lettura_.rs().fine()) {
    const RisultatoSQL& rs = lettura_.rs();
    RigaRicevuta r;
    r.idQualContr = rs.intero(QStringLiteral("id"));
    r.idQualifica = rs.intero(QStringLiteral("idQualifica"));
    r.idDisciplina = rs.intero(QStringLiteral("idDisciplina"));
    r.idSede = rs.intero(QStringLiteral("idSede"));
    r.idCDC = rs.intero(QStringLiteral("idCcosti"));
    k.riga = r;
  }
  lettura_.rs().chiudi();
  return std::optional<ContrattoScelto>(k);
}

std::optional<QString> Importazione::importa(const CollaboratoreTrovato& k, const QDate& data, Money lordo) {
  const auto trovato = contratto(k.id);
  if (!trovato) return std::nullopt;
  if (!*trovato) return QStringLiteral("NO CONTRATTO");
  const ContrattoScelto& scelto = **trovato;
  // The compensation is referred to the month before the payment. A payment on 15 January 2024
  // gives December 2023, so the tax year is 2023 when opzCalcolo is 1 and 2024 otherwise.
  const QDate riferimento = data.addMonths(-1);
  const int annoTasse = c_.impostazioni.opzCalcolo == 1 ? riferimento.year() : data.year();
  const Ritenute w = calcolo_.calcolaRitenute(k.id, QString::number(annoTasse), data, Money(), lordo, {idCentro_, 0},
                                              impostaSoglie(annoTasse));
  // The rates found are known only after calcolaRitenute has run. A missing addCom rate matters
  // only when opzSiCom is not 0.
  if (!calcolo_.aliquote().aliquoteTrovate || !w.addRegTrovata || (c_.impostazioni.opzSiCom != 0 && !w.addComTrovata))
    return QStringLiteral("ALIQUOTE MANCANTI");
  NuovaRicevuta r;
  r.ritenute = w;
  // Rounded before the net amount is worked out, so that netto agrees with the amounts stored in
  // the receipt. The reference t below sees the rounded values.
  for (Money* m : {&r.ritenute.irpef, &r.ritenute.irpef2, &r.ritenute.addreg, &r.ritenute.addreg2, &r.ritenute.addcom,
                   &r.ritenute.addcom2, &r.ritenute.imponibileTotale, &r.ritenute.imponibile2})
    *m = alCentesimo(*m);
  const Ritenute& t = r.ritenute;
  r.idContratto = scelto.id;
  r.idDip = k.id;
  r.descrContratto = centro_;
  r.nominativo = k.nominativo;
  r.dataPag = data;
  r.annoRif = riferimento.year();
  r.numMeseRif = riferimento.month();
  r.qtaPrestazioni = 1;
  r.totCompenso = alCentesimo(lordo);
  // With a compensation of 500, irpef 100, addreg 8 and the rest zero, netto is 392.
  r.netto = r.totCompenso - (t.irpef + t.irpef2 + t.addreg + t.addreg2 + t.addcom + t.addcom2);
  r.aliqIRPEF = calcolo_.aliquote().aliquotaIRPEF;
  r.idRegione = k.idRegione;
  r.idComune = k.idComune;
  // Needs netto, so it must come after the subtraction.
  r.pagamento = compensi_.modalitaPagamento(k.id, r.netto).trimmed();
  r.idContiC = scelto.idContiC > 0 ? scelto.idContiC : 0;
  r.frmSource = QStringLiteral("X");
  // The one detail line carries the whole receipt: quantity 1, so the unit amount equals the
  // total, and a proportion of 100. The paired withholdings, such as irpef and irpef2, are added
  // together here.
  if (scelto.riga) {
    RigaRicevuta l = *scelto.riga;
    l.compUnitario = l.totCompenso = r.totCompenso;
    l.qtaPrestazioni = 1;
    l.irpef = t.irpef + t.irpef2;
    l.addREG = t.addreg + t.addreg2;
    l.addCOM = t.addcom + t.addcom2;
    l.totNETTO = r.netto;
    l.proporzione = 100;
    r.righe << l;
  }
  const Esito<RicevutaSalvata> salvata = archivio_.salva(r);
  // The empty text is what importaCompensi reads as success.
  return salvata ? QString() : salvata.motivo();
}

}  // namespace

// Returns the counts only if the whole run is confirmed; none when the table or a column is
// missing, or when a read or write fails.
std::optional<EsitoCompensi> importaCompensi(const Contesto& c, const QString& tabella, const QString& ragioneSociale) {
  AmbienteDati& db = c.db;
  const QString reale = tabellaReale(db.connessione(), tabella);
  // Checked before the transaction starts. The table name cannot be a bound parameter, so the name
  // found by the lookup is what goes into the SQL text.
  for (const char* colonna : {"id", "collaboratore", "data", "lordo", "importOK", "logImport"})
    if (reale.isEmpty() || colonnaReale(db.connessione(), reale, QLatin1String(colonna)).isEmpty()) return std::nullopt;
  Transazione t(db);
  const auto elenco = collaboratori(db);
  // Rows refused in an earlier run have importOK 0 and are tried again; those with 1 are left out,
  // so a repeated run does not make their receipts twice.
  QuerySlot righe(db, QStringLiteral("importaCompensi.righe"));
  if (!t.attiva() || !elenco ||
      !righe.esegui(QStringLiteral("select id, collaboratore, data, lordo from %1 where importOK = 0 or importOK is null "
                                   "order by collaboratore, id")
                        .arg(reale)))
    return std::nullopt;
  Importazione importazione(c, idCentroDaRagioneSociale(db, ragioneSociale), ragioneSociale.trimmed());
  // The coalesce stores an empty text when the reason bound is null, as it can be after a success.
  const QString esito = QStringLiteral("update %1 set importOK = ?, logImport = coalesce(?, '') where id = ?").arg(reale);
  EsitoCompensi totale;
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
    std::optional<QString> motivo;
    const auto k = elenco->constFind(chiaveNome(rs.testo(QStringLiteral("collaboratore"))));
    const QDate data = dataAppoggio(rs.campo(QStringLiteral("data")));
    const std::optional<Money> lordo = importoAppoggio(rs.campo(QStringLiteral("lordo")));
    // The first check that fails gives the reason: an unknown name with a bad date is logged as
    // INESISTENTE. Zero and negative amounts are refused too.
    if (k == elenco->constEnd()) motivo = QStringLiteral("INESISTENTE");
    else if (!data.isValid()) motivo = QStringLiteral("DATA NON VALIDA");
    else if (!lordo || *lordo <= Money()) motivo = QStringLiteral("IMPORTO NON VALIDO");
    else motivo = importazione.importa(*k, data, *lordo);
    // No reason at all means a failed read, which ends the import; a refusal text only marks this
    // row and the loop goes on.
    if (!motivo) return std::nullopt;
    const bool importata = motivo->isEmpty();
    ++(importata ? totale.importate : totale.scartate);
    // Runs in another slot, because righe is still being read by the loop.
    if (!db.strSQL3.esegui(esito, {importata ? 1 : 0, *motivo, rs.campo(QStringLiteral("id"))})) return std::nullopt;
  }
  if (!t.conferma()) return std::nullopt;
  return totale;
}

}  // namespace brivanto
