#include "albero_web.h"

#include "date.h"
#include "nominativo.h"
#include "impostazioni.h"

namespace brivanto {

qint64 idNodo(const QString& chiave) { return chiave.mid(1).toLongLong(); }

QString nominativoWEB(const QString& cognome, const QString& nome) { return cognomeNome(cognome, nome); }

void CondizioniSQL::seScelto(const char* colonna, qint64 id) {
  if (id >= 0) aggiungi(QLatin1String(colonna) + QStringLiteral(" = ?"), {id});
}

void CondizioniSQL::aggiungi(const QString& condizione, const QVariantList& valoriCondizione) {
  sql += QStringLiteral(" and ") + condizione;
  valori += valoriCondizione;
}

void CondizioniSQL::aggiungi(const Filtro& filtro) {
  if (!filtro.sql.isEmpty()) aggiungi(filtro.sql, filtro.valori);
}

void CondizioniSQL::soloInVigore(bool soloAttivi, const QDate& oggi) {
  if (soloAttivi) aggiungi(QStringLiteral("contratti.dataFineEFF >= ?"), {valoreData(oggi)});
}

CondizioniSQL autorizzazioniUtente(const Impostazioni& impostazioni, const char* colonnaCentro,
                                   const char* colonnaSede) {
  CondizioniSQL c;
  c.aggiungi(filtroIdIn(QLatin1String(colonnaCentro), impostazioni.centriAuth));
  c.aggiungi(filtroIdIn(QLatin1String(colonnaSede), impostazioni.sediAuth));
  return c;
}

}  // namespace brivanto
