// The kinds of step that add or reshape models: report definitions and
// contract templates.
#include "ambiente_dati.h"
#include "passi_fix.h"

namespace brivanto {

namespace {

// A report definition for every user of the installation.
EsitoPasso aggiungiModelloReport(LavoroFix& l) {
  const QString titolo = l.testo("titolo").replace(u'\'', u'`');
  if (titolo.trimmed().isEmpty()) throw ParametroMancante{QStringLiteral("titolo")};
  const QString centri = l.parametri.contains(QLatin1String("centriBRV")) ? l.testo("centriBRV") : QStringLiteral("ALL");
  return esito(l.scrivi(QStringLiteral("insert into modelliReport (titolo, idReport, idUtente, centriBRV, deleted) "
                                       "values (?, ?, 0, ?, 0)"),
                        {titolo, l.intero("idReport"), centri}));
}

EsitoPasso aggregazioneReport(LavoroFix& l) {
  const QString aggregazione = l.testo("aggregazione");
  if (aggregazione.isEmpty()) throw ParametroMancante{QStringLiteral("aggregazione")};
  return esito(l.scrivi(QStringLiteral("update modelliReport set aggregazione = ? where id = ?"), {aggregazione, l.intero("id")}));
}

// Every contract takes one template, which is described anew.
EsitoPasso modelloPerTuttiIContratti(LavoroFix& l) {
  const qint64 modello = l.intero("idModello");
  return esito(l.scrivi(QStringLiteral("update modelliContratti set descrizione = ? where id = ?"),
                        {l.testo("descrizione").replace(u'\'', u'`'), modello}) &&
               l.scrivi(QStringLiteral("update contratti set idModello = ?"), {modello}));
}

// A copy of a template, with its live texts, for one contract type: the
// contracts of that type move to the copy and the original is described
// anew. The copy's id is the one its own insert gave.
EsitoPasso copiaModelloPerTipo(LavoroFix& l) {
  const qint64 modello = l.intero("idModello"), tipo = l.intero("idTipoContratto");
  if (!l.scrivi(QStringLiteral("insert into modelliContratti (descrizione, idTipoContratto, titoloBreve, titolo, sottotitolo, "
                               "attivo, deleted, pElenco, dimFont, aElenco) select ?, ?, titoloBreve, titolo, sottotitolo, "
                               "attivo, deleted, pElenco, dimFont, aElenco from modelliContratti where id = ?"),
                {l.testo("descrizioneCopia").replace(u'\'', u'`'), tipo, modello}))
    return EsitoPasso::fallito;
  // A template that is not there is a fault of the set, told as such.
  if (l.c.db.strSQL3.righeModificate() != 1) throw ParametroMancante{QStringLiteral("idModello")};
  const qint64 copia = l.c.db.ultimoID(QStringLiteral("modelliContratti"));
  return esito(copia > 0 &&
               l.scrivi(QStringLiteral("insert into testiModelli (idModello, tipo, ordine, testo, attivo, bloccato, deleted) "
                                       "select ?, tipo, ordine, testo, attivo, bloccato, deleted from testiModelli "
                                       "where idModello = ? and deleted = 0"),
                        {copia, modello}) &&
               l.scrivi(QStringLiteral("update contratti set idModello = ? where IDtipoContratto = ?"), {copia, tipo}) &&
               l.scrivi(QStringLiteral("update modelliContratti set descrizione = ? where id = ?"),
                        {l.testo("descrizioneOriginale").replace(u'\'', u'`'), modello}));
}

}  // namespace

QHash<QString, TipoPasso> passiModelli() {
  return {
      {QStringLiteral("aggiungiModelloReport"), {aggiungiModelloReport}},
      {QStringLiteral("aggregazioneReport"), {aggregazioneReport}},
      {QStringLiteral("modelloPerTuttiIContratti"), {modelloPerTuttiIContratti}},
      {QStringLiteral("copiaModelloPerTipo"), {copiaModelloPerTipo}},
  };
}

}  // namespace brivanto
