/*
 * Reads one month of the attendance register from the database and keeps the choices made on the
 * form. The choices narrow step by step: collaborator (held in the session), centre and month,
 * then a contract from popolaContrattiPresenze, then a row from recuperaQualContrattoPresenze,
 * settled by scegliQualifica together with its entry mode. Loading the contracts or the
 * qualification rows forgets the choices below them, so the calls must follow that order. The
 * lists read last stay in members, where the checks, the log texts and the printout find them
 * again.
 */
#include "registro_presenze.h"

#include <QLocale>
#include <algorithm>

#include "ambiente_dati.h"
#include "date.h"
#include "nominativo.h"
#include "impostazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"
#include "voci_presenze.h"

namespace brivanto {

namespace {

// Compares without regard to case; the stable sort leaves entries with equal text in the order the
// query gave them.
void ordina(Elenco& e) {
  std::stable_sort(e.voci.begin(), e.voci.end(),
                   [](const VoceElenco& a, const VoceElenco& b) { return a.testo.compare(b.testo, Qt::CaseInsensitive) < 0; });
}

// Looks an id up among entries already loaded, without going back to the database.
QString testoVoce(const Elenco& e, qint64 id) {
  for (const VoceElenco& v : e.voci)
    if (v.dato == id) return v.testo;
  // An id that is not in the list, or a list not loaded yet, gives an empty text.
  return {};
}

// "#12 (NORD) Istruttore (Nuoto) [-31/03/2026]": the end mark says the
// contract ended early (-) or was prolonged (+).
QString testoContratto(const RisultatoSQL& rs, Ricerche& ricerche) {
  const qint64 id = rs.intero(QStringLiteral("id"));
  const qint64 modello = rs.intero(QStringLiteral("idModello"));
  // With more than one qualification a fixed text stands in for the name, and the lookup of the
  // single qualification is skipped.
  const bool multiple = rs.intero(QStringLiteral("totQualifiche")) > 1;
  const QString qualifiche = multiple ? QStringLiteral("* qualifiche multiple *") : ricerche.qualificaContratto(id);
  const QString parte = modello > 0 ? ricerche.descrizioneModello(modello) + u' ' + qualifiche : qualifiche;
  const QDate fine = leggiData(rs.campo(QStringLiteral("fine")));
  const QDate effettiva = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
  // With an agreed end of 30/06/2026, an effective end of 31/03/2026 gives "-" and one of
  // 31/07/2026 gives "+"; equal dates give no mark.
  const QString segno = effettiva < fine ? QStringLiteral("-") : effettiva > fine ? QStringLiteral("+") : QString();
  // The four texts go in through one arg call, so a "%" followed by a digit inside a name is not
  // taken for a placeholder.
  return QStringLiteral("#%1 (%2) %3 [%4%5]")
      .arg(id)
      .arg(rs.testo(QStringLiteral("sigla")), parte, segno, testoData(effettiva));
}

}  // namespace

// Left joins keep a qualification row whose catalogue entry is missing; its name is then blank.
// The query using this must already have qualContr in its from clause, and the trailing space
// separates it from the "where" appended next.
const QString joinCataloghiPresenze = QStringLiteral(
    "left join qualifiche on qualifiche.id = qualContr.idQualifica "
    "left join discipline on discipline.id = qualContr.idDisciplina "
    "left join ccosti on ccosti.id = qualContr.idCcosti left join sedi on sedi.id = qualContr.idSede ");

// " nord " becomes "[NORD] ", with a space ready for the text that follows; a blank site or
// "UNICA" in any case gives no prefix.
QString prefissoSede(const QString& sede) {
  const QString s = sede.trimmed().toUpper();
  return s.isEmpty() || s == QLatin1String("UNICA") ? QString() : u'[' + s + QStringLiteral("] ");
}

QString descrizioneQualifica(const RisultatoSQL& rs) {
  return rs.testo(QStringLiteral("qualifica")) + QStringLiteral(" (") + rs.testo(QStringLiteral("disciplina")) +
         QStringLiteral(" / ") + rs.testo(QStringLiteral("cdc")) + u')';
}

// The first two members are set from the parameter because they are declared before c_, which is
// not built yet at that point. The collaborator found in the session is copied once into
// idDipIniziale_, so later choices change idDip() but not whom the form was opened on.
RegistroPresenze::RegistroPresenze(const Contesto& contesto)
    : anno(contesto.orologio.oggi().year()),
      mese(contesto.orologio.oggi().month()),
      c_(contesto),
      idDipIniziale_(contesto.sessione.idDipCorrente) {}

qint64 RegistroPresenze::idDip() const { return c_.sessione.idDipCorrente; }

// Writes to the session and leaves the lists as they are: the contracts and attendance of the
// previous collaborator stay until they are loaded again.
void RegistroPresenze::scegliCollaboratore(qint64 idDip) { c_.sessione.idDipCorrente = idDip; }

// The result is also kept in centri_, from which voceCentro takes the centre's name for the log
// and the print.
Elenco RegistroPresenze::elencoCentri() {
  centri_ = elencoCombo(c_.db, 0, QStringLiteral("centrisportivi"), QString(), QStringLiteral("id"),
                        QStringLiteral("sigla"), {}, filtroIdIn(QStringLiteral("id"), c_.impostazioni.centriAuth));
  return centri_;
}

// Builds the statement and its bound values side by side: a value must be appended in the same
// order as its "?" appears in the text.
Elenco RegistroPresenze::elencoCollaboratori(ValiditaContratto stato) {
  collaboratori_ = Elenco();
  QString sql = QStringLiteral("select id, nome, cognome from dipendenti where id = ?");
  QVariantList valori{idDipIniziale_};
  if (idDipIniziale_ <= 0) {
    const QDate oggi = c_.orologio.oggi();
    const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), c_.impostazioni.centriAuth);
    const Filtro sedi = filtroIdIn(QStringLiteral("qualContr.idSede"), c_.impostazioni.sediAuth);
    // A collaborator with several matching contracts would come back once per contract; distinct
    // reduces them to one entry.
    sql = QStringLiteral("select distinct dipendenti.id, dipendenti.nome, dipendenti.cognome from dipendenti, contratti "
                         "where contratti.idDip = dipendenti.id and dipendenti.deleted = 0 and contratti.deleted = 0 "
                         "and contratti.idTipoContratto <> ? and ");
    valori = {tipoForfettario};
    if (stato == ValiditaContratto::scaduto) sql += QStringLiteral("contratti.dataFineEFF < ?");
    if (stato == ValiditaContratto::attivo) sql += QStringLiteral("contratti.dataFineEFF >= ?");
    // Today is the first date bound in the three states alike; a contract ending today counts as
    // active, not as expired.
    valori << valoreData(oggi);
    // On 10/03/2026 this takes effective ends from 10/03/2026 to 09/04/2026, both included.
    if (stato == ValiditaContratto::inScadenza) {
      sql += QStringLiteral("contratti.dataFineEFF >= ? and contratti.dataFineEFF <= ?");
      valori << valoreData(oggi.addDays(30));
    }
    if (!centri.sql.isEmpty()) {
      sql += QStringLiteral(" and ") + centri.sql;
      valori += centri.valori;
    }
    // The site belongs to the qualification rows, not to the contract, so one live row at a
    // permitted site is enough for the contract to count.
    if (!sedi.sql.isEmpty()) {
      sql += QStringLiteral(" and exists (select 1 from qualContr where qualContr.idContratto = contratti.id and "
                            "qualContr.deleted = 0 and ") +
             sedi.sql + u')';
      valori += sedi.valori;
    }
  }
  QuerySlot slot(c_.db, QStringLiteral("collaboratoriPresenze"));
  // A failed query leaves ok false and the list without entries, which lets the caller tell it
  // from a search that found nobody.
  collaboratori_.ok = slot.esegui(sql, valori);
  for (RisultatoSQL& rs = slot.rs(); collaboratori_.ok && !rs.fine(); rs.avanti())
    collaboratori_.voci << VoceElenco{cognomeNome(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome"))),
                                      int(rs.intero(QStringLiteral("id")))};
  ordina(collaboratori_);
  return collaboratori_;
}

