/*
 * Stores, replaces and deletes receipts together with their rows, links and totals, each operation
 * in one transaction. salva and sostituisci both lead to scrivi, which checks, picks the number,
 * retires the old receipt if there is one, inserts the new one hidden, links what it pays, and
 * only then makes it live. elimina retires a receipt and frees what it had paid. Nothing is
 * removed from `ricevute` or `qualRic`: a retired row has deleted = 1. The steps return false or
 * an empty optional on failure, and the operation then ends without reaching its commit.
 */
#include "ricevute.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "compensi.h"
#include "date.h"
#include "dettaglio_prestazioni.h"
#include "impostazioni.h"
#include "numerazione_ricevute.h"
#include "orologio.h"
#include "pagamento_sepa.h"
#include "sessione.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

const QString nonLetta = QStringLiteral("Non è stato possibile leggere le ricevute: nulla è stato salvato.");
const QString nonSalvata = QStringLiteral("La ricevuta non è stata salvata.");
const QString databaseOccupato =
    QStringLiteral("Il database è occupato da un'altra postazione: nulla è stato salvato. Riprovare tra qualche istante.");
const QString giaRitirata =
    QStringLiteral("La ricevuta selezionata non esiste più: è stata eliminata o sostituita da un'altra postazione.");

// Inside a batch the engine's refusal had no message of its own: its reason
// goes with the outcome.
QString nonSalvataPerche(const AmbienteDati& db) {
  return db.scritturaRifiutata().isEmpty() ? nonSalvata : nonSalvata + u' ' + db.scritturaRifiutata();
}

// Gives the rate as a fraction: 2300 ten-thousandths become 0,23, not 23.
double rate(Aliquota a) { return double(a.decimillesimi()) / 10000.0; }

// A statement's column list and its bound values, built pair by pair.
struct ColonneScritte {
  QStringList nomi;
  QVariantList valori;
  // Returns the object itself so that pairs can be chained. Name and value are added together,
  // which keeps the two lists equal in length and order, as insert needs.
  ColonneScritte& operator()(const char* nome, const QVariant& valore) {
    nomi << QString::fromLatin1(nome);
    valori << valore;
    return *this;
  }
  // One ? is written for each column: idRicevuta and idSede give "(idRicevuta, idSede) values (?,
  // ?)". Table and column names go into the text as they are, so they must be constants of the
  // program; values are bound.
  QString insert(const char* tabella) const {
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QString::fromLatin1(tabella), nomi.join(QStringLiteral(", ")),
             QStringList(nomi.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
  }
};

}  // namespace

ArchivioRicevute::ArchivioRicevute(const Contesto& c)
    : ArchivioRicevute(c.db, c.impostazioni, c.orologio, c.sessione.idUtenteCorrente) {}

ArchivioRicevute::ArchivioRicevute(AmbienteDati& db, const Impostazioni& impostazioni, const Orologio& orologio,
                                   int idUtente)
    : db_(db),
      imp_(impostazioni),
      orologio_(orologio),
      idUtente_(idUtente),
      lettura_(db, QStringLiteral("ricevute")),
      scrittura_(db, QStringLiteral("scritturaRicevute")) {}

// An old id of 0 tells scrivi that the receipt replaces none.
Esito<RicevutaSalvata> ArchivioRicevute::salva(const NuovaRicevuta& r) { return scrivi(r, 0, std::nullopt); }

// `pagataCon` is the payment signature the caller had read, empty text if unpaid. Without a value
// the payment check is skipped.
Esito<RicevutaSalvata> ArchivioRicevute::sostituisci(qint64 idVecchia, const NuovaRicevuta& r,
                                                     const std::optional<QString>& pagataCon) {
  return scrivi(r, idVecchia, pagataCon);
}

