/*
 * Keeps the discipline list: searches the CONI entries a discipline can be linked to, reads the
 * stored disciplines, saves one and deletes one. The form searches with cercaCONI and passes the
 * chosen id and text to salva. There idDisciplina decides between update and insert, and
 * idDisciplinaCorrente receives the id that was written. Refusals are told through the interaction
 * object of the context, and the entry with id 1 is protected by modificabile and elimina.
 */
#include "discipline.h"

#include "ambiente_dati.h"
#include "interazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

constexpr qint64 generica = 1;

// A text searched as it is: "%" and "_" match themselves.
QString contiene(const QString& testo) {
  QString t = testo;
  // The backslash goes first: done last, it would double the ones just added before "%" and "_".
  // "50%" becomes "%50\%%", which works only in a query that declares escape '\'.
  t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return u'%' + t + u'%';
}

void voceGenerica(const Contesto& c, const QString& testo) {
  c.interazione.messaggio(testo, titoloAttenzione, Icona::avviso);
}

}  // namespace

QString DisciplinaCONI::testo() const { return colonne.join(QStringLiteral(" - ")); }

std::optional<QList<DisciplinaCONI>> Discipline::cercaCONI(const QString& testo) {
  const QString t = testo.trimmed();
  // A blank text passes with size 0: its pattern "%%" matches any non-null column, so the whole
  // list comes back.
  if (t.size() == 1 || t.size() == 2) return std::nullopt;
  // The bracket stays open until the query runs, so that the id alternative added below remains
  // under "deleted = 0".
  QString sql = QStringLiteral("select id, codice, sport, disciplina from disciplineCONI where deleted = 0 and "
                               "(codice like ? escape '\\' or sport like ? escape '\\' or disciplina like ? escape '\\'");
  QVariantList valori = {contiene(t), contiene(t), contiene(t)};
  bool numero = false;
  const qint64 id = t.toLongLong(&numero);
  if (numero) {
    sql += QStringLiteral(" or id = ?");
    valori << id;
  }
  QList<DisciplinaCONI> voci;
  QuerySlot& slot = c_.db.strSQLget;
  // A failed query leaves the list empty, and the caller still gets the entry for no link.
  if (slot.esegui(sql + QStringLiteral(") order by id"), valori))
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
      voci << DisciplinaCONI{rs.intero(QStringLiteral("id")),
                             {rs.testo(QStringLiteral("id")), rs.testo(QStringLiteral("codice")),
                              rs.testo(QStringLiteral("sport")), rs.testo(QStringLiteral("disciplina"))}};
  slot.rs().chiudi();
  voci << DisciplinaCONI{0, {}};
  return voci;
}

QList<DisciplinaElencata> Discipline::elenco() {
  QList<DisciplinaElencata> voci;
  QuerySlot& slot = c_.db.strSQL;
  if (slot.esegui(QStringLiteral("select id, descrizione, idCONI, descrCONI from discipline where deleted = 0")))
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
      voci << DisciplinaElencata{rs.intero(QStringLiteral("id")), rs.testo(QStringLiteral("descrizione")),
                                 rs.intero(QStringLiteral("idCONI")), rs.testo(QStringLiteral("descrCONI"))};
  slot.rs().chiudi();
  return voci;
}

bool Discipline::modificabile(qint64 id) {
  // salva does not repeat this test, so it has to be asked before idDisciplina is set.
  if (id != generica) return true;
  voceGenerica(c_, QStringLiteral("Non è possibile modificare la voce GENERICA!"));
  return false;
}

EsitoAzione<> Discipline::salva(const QString& testo, qint64 idCONI, const QString& descrCONI) {
  const QString nome = testo.trimmed();
  const QString focus = QStringLiteral("descrizione");
  if (nome.isEmpty())
    return avvisa(c_, QStringLiteral("Specificare un settore / disciplina!"), focus);
  if (idCONI <= 0 && !c_.interazione.domanda(QStringLiteral("Sei sicuro di non voler associare una disciplina CONI?"),
                                             titoloAttenzione, Icona::domanda))
    return Rifiuto{};
  if (nomeGiaPresente(c_, QStringLiteral("discipline"), QStringLiteral("descrizione"), nome, idDisciplina))
    return avvisa(c_, QStringLiteral("Il settore / disciplina indicato è già presente nell'elenco!"), focus);
  // Id and text are cleared together: an idCONI of -1 is stored as 0 with no description, whatever
  // descrCONI holds.
  const qint64 collegata = qMax<qint64>(idCONI, 0);
  const QString testoCollegato = collegata > 0 ? descrCONI : QString();
  QuerySlot& scrittura = c_.db.strSQL3;
  // A failed write returns before idDisciplina is reset, so a second attempt still addresses the
  // same row.
  if (idDisciplina > 0) {
    if (!scrittura.esegui(QStringLiteral("update discipline set descrizione = ?, idCONI = ?, descrCONI = ? where id = ?"),
                          {nome, collegata, testoCollegato, idDisciplina}))
      return Rifiuto{};
    idDisciplinaCorrente = idDisciplina;
  } else {
    if (!scrittura.esegui(QStringLiteral("insert into discipline (descrizione, idCONI, descrCONI, idUtente, deleted) "
                                         "values (?, ?, ?, ?, 0)"),
                          {nome, collegata, testoCollegato, c_.sessione.idUtenteCorrente}))
      return Rifiuto{};
    idDisciplinaCorrente = c_.db.ultimoID(QStringLiteral("discipline"));
  }
  // Back to 0, or the next save would overwrite this discipline instead of inserting a new one.
  idDisciplina = 0;
  return Fatto{};
}

bool Discipline::elimina(const DisciplinaElencata& d) {
  if (d.id == generica) {
    voceGenerica(c_, QStringLiteral("Non è possibile eliminare la voce GENERICA!"));
    return false;
  }
  if (!eliminaVoce(c_, {QStringLiteral("discipline"), QStringLiteral("idDisciplina"), d.id,
                        QStringLiteral("Non è possibile eliminare una voce utilizzata nei contratti già inseriti!"),
                        QStringLiteral("Sei sicuro di voler eliminare la voce ") +
                            (d.descrizione + u' ' + d.descrCONI).toUpper().trimmed() + u'?'}))
    return false;
  // Reached only after a deletion; a refusal leaves the current discipline as it was.
  idDisciplinaCorrente = -1;
  return true;
}

}  // namespace brivanto
