/*
 * Turns a collaborator's record into a block of HTML, and finishes a report by writing its end,
 * closing the file and opening it. The two functions share no state: the first only reads from the
 * database, while the second takes over a file that the caller has already filled.
 */
#include "report_html.h"

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "contesto_programma.h"
#include "date.h"
#include "file_testo.h"

namespace brivanto {

namespace {

// Trimming comes first, so a field holding only blanks turns into an empty string and can be
// tested as such.
QString html(const QString& testo) { return testo.trimmed().toHtmlEscaped(); }

}  // namespace

std::optional<QString> chiudiReport(FileTesto& file, const QString& percorso, const QString& coda, const Contesto& c) {
  // `coda` is written as it stands, so the caller must pass finished markup.
  file.scriviRiga(coda + piePaginaReport(c.orologio) + QStringLiteral("</body></html>"));
  // The file is closed before it is opened for the user, and a failed close gives a message and no
  // path.
  if (!file.chiudi()) {
    segnalaFileNonCreato(percorso, file.errore(), c.interazione);
    return std::nullopt;
  }
  apriConShell(percorso, c.azioni);
  return percorso;
}

QString datiAnagraficiHTML(AmbienteDati& db, qint64 idDip, bool conEmail) {
  if (idDip <= 0) return {};
  QuerySlot slot(db, QStringLiteral("datiAnagrafici"));
  const bool letto =
      slot.esegui(QStringLiteral("select dipendenti.cognome, dipendenti.nome, dipendenti.indirizzo, dipendenti.cap, "
                                 "dipendenti.estero, dipendenti.citta, dipendenti.lnascita, dipendenti.dnascita, "
                                 "dipendenti.email, cities.nome as comune, districts.carAbbreviation as provincia "
                                 "from dipendenti left join cities on cities.id = dipendenti.IDcomune "
                                 "left join districts on districts.id = cities.DistrictID where dipendenti.id = ?"),
                  {idDip}) &&
      !slot.rs().fine();
  if (!letto) return {};
  const RisultatoSQL& rs = slot.rs();
  const QString cap = rs.testo(QStringLiteral("cap")).trimmed();
  bool numero = false;
  // A postcode stored as 184 is shown as 00184. One that is not a whole number, as some foreign
  // ones, is shown as typed, and an empty one leaves nothing after the dash.
  const int valoreCap = cap.toInt(&numero);
  QString b = QStringLiteral("<b>") + html(rs.testo(QStringLiteral("cognome")).toUpper() + u' ' +
                                           rs.testo(QStringLiteral("nome"))) +
              QStringLiteral("</b><br><i>") + html(rs.testo(QStringLiteral("indirizzo"))) + QStringLiteral(" - ") +
              (numero ? QStringLiteral("%1").arg(valoreCap, 5, 10, QChar(u'0')) : html(cap));
  if (rs.intero(QStringLiteral("estero")) == 1) {
    b += QStringLiteral(" - ") + html(rs.testo(QStringLiteral("citta")));
  } else {
    // The left joins keep a collaborator without a comune; both texts are then empty and no
    // brackets are added.
    QString comune = rs.testo(QStringLiteral("comune")).trimmed();
    if (const QString provincia = rs.testo(QStringLiteral("provincia")).trimmed(); !provincia.isEmpty())
      comune += QStringLiteral(" (") + provincia + u')';
    b += u' ' + html(comune);
  }
  b += QStringLiteral("</i>");
  const QString email = html(rs.testo(QStringLiteral("email")));
  if (conEmail && !email.isEmpty())
    b += QStringLiteral("<br><a href='mailto:") + email + QStringLiteral("'>") + email + QStringLiteral("</a>");
  b += QStringLiteral("<br>Luogo e data di nascita: ") + html(rs.testo(QStringLiteral("lnascita"))) +
       QStringLiteral(", ") + testoData(leggiData(rs.campo(QStringLiteral("dnascita"))));
  // `rs` refers to the slot's own result, so closing must follow the last read.
  slot.rs().chiudi();
  return b;
}

}  // namespace brivanto