// The count follows the year too: February 2028 gives "01" to "29". A year and month that form no
// valid date give an empty list.
QStringList RegistroPresenze::giorni() const {
  QStringList g;
  const int ultimo = QDate(anno, mese, 1).daysInMonth();
  for (int d = 1; d <= ultimo; ++d) g << QStringLiteral("%1").arg(d, 2, 10, QChar(u'0'));
  return g;
}

// In force in the month: begun by its last day, not ended before the last
// day of the previous month.
const QList<ContrattoPresenze>& RegistroPresenze::popolaContrattiPresenze() {
  // The old contracts and the choices made from them go before the query runs, so a failed read
  // cannot leave the previous month's contract selected.
  contratti_.clear();
  qualifiche_.clear();
  idContratto_ = -1;
  scegliQualifica(-1);
  const QDate primo(anno, mese, 1);
  const QDate fineMese(anno, mese, primo.daysInMonth());
  QString sql = QStringLiteral(
      "select contratti.id, contratti.idModello, contratti.totQualifiche, contratti.fine, contratti.dataFineEFF, "
      "centriSportivi.sigla from contratti, centriSportivi, dipendenti where contratti.idCentro = centriSportivi.id "
      "and contratti.idDip = dipendenti.id and contratti.idDip = ? and contratti.idCentro = ? and "
      "contratti.deleted = 0 and contratti.idTipoContratto <> ? and contratti.inizio <= ? and "
      "contratti.dataFineEFF >= ?");
  // The values follow the order of the placeholders; those of the centre filter come after them,
  // as its text does.
  QVariantList valori{idDip(), idCentro, tipoForfettario, valoreData(fineMese), valoreData(primo.addDays(-1))};
  if (const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), c_.impostazioni.centriAuth);
      !centri.sql.isEmpty()) {
    sql += QStringLiteral(" and ") + centri.sql;
    valori += centri.valori;
  }
  QuerySlot slot(c_.db, QStringLiteral("contrattiPresenze"));
  if (!slot.esegui(sql, valori)) return contratti_;
  Ricerche ricerche(c_.db, c_.impostazioni);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    contratti_ << ContrattoPresenze{rs.intero(QStringLiteral("id")), testoContratto(rs, ricerche),
                                    leggiData(rs.campo(QStringLiteral("dataFineEFF")))};
  // The order is that of the text, which starts with "#" and the id: "#10" comes before "#9".
  std::stable_sort(contratti_.begin(), contratti_.end(), [](const ContrattoPresenze& a, const ContrattoPresenze& b) {
    return a.testo.compare(b.testo, Qt::CaseInsensitive) < 0;
  });
  return contratti_;
}

