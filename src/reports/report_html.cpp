#include "report_html.h"

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "contesto_programma.h"
#include "date.h"
#include "file_testo.h"

namespace brivanto {

namespace {

QString html(const QString& testo) { return testo.trimmed().toHtmlEscaped(); }

}  // namespace

std::optional<QString> chiudiReport(FileTesto& file, const QString& percorso, const QString& coda, const Contesto& c) {
  file.scriviRiga(coda + piePaginaReport(QString(), c.orologio) + QStringLiteral("</body></html>"));
  if (!file.chiudi()) {
    segnalaFileNonCreato(percorso, c.interazione);
    return std::nullopt;
  }
  apriConShell(percorso, c.azioni);
  return percorso;
}

QString datiAnagraficiHTML(AmbienteDati& db, qint64 idDip, bool conEmail) {
  QuerySlot slot(db, QStringLiteral("datiAnagrafici"));
  const bool letto =
      slot.esegui(QStringLiteral("select dipendenti.cognome, dipendenti.nome, dipendenti.indirizzo, dipendenti.cap, "
                                 "dipendenti.lnascita, dipendenti.dnascita, dipendenti.email, cities.nome as comune, "
                                 "districts.carAbbreviation as provincia from dipendenti "
                                 "left join cities on cities.id = dipendenti.IDcomune "
                                 "left join districts on districts.id = cities.DistrictID where dipendenti.id = ?"),
                  {idDip}) &&
      !slot.rs().fine();
  if (!letto) return {};
  const RisultatoSQL& rs = slot.rs();
  QString b = QStringLiteral("<b>") + html(rs.testo(QStringLiteral("cognome")).toUpper() + u' ' +
                                           rs.testo(QStringLiteral("nome"))) +
              QStringLiteral("</b>");
  const QString indirizzo = html(rs.testo(QStringLiteral("indirizzo")));
  if (!indirizzo.isEmpty()) b += QStringLiteral("<br>") + indirizzo;
  QString comune = html(rs.testo(QStringLiteral("cap")) + u' ' + rs.testo(QStringLiteral("comune")));
  if (!rs.testo(QStringLiteral("provincia")).trimmed().isEmpty())
    comune += QStringLiteral(" (") + html(rs.testo(QStringLiteral("provincia"))) + u')';
  if (!comune.isEmpty()) b += QStringLiteral("<br>") + comune;
  const QString luogo = html(rs.testo(QStringLiteral("lnascita")));
  const QDate nascita = leggiData(rs.campo(QStringLiteral("dnascita")));
  if (!luogo.isEmpty() || nascita.isValid())
    b += QStringLiteral("<br>Nato/a a ") + luogo + (nascita.isValid() ? QStringLiteral(" il ") + testoData(nascita) : QString());
  const QString email = html(rs.testo(QStringLiteral("email")));
  if (conEmail && !email.isEmpty())
    b += QStringLiteral("<br><a href='mailto:") + email + QStringLiteral("'>") + email + QStringLiteral("</a>");
  slot.rs().chiudi();
  return b;
}

}  // namespace brivanto
