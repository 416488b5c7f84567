#include "lettura_elenco_ricevute.h"

#include <stdexcept>

#include "ambiente_dati.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "query_slot.h"

namespace brivanto {

namespace {

QDate primoDelMese(int anno, int mese) { return QDate(anno, mese, 1); }

// The centre's contracts, for the queries that read by row or receipt.
const QString contrattiDelCentro = QStringLiteral("select id from contratti where idCentro = ?");

// The columns of the current row of a result, looked up once by name.
class Colonne {
 public:
  Colonne(RisultatoSQL& rs, std::initializer_list<const char*> nomi) : rs_(rs) {
    for (const char* n : nomi) indici_ << rs.indice(QLatin1String(n));
  }
  QVariant operator[](int i) const { return rs_.campo(indici_[i]); }
  qint64 intero(int i) const { return (*this)[i].toLongLong(); }
  QString testo(int i) const { return (*this)[i].toString(); }
  Money importo(int i) const { return Money::daDecimillesimi((*this)[i].toLongLong()); }

 private:
  RisultatoSQL& rs_;
  QList<int> indici_;
};

QString voceSportRick(const QString& attivita, Money importo, const QString& criterio, double minuti, double turni) {
  QString voce = QStringLiteral("<li>") + attivita + QStringLiteral(": ") + formatEuro(importo) + QStringLiteral(" € ");
  const auto perUnita = [&](double quante, const char* unita) {
    const qint64 q = qRound64(quante * 10000.0);
    // Below a ten-thousandth, or a unit amount that does not fit in an
    // amount, the unit is left out of the list.
    if (q <= 0) return QString();
    Money unitario;
    try {
      unitario = importo.moltiplicato(10000, q, Money::Arrotondamento::metaLontanoDaZero);
    } catch (const std::overflow_error&) {
      return QString();
    }
    return u'(' + formatEuro(unitario) + QStringLiteral(" € x ") + QString::number(quante) + u' ' +
           QLatin1String(unita) + u')';
  };
  if (criterio == u'M' && minuti > 0) voce += perUnita(minuti, "minuti");
  if (criterio == u'T' && turni > 0) voce += perUnita(turni, "turni");
  return voce + QStringLiteral("</li>");
}

}  // namespace

QList<RigaContrattoMese> LetturaElencoRicevute::righe(const CriteriElencoRicevute& k) {
  const QDate inizioMese = primoDelMese(k.anno, k.mese);
  const QDate fineMese = inizioMese.addMonths(1).addDays(-1);
  QString sql = QStringLiteral(
      "select contratti.id as idContr, qualifiche.descrizione as qualifica, sedi.sigla as sede, sedi.id as idSede, "
      "ccosti.descrizione as centrocosto, ccosti.id as idCDC, qualContr.idUMCompenso, qualContr.compenso, "
      "qualContr.idQualifica, qualContr.idDisciplina, dipendenti.id as idDip, dipendenti.cognome, dipendenti.nome, "
      "contratti.idModello, qualContr.id as idQualContr, contratti.idTipoContratto, dipendenti.idRegione, "
      "dipendenti.idComune, discipline.descrizione as disciplina "
      "from dipendenti, contratti, qualContr, discipline, qualifiche, ccosti, sedi "
      "where contratti.idCentro = ? and contratti.idDip = dipendenti.id and contratti.deleted = 0 "
      "and qualContr.idUMCompenso > 0 and qualContr.idContratto = contratti.id and qualContr.deleted = 0 "
      "and dipendenti.deleted = 0 and qualContr.idDisciplina = discipline.id "
      "and qualContr.idQualifica = qualifiche.id and qualContr.idCcosti = ccosti.id and qualContr.idSede = sedi.id");
  QVariantList v{k.idCentro};
  if (imp_.opzRicForfait == 0) sql += QStringLiteral(" and contratti.idTipoContratto <> 3");
  if (k.nascondiEmesse) {
    sql += QStringLiteral(" and contratti.id not in (select idContratto from ricevute where annoRif = ? "
                          "and numMeseRif = ? and deleted = 0)");
    v << k.anno << k.mese;
  }
  if (k.idCdC > 0) {
    sql += QStringLiteral(" and contratti.id in (select idContratto from qualContr where idCcosti = ? and deleted = 0)");
    v << k.idCdC;
  }
  // A contract's own kind: 1 is gross, anything else (the column's default
  // 0 included) net.
  sql += k.netto ? QStringLiteral(" and contratti.compLordo <> 1")
                 : QStringLiteral(" and contratti.compLordo = 1");
  const Filtro sedi = filtroIdIn(QStringLiteral("qualContr.idSede"), imp_.sediAuth);
  if (!sedi.sql.isEmpty()) {
    sql += QStringLiteral(" and ") + sedi.sql;
    v += sedi.valori;
  }
  if (k.idTipoContratto > 0) {
    sql += QStringLiteral(" and contratti.idTipoContratto = ?");
    v << k.idTipoContratto;
  }
  if (k.qualContr == QLatin1String("Singola")) {
    sql += QStringLiteral(" and contratti.totQualifiche = 1");
    if (k.idQualifica > 0) {
      sql += QStringLiteral(" and qualContr.idQualifica = ?");
      v << k.idQualifica;
    }
  } else if (k.qualContr == QLatin1String("Multipla")) {
    sql += QStringLiteral(" and contratti.totQualifiche > 1");
  }
  // Live on at least one day of the month.
  sql += QStringLiteral(" and contratti.inizio <= ? and contratti.dataFineEFF >= ?");
  v << valoreData(fineMese) << valoreData(inizioMese);
  if (imp_.opzSportRick != 0) sql += QStringLiteral(" and contratti.sportRick = 1");
  sql += QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, contratti.id, qualContr.id");

  QList<RigaContrattoMese> righe;
  QuerySlot slot(db_, QStringLiteral("elencoRicevute"));
  if (!slot.esegui(sql, v)) return righe;
  RisultatoSQL& rs = slot.rs();
  if (rs.fine()) return righe;
  const Colonne c(rs, {"idContr", "idDip", "idModello", "idTipoContratto", "idSede", "idQualContr", "idQualifica",
                       "idDisciplina", "idCDC", "idUMCompenso", "idRegione", "idComune", "cognome", "nome", "sede",
                       "qualifica", "disciplina", "centrocosto", "compenso"});
  righe.reserve(rs.numeroRighe());
  for (; !rs.fine(); rs.avanti())
    righe << RigaContrattoMese{c.intero(0),  c.intero(1),  c.intero(2),  c.intero(3),  c.intero(4),
                           c.intero(5),  c.intero(6),  c.intero(7),  c.intero(8),  c.intero(9),
                           c.intero(10), c.intero(11), c.testo(12),  c.testo(13),  c.testo(14),
                           c.testo(15),  c.testo(16),  c.testo(17),  c.importo(18)};
  return righe;
}

QHash<quint64, RicevutaDelMese> LetturaElencoRicevute::ricevute(qint64 idCentro, int anno, int mese) {
  QHash<quint64, RicevutaDelMese> ricevute;
  QuerySlot slot(db_, QStringLiteral("ricevuteElenco"));
  if (!slot.esegui(QStringLiteral("select ricevute.id, ricevute.idContratto, ricevute.idDip, ricevute.dataPag, "
                                  "ricevute.netto, ricevute.extra, ricevute.numRic, ricevute.pagamento, "
                                  "ricevute.selezionata, qualRic.id as idQualRic, qualRic.idQualContr, "
                                  "qualRic.compUnitario, qualRic.qtaPrestazioni, qualRic.totCompenso, "
                                  "qualRic.rimborso from ricevute left join qualRic on qualRic.idRicevuta = ricevute.id "
                                  "where ricevute.annoRif = ? and ricevute.numMeseRif = ? and ricevute.deleted = 0 "
                                  "and ricevute.idContratto in (") +
                       contrattiDelCentro + QStringLiteral(") order by ricevute.id, qualRic.id"),
                   {anno, mese, idCentro}) ||
      slot.rs().fine())
    return ricevute;
  RisultatoSQL& rs = slot.rs();
  const Colonne c(rs, {"id", "idContratto", "idDip", "dataPag", "netto", "extra", "numRic", "pagamento", "selezionata",
                       "idQualRic", "idQualContr", "compUnitario", "qtaPrestazioni", "totCompenso", "rimborso"});
  for (; !rs.fine(); rs.avanti()) {
    RicevutaDelMese& r = ricevute[chiaveContratto(c.intero(1), c.intero(2))];
    if (r.id == 0)
      r = {c.intero(0), int(c.intero(6)), leggiData(c[3]), c.importo(4), c.importo(5), c.testo(7).trimmed(),
           c.intero(8) == 1, {}};
    if (r.id != c.intero(0) || c[9].isNull()) continue;
    r.linee.insert(c.intero(10),
                   LineaRicevuta{.id = c.intero(9),
                                 .idRicevuta = r.id,
                                 .idQualContr = c.intero(10),
                                 .compUnitario = c.importo(11),
                                 .qtaPrestazioni = c[12].toDouble(),
                                 .totCompenso = c.importo(13),
                                 .rimborso = c.importo(14)});
  }
  return ricevute;
}

QHash<qint64, double> LetturaElencoRicevute::presenze(qint64 idCentro, int anno, int mese) {
  QHash<qint64, double> totali;
  const QDate primo = primoDelMese(anno, mese);
  QuerySlot slot(db_, QStringLiteral("presenzeElenco"));
  if (!slot.esegui(QStringLiteral("select idQualContr, sum(totale) as totale from presenze where giorno >= ? and "
                                  "giorno < ? and deleted = 0 and (idRicevuta = 0 or idRicevuta is null) and "
                                  "idQualContr in (select id from qualContr where idContratto in (") +
                       contrattiDelCentro + QStringLiteral(")) group by idQualContr"),
                   {valoreData(primo), valoreData(primo.addMonths(1)), idCentro}))
    return totali;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    totali.insert(rs.campo(0).toLongLong(), rs.campo(1).toDouble());
  return totali;
}

QHash<qint64, ImportoWEB> LetturaElencoRicevute::compensiWeb(qint64 idCentro, int anno, int mese) {
  QHash<qint64, ImportoWEB> importi;
  QuerySlot slot(db_, QStringLiteral("compensiWebElenco"));
  if (!slot.esegui(QStringLiteral("select idQualContr, importo, rimborso from compensiWEB where anno = ? and mese = ? "
                                  "and (idRicevuta = 0 or idRicevuta is null) and idQualContr in "
                                  "(select id from qualContr where idContratto in (") +
                       contrattiDelCentro + QStringLiteral(")) order by id"),
                   {anno, mese, idCentro}))
    return importi;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    if (!importi.contains(rs.campo(0).toLongLong()))
      importi.insert(rs.campo(0).toLongLong(), ImportoWEB{rs.importo(QStringLiteral("importo")),
                                                          rs.importo(QStringLiteral("rimborso"))});
  return importi;
}

QHash<qint64, Money> LetturaElencoRicevute::extra(qint64 idCentro, int anno, const QDate& giorno) {
  QHash<qint64, Money> importi;
  QuerySlot slot(db_, QStringLiteral("extraElenco"));
  if (!slot.esegui(QStringLiteral("select idDip, compenso from compensiExtra where anno = ? and deleted = 0 and "
                                  "lastUPD <= ? and idDip in (select idDip from contratti where idCentro = ?) "
                                  "order by idDip, lastUPD desc, id desc"),
                   {anno, valoreData(giorno), idCentro}))
    return importi;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    if (!importi.contains(rs.campo(0).toLongLong()))
      importi.insert(rs.campo(0).toLongLong(), rs.importo(QStringLiteral("compenso")));
  return importi;
}

QHash<qint64, ServiziSportRick> LetturaElencoRicevute::sportRick(qint64 idCentro, int anno, int mese) {
  QHash<qint64, ServiziSportRick> servizi;
  QuerySlot slot(db_, QStringLiteral("sportRickElenco"));
  if (!slot.esegui(QStringLiteral("select idDip, attivita, importo, criterio, minuti, turni from SR_Compensi where "
                                  "idCentro = ? and anno = ? and numMese = ? and (idRicevuta = 0 or idRicevuta is null) "
                                  "order by idDip, id"),
                   {idCentro, anno, mese}))
    return servizi;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    ServiziSportRick& s = servizi[rs.campo(0).toLongLong()];
    const Money importo = rs.importo(QStringLiteral("importo"));
    s.testo += voceSportRick(rs.testo(QStringLiteral("attivita")), importo, rs.testo(QStringLiteral("criterio")).trimmed(),
                             rs.campo(QStringLiteral("minuti")).toDouble(), rs.campo(QStringLiteral("turni")).toDouble());
    s.somma += importo;
  }
  for (ServiziSportRick& s : servizi)
    s.testo = QStringLiteral("<b><u>DETTAGLIO DELLE PRESTAZIONI</u></b><style>ul {width: float;list-style-position: "
                             "inside;column-count: 2;-moz-column-count: 2;-webkit-column-count: 2;}</style><ul>") +
              s.testo + QStringLiteral("</ul>");
  return servizi;
}

}  // namespace brivanto
