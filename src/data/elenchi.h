#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <utility>

namespace brivanto {

class AmbienteDati;
class QuerySlot;

// One entry of a list or combo: its text and its item data (a row id, the
// character code of a one-letter key, or -1 for the blank entry).
struct VoceElenco {
  QString testo;
  int dato = -1;
  bool operator==(const VoceElenco&) const = default;
};

// What a filler puts into a list: the entries and the one to select (-1 for
// none). ok is false when a statement was refused or a name was unknown;
// the entries read so far stay.
struct Elenco {
  QList<VoceElenco> voci;
  int selezionata = -1;
  bool ok = true;
};

// An extra condition of caricaCombo: SQL with "?" and its values.
struct Filtro {
  QString sql;
  QVariantList valori;
};

// The rows of a query as entries: the first column the item data, the
// second the text.
Elenco elencoQuery(QuerySlot& slot, const QString& sql, const QVariantList& valori = {});

// The entries with each stored backtick shown as the apostrophe it stands
// for ("Valle d'Aosta", "D'AMICO Anna"): the lists of places, collaborators
// and other names typed by the user, whose item data, not their text, the
// program reads back.
Elenco nomiMostrati(Elenco e);

// A list of fixed entries: their texts and item data.
Elenco vociFisse(std::initializer_list<std::pair<const char*, int>> voci);

// "colonna in (…)" of the ids of a comma-separated list (centriAuth,
// sediAuth), each bound; no condition when the list is blank.
Filtro filtroIdIn(const QString& colonna, const QString& elencoId);

// The receipts of a year: by reference year ("ricevute.annoRif"), or by
// payment date within the year, bounds that an index of the date can use.
Filtro filtroAnnoRicevute(bool perRiferimento, int anno);

inline const QString opzioneTutti = QStringLiteral("Tutti");

// The live rows of a table ordered by the key column. opzioneVuota: ""
// none; "Tutti" (or any non-number) a trailing blank entry; a number n a
// blank entry only when the table has at most n rows. Table and column
// names must be real ones: they are checked before they reach the SQL.
Elenco elencoCombo(AmbienteDati& db, int idDaSelezionare, const QString& tabella, const QString& opzioneVuota,
                   const QString& colonnaChiave, const QString& colonnaTesto, const QString& colonnaTesto2 = {},
                   const Filtro& filtro = {});

Elenco elencoProvince(AmbienteDati& db, qint64 idRegione);
Elenco elencoComuni(AmbienteDati& db, qint64 idProvincia);
Elenco elencoQualifiche(AmbienteDati& db, qint64 idTipoContratto);
// A new contract (contrattoNuovo) is not offered qualification 4 unless the
// installation has opzQualifica4.
Elenco elencoQualificheContratto(AmbienteDati& db, qint64 idTipoContratto, bool soloStandard, bool contrattoNuovo,
                                 bool opzQualifica4);
// " STANDARD" (0) first and selected; idTipoContratto 0 means every type.
Elenco elencoModelliContratto(AmbienteDati& db, qint64 idTipoContratto, bool conVuoto);
// An empty entry, then the distinct reference periods of the receipts.
Elenco elencoPeriodiRif(AmbienteDati& db);
// The live centres by sigla (of centriAuth when it is not blank), from a
// cursor of their own.
Elenco elencoCentriUtente(AmbienteDati& db, const QString& centriAuth);

// The centres (of centriAuth when it is not blank) with no INAIL profile
// active in the month of oggi; with idProfiloEscluso > 0 a profile with
// that id does not count.
Elenco elencoCentriSenzaProfilo(AmbienteDati& db, const QString& centriAuth, const QDate& oggi,
                                qint64 idProfiloEscluso);

}  // namespace brivanto