// The order of the steps matters. Refusals that depend on the database are decided inside the
// transaction, the old receipt is retired before its payment is read again, and the new one
// becomes live only once its rows and links are in place. Each early return comes before conferma,
// so a refused write is not committed.
Esito<RicevutaSalvata> ArchivioRicevute::scrivi(const NuovaRicevuta& r, qint64 idVecchia,
                                                const std::optional<QString>& pagataCon) {
  using E = Esito<RicevutaSalvata>;
  // Measured after trimming, as it is stored: 100 characters pass, 101 are refused. It comes
  // before the transaction because it needs no data.
  if (r.periodoRif.trimmed().size() > 100)
    return E::fallito(QStringLiteral("Il testo aggiuntivo del periodo è troppo lungo. La lunghezza massima è di 100 "
                                     "caratteri"));
  const int anno = r.dataPag.year();
  Transazione t(db_);
  if (!t.attiva()) return E::fallito(databaseOccupato);
  std::optional<int> numero;
  if (idVecchia > 0) {
    if (const auto rifiuto = rifiutoModifica(idVecchia, false)) return E::fallito(*rifiuto);
    // The number is taken while deciding what to retire: if it cannot be read, ritira is skipped
    // and the write ends in a refusal below.
    numero = numeroDaTenere(idVecchia, r.dataPag);
    if (numero && !ritira(idVecchia, r.frmSource)) return E::fallito(nonSalvataPerche(db_));
    if (const auto rifiuto = rifiutoPagamentoCambiato(idVecchia, pagataCon, false)) return E::fallito(*rifiuto);
  } else {
    // Checked again in the transaction because another workstation may have stored that month's
    // receipt since the caller looked. A failed read refuses the write, as it cannot be taken for
    // "none". Replacements do not pass through this check.
    if (r.unicaDelMese) {
      const std::optional<bool> esiste = ricevutaDelMese(r);
      if (!esiste) return E::fallito(nonLetta);
      if (*esiste)
        return E::fallito(QStringLiteral("il contratto ha già una ricevuta di %1 %2, memorizzata nel frattempo.")
                              .arg(nomeMese(r.numMeseRif))
                              .arg(r.annoRif));
    }
    numero = prossimoNumero(lettura_, r.idDip, anno);
  }
  if (!numero) return E::fallito(nonLetta);
  // Counts the receipts paid later in the same payment year, before the new one is inserted. Zero
  // means that no renumbering is needed, and a negative count is a failed read.
  const int successive = r.rinumera ? conta(r.idDip, r.dataPag, false, 0) : 0;
  if (successive < 0) return E::fallito(nonLetta);
  qint64 id = 0;
  // The id filled in by inserisci is needed by every later step, so the insert comes first. The
  // payment record moves only when an old receipt is replaced.
  bool ok = inserisci(r, *numero, idVecchia, id) && (idVecchia <= 0 || tienePagamento(id, idVecchia));
  // After a failure `ok` stays false and the remaining rows are not inserted.
  for (const RigaRicevuta& riga : r.righe) ok = ok && inserisciRiga(id, r, riga);
  // The && chain fixes the order and stops at the first failure. The detail of the services is
  // saved only when asked for and when sportRick is blank. The rows lose their deleted mark before
  // the receipt does, and renumbering and the collaborator's total run last, when the receipt
  // already counts as live.
  ok = ok && collega(id, r, idVecchia) &&
       (!r.dettaglioPrestazioni || !r.sportRick.trimmed().isEmpty() || salvaDettaglioPrestazioni(db_, id)) &&
       scrittura_.esegui(QStringLiteral("update qualRic set deleted = 0 where idRicevuta = ?"), {id}) &&
       scrittura_.esegui(QStringLiteral("update ricevute set deleted = 0 where id = ?"), {id}) &&
       (successive == 0 || rinumera(db_, {r.idDip, anno, anno})) &&
       CompensiCollaboratore(db_, imp_, orologio_).salvaTotaleCompensi(r.idDip);
  if (!ok) return E::fallito(nonSalvataPerche(db_));
  // Renumbering may have changed the number given at the insert, so the stored one is read back
  // for the caller.
  if (successive > 0) {
    if (!lettura_.esegui(QStringLiteral("select numRic from ricevute where id = ?"), {id}) || lettura_.rs().fine())
      return E::fallito(nonLetta);
    numero = int(lettura_.rs().intero(QStringLiteral("numRic")));
    lettura_.rs().chiudi();
  }
  if (!t.conferma()) return E::fallito(nonSalvataPerche(db_));
  return RicevutaSalvata{id, *numero};
}

