/*
 * Reads a user-defined report model from the database and turns it into the SQL that produces the
 * report. leggiModelloPersonale comes first: it checks the kind and each field against the table
 * basi and the field catalogue, and the two query builders rely on those checks. queryPrincipale
 * selects the values with the group's id in each row, adding authorisations and filters;
 * queryAnagrafica selects the descriptive fields of one group by that id. Failures travel back as
 * a reason in the result, and nothing here speaks to the user.
 */
#include "modello_personale.h"

#include "ambiente_dati.h"
#include "date.h"
#include "documento_html.h"
#include "elenchi.h"
#include "impostazioni.h"
#include "report_ricevute.h"

namespace brivanto {

namespace {

const QString erroreModello = QStringLiteral(
    "Errore nel recupero informazioni per la creazione del report. Contattare l'assistenza tecnica.");

// What each kind reads: its group table, its tables and their joins, the
// order of its rows.
struct Base {
  // Two letters, grouping then values: D groups by collaborator and C by centre; R reads receipts,
  // Q their qualification lines, C contracts.
  const char* tipo;
  const char* gruppo;
  // Must be separated by exactly a comma and a space, with the group table first:
  // leggiModelloPersonale splits this text and takes its first entry as the source of the
  // descriptive fields.
  const char* da;
  const char* dove;
  const char* ordine;
};

const Base basi[] = {
    {"DR", "dipendenti", "dipendenti, ricevute, contratti",
     "ricevute.idContratto = contratti.id and contratti.deleted = 0 and ricevute.deleted = 0 and "
     "contratti.idDip = dipendenti.id and dipendenti.deleted = 0",
     "dipendenti.cognome, dipendenti.nome, ricevute.id"},
    {"DQ", "dipendenti", "dipendenti, qualRic, qualContr, contratti, ricevute",
     "dipendenti.id = contratti.idDip and contratti.deleted = 0 and qualRic.deleted = 0 and ricevute.deleted = 0 and "
     "qualContr.deleted = 0 and dipendenti.deleted = 0 and qualContr.idContratto = contratti.id and "
     "qualRic.idQualContr = qualContr.id and qualRic.idRicevuta = ricevute.id and ricevute.idContratto = contratti.id",
     "dipendenti.cognome, dipendenti.nome, qualRic.idSede, qualRic.idQualifica, qualRic.idDisciplina, "
     "qualContr.idCcosti"},
    {"DC", "dipendenti", "dipendenti, contratti",
     "contratti.deleted = 0 and contratti.idDip = dipendenti.id and dipendenti.deleted = 0",
     "dipendenti.cognome, dipendenti.nome, contratti.id"},
    {"CR", "centriSportivi", "centriSportivi, ricevute, contratti",
     "ricevute.idContratto = contratti.id and contratti.deleted = 0 and ricevute.deleted = 0 and "
     "contratti.idCentro = centriSportivi.id",
     "centriSportivi.RagioneSociale, ricevute.id"},
    {"CQ", "centriSportivi", "centriSportivi, qualRic, qualContr, contratti, ricevute",
     "centriSportivi.id = contratti.idCentro and contratti.deleted = 0 and qualRic.deleted = 0 and "
     "ricevute.deleted = 0 and qualContr.deleted = 0 and qualContr.idContratto = contratti.id and "
     "qualRic.idQualContr = qualContr.id and qualRic.idRicevuta = ricevute.id and ricevute.idContratto = contratti.id",
     "centriSportivi.RagioneSociale, qualRic.idSede, qualRic.idQualifica, qualRic.idDisciplina"},
};

// Null for an unknown kind. The query builders use the result without a test, so they need a model
// that leggiModelloPersonale has accepted.
const Base* base(const QString& tipo) {
  for (const Base& b : basi)
    if (tipo == QLatin1String(b.tipo)) return &b;
  return nullptr;
}

// The column a field reads; a lookup reads its row in a subquery of its
// own, so a value without its row stays an empty cell and never drops the
// row, and a lookup into the group table does not meet that table.
QString sorgente(const CampoReport& c) {
  const QString colonna = QLatin1String(c.tabella) + u'.' + QLatin1String(c.campo);
  if (*c.joinT == '\0') return colonna;
  // With a lookup the column holds an id, and the subquery returns column joinC of the row of
  // joinT with that id. The alias lk keeps the inner table apart from one of the same name
  // outside.
  return QStringLiteral("(select lk.%1 from %2 lk where lk.id = %3)")
      .arg(QLatin1String(c.joinC), QLatin1String(c.joinT), colonna);
}

Esito<QList<CampoModello>> leggiCampi(AmbienteDati& db, qint64 id) {
  QuerySlot slot(db, QStringLiteral("campi del report"));
  if (!slot.esegui(QStringLiteral("select campiReport.nome, tabella, campo, joinT, joinC, extraJoin, ExtraTabella, "
                                  "tipo from campiReport, selfReports where campiReport.id = selfReports.idCampo and "
                                  "selfReports.idReport = ? and campiReport.deleted = 0 and selfReports.deleted = 0 "
                                  "order by tipo, ordine, selfReports.id"),
                   {id}))
    return Esito<QList<CampoModello>>::fallito(erroreModello + QStringLiteral("\r\n") + slot.ultimoErrore().text());
  QList<CampoModello> campi;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const auto t = [&rs](const char* nome) { return rs.testo(QLatin1String(nome)); };
    // Table and column names cannot be bound as values, so the stored texts serve only to find the
    // catalogue entry, and the entry is what goes into the SQL. A field without one makes the
    // whole report fail rather than lose a column.
    const std::optional<CampoReport> c =
        campoDelCatalogo(t("tabella"), t("campo"), t("joinT"), t("joinC"), t("extraJoin"), t("ExtraTabella"));
    if (!c)
      return Esito<QList<CampoModello>>::fallito(
          QStringLiteral("Il campo \"%1\" del report non è tra quelli previsti dal programma: il report non può "
                         "essere creato.")
              .arg(t("nome")));
    campi << CampoModello{t("nome"), t("tipo").trimmed().toUpper() == QLatin1String("A"), *c};
  }
  return campi;
}

// The user's centres and sites: the sites through the contract's lines.
void autorizzazioni(const ModelloPersonale& m, const Impostazioni& impostazioni, QueryReport& q) {
  // The Q kinds already have qualContr among their tables, so the filter can work on the lines
  // themselves.
  const bool righe = m.tipo.endsWith(u'Q');
  if (righe) {
    filtroAutorizzazioni(impostazioni, LivelloFiltro::qualificaContratto, q);
    return;
  }
  if (const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), impostazioni.centriAuth);
      !centri.sql.isEmpty())
    q.clausola(centri.sql, centri.valori);
  // A subquery instead of a join: joining qualContr would repeat a receipt or contract for each of
  // its lines and inflate the sums.
  if (const Filtro sedi = filtroIdIn(QStringLiteral("idSede"), impostazioni.sediAuth); !sedi.sql.isEmpty())
    q.clausola(QStringLiteral("contratti.id in (select idContratto from qualContr where ") + sedi.sql + u')',
               sedi.valori);
}

