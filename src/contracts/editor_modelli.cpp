/*
 * Lists, reads, changes, copies, deletes and previews the contract templates, whose headers are in
 * modelliContratti and whose items are in testiModelli. Saving, duplicating and deleting start
 * with the permission check and, once done, leave a line in the operation log and tell the user.
 * Duplicating, deleting and moving an item run in a transaction, and a return before conferma()
 * gives up the whole change. The preview only fills a ContestoDocumento and leaves the writing to
 * stampaContrattoDaModello.
 */
#include "editor_modelli.h"

#include <algorithm>

#include "ambiente_dati.h"
#include "contratto_da_modello.h"
#include "date.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "sessione.h"
#include "testi_contratto.h"

namespace brivanto {

namespace {

// Line breaks are removed without a space in their place: "a\r\nb" becomes "ab".
QString unaRiga(QString testo) { return testo.remove(u'\r').remove(u'\n'); }
// Apostrophes become the backticks that the documents turn back when they write a line: "D'Angelo"
// is stored as "D`Angelo".
QString comeSalvato(const QString& testo) { return QString(testo).replace(u'\'', u'`').trimmed(); }

}  // namespace

Elenco EditorModelli::elenco() {
  Elenco e = elencoCombo(c_.db, 0, QStringLiteral("modelliContratti"), QString(), QStringLiteral("id"),
                         QStringLiteral("descrizione"));
  // Sorted here without regard to case, whatever order elencoCombo returned.
  std::sort(e.voci.begin(), e.voci.end(), [](const VoceElenco& a, const VoceElenco& b) {
    return QString::compare(a.testo, b.testo, Qt::CaseInsensitive) < 0;
  });
  // The index of the selected entry: 0 when there is exactly one template, -1 for an empty list as
  // well as for several.
  e.selezionata = e.voci.size() == 1 ? 0 : -1;
  return e;
}

// The refusal is told here, so the callers just return false without a message of their own.
bool EditorModelli::autorizzato() {
  if (abilitato(sezioneModelli, c_.impostazioni, c_.sessione)) return true;
  c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
  return false;
}

// None stands both for a failed query and for an id without a row; the caller cannot tell them
// apart.
std::optional<IntestazioneModello> EditorModelli::intestazione(qint64 id) {
  QuerySlot s(c_.db, QStringLiteral("intestazioneModello"));
  if (!s.esegui(QStringLiteral("select titolo, sottotitolo, titoloBreve, piepagina, firma2 from modelliContratti "
                               "where id = ?"),
                {id}) ||
      s.rs().fine())
    return std::nullopt;
  const RisultatoSQL& r = s.rs();
  return IntestazioneModello{r.testo(QStringLiteral("titolo")), r.testo(QStringLiteral("sottotitolo")),
                             r.testo(QStringLiteral("titoloBreve")), r.testo(QStringLiteral("piepagina")),
                             r.intero(QStringLiteral("firma2")) == 1};
}

// An id of 0 or less, as when no template is chosen, ends without a message. Only titolo and
// sottotitolo are forced onto one line: titoloBreve and piepagina keep their line breaks. The log
// line and the confirmation follow only an update that succeeded.
bool EditorModelli::salva(qint64 id, const QString& nome, IntestazioneModello i) {
  if (!autorizzato()) return false;
  if (id <= 0) return false;
  if (!c_.db.strSQL3.esegui(QStringLiteral("update modelliContratti set titolo = ?, sottotitolo = ?, titoloBreve = ?, "
                                           "piepagina = ?, firma2 = ? where id = ?"),
                            {comeSalvato(unaRiga(i.titolo)), comeSalvato(unaRiga(i.sottotitolo)),
                             comeSalvato(i.titoloBreve), comeSalvato(i.piepagina), i.firma2 ? 1 : 0, id}))
    return false;
  registra(QStringLiteral("Modificato contratto personalizzato ") + nome + QStringLiteral(" [id: %1]").arg(id),
           QStringLiteral("!"));
  c_.interazione.messaggio(QStringLiteral("Modello salvato"), QString(), Icona::informazione);
  return true;
}

bool EditorModelli::duplica(qint64 id, const QString& nome, const ChiediNome& chiediNome) {
  if (!autorizzato()) return false;
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler duplicare il contratto selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return false;
  // The proposal is cut to the same 50 characters that the final name may have. A cancelled
  // question and a blank answer both end with the message below.
  const std::optional<QString> risposta = chiediNome((QStringLiteral("Copia di ") + nome).left(50));
  if (!risposta || risposta->trimmed().isEmpty()) {
    c_.interazione.messaggio(QStringLiteral("Il nome specificato non è valido!"), QString(), Icona::nessuna);
    return false;
  }
  // The cut comes last, so characters removed before it do not use up the 50.
  const QString nuovo = QString(*risposta).replace(u'\'', u'`').remove(u'"').remove(u'%').left(50);
  // Opened only after the questions, so no transaction waits for the user's answer.
  Transazione t(c_.db);
  // The copy is made from the stored row, so changes in the editor that were not saved are not in
  // it.
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into modelliContratti (descrizione, idTipoContratto, titoloBreve, "
                                           "titolo, sottotitolo, piepagina, firma2, attivo, deleted, pElenco, dimFont, "
                                           "aElenco) select ?, idTipoContratto, titoloBreve, titolo, sottotitolo, "
                                           "piepagina, firma2, attivo, deleted, pElenco, dimFont, aElenco "
                                           "from modelliContratti where id = ?"),
                            {nuovo, id}))
    return false;
  // The id this insert produced: another PC may have inserted a template
  // meanwhile, and the items must go to ours.
  const qint64 idNuovo = c_.db.ultimoID(QStringLiteral("modelliContratti"));
  // Each step runs only if the one before succeeded, with the commit last, so a header is never
  // left without its items. Deleted items are not copied; the others keep their `ordine`, gaps
  // included.
  if (idNuovo <= 0 ||
      !c_.db.strSQL3.esegui(QStringLiteral("insert into testiModelli (idModello, tipo, ordine, testo, attivo, bloccato, "
                                           "sottoElenco, deleted) select ?, tipo, ordine, testo, attivo, bloccato, "
                                           "sottoElenco, deleted from testiModelli where idModello = ? and deleted = 0"),
                            {idNuovo, id}) ||
      !t.conferma())
    return false;
  // arg() applies only to the literal with the id; the names are joined outside it, so a "%1" in
  // them stays as typed.
  registra(QStringLiteral("Duplicato contratto personalizzato ") + nome + QStringLiteral(" [id: %1] in nuovo modello ").arg(id) +
               nuovo,
           QStringLiteral("+"));
  c_.interazione.messaggio(QStringLiteral("Contratto duplicato!"), QStringLiteral("Informazione"), Icona::informazione);
  return true;
}

