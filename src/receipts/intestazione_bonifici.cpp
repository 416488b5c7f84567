#include "intestazione_bonifici.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "ricerche.h"

namespace brivanto {

QString indirizzoBanca(const Contesto& c, qint64 idConto) {
  QuerySlot q(c.db, QStringLiteral("indirizzoBanca"));
  if (idConto <= 0 ||
      !q.esegui(QStringLiteral("select Banca, agenzia, indirizzo, cap, citta, prov from contiCorrenti where id = ?"),
                {idConto}) ||
      q.rs().fine())
    return QStringLiteral("<br><br><br>______________________________<br><br><br>______________________________<br><br>"
                          "<br>______________________________<br>");
  const RisultatoSQL& r = q.rs();
  QString blocco = QStringLiteral("<br>") + html(r.testo(QStringLiteral("Banca")));
  if (!r.testo(QStringLiteral("agenzia")).trimmed().isEmpty())
    blocco += QStringLiteral(" Ag.") + html(r.testo(QStringLiteral("agenzia")));
  // A line the account leaves blank is left out, with no empty parentheses.
  for (const QString& riga : {r.testo(QStringLiteral("indirizzo")).trimmed(),
                              localitaPostale(r.testo(QStringLiteral("cap")), r.testo(QStringLiteral("citta")),
                                              r.testo(QStringLiteral("prov")))})
    if (!riga.isEmpty()) blocco += QStringLiteral("<br>") + html(riga);
  return blocco;
}

QString rigaData() { return QStringLiteral("</table></center><br><br>Data _______________________<br><br>"); }

QString riquadroFirma() {
  return QStringLiteral("<table width='100%' border=0><tr><td align=center  width='30%'>&nbsp;</td>   <td "
                        "width='40%'>&nbsp;</td>   <td align=center width='30%'>Firma<br><br><br><br><hr "
                        "size=1></td></tr></table>");
}

QString intestazioneTabella(const QStringList& etichette) {
  QString riga = QStringLiteral("<p>&nbsp;</p><table border='1' cellpadding='2' width='100%' style='border-collapse: "
                                "collapse'><tr>");
  for (const QString& e : etichette)
    riga += QStringLiteral("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>") + e +
            QStringLiteral("</font></b></td>");
  return riga + QStringLiteral("</tr>");
}

QString intestazioneBonifici(const Contesto& c, qint64 idConto, qint64 idCentro, bool primaPagina,
                             const QString& percorsoXML) {
  QString testo;
  const auto riga = [&testo](const QString& r) { testo += r + QStringLiteral("\r\n"); };
  // A page after the first always closes the table before it, whichever
  // account it is for: a heading inside an open table breaks the page.
  if (!primaPagina) {
    riga(rigaData());
    riga(riquadroFirma());
    riga(separatorePagina(c.impostazioni.opzExtP));
  }
  if (c.impostazioni.ordiniSuCartaIntestata != 0) {
    if (percorsoXML.isEmpty()) riga(QStringLiteral("<div style='margin-top:52.5mm;'/>"));
  } else {
    Ricerche ricerche(c.db, c.impostazioni);
    riga(htmlRighe(ricerche.indirizzoStampa(
        idCentro, Ricerche::Soggetto::centro,
        {.html = true, .partitaIva = true, .codiceFiscale = true, .ragioneSociale = true})));
  }
  riga(QStringLiteral("<table border='0' cellpadding='0' cellspacing='0' width='100%'><tr><td "
                                 "width='60%'>&nbsp;</td><td>Spett.le ") +
                  indirizzoBanca(c, idConto) + QStringLiteral("</td></tr></table><p>&nbsp;</p>"));
  riga(QStringLiteral("<center><b><font size=+2>DISPOSIZIONE DI BONIFICI</font></b>"));
  QString iban;
  QuerySlot q(c.db, QStringLiteral("intestazioneBonifici"));
  if (idConto > 0 && q.esegui(QStringLiteral("select iban from contiCorrenti where id = ?"), {idConto}) &&
      !q.rs().fine())
    iban = q.rs().testo(QStringLiteral("iban")).trimmed().toUpper();
  if (!percorsoXML.trimmed().isEmpty())
    riga(QStringLiteral("<p align=left><font size=+1>Per l'esecuzione automatica dei seguenti bonifici SEPA "
                                   "attraverso procedura XML utilizzare il file:<br><b>") +
                    html(percorsoXML) + QStringLiteral("</b></font></p>"));
  else if (!iban.isEmpty())
    riga(QStringLiteral("<p align=left><font size=+1>Si prega di effettuare i seguenti bonifici bancari "
                                   "addebitandoli sul conto ") +
                    html(iban) + QStringLiteral(":</font></p>"));
  else
    riga(QStringLiteral("<p align=left><font size=+1>Si prega di effettuare i seguenti bonifici "
                                   "bancari:</font></p>"));
  riga(intestazioneTabella({QStringLiteral("#"), QStringLiteral("Collaboratore/Intestatario"),
                                       QStringLiteral("IBAN"), QStringLiteral("Importo"), QStringLiteral("Causale")}));
  return testo;
}

}  // namespace brivanto