// The period of a contract-based report, on the reference date chosen.
EsitoSemplice periodoContratti(const ParametriReport& p, QueryReport& q) {
  static const QStringList colonne{QStringLiteral("dataContratto"), QStringLiteral("inizio"),
                                   QStringLiteral("dataFineEFF")};
  // The column name is pasted into the clause below, so only these three names are let through.
  if (!colonne.contains(p.dataRifColonna)) return EsitoSemplice::fallito(QStringLiteral("Indicare la data di riferimento."));
  FiltriRicevuteReport f = filtriRicevute(p);
  f.competenza = false;
  const Esito<PeriodoReport> periodo = periodoReport(f);
  if (!periodo) return EsitoSemplice::fallito(periodo.motivo());
  // The end is written as "before the next day": if the period ends on the 31st the limit is the
  // 1st, and a value with a time of day on the 31st still counts.
  q.clausola(QStringLiteral("contratti.%1 >= ? and contratti.%1 < ?").arg(p.dataRifColonna),
             {valoreData(periodo->dal), valoreData(periodo->al.addDays(1))});
  QString testo;
  if (!p.annoSportivo.trimmed().isEmpty())
    testo = html(p.annoSportivo.trimmed());
  else if (!p.dataDal.trimmed().isEmpty())
    testo = QStringLiteral("dal ") + testoData(periodo->dal) + QStringLiteral(" al ") + testoData(periodo->al);
  else
    testo = nomeMeseElenco(p.mese) + u' ' + QString::number(p.anno);
  q.criterio(QStringLiteral("Periodo di riferimento: ") + testo + QStringLiteral(" (") +
             html(p.dataRifEtichetta.trimmed().toUpper()) + u')');
  return riuscito();
}