// The template is only marked with deleted = 1: its row and its items stay in the tables. Both
// questions need a yes, and they come before the transaction is opened.
bool EditorModelli::elimina(qint64 id, const QString& nome) {
  if (!autorizzato()) return false;
  for (const char* domanda : {"Eliminando questo modello di contratto non sarà più possibile utilizzarlo. Sei sicuro di "
                              "volerlo eliminare?",
                              "Sei sicuro?"})
    if (!c_.interazione.domanda(QString::fromUtf8(domanda), titoloAttenzione, Icona::errore, true)) return false;
  // The check and the deletion in one write, so no PC gives the template
  // to a contract in between.
  Transazione t(c_.db);
  if (!t.attiva()) return false;
  QuerySlot s(c_.db, QStringLiteral("contrattiDelModello"));
  // A contract blocks the deletion through its last day: one whose dataFineEFF is today still
  // counts, one that ended yesterday does not.
  if (!s.esegui(QStringLiteral("select id from contratti where IDmodello = ? and deleted = 0 and dataFineEFF >= ?"),
                {id, valoreData(c_.orologio.oggi())})) {
    // A failed read is kept apart from an empty result, otherwise it would pass for a template
    // that no contract uses.
    c_.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i contratti del modello: il modello non è "
                                            "stato eliminato."),
                             titoloAttenzione, Icona::errore);
    return false;
  }
  if (!s.rs().fine()) {
    c_.interazione.messaggio(QStringLiteral("Impossibile elimare il modello indicato in quanto alcuni collaboratori "
                                            "hanno dei contratti attivi"),
                             QStringLiteral("Attenzione"), Icona::errore);
    return false;
  }
  s.rs().chiudi();
  if (!c_.db.strSQL3.esegui(QStringLiteral("update modelliContratti set deleted = 1 where id = ?"), {id})) return false;
  registra(QStringLiteral("Eliminato contratto personalizzato ") + nome + QStringLiteral(" [id: %1]").arg(id),
           QStringLiteral("-"));
  if (!t.conferma()) return false;
  c_.interazione.messaggio(QStringLiteral("Modello di contratto eliminato!"), QString(), Icona::informazione);
  return true;
}