// The contract is recorded before its rows are read. If the read fails it stays chosen with no
// qualification row, and aggiungi then refuses for want of one.
const QList<QualificaPresenze>& RegistroPresenze::recuperaQualContrattoPresenze(qint64 idContratto) {
  idContratto_ = idContratto;
  qualifiche_.clear();
  scegliQualifica(-1);
  QuerySlot slot(c_.db, QStringLiteral("qualifichePresenze"));
  if (!slot.esegui(QStringLiteral("select qualContr.id, qualContr.idUMcompenso, qualContr.percentuale, sedi.sigla as sede, "
                                  "qualifiche.descrizione as qualifica, discipline.descrizione as disciplina, "
                                  "ccosti.descrizione as cdc from qualContr ") +
                       joinCataloghiPresenze +
                       QStringLiteral("where qualContr.idContratto = ? and qualContr.deleted = 0 order by qualContr.id"),
                   {idContratto}))
    return qualifiche_;
  // The position in this list is the index scegliQualifica expects, so a list shown to the user
  // must keep the same order.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    qualifiche_ << QualificaPresenze{rs.intero(QStringLiteral("id")),
                                     prefissoSede(rs.testo(QStringLiteral("sede"))) + descrizioneQualifica(rs),
                                     rs.intero(QStringLiteral("idUMcompenso")),
                                     rs.campo(QStringLiteral("percentuale")).toDouble() > 0};
  return qualifiche_;
}

// An index outside the list counts as no choice. In that case modo_ keeps its earlier value while
// the function returns none, so the return value tells whether a row is chosen and modo() does
// not.
std::optional<ModoInserimento> RegistroPresenze::scegliQualifica(int indice) {
  qualifica_ = indice >= 0 && indice < qualifiche_.size() ? indice : -1;
  if (qualifica_ >= 0) modo_ = modoPerUnita(qualifiche_[qualifica_].idUM);
  return qualifica_ >= 0 ? modo_ : std::nullopt;
}

bool RegistroPresenze::qualificaPercentuale() const { return qualifica_ >= 0 && qualifiche_[qualifica_].percentuale; }

