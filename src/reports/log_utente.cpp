/*
 * Turns the filtered rows of the operation log into an HTML table on disk. condizioni builds the
 * where text and its values side by side, stampaLogUtente runs the query and only then creates the
 * file, and inizioDocumento, riga and chiudiReport write its head, rows and end in that order.
 */
#include "log_utente.h"

#include <QDir>
#include <QStringList>

#include "ambiente_dati.h"
#include "date.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "report_html.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Escapes the content; an empty one becomes a non-breaking space so that the cell still has
// something in it.
QString cella(const QString& contenuto) {
  return QStringLiteral("<td>") + (contenuto.isEmpty() ? QStringLiteral("&nbsp;") : html(contenuto)) +
         QStringLiteral("</td>");
}

// The conditions of the filter with their bound values. The section is
// chosen by its number: the dialog's names of sections 1 and 10 are not the
// ones the log stores. A number the log never writes (the archives entry)
// matches no row.
struct Condizioni {
  QString sql = QStringLiteral(" where logOperazioni.giorno >= ? and logOperazioni.giorno <= ?");
  QVariantList valori;
  // Text and value are added together, which keeps the placeholders and the bound values in the
  // same order.
  void aggiungi(const QString& condizione, const QVariant& valore) {
    sql += QStringLiteral(" and ") + condizione;
    valori << valore;
  }
};

Condizioni condizioni(const FiltroLog& f) {
  // sql keeps its default text, whose two placeholders take these two dates; both end days are
  // included.
  Condizioni w{.valori = {valoreData(f.inizio), valoreData(f.fine)}};
  if (f.idUtente > 0) w.aggiungi(QStringLiteral("logOperazioni.idUtente = ?"), f.idUtente);
  // Takes the character after the bracket: "[+] Inserimenti" gives "+". A blank there, or a text
  // too short to have one, adds no condition.
  if (const QString segno = f.tipo.mid(1, 1).trimmed(); !segno.isEmpty())
    w.aggiungi(QStringLiteral("logOperazioni.tipoOperazione = ?"), segno);
  if (f.sezione > 0) w.aggiungi(QStringLiteral("logOperazioni.sezione = ?"), nomeSezione(f.sezione));
  // The typed text is searched as a pattern; the escape character declared here must be the one
  // modelloContiene puts before wildcards.
  if (const QString testo = f.testoLibero.trimmed(); !testo.isEmpty())
    w.aggiungi(QStringLiteral("logOperazioni.descrizione like ? escape '\\'"), modelloContiene(normalizzaApici(testo)));
  return w;
}

QString inizioDocumento(const FiltroLog& f) {
  return QStringLiteral("<html><head><title>Log attività</title><style>body { font-family: Verdana; font-size: 10pt } "
                        "td { font-family: Verdana; font-size: 8pt }</style></head><body topmargin=0 leftmargin=10>"
                        "<center><b><font size=+2>LOG ATTIVITA'</font></b><br>dal ") +
         testoData(f.inizio) + QStringLiteral(" al ") + testoData(f.fine) +
         QStringLiteral("</center><br><table border='1' cellpadding='2' width='100%' style='border-collapse: "
                        "collapse'><tr bgcolor='#000080'>") +
         [] {
           QString t;
           for (const char* titolo : {"Giorno", "Ora", "Utente", "Sezione", "Tipo", "Descrizione"})
             t += QStringLiteral("<td align='center'><b><font color='#FFFFFF'>") + QString::fromUtf8(titolo) +
                  QStringLiteral("</font></b></td>");
           return t;
         }() +
         QStringLiteral("</tr>");
}

QString riga(const RisultatoSQL& rs) {
  return QStringLiteral("<tr>") + cella(testoData(leggiData(rs.campo(QStringLiteral("giorno"))))) +
         cella(leggiOra(rs.campo(QStringLiteral("ora"))).toString(QStringLiteral("HH:mm:ss"))) +
         cella(rs.testo(QStringLiteral("utente"))) + cella(rs.testo(QStringLiteral("sezione"))) +
         cella(rs.testo(QStringLiteral("tipoOperazione"))) + cella(rs.testo(QStringLiteral("descrizione"))) +
         QStringLiteral("</tr>");
}

}  // namespace

std::optional<QString> stampaLogUtente(const Contesto& c, const FiltroLog& f) {
  const QString percorso =
      QDir(c.sessione.cartellaLogs)
          .filePath(QStringLiteral("logUtente_") +
                    timbroReport(c.orologio) +
                    QStringLiteral(".html"));
  const Condizioni w = condizioni(f);
  QuerySlot slot(c.db, QStringLiteral("logUtente"));
  // The left join keeps operations whose user has no row in utenti; their user cell is simply
  // blank. The id at the end orders rows of the same day and time. A refused query returns none
  // before any file is created.
  if (!slot.esegui(QStringLiteral("select giorno, ora, utente, sezione, tipoOperazione, descrizione from logOperazioni "
                                  "left join utenti on logOperazioni.idUtente = utenti.id") +
                       w.sql + QStringLiteral(" order by giorno desc, ora desc, logOperazioni.id desc"),
                   w.valori))
    return std::nullopt;
  FileTesto file;
  if (!apriFile(file, percorso, c.interazione)) {
    slot.rs().chiudi();
    return std::nullopt;
  }
  file.scriviRiga(inizioDocumento(f));
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) file.scriviRiga(riga(rs));
  slot.rs().chiudi();
  return chiudiReport(file, percorso, QStringLiteral("</table><br>"), c);
}

}  // namespace brivanto
