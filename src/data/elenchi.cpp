#include "elenchi.h"

#include "ambiente_dati.h"
#include "colonne_tabella.h"
#include "date.h"
#include "funzioni_testo.h"

namespace brivanto {

namespace {

const VoceElenco voceVuota{QStringLiteral(" "), -1};

// Rows of (id, text) in the order the statement gives them.
Elenco righe(QuerySlot& slot, const QString& sql, const QVariantList& valori = {}) {
  Elenco e;
  e.ok = slot.esegui(sql, valori);
  if (!e.ok) return e;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) e.voci << VoceElenco{rs.campo(1).toString(), int(rs.campo(0).toLongLong())};
  slot.rs().chiudi();
  return e;
}

Elenco conVuota(Elenco e) {
  e.voci << voceVuota;
  return e;
}

bool numerico(const QVariant& v) {
  bool ok = false;
  v.toString().trimmed().toLongLong(&ok);
  return ok;
}

// The catalogues of places and the collaborators: their names are shown as
// typed, the backtick stored for an apostrophe as the apostrophe
// ("Valle d'Aosta", "D'AMICO Anna"). Lists of other tables (users,
// profiles, models) give their text back to the program as stored.
bool nomiDaMostrare(const QString& tabella) {
  for (const char* t : {"regions", "districts", "cities", "esteri", "dipendenti"})
    if (tabella.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString testoVoce(const RisultatoSQL& rs, const QString& colonnaTesto, const QString& colonnaTesto2) {
  QString t = rs.testo(colonnaTesto);
  if (colonnaTesto.compare(QStringLiteral("cognome"), Qt::CaseInsensitive) == 0) t = t.toUpper();
  if (!colonnaTesto2.isEmpty()) {
    const QString t2 = rs.testo(colonnaTesto2);
    t += u' ' + t2;
  }
  return t;
}

bool aggiungeVuota(const QString& opzioneVuota, int righeLette) {
  if (opzioneVuota.trimmed().isEmpty()) return false;
  bool numero = false;
  const int n = opzioneVuota.trimmed().toInt(&numero);
  return !numero || n >= righeLette;
}

}  // namespace

Elenco elencoQuery(QuerySlot& slot, const QString& sql, const QVariantList& valori) { return righe(slot, sql, valori); }

Elenco nomiMostrati(Elenco e) {
  for (VoceElenco& v : e.voci) v.testo = testoMostrato(v.testo);
  return e;
}

Elenco elencoCombo(AmbienteDati& db, int idDaSelezionare, const QString& tabella, const QString& opzioneVuota,
                   const QString& colonnaChiave, const QString& colonnaTesto, const QString& colonnaTesto2,
                   const Filtro& filtro) {
  const QSqlDatabase c = db.connessione();
  const QString t = tabellaReale(c, tabella);
  const QString chiave = colonnaReale(c, t, colonnaChiave);
  const QString testo = colonnaReale(c, t, colonnaTesto);
  const QString testo2 = colonnaTesto2.trimmed().isEmpty() ? QString() : colonnaReale(c, t, colonnaTesto2);
  Elenco e;
  if (chiave.isEmpty() || testo.isEmpty() || (testo2.isEmpty() && !colonnaTesto2.trimmed().isEmpty())) {
    e.ok = false;
    return e;
  }
  QString sql = QStringLiteral("select * from %1 where deleted = 0").arg(t);
  if (!filtro.sql.trimmed().isEmpty()) sql += QStringLiteral(" and ") + filtro.sql;
  QuerySlot& slot = db.strSQL3;
  e.ok = slot.esegui(sql + QStringLiteral(" order by ") + chiave, filtro.valori);
  if (!e.ok) return e;
  RisultatoSQL& rs = slot.rs();
  for (; !rs.fine(); rs.avanti()) {
    const QVariant k = rs.campo(chiave);
    VoceElenco v{testoVoce(rs, testo, testo2), 0};
    if (numerico(k)) {
      v.dato = int(k.toLongLong());
    } else {
      const QString lettera = k.toString();
      v.testo = lettera + QStringLiteral(" - ") + v.testo;
      v.dato = lettera.isEmpty() ? -1 : int(lettera.at(0).unicode());
    }
    if (v.dato == idDaSelezionare && e.selezionata < 0) e.selezionata = int(e.voci.size());
    e.voci << v;
  }
  const int lette = rs.numeroRighe();
  rs.chiudi();
  if (aggiungeVuota(opzioneVuota, lette)) e.voci << voceVuota;
  if (opzioneVuota.trimmed().isEmpty() && e.voci.size() == 1) e.selezionata = 0;
  return nomiDaMostrare(t) ? nomiMostrati(e) : e;
}

Elenco elencoProvince(AmbienteDati& db, qint64 idRegione) {
  return nomiMostrati(conVuota(righe(
      db.strSQL3, QStringLiteral("select id, nome from districts where deleted = 0 and regionID = ? order by id"),
      {idRegione})));
}

Elenco elencoComuni(AmbienteDati& db, qint64 idProvincia) {
  return nomiMostrati(righe(
      db.strSQL3, QStringLiteral("select id, nome from cities where deleted = 0 and DistrictID = ? order by id"),
      {idProvincia}));
}

Elenco elencoQualifiche(AmbienteDati& db, qint64 idTipoContratto) {
  return conVuota(righe(db.strSQL3,
                        QStringLiteral("select id, descrizione from qualifiche where deleted = 0 and idTipoContratto = ? order by id"),
                        {idTipoContratto}));
}

Elenco elencoQualificheContratto(AmbienteDati& db, qint64 idTipoContratto, bool soloStandard, bool contrattoNuovo,
                                 bool opzQualifica4) {
  QString sql = QStringLiteral("select id, descrizione from qualifiche where deleted = 0 and idTipoContratto = ?");
  if (contrattoNuovo && !opzQualifica4) sql += QStringLiteral(" and id <> 4");
  if (soloStandard) sql += QStringLiteral(" and standard = 1");
  return conVuota(righe(db.strSQL3, sql + QStringLiteral(" order by id"), {idTipoContratto}));
}

Elenco elencoModelliContratto(AmbienteDati& db, qint64 idTipoContratto, bool conVuoto) {
  QString sql = QStringLiteral("select id, descrizione from modelliContratti where deleted = 0");
  QVariantList valori;
  if (idTipoContratto > 0) {
    sql += QStringLiteral(" and idTipoContratto = ?");
    valori << idTipoContratto;
  }
  Elenco e = righe(db.strSQL3, sql + QStringLiteral(" order by id"), valori);
  e.voci.prepend(VoceElenco{QStringLiteral(" STANDARD"), 0});
  e.selezionata = 0;
  return conVuoto ? conVuota(e) : e;
}

Elenco elencoPeriodiRif(AmbienteDati& db) {
  Elenco e;
  e.voci << VoceElenco{};
  QuerySlot& s = db.strSQL2;
  e.ok = s.esegui(QStringLiteral("select distinct(periodoRif) as periodoRif from ricevute where trim(periodoRif) <> '' and deleted = 0"));
  if (!e.ok) return e;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) e.voci << VoceElenco{rs.testo(QStringLiteral("periodoRif")).trimmed(), -1};
  s.rs().chiudi();
  return e;
}

Elenco vociFisse(std::initializer_list<std::pair<const char*, int>> voci) {
  Elenco e;
  for (const auto& [testo, dato] : voci) e.voci << VoceElenco{QString::fromUtf8(testo), dato};
  return e;
}

Filtro filtroIdIn(const QString& colonna, const QString& elencoId) {
  Filtro f;
  QStringList segnaposto;
  for (const QString& id : elencoId.split(u',', Qt::SkipEmptyParts)) {
    segnaposto << QStringLiteral("?");
    f.valori << id.trimmed().toLongLong();
  }
  if (!segnaposto.isEmpty()) f.sql = colonna + QStringLiteral(" in (") + segnaposto.join(QStringLiteral(", ")) + u')';
  return f;
}

Filtro filtroAnnoRicevute(bool perRiferimento, int anno) {
  if (perRiferimento) return {QStringLiteral("ricevute.annoRif = ?"), {anno}};
  return {QStringLiteral("ricevute.dataPag >= ? and ricevute.dataPag < ?"), limitiAnno(anno)};
}

Elenco elencoCentriUtente(AmbienteDati& db, const QString& centriAuth) {
  QuerySlot s(db, QStringLiteral("centriUtente"));
  QString sql = QStringLiteral("select id, sigla from centriSportivi where deleted = 0");
  const Filtro autorizzati = filtroIdIn(QStringLiteral("id"), centriAuth);
  if (!autorizzati.sql.isEmpty()) sql += QStringLiteral(" and ") + autorizzati.sql;
  return righe(s, sql + QStringLiteral(" order by sigla"), autorizzati.valori);
}

Elenco elencoCentriSenzaProfilo(AmbienteDati& db, const QString& centriAuth, const QDate& oggi, qint64 idProfiloEscluso) {
  const QString mese = oggi.toString(QStringLiteral("yyyy-MM"));
  QString sql = QStringLiteral("select id, sigla from centriSportivi where deleted = 0");
  const Filtro autorizzati = filtroIdIn(QStringLiteral("id"), centriAuth);
  QVariantList valori = autorizzati.valori;
  if (!autorizzati.sql.isEmpty()) sql += QStringLiteral(" and ") + autorizzati.sql;
  sql += QStringLiteral(" and id not in (select idCentro from INAILprofiliCentri where substr(inizio, 1, 7) <= ? "
                        "and (substr(fine, 1, 7) >= ? or fine is null)");
  valori << mese << mese;
  if (idProfiloEscluso > 0) {
    sql += QStringLiteral(" and idProfilo <> ?");
    valori << idProfiloEscluso;
  }
  return righe(db.strSQLget, sql + QStringLiteral(") order by sigla"), valori);
}

}  // namespace brivanto