// The launcher's filters the kind allows, in their order; the period in
// its place among them.
EsitoSemplice filtri(const ModelloPersonale& m, const ParametriReport& p, QueryReport& q) {
  // The second letter decides which tables can be named: qualRic is present only in the Q kinds,
  // and DC has no ricevute.
  const bool perCollaboratore = m.tipo.startsWith(u'D'), righe = m.tipo.endsWith(u'Q'),
             contratti = m.tipo == QLatin1String("DC");
  filtroCentro(p, q);
  if (p.idSede > 0) {
    // Goes through the contract's lines for every kind, so a contract passes when at least one of
    // its lines is at the site.
    q.clausola(QStringLiteral("contratti.id in (select idContratto from qualContr where idSede = ?)"), {p.idSede});
    q.criterio(QStringLiteral("Sede: ") + html(p.sede));
  }
  if (righe) filtroCentroCosto(p, q);
  if (perCollaboratore && p.idDip > 0) {
    // DC does not read ricevute, so the collaborator is taken from the contract there.
    q.clausola(contratti ? QStringLiteral("contratti.idDip = ?") : QStringLiteral("ricevute.idDip = ?"), {p.idDip});
    q.criterio(QStringLiteral("Collaboratore: ") + html(p.collaboratore));
  }
  const EsitoSemplice periodo = contratti ? periodoContratti(p, q) : filtroPeriodo(p, q);
  // An unreadable period ends the work here, and queryPrincipale discards the half-built query and
  // passes the reason on.
  if (!periodo) return periodo;
  filtroTipoContratto(p, q);
  if (righe && p.idQualifica > 0) {
    q.clausola(QStringLiteral("qualRic.idQualifica = ?"), {p.idQualifica});
    q.criterio(QStringLiteral("Qualifica: ") + html(p.qualifica));
  }
  return riuscito();
}

}  // namespace

Esito<ModelloPersonale> leggiModelloPersonale(AmbienteDati& db, qint64 id) {
  QuerySlot slot(db, QStringLiteral("modello personale"));
  if (!slot.esegui(QStringLiteral("select titolo, aggregazione, valori, totali from modelliReport where id = ?"), {id}) ||
      slot.rs().fine())
    return Esito<ModelloPersonale>::fallito(erroreModello);
  const RisultatoSQL& rs = slot.rs();
  ModelloPersonale m;
  m.titolo = rs.testo(QStringLiteral("titolo")).trimmed();
  // The two stored letters make the kind: "D" and "R" give "DR".
  m.tipo = (rs.testo(QStringLiteral("aggregazione")) + rs.testo(QStringLiteral("valori"))).trimmed().toUpper();
  m.totali = rs.intero(QStringLiteral("totali")) == 1;
  // basi has no CC entry, so the test below would refuse it too; it is caught first to give the
  // user the specific reason.
  if (m.tipo == QLatin1String("CC"))
    return Esito<ModelloPersonale>::fallito(
        QStringLiteral("I dati contrattuali si possono riportare solo per collaboratore: questo report non può "
                       "essere creato."));
  if (!base(m.tipo)) return Esito<ModelloPersonale>::fallito(erroreModello);
  Esito<QList<CampoModello>> campi = leggiCampi(db, id);
  if (!campi) return Esito<ModelloPersonale>::fallito(campi.motivo());
  m.campi = *std::move(campi);
  // Each field from a table the kind reads: the anagrafica from the group
  // table, the values from the others.
  const Base& b = *base(m.tipo);
  const QStringList tabelle = QString::fromLatin1(b.da).toLower().split(QStringLiteral(", "));
  for (const CampoModello& c : m.campi) {
    const QString tabella = QString::fromLatin1(c.catalogo.tabella).toLower();
    // For DR the tables are dipendenti, ricevute and contratti. A value field from ricevute
    // passes; one from dipendenti is refused because only descriptive fields may come from the
    // first table, and one from qualRic because the kind does not read it.
    if (c.anagrafica != (tabella == tabelle.first()) || !tabelle.contains(tabella))
      return Esito<ModelloPersonale>::fallito(
          QStringLiteral("Il campo \"%1\" non appartiene ai dati scelti per il report: il report non può essere "
                         "creato.")
              .arg(c.nome));
  }
  return m;
}

