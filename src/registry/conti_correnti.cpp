/*
 * Lists, saves and deletes the bank accounts of one sports centre. A save normalises the IBAN,
 * runs the SEPA checks, then writes inside one transaction, where a default account first takes
 * the mark from the centre's others. idConto chooses between update and insert and returns to 0
 * after a successful save, so it must be set again before the next edit. Deletion just sets a
 * flag, and the list leaves flagged rows out.
 */
#include "conti_correnti.h"

#include "ambiente_dati.h"
#include "funzioni_testo.h"
#include "iban.h"
#include "interazione.h"
#include "permessi.h"

namespace brivanto {

namespace {

// The SEPA checks, in their order; the column of the first failure. The
// IBAN and its ABI are checked as the SEPA file and the F24 check them, so
// an account the bank would refuse is refused here, where it is typed.
std::optional<Rifiuto> controllaSepa(const Contesto& c, const QList<CampoSalvato>& campi) {
  const QString abi = testoCampo(campi, QStringLiteral("ABIbanca")), iban = testoCampo(campi, QStringLiteral("iban")),
                mittente = testoCampo(campi, QStringLiteral("mittente")),
                cuc = testoCampo(campi, QStringLiteral("codCUC"));
  // With these four blank the account is not meant for SEPA and passes. A causale alone does not
  // start the checks, but once one of the four is given the causale becomes compulsory too.
  if (abi.isEmpty() && iban.isEmpty() && mittente.isEmpty() && cuc.isEmpty()) return std::nullopt;
  // 27 characters is the length of an Italian IBAN. A shorter text gets its own message, and the
  // full validation is asked just for 27 or more, so ibanCorto and ibanErrato are never both true.
  const bool ibanCorto = !iban.isEmpty() && iban.size() < 27;
  const bool ibanErrato = !iban.isEmpty() && !ibanCorto && !ibanValido(iban);
  // An invalid IBAN yields no ABI here, so the comparison below is skipped and the IBAN error is
  // the one told.
  const QString abiDellIban = ibanErrato ? QString() : abiIban(iban);
  const bool abiDiverso = abi.size() == 5 && !abiDellIban.isEmpty() && cifre(abi, 5) != abiDellIban;
  const struct {
    const char* colonna;
    bool fallito;
    QString messaggio;
  } controlli[] = {
      {"ABIbanca", !abi.isEmpty() && abi.size() < 5, QStringLiteral("Il codice ABI della banca non è corretto!")},
      {"iban", ibanCorto, QStringLiteral("Il codice IBAN del conto non è corretto!")},
      {"iban", ibanErrato,
       QStringLiteral("Il codice IBAN del conto non è valido: il paese, la lunghezza o le cifre di controllo non "
                      "corrispondono!")},
      {"ABIbanca", abiDiverso,
       QStringLiteral("Il codice ABI della banca (%1) non corrisponde a quello del codice IBAN del conto (%2)!")
           .arg(abi, abiDellIban)},
      {"codCUC", !cuc.isEmpty() && cuc.size() < 8, QStringLiteral("Il codice CUC non è corretto!")},
      {"mittente", mittente.isEmpty(), QStringLiteral("Il nome azienda non è stato indicato!")},
      {"causale", testoCampo(campi, QStringLiteral("causale")).isEmpty(),
       QStringLiteral("La causale bancaria non è stata indicata!")},
  };
  // The table order decides which message is shown when several checks fail.
  for (const auto& k : controlli)
    if (k.fallito) return avvisa(c, k.messaggio, QString::fromLatin1(k.colonna));
  return std::nullopt;
}

}  // namespace

QString significatoCausale(const QString& causale) {
  if (causale == QLatin1String("SUPP")) return QStringLiteral("Bonifici generici");
  if (causale == QLatin1String("SALA")) return QStringLiteral("Stipendi");
  return {};
}

// The default account gets "* " before its sigla. A failed query gives an empty list, as a centre
// with no accounts does.
QList<ContoElencato> ContiCorrenti::popolaConti() {
  QList<ContoElencato> conti;
  QuerySlot& slot = c_.db.strSQL;
  if (!slot.esegui(QStringLiteral("select * from contiCorrenti where idCentro = ? and deleted = 0 order by sigla"),
                   {idCentro_}))
    return conti;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const auto t = [&rs](const char* colonna) { return rs.testo(QLatin1String(colonna)); };
    conti << ContoElencato{rs.intero(QStringLiteral("id")),
                           {(rs.intero(QStringLiteral("contoDEF")) == 1 ? QStringLiteral("* ") : QString()) + t("Sigla"),
                            t("Banca"), t("agenzia"), t("iban"),
                            unisciParti({t("indirizzo"), localitaPostale(t("cap"), t("citta"), t("prov"))},
                                        QStringLiteral(" - "))}};
  }
  slot.rs().chiudi();
  return conti;
}

