/*
 * Sums one centre's compensations for a year into twelve months and a total, at four nested
 * levels. The query sorts the lines by discipline, cost centre, qualification and collaborator,
 * and a single class walks them, closing a level whenever its key or that of an outer level
 * changes. The page and the export share that walk and differ only in how each line is written.
 * The sums are right only while the sort order and the nesting of the levels agree.
 */
#include "report_bilancio.h"

#include <QDir>
#include <array>

#include "ambiente_dati.h"
#include "cornice_report.h"
#include "documento_html.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "lettura_report.h"
#include "pie_pagina_report.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The export uses these names as they are and the page in capitals. Their order must follow the
// month numbers, since the sums are placed by position.
const std::array<const char*, 12> mesi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                          "lug", "ago", "set", "ott", "nov", "dic"};

// Twelve monthly sums and their total.
struct Somme {
  // Inside this struct `mesi` is this array of sums and hides the list of month names above.
  std::array<Money, 12> mesi{};
  Money totale;
  // The month must be from 1 to 12, as it is not checked here; scrivi leaves out the others.
  // March, 3, goes to position 2.
  void aggiungi(int mese, Money importo) {
    mesi[size_t(mese - 1)] += importo;
    totale += importo;
  }
  // Gives thirteen texts, January to December and then the total, matching the titles of both
  // forms.
  QStringList testi() const {
    QStringList t;
    for (Money m : mesi) t << formatEuro(m);
    return t << formatEuro(totale);
  }
};

// One level of the grouping: its key, its name and its sums.
struct Livello {
  // The starting id is never compared with a row, because scrivi treats the first row as new at
  // every level.
  qint64 id = -1;
  QString nome;
  Somme somme;
};

// The cost centre is an SQL expression put in place of %1, and it must be the same in the select,
// the join and the order by, or the groups would not match the sort. The joins are inner ones, so
// a line without a matching discipline, cost centre, qualification or collaborator drops out. The
// conditions written here do not test dipendenti.deleted.
QueryReport query(const Contesto& c, const ParametriReport& p) {
  const QString centroCosto = centroCostoPagato();
  QueryReport q;
  q.sql = QStringLiteral(
      "select qualRic.idDisciplina, discipline.descrizione as disciplina, %1 as idCcosti, "
      "ccosti.descrizione as centroCosto, qualRic.idQualifica, qualifiche.descrizione as qualifica, "
      "dipendenti.id as idDip, dipendenti.cognome, dipendenti.nome, qualRic.totCompenso, ricevute.NumMeseRif "
      "from qualRic join qualContr on qualContr.id = qualRic.idQualContr "
      "join ricevute on ricevute.id = qualRic.idRicevuta "
      "join contratti on contratti.id = ricevute.idContratto "
      "join discipline on discipline.id = qualRic.idDisciplina "
      "join ccosti on ccosti.id = %1 "
      "join qualifiche on qualifiche.id = qualRic.idQualifica "
      "join dipendenti on dipendenti.id = ricevute.idDip "
      "where ricevute.annoRif = ? and contratti.idCentro = ? and ricevute.deleted = 0 and qualRic.deleted = 0 "
      "and contratti.deleted = 0").arg(centroCosto);
  // This assignment replaces the whole list, so it must come before the filters add their values.
  // The order is that of the question marks: year, centre, then whatever the filters bring.
  q.valori = {p.anno, p.idCentro};
  filtroAutorizzazioni(c.impostazioni, LivelloFiltro::qualificaContratto, q);
  if (p.idSede > 0) q.clausola(QStringLiteral("qualContr.idSede = ?"), {p.idSede});
  // Each key follows its name, so a group is never split by another of
  // the same name.
  q.sql += QStringLiteral(
      " order by discipline.descrizione, qualRic.idDisciplina, ccosti.descrizione, %1, "
      "qualifiche.descrizione, qualRic.idQualifica, dipendenti.cognome, dipendenti.nome, dipendenti.id, "
      "ricevute.NumMeseRif").arg(centroCosto);
  return q;
}