// Tells three outcomes apart: true or false when the count was read, empty when it was not. Only
// live receipts count, by contract and reference month, whatever their payment date.
std::optional<bool> ArchivioRicevute::ricevutaDelMese(const NuovaRicevuta& r) {
  // Through the contract's index of reference months, not the whole month's.
  if (!lettura_.esegui(QStringLiteral("select count(*) as vive from ricevute where idContratto = ? and annoRif = ? "
                                      "and numMeseRif = ? and deleted = 0"),
                       {r.idContratto, r.annoRif, r.numMeseRif}) ||
      lettura_.rs().fine())
    return std::nullopt;
  const bool esiste = lettura_.rs().intero(QStringLiteral("vive")) > 0;
  lettura_.rs().chiudi();
  return esiste;
}

// An empty result means the receipt may be changed; a text is the reason it may not, a failed read
// included. One payslip in state 'V' is enough to block it. `eliminazione` changes only the
// wording.
std::optional<QString> ArchivioRicevute::rifiutoModifica(qint64 idRicevuta, bool eliminazione) {
  if (!lettura_.esegui(QStringLiteral("select deleted, (select count(*) from libroUnico where libroUnico.idRicevuta = "
                                      "ricevute.id and libroUnico.stato = 'V') as validati from ricevute where id = ?"),
                       {idRicevuta}))
    return nonLetta;
  // A row that is gone and a row marked deleted get the same answer, since another workstation can
  // have caused either.
  if (lettura_.rs().fine() || lettura_.rs().intero(QStringLiteral("deleted")) != 0) return giaRitirata;
  if (lettura_.rs().intero(QStringLiteral("validati")) == 0) return std::nullopt;
  return eliminazione ? QStringLiteral("Non è possibile eliminare la ricevuta selezionata perché è stata utilizzata per "
                                       "vidimare un cedolino paga. Occorre prima annullare il cedolino.")
                      : QStringLiteral("Non è possibile modificare la ricevuta selezionata perché è stata utilizzata per "
                                       "vidimare un cedolino paga.");
}

// Read once the receipt is retired in this write: a SEPA run records
// payments only of live receipts, so none pays it between this read and the
// commit.
std::optional<QString> ArchivioRicevute::rifiutoPagamentoCambiato(qint64 idRicevuta,
                                                                  const std::optional<QString>& pagamentoLetto,
                                                                  bool eliminazione) {
  // Without a signature from the caller there is nothing to compare, so the write goes on.
  if (!pagamentoLetto) return std::nullopt;
  const std::optional<PagamentoSEPA> ora = pagamentoSEPA(db_, idRicevuta);
  if (!ora) return nonLetta;
  // Equal signatures mean that the payment is as the caller saw it.
  if (ora->firma() == *pagamentoLetto) return std::nullopt;
  const QString ripeti = eliminazione ? QStringLiteral(": riaprirla e ripetere l'eliminazione.")
                                      : QStringLiteral(": riaprirla e ripetere la modifica.");
  // Three changes are told apart: a receipt no longer paid, one unpaid when read and paid now (the
  // signature read is empty), and one whose payment differs from the one read. The last two name
  // the latest file, which is read only after pagata() has held.
  if (!ora->pagata()) return QStringLiteral("La ricevuta non risulta più pagata con un file SEPA") + ripeti;
  return (pagamentoLetto->isEmpty() ? QStringLiteral("La ricevuta è stata pagata nel frattempo con il file SEPA ")
                                    : QStringLiteral("Il pagamento della ricevuta è cambiato nel frattempo: ora "
                                                     "l'ultimo file SEPA che la paga è ")) +
         ora->invii.last().idMessaggio + ripeti;
}

