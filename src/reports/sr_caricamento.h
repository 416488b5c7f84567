#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

#include "esito.h"

// The requests of the SportRick service (apiSportRick) and the loader that
// turns a reply into the rows of a work table.
//
// The work tables are temporary tables of this program's connection: each
// load is private to the PC and the window that made it, and another PC's
// load never empties or changes them. A load empties its table and writes
// the records of the reply in one transaction, or changes nothing.
namespace brivanto {

class AmbienteDati;
class ClienteHttp;
struct Contesto;

// One request of the service: its path after the base address, the path of
// its records in the reply, and the work table its records fill.
struct RichiestaSR {
  QString percorso;
  QString record;
  QString tabella;
};

inline const RichiestaSR richiestaIntestazioni{QStringLiteral("Compensi/getIntestazioni"),
                                               QStringLiteral("ArrayOfIntestazione/Intestazione"),
                                               QStringLiteral("SR_intestazioni")};
inline const RichiestaSR richiestaAttivita{QStringLiteral("Compensi/getAttivita"),
                                           QStringLiteral("ArrayOfAttivita/Attivita"),
                                           QStringLiteral("SR_Attivita_TEMP")};
inline const RichiestaSR richiestaOperatori{QStringLiteral("Compensi/getOperatori"),
                                            QStringLiteral("ArrayOfOperatore/Operatore"),
                                            QStringLiteral("SR_operatori")};
inline const RichiestaSR richiestaCompensi{QStringLiteral("Compensi/getCompensi"),
                                           QStringLiteral("ArrayOfCompenso/Compenso"),
                                           QStringLiteral("SR_Compensi_TEMP")};

// The progress of a load: records written, records in the reply.
using BarraSR = std::function<void(int fatti, int totale)>;

// caricaTabellaDaXML: fetches `url`, reads the whole reply and, only when
// both succeeded, replaces the rows of the work table `tabella` with one
// row per record of `percorso`. Each work table has a fixed list of
// columns: a field is stored in the column of its name (without case; the
// element "note" in `noteAgg`, cut to 250 characters), cleaned as every
// received text; fields of other names are dropped, and a record without
// any known field adds no row. Values are bound, as received (numbers with
// the service's decimal point). Gives the number of rows written, or why
// nothing changed: no reply, an HTTP error, a reply that is no readable
// document of the request.
Esito<int> caricaTabellaDaXML(AmbienteDati& db, ClienteHttp& http, const QUrl& url, const QString& percorso,
                              const QString& tabella, const BarraSR& barra = {});

// The request on the service whose base address the settings hold
// (OPZ_SRCONN), with its query values encoded; the same load.
Esito<int> caricaSportRick(const Contesto& c, const RichiestaSR& richiesta, const QUrlQuery& parametri = {},
                           const BarraSR& barra = {});

// The address of a request: the base address (a missing final "/" added),
// the request's path and its query.
QUrl indirizzoRichiestaSR(const QString& base, const RichiestaSR& richiesta, const QUrlQuery& parametri);

// Makes the work table on this connection when it is not there yet.
bool preparaTabellaSR(AmbienteDati& db, const QString& tabella);

}  // namespace brivanto