// The lines of either form: the grouping walks the rows and asks for each
// header and closing line in turn.
class Bilancio {
 public:
  // The file is kept by reference: it must already be open and must outlive this object.
  Bilancio(FileReport& file, bool csv) : file_(file), csv_(csv) {}

  void scrivi(RisultatoSQL& rs) {
    bool prima = true;
    for (; !rs.fine(); rs.avanti()) {
      const qint64 d = rs.intero(QStringLiteral("idDisciplina")), k = rs.intero(QStringLiteral("idCcosti")),
                   q = rs.intero(QStringLiteral("idQualifica")), c = rs.intero(QStringLiteral("idDip"));
      // Each flag takes in the one outside it, so a change at one level renews all the inner ones.
      // If the qualification stays 5 while the cost centre goes from 2 to 3, the qualification and
      // the collaborator still start afresh, with sums of their own.
      const bool nuovaD = prima || d != disciplina_.id, nuovoK = nuovaD || k != centro_.id,
                 nuovaQ = nuovoK || q != qualifica_.id, nuovoC = nuovaQ || c != collaboratore_.id;
      // The closing lines print the names and sums of the groups just ended, so they must be
      // written before the assignments below overwrite them.
      if (!prima) chiudi(nuovoC, nuovaQ, nuovoK, nuovaD);
      // The empty braces reset the sums to zero together with the new key and name.
      if (nuovaD) disciplina_ = {d, rs.testo(QStringLiteral("disciplina")), {}};
      if (nuovoK) centro_ = {k, rs.testo(QStringLiteral("centroCosto")), {}};
      if (nuovaQ) qualifica_ = {q, rs.testo(QStringLiteral("qualifica")), {}};
      if (nuovoC)
        collaboratore_ = {c, rs.testo(QStringLiteral("cognome")) + u' ' + rs.testo(QStringLiteral("nome")), {}};
      // The headers read the levels, so they follow the assignments. A new discipline writes its
      // first group header too, and a new cost centre always sets nuovaQ, so these two cases cover
      // every header.
      if (nuovaD)
        intestazioneDisciplina(prima);
      else if (nuovaQ)
        intestazioneGruppo(true);
      prima = false;
      const int mese = int(rs.intero(QStringLiteral("NumMeseRif")));
      // A line with no valid month adds nothing, but it has already opened its groups, so its
      // collaborator still gets a line, with zeros if nothing else counts.
      if (mese < 1 || mese > 12) continue;
      // Every amount goes to all four levels at once, so closing an inner level has nothing to
      // pass on to the outer ones.
      for (Livello* l : {&collaboratore_, &qualifica_, &centro_, &disciplina_})
        l->somme.aggiungi(mese, rs.importo(QStringLiteral("totCompenso")));
    }
    // No further row comes to reveal the end of the last groups, so they are all closed here.
    chiudi(true, true, true, true);
  }

 private:
  // Goes from the innermost level outwards, so that each total stands below the lines it adds up.
  void chiudi(bool collaboratore, bool qualifica, bool centro, bool disciplina) {
    if (collaboratore) rigaCollaboratore();
    if (qualifica) totale(QStringLiteral("TOTALE QUALIFICA "), qualifica_, QString(), QString(), false);
    if (centro)
      totale(csv_ ? QStringLiteral("TOTALE C.D.C. ") : QStringLiteral("TOTALE CENTRO DI COSTO "), centro_,
             QStringLiteral("<font color='#00AA00'><b>"), QStringLiteral("<font color='#00AA00'><b>"), true);
    if (disciplina)
      totale(QStringLiteral("TOTALE SETTORE/DISCIPLINA "), disciplina_, QStringLiteral("<b><font color='#CC0000'>"),
             QStringLiteral("<b><font color='#CC0000'>"), true);
  }

