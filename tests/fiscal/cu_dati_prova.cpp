/*
 * Fills a test database with a sports club and writes collaborators and receipts straight into its
 * tables, so that the CU export can be run on known figures. The constructor comes first, since
 * the cards reuse the place ids it looks up; a collaborator must exist before its receipts, which
 * find the contract by a fixed rule on the id. The last two methods read back what the export left
 * in the temporary folder.
 */
#include "cu_dati_prova.h"

#include <QFile>

#include "valori_prova.h"

namespace brivanto::test {

ClubCU::ClubCU() {
  d.c.sessione.cartellaExport = export_.path();
  const auto id = [this](const char* sql) { return d.righe(QLatin1String(sql)).toLongLong(); };
  idRoma = id("select id from cities where nome = 'Roma'");
  idProvinciaRoma = id("select DistrictID from cities where nome = 'Roma'");
  idLazio = id("select RegionID from cities where nome = 'Roma'");
  // Both centres carry the same tax code, so they make up a single withholding agent.
  for (const auto& [idCentro, sigla] : {std::pair{1, "AUR"}, {2, "ARC"}})
    d.esegui(QStringLiteral("insert into centriSportivi (id, NomeCentro, Sigla, ragionesociale, codfiscale, ateco, "
                            "indirizzo, cap, IDcomune, IDprovincia, IDregione, email, Rappr_nome, Rappr_cognome, "
                            "cfRappresentante) values (?, ?, ?, ?, '01234567897', '93.12.00', 'Via Appia 1', '185', "
                            "?, ?, ?, 'info@aurora.it', 'Anna', 'Bianchi', 'BNCNNA70A41H501P')"),
             {idCentro, QStringLiteral("Centro ") + QLatin1String(sigla), QLatin1String(sigla),
              QStringLiteral("A.S.D. Aurora"), idRoma, idProvinciaRoma, idLazio});
}

qint64 ClubCU::collaboratore(const QString& nome, const QString& cognome, const QString& codiceFiscale) {
  d.esegui(QStringLiteral("insert into dipendenti (nome, cognome, codFiscale, sesso, dnascita, lnascita, indirizzo, "
                          "cap, IDcomune, IDprovincia, IDregione) values (?, ?, ?, 'F', '1980-01-01', 'Roma', "
                          "'Via Po 3', '00100', ?, ?, ?)"),
           {nome, cognome, codiceFiscale, idRoma, idProvinciaRoma, idLazio});
  // Read before the contract is inserted, while the card is still the row just added.
  const qint64 idDip = d.c.db.ultimoID(QStringLiteral("dipendenti"));
  // The contract id is ten times the card id, so `ricevuta` can derive it without a query: card 3
  // has contract 30.
  d.esegui(QStringLiteral("insert into contratti (id, idDip, idCentro, IDtipoContratto) values (?, ?, 1, 1)"),
           {idDip * 10, idDip});
  return idDip;
}

void ClubCU::ricevuta(qint64 idDip, const char* lordo, const char* imponibile2, const char* irpef2, const char* rimborso,
                      const char* viaggio) {
  // Net is gross less withholding plus refund: 1000, 120 and 50 give 930. Travel is stored in its
  // own column and does not enter the net.
  d.esegui(QStringLiteral("insert into ricevute (idContratto, idDip, dataPag, annoRif, totCompenso, imponibile2, "
                          "irpef2, netto, rimborso, totRimborsoViaggio) values (?, ?, '2019-05-31', 2019, ?, ?, ?, ?, "
                          "?, ?)"),
           {idDip * 10, idDip, euro(lordo).valoreSQL(), euro(imponibile2).valoreSQL(), euro(irpef2).valoreSQL(),
            (euro(lordo) - euro(irpef2) + euro(rimborso)).valoreSQL(), euro(rimborso).valoreSQL(),
            euro(viaggio).valoreSQL()});
}

SceltaCU ClubCU::scelta(int tipoExport) const {
  SceltaCU s;
  s.anno = 2019;
  // An index into the agents, not a centre id: caricaAgenti has to run before this choice is used.
  s.agente = 0;
  s.tipoExport = tipoExport;
  s.conferma = true;
  s.dataTrasmissione = QStringLiteral("28/02/2020");
  return s;
}

// A folder that was never created gives an empty list, so a refused export can be checked without
// a special case.
QStringList ClubCU::file() const { return QDir(export_.filePath(QStringLiteral("CU"))).entryList(QDir::Files); }

QByteArray ClubCU::leggi(const QString& nome) const {
  QFile f(QDir(export_.filePath(QStringLiteral("CU"))).filePath(nome));
  // A file that cannot be opened reads as empty, just like an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace brivanto::test
