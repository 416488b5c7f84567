/*
 * Reads the undeleted rows of testiModelli into VoceModello values and rewrites their positions.
 * The list read and the single read share one column list and one row mapper, so a new field has
 * to be added to both. Renumbering fetches the ids in stored order and hands them to the position
 * writer, which stops at the first failed write.
 */
#include "voci_modello.h"

#include "ambiente_dati.h"

namespace brivanto {

namespace {

VoceModello voce(const RisultatoSQL& r) {
  VoceModello v;
  v.id = r.intero(QStringLiteral("id"));
  v.idModello = r.intero(QStringLiteral("idModello"));
  const QString tipo = r.testo(QStringLiteral("tipo"));
  // An empty tipo becomes a null QChar, because front() needs a non-empty string.
  v.tipo = tipo.isEmpty() ? QChar() : tipo.front();
  v.ordine = int(r.intero(QStringLiteral("ordine")));
  v.testo = r.testo(QStringLiteral("testo"));
  v.attivo = r.intero(QStringLiteral("attivo")) != 0;
  v.bloccato = r.intero(QStringLiteral("bloccato")) == 1;
  v.sottoElenco = r.intero(QStringLiteral("sottoElenco")) != 0;
  return v;
}

const QString colonne = QStringLiteral("select id, idModello, tipo, ordine, testo, attivo, bloccato, sottoElenco from testiModelli ");

}  // namespace

QString nomeSezione(QChar tipo) { return tipo == u'P' ? QStringLiteral("Premessa") : QStringLiteral("Accordo"); }

QList<VoceModello> vociModello(AmbienteDati& db, qint64 idModello) {
  QList<VoceModello> voci;
  QuerySlot s(db, QStringLiteral("vociModello"));
  if (s.esegui(colonne + QStringLiteral("where idModello = ? and deleted = 0 order by tipo, ordine, id"), {idModello}))
    for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti()) voci << voce(r);
  return voci;
}

std::optional<VoceModello> voceModello(AmbienteDati& db, qint64 idVoce) {
  QuerySlot s(db, QStringLiteral("voceModello"));
  // A failed statement and an id without a live row both give nullopt.
  if (!s.esegui(colonne + QStringLiteral("where id = ? and deleted = 0"), {idVoce}) || s.rs().fine()) return std::nullopt;
  return voce(s.rs());
}

std::optional<QList<qint64>> idVoci(AmbienteDati& db, qint64 idModello, QChar tipo) {
  QuerySlot s(db, QStringLiteral("ordineVoci"));
  if (!s.esegui(QStringLiteral("select id from testiModelli where idModello = ? and tipo = ? and deleted = 0 "
                               "order by ordine, id"),
                {idModello, QString(tipo)}))
    return std::nullopt;
  QList<qint64> ids;
  for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti()) ids << r.intero(QStringLiteral("id"));
  return ids;
}

bool scriviOrdine(AmbienteDati& db, const QList<qint64>& ids) {
  // The ordine test skips rows already in place: ids 7, 3, 9 stored at 1, 1, 4 lead to writes for
  // 3 (to 2) and 9 (to 3) only.
  for (qsizetype i = 0; i < ids.size(); ++i)
    if (!db.strSQL3.esegui(QStringLiteral("update testiModelli set ordine = ? where id = ? and ordine <> ?"),
                           {i + 1, ids[i], i + 1}))
      return false;
  return true;
}

bool rinumeraVoci(AmbienteDati& db, qint64 idModello, QChar tipo) {
  const auto ids = idVoci(db, idModello, tipo);
  // A kind without items gives an empty list, which counts as success.
  return ids && scriviOrdine(db, *ids);
}

}  // namespace brivanto
