#pragma once

#include <QString>

#include "contesto_programma.h"
#include "documento_contratto.h"
#include "parti_contratto.h"

// Pieces the letters and notices share: addresses on lines, the centre's
// tax numbers, its address line and its town. Every value is escaped.
namespace brivanto {

// The body of the letters and notices, with the page's margins.
inline const QString corpoLettera = QStringLiteral("<body topmargin=10 leftmargin=50 rightmargin=50>");

// Opens a letter's or notice's file, named with its prefix and the
// collaborator's tax code and ending in the contracts' format, writes its
// first line (with its title) and its style block. False when the file could
// not be created (the user was told).
bool apriLettera(DocumentoHTML& d, const ContestoDocumento& x, const QString& prefisso, const QString& titolo,
                 int dimensione, const QString& famiglia, const QString& tagBody);

// The address of the centre or the collaborator on lines ("<br>"); the
// collaborator's with "<br>C.F. " and the tax code when asked and present.
QString indirizzoCentroSuRighe(Contesto c, qint64 idCentro);
QString indirizzoCollaboratoreSuRighe(Contesto c, qint64 idDip, bool conCodiceFiscale);

// The centre's VAT number in eleven digits; with `diversaDalCodice` ""
// when it is the tax code itself, so it is not printed twice.
QString partitaIvaDaStampare(const CentroDocumento& ce, bool diversaDalCodice);
// "<br>Partita IVA 00000000123<br>" when there is one to print.
QString rigaPartitaIva(const CentroDocumento& ce, bool diversaDalCodice = false);
// "<br>Codice fiscale X<br>" when the centre has a tax code.
QString rigaCodiceFiscale(const CentroDocumento& ce);

// "ragione sociale, con sede in via cap comune (PR)", the parts there are.
QString rigaSede(Contesto c, const CentroDocumento& ce);
// The centre's comune followed by the blank before its province; "" when
// it has none.
QString localita(Contesto c, const CentroDocumento& ce);

// The place and the date that close a letter, joined by the separator
// ("Milano lì, 15/06/2017"); a missing one leaves the other alone, with no
// separator.
QString luogoEData(const QString& luogo, const QString& separatore, const QString& data);
// A date (or another value) a sentence of a letter cannot do without: the
// text, or a line to write it in by hand when there is none.
QString daScrivere(const QString& testo);

// The two-row signature table of the letters: the centre signs on the
// right, the collaborator below on the left under `collaboratore`.
QString firmeLettera(const CentroDocumento& ce, const QString& collaboratore);

}  // namespace brivanto