  // The gap separates two disciplines and is left out before the first. The fourteen columns
  // spanned are the name, the twelve months and the total.
  void intestazioneDisciplina(bool prima) {
    if (csv_) return;
    if (!prima) file_.riga(QStringLiteral("<tr><td colspan=14><br>&nbsp;<br>&nbsp;</td></tr>"));
    file_.riga(QStringLiteral("<tr><td align=left colspan=14 bgcolor='#CC0000'><font color='#FFFFFF'><b>'") +
               html(QString(disciplina_.nome).replace(QStringLiteral("generica"),
                                                      QStringLiteral("settore/disciplina generica"))) +
               QStringLiteral("'</b></font></td></tr>"));
    intestazioneGruppo(false);
  }

  void intestazioneGruppo(bool spaziatura) {
    if (csv_) return;
    if (spaziatura) file_.riga(QStringLiteral("<tr><td colspan=14>&nbsp;</td></tr>"));
    file_.riga(QStringLiteral("<tr><td align=left colspan=14 bgcolor='#00AA00'><font color='#FFFFFF'><b>'") +
               html(qualifica_.nome) + QStringLiteral("' - '") +
               html(QString(centro_.nome).replace(QStringLiteral("non definito"),
                                                  QStringLiteral("centro di costo non definito"))) +
               QStringLiteral("'</b></font></td></tr>"));
  }

  // In the export every line repeats its discipline, qualification and cost centre, since that
  // form has no headers. The qualification stands before the cost centre there, the reverse of the
  // grouping, to match the titles.
  void rigaCollaboratore() {
    if (csv_) {
      file_.riga(rigaExportCSV(QStringList{testoCSV(disciplina_.nome), testoCSV(qualifica_.nome),
                                           testoCSV(centro_.nome), testoCSV(collaboratore_.nome)} +
                               collaboratore_.somme.testi()));
      return;
    }
    QString r = QStringLiteral("<tr>") + cellaTesto(collaboratore_.nome);
    for (const QString& t : collaboratore_.somme.testi()) r += QStringLiteral("<td align=right>") + t + QStringLiteral("</td>");
    file_.riga(r + QStringLiteral("</tr>"));
  }

  // `primo` and `importo` are the markup that opens the label and each amount; an empty one means
  // plain bold. The export ignores both, and `spaziatura` as well.
  void totale(const QString& etichetta, const Livello& l, const QString& primo, const QString& importo,
              bool spaziatura) {
    if (csv_) {
      // The three empty cells stand for qualification, cost centre and collaborator, so the months
      // stay under their titles from the fifth column on.
      file_.riga(rigaExportCSV(QStringList{testoCSV(etichetta + l.nome.toUpper()), {}, {}, {}} + l.somme.testi()));
      return;
    }
    if (spaziatura) file_.riga(QStringLiteral("<tr><td colspan=14>&nbsp;</td></tr>"));
    const QString apertura = importo.isEmpty() ? QStringLiteral("<b>") : importo;
    QString r = QStringLiteral("<tr><td align=left>") + (primo.isEmpty() ? QStringLiteral("<b>") : primo) +
                html(etichetta + u'\'' + l.nome.toUpper() + u'\'') + QStringLiteral("</td>");
    for (const QString& t : l.somme.testi()) r += QStringLiteral("<td align=right>") + apertura + t + QStringLiteral("</td>");
    file_.riga(r + QStringLiteral("</tr>"));
  }

  FileReport& file_;
  bool csv_;
  // These are the groups now open, from the outermost to the innermost; scrivi replaces them and
  // the writing methods only read them.
  Livello disciplina_, centro_, qualifica_, collaboratore_;
};

QString aperturaHTML() {
  QStringList titoli;
  for (const char* m : mesi) titoli << QString::fromLatin1(m).toUpper();
  QString t = aperturaTabella(titoli << QStringLiteral("TOTALE"));
  // The blank title above the names goes right after the first row tag, and 4 is that tag's
  // length. This relies on aperturaTabella writing the tag without attributes: if it were not
  // found, indexOf would give -1 and the cell would land at position 3, inside the opening markup.
  const qsizetype riga = t.indexOf(QStringLiteral("<tr>")) + 4;
  return t.insert(riga, QStringLiteral("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>&nbsp;</font>"
                                       "</b></td>"));
}

}  // namespace