// Reads the month again from the database and replaces righe_, which elimina and the print work
// from; after a failed query the list is empty.
const QList<RigaPresenza>& RegistroPresenze::popolaPresenze() {
  righe_.clear();
  const QDate primo(anno, mese, 1);
  QuerySlot slot(c_.db, QStringLiteral("presenzeMese"));
  // The range is half open: for March 2026 it runs from 01/03/2026 up to but not including
  // 01/04/2026, so a day stored with a time on the 31st is still found.
  if (!slot.esegui(
          QStringLiteral("select presenze.id, presenze.giorno, presenze.totale, presenze.unitaMisura, presenze.iOre, "
                         "presenze.iMin, presenze.fOre, presenze.fMin, presenze.noteAgg, presenze.incassato, "
                         "qualContr.compenso, qualContr.percentuale, centriSportivi.sigla as centro, sedi.sigla as sede, "
                         "qualifiche.descrizione as qualifica, discipline.descrizione as disciplina, "
                         "ccosti.descrizione as cdc from presenze join qualContr on qualContr.id = presenze.idQualContr "
                         "join centriSportivi on centriSportivi.id = presenze.idCentro ") +
              joinCataloghiPresenze +
              QStringLiteral("where presenze.idDip = ? and presenze.idCentro = ? and presenze.giorno >= ? and "
                             "presenze.giorno < ? and presenze.deleted = 0 and qualContr.deleted = 0 "
                             "order by presenze.giorno, presenze.id"),
          {idDip(), idCentro, valoreData(primo), valoreData(primo.addMonths(1))}))
    return righe_;
  // Asked once before the loop, since the right to see amounts does not depend on the row.
  const bool importi = abilitatoGestione(c_.impostazioni, c_.sessione);
  const QLocale italiano(QLocale::Italian);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QDate giorno = leggiData(rs.campo(QStringLiteral("giorno")));
    const int orari[] = {int(rs.intero(QStringLiteral("iOre"))), int(rs.intero(QStringLiteral("iMin"))),
                         int(rs.intero(QStringLiteral("fOre"))), int(rs.intero(QStringLiteral("fMin")))};
    const double totale = rs.campo(QStringLiteral("totale")).toDouble();
    QString quantita = testoQuantita(totale) + u' ' + rs.testo(QStringLiteral("unitaMisura"));
    // Four zeros mean that no times were entered, and the quantity then stands alone; apriModifica
    // uses the same test.
    if (orari[0] + orari[1] + orari[2] + orari[3] > 0) {
      const auto due = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
      quantita += QStringLiteral(" (%1:%2 - %3:%4)").arg(due(orari[0]), due(orari[1]), due(orari[2]), due(orari[3]));
    }
    const std::optional<Money> importo = importoPresenza(rs.importo(QStringLiteral("compenso")), totale,
                                          rs.importo(QStringLiteral("incassato")),
                                          rs.campo(QStringLiteral("percentuale")).toDouble());
    // The prefix ends in a space meant for a text after it; here the site comes last, so the space
    // is trimmed: "NORD [VASCA]".
    const QString sede = prefissoSede(rs.testo(QStringLiteral("sede"))).trimmed();
    // The order of the cells matters beyond display: elimina takes the day, the centre and the
    // qualification for its log line from cells 0, 1 and 2.
    righe_ << RigaPresenza{rs.intero(QStringLiteral("id")), giorno,
                           {italiano.toString(giorno, QStringLiteral("dddd, d")),
                            rs.testo(QStringLiteral("centro")) + (sede.isEmpty() ? QString() : u' ' + sede),
                            descrizioneQualifica(rs), quantita, rs.testo(QStringLiteral("noteAgg")),
                            !importi ? QStringLiteral("xxx") : importo ? importo->formato() : QString()}};
  }
  return righe_;
}

bool RegistroPresenze::aggiuntaPossibile(const QString& quantita, const QString& incassato) const {
  // A row being edited already has its centre and qualification stored, so the three choices are
  // not asked for.
  const bool scelte = (qualifica_ >= 0 && idCentro > 0 && idContratto_ > 0) || inModifica();
  return scelte && (numeroDigitato(quantita) > 0 || importoOZero(incassato) > Money());
}

// The pointer leads into contratti_ and holds until that list is filled again; it is null when no
// contract is chosen or the chosen one is not in the list.
const ContrattoPresenze* RegistroPresenze::contrattoScelto() const {
  for (const ContrattoPresenze& k : contratti_)
    if (k.id == idContratto_) return &k;
  return nullptr;
}

// Depends on elencoCollaboratori having been called, and on the current collaborator being in that
// list; otherwise the name is empty.
QString RegistroPresenze::voceCollaboratore() const { return testoVoce(collaboratori_, idDip()); }
QString RegistroPresenze::voceCentro() const { return testoVoce(centri_, idCentro); }

QString RegistroPresenze::voceContratto() const {
  const ContrattoPresenze* k = contrattoScelto();
  return k ? k->testo : QString();
}

}  // namespace brivanto
