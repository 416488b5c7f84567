/*
 * Stores, moves, deletes and toggles the single items of a contract template's two sections, 'P'
 * and 'A', and builds the pick lists of merge fields for an item's text. A save runs through the
 * checks and questions in salva, the normalisation in daSalvare, then one transaction in scrivi.
 * Questions come before a transaction opens, so none stays open while the user decides. Whatever
 * inserts, moves or removes a row ends with rinumeraVoci on the sections it touched, and reports
 * success only after the commit.
 */
#include "editor_voce.h"

#include <algorithm>

#include "ambiente_dati.h"
#include "interazione.h"

namespace brivanto {

namespace {

// A threshold for asking, not a limit: a longer text is stored once the user has said yes twice.
constexpr qsizetype lunghezzaVoce = 500;

void avviso(Contesto c, const QString& testo) { c.interazione.messaggio(testo, titoloAttenzione, Icona::informazione); }

bool conferma(Contesto c, const QString& testo) { return c.interazione.domanda(testo, titoloAttenzione, Icona::domanda, true); }

QString daSalvare(const QString& testo) {
  QString t = testo.trimmed().replace(u'\'', u'’');
  // Pairs are first reduced to LF so that the second replacement cannot double their CR:
  // "a\r\nb\nc" becomes "a\nb\nc", then gets CR LF at both breaks.
  return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace

QList<CampoUnione> campiUnione(GruppoCampi gruppo) {
  // The marks are raw strings, so both backslashes on each side belong to the text that gets
  // inserted.
  static const struct {
    GruppoCampi gruppo;
    const char* descrizione;
    const char* campo;
  } campi[] = {
      {GruppoCampi::centro, "Federazioni Sportive Nazionali", R"(\\FEDERAZIONI\\)"},
      {GruppoCampi::centro, "Enti di promozione sportiva", R"(\\ENTI\\)"},
      {GruppoCampi::centro, "Discipline", R"(\\DISCIPLINE\\)"},
      {GruppoCampi::contratto, "Nome collaboratore", R"(\\NOME-COGNOME\\)"},
      {GruppoCampi::contratto, "Importo Netto/Lordo", R"(\\NETTO-LORDO\\)"},
      {GruppoCampi::contratto, "Data inizio", R"(\\INIZIO\\)"},
      {GruppoCampi::contratto, "Data fine", R"(\\FINE\\)"},
      {GruppoCampi::contratto, "Durata", R"(\\DURATA\\)"},
      {GruppoCampi::contratto, "IBAN del collaboratore", R"(\\IBAN\\)"},
      {GruppoCampi::contratto, "Compenso TOTALE", R"(\\COMP-TOTALE\\)"},
      {GruppoCampi::contratto, "Intestatario IBAN collaboratore", R"(\\INTESTATARIO\\)"},
      {GruppoCampi::qualifica, "Sede", R"(\\SEDE\\)"},
      {GruppoCampi::qualifica, "Comune della sede", R"(\\COM-SEDE\\)"},
      {GruppoCampi::qualifica, "Provincia della sede", R"(\\PROV-SEDE\\)"},
      {GruppoCampi::qualifica, "Indirizzo della sede", R"(\\IND-SEDE\\)"},
      {GruppoCampi::qualifica, "CAP della sede", R"(\\CAP-SEDE\\)"},
      {GruppoCampi::qualifica, "Qualifica", R"(\\QUALIFICA\\)"},
      {GruppoCampi::qualifica, "Settore/Disciplina", R"(\\SETTORE\\)"},
      {GruppoCampi::qualifica, "Compenso", R"(\\COMPENSO\\)"},
      {GruppoCampi::qualifica, "Unità di misura", R"(\\UMCOMPENSO\\)"},
      {GruppoCampi::qualifica, "% su incasso", R"(\\PERCENTUALE\\)"},
  };
  QList<CampoUnione> elenco;
  for (const auto& c : campi)
    if (c.gruppo == gruppo) elenco << CampoUnione{QString::fromUtf8(c.descrizione), QLatin1String(c.campo)};
  // Compared by character code, without locale rules: "% su incasso" comes first in the qualifica
  // list, and "CAP della sede" precedes "Compenso".
  std::sort(elenco.begin(), elenco.end(),
            [](const CampoUnione& a, const CampoUnione& b) { return a.descrizione < b.descrizione; });
  return elenco;
}

Inserimento inserisciCampo(const QString& testo, int cursore, const QString& campo) {
  const int dove = std::clamp(cursore, 0, int(testo.size()));
  return {testo.left(dove) + campo + u' ' + testo.mid(dove), dove + int(campo.size()) + 1};
}

std::optional<qint64> EditorVoce::salva(qint64 idVoce, QChar tipo, const QString& testo, bool sottoElenco) {
  if (tipo != u'P' && tipo != u'A') {
    avviso(c_, QStringLiteral("Indicare la sezione del testo nel contratto!"));
    return std::nullopt;
  }
  if (testo.trimmed().isEmpty()) {
    avviso(c_, QStringLiteral("Indicare il testo da inserire nel contratto!"));
    return std::nullopt;
  }
  // The length is that of the text as received, before trimming; exactly 500 characters pass
  // without a question. The second question follows only a yes to the first.
  if (testo.size() > lunghezzaVoce &&
      (!conferma(c_, QStringLiteral("Il testo inserito sembra troppo lungo per contenere una singola voce di ") +
                         nomeSezione(tipo) +
                         QStringLiteral("!\r\nSi è sicuri di non avere inserito l'intero contratto?\r\n\r\n(ogni voce "
                                        "delle premesse e degli accordi va inserita singolarmente)")) ||
       !conferma(c_, QStringLiteral("Sei sicuro di voler procedere con l'inserimento della voce?"))))
    return std::nullopt;
  return scrivi(idVoce, tipo, daSalvare(testo), sottoElenco);
}

// In one transaction, and the positions of the sections touched numbered
// again from the stored rows.
std::optional<qint64> EditorVoce::scrivi(qint64 idVoce, QChar tipo, const QString& testo, bool sottoElenco) {
  Transazione t(c_.db);
  const std::optional<QList<qint64>> sezione = idVoci(c_.db, idModello_, tipo);
  if (!sezione) return std::nullopt;
  // One past the rows the section holds: with three items, a new or moved one gets 4.
  const int ultimo = int(sezione->size()) + 1;
  SlotScrittura& w = c_.db.strSQL3;
  qint64 id = idVoce;
  if (idVoce == 0) {
    if (!w.esegui(QStringLiteral("insert into testiModelli (idModello, tipo, ordine, testo, attivo, sottoElenco, "
                                 "bloccato) values (?, ?, ?, ?, 1, ?, 0)"),
                  {idModello_, QString(tipo), ultimo, testo, sottoElenco ? 1 : 0}))
      return std::nullopt;
    id = c_.db.ultimoID(QStringLiteral("testiModelli"));
  } else {
    // Read before the update, which overwrites the section and position needed below.
    const std::optional<VoceModello> prima = voceModello(c_.db, idVoce);
    if (!prima) return std::nullopt;
    const bool altraSezione = prima->tipo != tipo;
    // A locked item keeps its text but can still change section and sottoElenco. The old section
    // is renumbered after the update, when the moved row has already left it.
    if (!w.esegui(QStringLiteral("update testiModelli set testo = ?, tipo = ?, sottoElenco = ?, ordine = ? where id = ?"),
                  {prima->bloccato ? prima->testo : testo, QString(tipo), sottoElenco ? 1 : 0,
                   altraSezione ? ultimo : prima->ordine, idVoce}) ||
        (altraSezione && !rinumeraVoci(c_.db, idModello_, prima->tipo)))
      return std::nullopt;
  }
  if (!rinumeraVoci(c_.db, idModello_, tipo) || !t.conferma()) return std::nullopt;
  return id;
}

bool EditorVoce::altra(QChar tipo) {
  return c_.interazione.domanda(QStringLiteral("Voce di ") + nomeSezione(tipo) +
                                    QStringLiteral(" inserita. Vuoi aggiungerne un'altra?"),
                                QStringLiteral("Nuovo contratto"), Icona::domanda);
}

// The id is tested before the question, so nothing is asked when no item is shown. Model and
// section come from the row read before the delete; a locked item returns false.
bool EditorVoce::elimina(qint64 idVoce) {
  if (idVoce <= 0 || !conferma(c_, QStringLiteral("Sicuro di voler eliminare la riga selezionata?"))) return false;
  Transazione t(c_.db);
  const std::optional<VoceModello> voce = voceModello(c_.db, idVoce);
  if (!voce || voce->bloccato) return false;
  return c_.db.strSQL3.esegui(QStringLiteral("delete from testiModelli where id = ?"), {idVoce}) &&
         rinumeraVoci(c_.db, voce->idModello, voce->tipo) && t.conferma();
}

bool EditorVoce::abilita(qint64 idVoce, bool abilitare) {
  if (!conferma(c_, abilitare ? QStringLiteral("Sicuro di voler abilitare la riga selezionata?")
                              : QStringLiteral("Sicuro di voler disabilitare la riga selezionata?")))
    return false;
  // One statement that leaves ordine alone, so a disabled item keeps its position.
  return c_.db.strSQL3.esegui(QStringLiteral("update testiModelli set attivo = ? where id = ?"), {abilitare ? 1 : 0, idVoce});
}

// Works on a copy because replace changes its string in place.
QString EditorVoce::perEditor(const QString& salvato) { return QString(salvato).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace brivanto