// Empty when the row is missing or cannot be read. Receipt 7 moved within 2024 stays 7; moved from
// 2024 to 2025 it gets the next number of 2025.
std::optional<int> ArchivioRicevute::numeroDaTenere(qint64 idVecchia, const QDate& dataPag) {
  if (!lettura_.esegui(QStringLiteral("select numRic, dataPag, idDip from ricevute where id = ?"), {idVecchia}) ||
      lettura_.rs().fine())
    return std::nullopt;
  // Number and collaborator are copied out before prossimoNumero, which is given this same reading
  // slot.
  const RisultatoSQL& rs = lettura_.rs();
  const int numero = int(rs.intero(QStringLiteral("numRic")));
  const qint64 idDip = rs.intero(QStringLiteral("idDip"));
  // Moved to another payment year, the receipt takes that year's next
  // number: the old one may be held there already.
  if (leggiData(rs.campo(QStringLiteral("dataPag"))).year() == dataPag.year()) return numero;
  return prossimoNumero(lettura_, idDip, dataPag.year());
}

// The old receipt and its rows are only marked deleted, with the screen that did it and the time
// of the change. Payslip drafts made from it are really removed. Its links stay on the old id
// until collega moves them to the new receipt.
bool ArchivioRicevute::ritira(qint64 idVecchia, const QString& frmSource) {
  return scrittura_.esegui(QStringLiteral("update ricevute set deleted = 1, frmSource = ?, dataMOD = ? where id = ?"),
                           {frmSource, adesso(orologio_), idVecchia}) &&
         scrittura_.esegui(QStringLiteral("update qualRic set deleted = 1, frmSource = ? where idRicevuta = ?"),
                           {frmSource, idVecchia}) &&
         eliminaBozzeRicevuta(scrittura_, idVecchia);
}

// The receipt stored in place of another is paid by the SEPA files that
// paid the one it replaces: a file sent pays it whatever is changed after,
// and the next SEPA run pays only the difference, or asks before paying it
// again. What the files sent moves to it, so it is read whatever retired
// rows are purged, and the marks of both follow. Done once the old row is retired
// in this write, so what another PC's run recorded for it meanwhile moves
// too.
bool ArchivioRicevute::tienePagamento(qint64 id, qint64 idVecchia) {
  // The file rows move to the new id first, then the marks are redone from the record for both
  // ids. The two markers in the text stand for the two ids bound after it.
  return scrittura_.esegui(QStringLiteral("update bonificiFileSEPA set idRicevuta = ? where idRicevuta = ?"),
                           {id, idVecchia}) &&
         marchiDalRegistro(scrittura_, QStringLiteral("?, ?"), {id, idVecchia});
}

// A draft is a payslip in a state other than 'V' and 'A'. A null state is read as empty text and
// so counts as a draft; without coalesce the comparison would be null and the row would stay. The
// lines go first, because the subquery finds them through the payslips deleted next. Both ritira
// and elimina use this.
bool eliminaBozzeRicevuta(SlotScrittura& scrittura, qint64 idRicevuta) {
  const QString bozze = QStringLiteral(" where idRicevuta = ? and coalesce(stato, '') not in ('V', 'A')");
  return scrittura.esegui(QStringLiteral("delete from LibroUnico_voci where idLUL in (select id from LibroUnico") +
                              bozze + u')',
                          {idRicevuta}) &&
         scrittura.esegui(QStringLiteral("delete from LibroUnico") + bozze, {idRicevuta});
}

// Text for the where clause of a query that has `qualRic` under that name. One amount other than
// zero is enough: a row with a refund of 12,50 and zeros elsewhere passes, and a negative amount
// passes too. A null amount does not count. The last part leaves out rows whose receipt is
// retired.
QString condizioneRigaConImporti() {
  return QStringLiteral(
      "qualRic.deleted = 0 and (coalesce(qualRic.qtaPrestazioni, 0) <> 0 or qualRic.totCompenso <> 0 or "
      "qualRic.incasso <> 0 or qualRic.rimborso <> 0 or qualRic.irpef <> 0 or qualRic.addREG <> 0 or "
      "qualRic.addCOM <> 0 or qualRic.totNETTO <> 0) and exists (select 1 from ricevute where ricevute.id = "
      "qualRic.idRicevuta and ricevute.deleted = 0)");
}