EsitoAzione<> ContiCorrenti::salva(QList<CampoSalvato> campi) {
  if (!abilitato(1, c_.impostazioni, c_.sessione)) return dici(c_, testoNonAutorizzatoModifiche);
  // Checked and stored as the bank writes it, whatever blanks and case were typed.
  if (const QVariant iban = valoreCampo(campi, QStringLiteral("iban")); iban.isValid())
    impostaCampo(campi, QStringLiteral("iban"), ibanNormalizzato(iban.toString()));
  // This must follow the normalisation, because the checks count characters: 27 typed in groups of
  // four arrive as 33 with the blanks.
  if (auto rifiutato = controllaSepa(c_, campi)) return *std::move(rifiutato);
  const bool predefinito = valoreCampo(campi, QStringLiteral("contoDEF")).toInt() == 1;
  const bool modifica = idConto > 0;
  // The centre is written on insert only; an edit leaves the account where it is.
  if (!modifica) campi.prepend(CampoSalvato{QStringLiteral("idCentro"), idCentro_});
  Transazione t(c_.db);
  bool ok = t.attiva();
  // The clearing covers the whole centre, the edited account included, so it must come before the
  // write that sets the new mark.
  if (ok && predefinito)
    ok = c_.db.strSQL3.esegui(QStringLiteral("update contiCorrenti set contoDEF = 0 where idCentro = ?"), {idCentro_});
  const QString tabella = QStringLiteral("contiCorrenti");
  ok = ok && scrivi(c_, modifica ? istruzioneUpdate(c_.db.connessione(), tabella, campi, QStringLiteral("id"), idConto)
                                 : istruzioneInsert(c_.db.connessione(), tabella, campi));
  if (!ok || !t.conferma()) return Rifiuto{};
  const QString sigla = testoCampo(campi, QStringLiteral("Sigla"));
  if (modifica) {
    // Logged after the commit, so the log tells of stored changes only; its result does not affect
    // the save.
    scriviLog(c_, 1, QStringLiteral("Modificato conto corrente con sigla ") + sigla + QStringLiteral(" [id: %1] ").arg(idConto),
             QStringLiteral("!"));
    c_.interazione.messaggio(QStringLiteral("Modifica effettuata!"), QStringLiteral("Modifica conto corrente"), Icona::informazione);
  } else {
    scriviLog(c_, 1, QStringLiteral("Inserito nuovo conto corrente con sigla ") + sigla, QStringLiteral("+"));
    c_.interazione.messaggio(QStringLiteral("Inserimento effettuato!"), QStringLiteral("Inserimento conto corrente"),
                             Icona::informazione);
  }
  idConto = 0;
  return Fatto{};
}

// The row stays in the table with deleted = 1. False means that the user declined or the update
// failed.
bool ContiCorrenti::elimina(const ContoElencato& conto, const QString& nomeCentro) {
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare il conto corrente selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return false;
  if (!c_.db.strSQL3.esegui(QStringLiteral("update contiCorrenti set deleted = 1 where id = ?"), {conto.id})) return false;
  scriviLog(c_, 1,
           QStringLiteral("Eliminato conto corrente ") + conto.colonne.value(0) +
               QStringLiteral(" [id: %1] del centro sportivo ").arg(conto.id) + nomeCentro,
           QStringLiteral("-"));
  return true;
}

}  // namespace brivanto
