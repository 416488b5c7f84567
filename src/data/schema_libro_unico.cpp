/*
 * Describes the tables for authorisation profiles, their centres and offices, and for the book's
 * pages with their lines, as names, column text and index statements that are returned and not
 * run. The column text is glued together by hand from three shared fragments, so each piece has to
 * bring its own commas. Lines refer to pages, and pages to profiles, by plain integers that the
 * engine does not check.
 */
#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// INAIL authorisations and the pages of the Libro Unico del Lavoro. A page
// stores what it prints as text (amounts already as "1.234,56"), so a
// validated page never changes with the receipt it was copied from.
QList<Tabella> tabelleLibroUnico() {
  // Ends without a comma, so the literal that follows it in each table has to start with ", ".
  const QString id = dialetto::colonnaId();
  // Only the type part, to be appended straight after a bare column name: "Nominativo" + nome
  // gives "Nominativo TEXT ...". The piece after it must open with a comma.
  const QString nome = QStringLiteral(" TEXT ") + dialetto::senzaMaiuscole();
  // Carries no comma of its own, so the text before it ends with ", ". Only INAILprofili and
  // INAILsedi have this column; pages and their lines have none to filter on.
  const QString vivo = QStringLiteral("deleted INTEGER NOT NULL DEFAULT 0");
  // NumeroLUL starts at 0, and the unique index covers only numbers above 0, so many unnumbered
  // pages can share a profile. With page 12 stored under profile 3, a second 12 there is refused,
  // while 12 under profile 4 or another 0 under profile 3 goes in. The period index also serves a
  // search by centre alone or by centre and year, but not one by year alone.
  return {
      {QStringLiteral("INAILprofili"),
       id + QStringLiteral(", tipo TEXT DEFAULT 'S', nome") + nome +
           QStringLiteral(", stato TEXT DEFAULT 'A', idCentro INTEGER NOT NULL DEFAULT 0, ragionesociale TEXT, "
                          "regione TEXT, provincia TEXT, IDsedeINAIL INTEGER NOT NULL DEFAULT 0, NumAut TEXT, "
                          "DataAut TEXT, PrimoProgr INTEGER NOT NULL DEFAULT 1, "
                          "ultimoProgr INTEGER NOT NULL DEFAULT 0, ") +
           vivo},
      {QStringLiteral("INAILprofiliCentri"),
       id + QStringLiteral(", idProfilo INTEGER NOT NULL DEFAULT 0, idCentro INTEGER NOT NULL DEFAULT 0, inizio TEXT, "
                           "fine TEXT")},
      {QStringLiteral("INAILsedi"),
       id + QStringLiteral(", regione") + nome + QStringLiteral(", provincia") + nome + QStringLiteral(", nome") + nome +
           QStringLiteral(", codiceUnita TEXT, ") + vivo},
      {QStringLiteral("LibroUnico"),
       id + QStringLiteral(
                ", idRicevuta INTEGER NOT NULL DEFAULT 0, idCentro INTEGER NOT NULL DEFAULT 0, "
                "idDip INTEGER NOT NULL DEFAULT 0, mese INTEGER NOT NULL DEFAULT 0, anno INTEGER NOT NULL DEFAULT 0, "
                "dataPag TEXT, idINAILprofilo INTEGER NOT NULL DEFAULT 0, tipoAutorizzazione TEXT DEFAULT '', "
                "NumeroLUL INTEGER NOT NULL DEFAULT 0, NumeroLULverifica TEXT DEFAULT '', ragioneSociale TEXT, "
                "VociTariffa TEXT DEFAULT '', MatrINPS TEXT DEFAULT '', PosINAIL TEXT DEFAULT '', "
                "ImpINAIL TEXT DEFAULT '', ImpINPS TEXT DEFAULT '', Detrazioni TEXT DEFAULT '', "
                "Conguaglio TEXT DEFAULT '', Ratei TEXT DEFAULT '', AutNum TEXT DEFAULT '', AutData TEXT DEFAULT '', "
                "AutSede TEXT DEFAULT '', AutCodiceSede TEXT DEFAULT '', Periodo TEXT, DataInizio TEXT, "
                "DataFine TEXT, Qualifica TEXT, codFiscale TEXT, Nominativo") +
           nome +
           QStringLiteral(
               ", Sesso TEXT, DataNascita TEXT, indirizzo TEXT, regione TEXT, comune TEXT, CompensiEXTRA TEXT, "
               "ImpostaIMP TEXT, ImpostaIRPEF TEXT, ImpostaREG TEXT, ImpostaCOM TEXT, AccontoIMP TEXT, "
               "AccontoIRPEF TEXT, AccontoREG TEXT, AccontoCOM TEXT, totLordo TEXT, totTrattenute TEXT, "
               "totNetto TEXT, ProgCorrisposto TEXT, ProgImponibile TEXT, ProgIRPEF TEXT, ProgREG TEXT, "
               "ProgCOM TEXT, Accredito TEXT, Elaborato TEXT DEFAULT '', StampaData TEXT, StampaOra TEXT, "
               "stato TEXT, idUtente INTEGER NOT NULL DEFAULT 0, stampa INTEGER NOT NULL DEFAULT 0, "
               "nomeFile TEXT DEFAULT ''"),
       // A page number is given once under a profile, whichever PC validates.
       {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS libroUnico_numero ON LibroUnico "
                       "(idINAILprofilo, NumeroLUL) WHERE NumeroLUL > 0"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS libroUnico_ricevuta ON LibroUnico (idRicevuta)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS libroUnico_periodo ON LibroUnico (idCentro, anno, mese)")}},
      {QStringLiteral("LibroUnico_voci"),
       id + QStringLiteral(", idLUL INTEGER NOT NULL DEFAULT 0, descrizione TEXT, Tipo TEXT, Base TEXT, qta TEXT, "
                           "Competenza TEXT, trattenuta TEXT"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS libroUnico_voci_pagina ON LibroUnico_voci (idLUL)")}},
  };
}

}  // namespace brivanto