// A blank version gives false. 3.00.000 gives false as well, while 3.00.001 and later give true.
bool ricevutaRipartitaAlCentesimo(const QString& versione) {
  // The first release that stamps receipts spread to the cent with a
  // version of its own: the release before it, and every one before that,
  // stamped 3.00.000.
  const QString primaVersioneRipartita = QStringLiteral("3.00.001");
  return !versione.trimmed().isEmpty() && confrontaVersioni(versione, primaVersioneRipartita) >= 0;
}

// Writes the receipt's own row and sets `id` for the steps that follow. The net and the total are
// stored as the caller computed them; nothing is worked out again here.
bool ArchivioRicevute::inserisci(const NuovaRicevuta& r, int numero, qint64 idVecchia, qint64& id) {
  const Ritenute& w = r.ritenute;
  // Each of the four surcharges comes as three texts, the rates, the amounts and the taxable sums,
  // which fill its list_, quote_ and imp_ columns further down.
  const TestiAddizionale reg1 = w.testiReg(1), com1 = w.testiCom(1), reg2 = w.testiReg(2), com2 = w.testiCom(2);
  ColonneScritte c;
  c("idContratto", r.idContratto)("idDip", r.idDip)("descrContratto", r.descrContratto)("nominativo", r.nominativo);
  c("dataPag", valoreData(r.dataPag))("annoRif", r.annoRif)("meseRif", nomeMese(r.numMeseRif));
  c("NumMeseRif", r.numMeseRif)("periodoRif", r.periodoRif.trimmed())("numRic", numero);
  c("pagamento", r.pagamento.trimmed())("idContiC", r.idContiC)("escludiSEPA", r.escludiSEPA ? 1 : 0);
  c("totCompenso", r.totCompenso.valoreSQL())("imponibile", w.imponibile().valoreSQL());
  c("imponibile2", w.imponibile2.valoreSQL())("irpef", w.irpef.valoreSQL())("irpef2", w.irpef2.valoreSQL());
  c("addreg", w.addreg.valoreSQL())("addreg2", w.addreg2.valoreSQL())("addcom", w.addcom.valoreSQL());
  c("addcom2", w.addcom2.valoreSQL())("netto", r.netto.valoreSQL())("rimborso", r.rimborso.valoreSQL());
  c("extra", r.extra.valoreSQL())("aliqIRPEF", rate(r.aliqIRPEF));
  c("list_addreg", reg1.aliquote)("quote_addreg", reg1.importi)("imp_addreg", reg1.imponibili);
  c("list_addcom", com1.aliquote)("quote_addcom", com1.importi)("imp_addcom", com1.imponibili);
  c("list_addreg2", reg2.aliquote)("quote_addreg2", reg2.importi)("imp_addreg2", reg2.imponibili);
  c("list_addcom2", com2.aliquote)("quote_addcom2", com2.importi)("imp_addcom2", com2.imponibili);
  c("idRegione", r.idRegione)("idComune", r.idComune)("TrattFP", r.trattFP.valoreSQL());
  c("percTrattFP", r.percTrattFP)("TrattGA", r.trattGA.valoreSQL())("TrattVarie", r.trattVarie.valoreSQL());
  c("qtaPrestazioni", r.qtaPrestazioni)("idRimborsoViaggio", r.idRimborsoViaggio);
  c("totRimborsoViaggio", r.totRimborsoViaggio.valoreSQL())("SportRick", r.sportRick);
  // oldIDric keeps the id of the receipt this one replaces, 0 for a new one.
  c("selezionata", r.selezionata ? 1 : 0)("frmSource", r.frmSource)("oldIDric", idVecchia);
  c("idUtente", idUtente_)("versione", versioneProgramma())("dataINS", adesso(orologio_));
  // Inserted as deleted, so queries for live receipts do not find it before its rows and links are
  // written; scrivi clears the mark.
  c("sessioneINS", r.sessioneINS)("deleted", 1);
  if (!scrittura_.esegui(c.insert("ricevute"), c.valori)) return false;
  // Asked right after the insert, before another one can change the last id. An id that is not
  // positive counts as a failed insert.
  id = db_.ultimoID(QStringLiteral("ricevute"));
  return id > 0;
}