Esito<QueryReport> queryPrincipale(const ModelloPersonale& m, const ParametriReport& p,
                                   const Impostazioni& impostazioni) {
  const Base& b = *base(m.tipo);
  const QString gruppo = QLatin1String(b.gruppo) + QStringLiteral(".id");
  QStringList colonne;
  for (const CampoModello& c : m.campi) {
    if (c.anagrafica) continue;
    // With totals each group gives one row, so a field that cannot be summed has no single value.
    // It is selected as null instead of being left out, which keeps the numbering of the columns
    // after it.
    const QString valore = !m.totali ? sorgente(c.catalogo)
                           : c.sommabile() ? QStringLiteral("sum(") + sorgente(c.catalogo) + u')'
                                           : QStringLiteral("null");
    // Numbers count the value fields alone: a descriptive field followed by two values gives v0
    // and v1. Whoever reads the rows has to skip descriptive fields in the same way.
    colonne << valore + QStringLiteral(" as v") + QString::number(colonne.size());
  }
  colonne << gruppo + QStringLiteral(" as IDGRUPPO");
  QueryReport q;
  q.sql = QStringLiteral("select ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
          QLatin1String(b.da) + QStringLiteral(" where ") + QLatin1String(b.dove);
  // The base conditions already open the where, so authorisations and filters only add to it;
  // grouping and order must come after the last of them.
  autorizzazioni(m, impostazioni, q);
  if (const EsitoSemplice fatto = filtri(m, p, q); !fatto) return Esito<QueryReport>::fallito(fatto.motivo());
  if (m.totali) {
    q.sql += QStringLiteral(" group by ") + gruppo + QStringLiteral(" order by ") + gruppo;
  } else {
    q.sql += QStringLiteral(" order by ") + QLatin1String(b.ordine);
    // DC has no receipt columns to sort by.
    if (m.tipo != QLatin1String("DC"))
      q.sql += p.perCassa ? QStringLiteral(", ricevute.dataPag") : QStringLiteral(", ricevute.annoRif, ricevute.NumMeseRif");
  }
  return q;
}

// Numbers its columns a0, a1 and so on by the same rule as the values. The id at the end keeps the
// select valid for a model without descriptive fields, and the one placeholder takes the group's
// id, which queryPrincipale returns as IDGRUPPO.
QString queryAnagrafica(const ModelloPersonale& m) {
  const QString gruppo = QLatin1String(base(m.tipo)->gruppo);
  QStringList colonne;
  for (const CampoModello& c : m.campi)
    if (c.anagrafica) colonne << sorgente(c.catalogo) + QStringLiteral(" as a") + QString::number(colonne.size());
  colonne << gruppo + QStringLiteral(".id");
  return QStringLiteral("select ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" from ") + gruppo +
         QStringLiteral(" where ") + gruppo + QStringLiteral(".id = ?");
}

}  // namespace brivanto