// The positions are written again from the stored rows, 1..n, so a gap or
// a repeated position left by anyone cannot send an item astray.
std::optional<int> EditorModelli::sposta(qint64 idVoce, int passo) {
  Transazione t(c_.db);
  const std::optional<VoceModello> voce = voceModello(c_.db, idVoce);
  if (!voce) return std::nullopt;
  std::optional<QList<qint64>> ids = idVoci(c_.db, voce->idModello, voce->tipo);
  if (!ids) return std::nullopt;
  // With items 7, 9, 12 and passo -1 on item 9, da is 1 and a is 0: the list becomes 9, 7, 12 and
  // the result is 1. The same step on item 7 gives a = -1 and is refused, as is an item missing
  // from the list. The list holds only items of the same template and tipo, so an item never moves
  // into another section.
  const qsizetype da = ids->indexOf(idVoce), a = da + passo;
  if (da < 0 || a < 0 || a >= ids->size()) return std::nullopt;
  ids->move(da, a);
  if (!scriviOrdine(c_.db, *ids) || !t.conferma()) return std::nullopt;
  return int(a + 1);
}

// Centre and contract stay 0, because the preview picks them itself; only the template and the
// session's current idDip are passed.
EsitoStampa EditorModelli::anteprima(qint64 id) {
  ContestoDocumento x;
  x.idModello = id;
  x.idDip = c_.sessione.idDipCorrente;
  return stampaContrattoDaModello(c_, x, true, QStringLiteral(".html"));
}

// The first limit is exclusive and the others inclusive: 199 characters give 600, 200 and 300 give
// 1100, 301 gives 1300. Beyond 600 characters the row stays at 2200, however long the text.
int EditorModelli::altezzaRiga(qsizetype n) {
  if (n < 200) return 600;
  if (n <= 300) return 1100;
  if (n <= 400) return 1300;
  if (n <= 500) return 1600;
  if (n <= 600) return 1800;
  return 2200;
}

// Once typographic, an apostrophe is no longer matched by comeSalvato, so it is stored as it is
// and not as a backtick.
QString EditorModelli::apiciTipografici(const QString& testo) { return testo.trimmed().replace(u'\'', u'’'); }

// scriviLog gets a local copy, so the caller's text cannot change whatever happens to it there.
void registraOperazioneModelli(const Contesto& c, const QString& descrizione, const QString& segno) {
  QString d = descrizione;
  LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(sezioneModelli, d, segno);
}

void EditorModelli::registra(const QString& descrizione, const QString& segno) {
  registraOperazioneModelli(c_, descrizione, segno);
}

}  // namespace brivanto