// The rows start out deleted like their receipt and are made live just before it. They take source
// and session from the receipt.
bool ArchivioRicevute::inserisciRiga(qint64 id, const NuovaRicevuta& r, const RigaRicevuta& l) {
  ColonneScritte c;
  c("idRicevuta", id)("idQualContr", l.idQualContr)("idQualifica", l.idQualifica)("idDisciplina", l.idDisciplina);
  c("idSede", l.idSede)("idCDC", l.idCDC)("compUnitario", l.compUnitario.valoreSQL());
  c("qtaPrestazioni", l.qtaPrestazioni)("totCompenso", l.totCompenso.valoreSQL())("rimborso", l.rimborso.valoreSQL());
  c("percentuale", l.percentuale)("incasso", l.incasso.valoreSQL())("irpef", l.irpef.valoreSQL());
  c("addREG", l.addREG.valoreSQL())("addCOM", l.addCOM.valoreSQL())("totNETTO", l.totNETTO.valoreSQL());
  // A row without a proportion is stored with 0, so the table does not tell the two apart.
  c("proporzione", l.proporzione.value_or(0))("frmSource", r.frmSource)("sessioneINS", r.sessioneINS);
  c("versione", versioneProgramma())("deleted", 1);
  return scrittura_.esegui(c.insert("qualRic"), c.valori);
}

// Marks the amounts this receipt pays with its id, so that they are not free for another one. Only
// the sources switched on in `collegamenti` are touched.
bool ArchivioRicevute::collega(qint64 id, const NuovaRicevuta& r, qint64 idVecchia) {
  // Takes rows that are free or belong to the receipt being replaced; those held by a different
  // receipt keep their link. For a new receipt the last value is 0, the same as the first test.
  const QString libere = QStringLiteral(" and (idRicevuta = 0 or idRicevuta is null or idRicevuta = ?)");
  for (const RigaRicevuta& riga : r.righe) {
    // The order is that of the markers: new id, qualification row, year, month, then the old id
    // for the condition above.
    const QVariantList valori{id, riga.idQualContr, r.annoRif, r.numMeseRif, idVecchia};
    for (const auto& [attivo, tabella] : {std::pair{r.collegamenti.compensiWeb, "compensiWEB"},
                                          std::pair{r.collegamenti.teamSystem, "TS_Compensi"}})
      if (attivo && !scrittura_.esegui(QStringLiteral("update %1 set idRicevuta = ? where idQualContr = ? and anno = ? "
                                                      "and mese = ?")
                                               .arg(QString::fromLatin1(tabella)) +
                                           libere,
                                       valori))
        return false;
  }
  // These amounts are kept by collaborator and centre, not by qualification row, so one update
  // outside the loop is enough. The centre is that of the contract.
  if (r.collegamenti.sportRick &&
      !scrittura_.esegui(QStringLiteral("update SR_Compensi set idRicevuta = ? where idDip = ? and idCentro = "
                                        "(select idCentro from contratti where id = ?) and anno = ? and numMese = ?") +
                             libere,
                         {id, r.idDip, r.idContratto, r.annoRif, r.numMeseRif, idVecchia}))
    return false;
  // An id of 0 or less means there is no travel sheet, which counts as success.
  return r.idRimborsoViaggio <= 0 ||
         scrittura_.esegui(QStringLiteral("update rimborsiViaggio set idRicevuta = ? where id = ?"),
                           {id, r.idRimborsoViaggio});
}