std::optional<QString> reportBilancio(const Contesto& c, const ParametriReport& p) {
  const QueryReport q = query(c, p);
  QuerySlot slot(c.db, QStringLiteral("reportBilancio"));
  // The rows are read before the file is opened, so a failed read never gets as far as the file.
  if (!leggiRicevuteReport(c, slot, q)) return std::nullopt;
  FileReport file(c, c.sessione.cartellaReports, QStringLiteral("Bilancio"), QStringLiteral(".html"));
  if (!file.apri()) return std::nullopt;
  // Only the first two header lines are used, and at least two must exist. The title is written
  // below instead, with the centre, the site if chosen and the year.
  const QStringList intestazione = intestazioneReport(p.titolo);
  file.riga(intestazione[0]);
  file.riga(intestazione[1]);
  file.riga(QStringLiteral("<br><br><center><b><font size=+2>") + html(p.titolo) + u' ' +
            html(Ricerche(c.db, c.impostazioni).recuperaNomeCentro(p.idCentro)) + u' ' +
            (p.idSede > 0 ? html(p.sede) : QString()) + QStringLiteral("</font></b><br>COMPETENZA ANNO ") +
            QString::number(p.anno) + QStringLiteral("</center><br><br>"));
  file.riga(aperturaHTML());
  Bilancio(file, false).scrivi(slot.rs());
  file.riga(QStringLiteral("</table>") + piePaginaReport(c.orologio));
  file.riga(QStringLiteral("</body></html>"));
  return file.chiudiEApri();
}

std::optional<QString> reportBilancioCSV(const Contesto& c, const ParametriReport& p) {
  const QString cartella = p.cartellaCSV.trimmed().isEmpty() ? c.sessione.cartellaReports : p.cartellaCSV;
  // The test covers the chosen folder and the fallback alike, and comes before the query, so a
  // missing folder costs no reading.
  if (!QDir(cartella).exists()) {
    c.interazione.messaggio(QStringLiteral("La cartella indicata per l'export in CSV non esiste!"), titoloAttenzione,
                            Icona::errore);
    return std::nullopt;
  }
  const QueryReport q = query(c, p);
  QuerySlot slot(c.db, QStringLiteral("reportBilancioCSV"));
  if (!leggiRicevuteReport(c, slot, q)) return std::nullopt;
  FileReport file(c, cartella, QStringLiteral("Bilancio"), QStringLiteral(".csv"));
  if (!file.apri()) return std::nullopt;
  // Four text titles, twelve months and the total make seventeen columns, as many as
  // rigaCollaboratore and totale write.
  QStringList titoli{QStringLiteral("Settore/Disciplina"), QStringLiteral("Qualifica"), QStringLiteral("Centro di costo"),
                     QStringLiteral("Collaboratore")};
  for (const char* m : mesi) titoli << QString::fromLatin1(m);
  file.riga(rigaExportCSV(titoli << QStringLiteral("TOTALE")));
  Bilancio(file, true).scrivi(slot.rs());
  return file.chiudiEApri();
}

// Both refusals name the field to correct. After them the outcome is Fatto even when the report
// gives no path, because the report has already told the user why.
EsitoAzione<> lanciaReportBilancio(const Contesto& c, const ParametriReport& p) {
  if (p.idCentro <= 0)
    return rifiutoDetto(c.interazione, Rifiuto{QStringLiteral("Specificare un centro sportivo!"),
                                               QStringLiteral("cCentri"), titoloAttenzione, Icona::errore});
  if (p.anno <= 0)
    return rifiutoDetto(c.interazione, Rifiuto{QStringLiteral("Specificare un anno!"), QStringLiteral("cAnni"),
                                               titoloAttenzione, Icona::errore});
  if (p.esportaCSV)
    reportBilancioCSV(c, p);
  else
    reportBilancio(c, p);
  return Fatto{};
}

}  // namespace brivanto