// Follows the order of a replacement: refusals first, then the receipt is retired, and only then
// is its payment read again. The commit is the last link of the final chain, so a failure in the
// rows, drafts, links or total prevents it.
EsitoSemplice ArchivioRicevute::elimina(qint64 idRicevuta, const std::optional<QString>& pagataCon) {
  const QString nonEliminata = QStringLiteral("La ricevuta non è stata eliminata.");
  Transazione t(db_);
  if (!t.attiva()) return EsitoSemplice::fallito(databaseOccupato);
  if (const auto rifiuto = rifiutoModifica(idRicevuta, true)) return EsitoSemplice::fallito(*rifiuto);
  // The collaborator is needed at the end, when his total is computed again without this receipt.
  if (!lettura_.esegui(QStringLiteral("select idDip from ricevute where id = ?"), {idRicevuta}) || lettura_.rs().fine())
    return EsitoSemplice::fallito(nonLetta);
  const qint64 idDip = lettura_.rs().intero(QStringLiteral("idDip"));
  lettura_.rs().chiudi();
  if (!scrittura_.esegui(QStringLiteral("update ricevute set deleted = 1, dataDEL = ? where id = ?"),
                         {adesso(orologio_), idRicevuta}))
    return EsitoSemplice::fallito(nonEliminata);
  if (const auto rifiuto = rifiutoPagamentoCambiato(idRicevuta, pagataCon, true))
    return EsitoSemplice::fallito(*rifiuto);
  const bool ok =
      scrittura_.esegui(QStringLiteral("update qualRic set deleted = 1 where idRicevuta = ?"), {idRicevuta}) &&
      eliminaBozzeRicevuta(scrittura_, idRicevuta) && rilascia(idRicevuta) &&
      CompensiCollaboratore(db_, imp_, orologio_).salvaTotaleCompensi(idDip) && t.conferma();
  if (!ok) return EsitoSemplice::fallito(nonEliminata);
  return riuscito();
}

// Everything the receipt paid can be paid again: web, SportRick and
// TeamSystem amounts, the travel sheet and the attendance rows.
bool ArchivioRicevute::rilascia(qint64 idRicevuta) {
  // 0 is the value collega looks for as free, so a later receipt can take these amounts. The
  // `presenze` rows are released here although collega does not set them.
  for (const char* tabella : {"SR_Compensi", "compensiWEB", "TS_Compensi", "rimborsiViaggio", "presenze"})
    if (!scrittura_.esegui(
            QStringLiteral("update %1 set idRicevuta = 0 where idRicevuta = ?").arg(QString::fromLatin1(tabella)),
            {idRicevuta}))
      return false;
  return true;
}

// Counts by payment year whatever the calculation option says; it is the same count scrivi makes
// before renumbering.
int ArchivioRicevute::successivePagamento(qint64 idDip, const QDate& dataPag) {
  return conta(idDip, dataPag, false, 0);
}

// With opzCalcolo at 1 the year is the reference year `annoRif`; otherwise it is the payment year
// of `dataPag` and `annoRif` is not used.
int ArchivioRicevute::successive(qint64 idDip, const QDate& dataPag, int annoRif) {
  return conta(idDip, dataPag, imp_.opzCalcolo == 1, annoRif);
}

// Counts the collaborator's live receipts paid after `dataPag` within one year; those paid on that
// very day are left out. By payment, a date of 10/03/2025 counts from 11/03 to the end of 2025.
// The year adds one value by reference and two by payment, matching the markers of the condition
// chosen. A failed read gives -1, which scrivi tells apart from 0.
int ArchivioRicevute::conta(qint64 idDip, const QDate& dataPag, bool competenza, int annoRif) {
  const QVariantList anno = competenza ? QVariantList{annoRif} : limitiAnno(dataPag.year());
  // Through the collaborator's receipts, never the year's ("+").
  if (!lettura_.esegui(QStringLiteral("select count(*) as quante from ricevute where idDip = ? and deleted = 0 and "
                                      "dataPag > ? and ") +
                           (competenza ? QStringLiteral("+annoRif = ?") : QStringLiteral("dataPag >= ? and dataPag < ?")),
                       QVariantList{idDip, valoreData(dataPag)} + anno))
    return -1;
  const int quante = lettura_.rs().fine() ? 0 : int(lettura_.rs().intero(QStringLiteral("quante")));
  lettura_.rs().chiudi();
  return quante;
}

}  // namespace brivanto
