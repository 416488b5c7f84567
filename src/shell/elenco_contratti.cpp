#include "elenco_contratti.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "ambiente_dati.h"
#include "date.h"
#include "dialetto.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "nominativo.h"
#include "ricerche.h"

namespace brivanto {

namespace {

const QString tooltipBloccata = QStringLiteral("Scheda attualmente aperta da un altro utente!");

// "2019-08-31" as "31/08/19" and as "20190831".
QString dataBreve(const QString& iso) {
  if (iso.size() < 10) return {};
  const QChar* d = iso.constData();
  const QChar breve[] = {d[8], d[9], u'/', d[5], d[6], u'/', d[2], d[3]};
  return QString(breve, std::size(breve));
}
QString dataOrdine(const QString& iso) {
  if (iso.size() < 10 || iso[4] != u'-' || iso[7] != u'-') return iso.left(10).remove(u'-');
  const QChar* d = iso.constData();
  const QChar ordine[] = {d[0], d[1], d[2], d[3], d[5], d[6], d[8], d[9]};
  return QString(ordine, std::size(ordine));
}

// The ids of a row's key joined by "-", written in one go: a list of
// thousands of rows makes one key each.
QString chiaveRiga(std::initializer_list<qint64> ids) {
  char16_t testo[4 * 21];
  char16_t* fine = testo;
  for (const qint64 id : ids) {
    if (fine != testo) *fine++ = u'-';
    char16_t cifre[20];
    char16_t* p = std::end(cifre);
    quint64 resto = id < 0 ? 0 - quint64(id) : quint64(id);
    do *--p = char16_t(u'0' + resto % 10);
    while ((resto /= 10) > 0);
    if (id < 0) *--p = u'-';
    fine = std::copy(p, std::end(cifre), fine);
  }
  return QString(reinterpret_cast<const QChar*>(testo), fine - testo);
}

// A statement put together clause by clause, with its bound values.
struct IstruzioneElenco {
  QString sql;
  QVariantList valori;
  void aggiungi(const QString& condizione, const QVariantList& v = {}) {
    sql += QStringLiteral(" and ") + condizione;
    valori += v;
  }
  void aggiungi(const Filtro& f) {
    if (!f.sql.isEmpty()) aggiungi(f.sql, f.valori);
  }
};

// Names are compared composed: one an older release stored with combining
// accents is found by the name typed whole.
QString condizioneLibera() {
  return QStringLiteral(
      "(composto(dipendenti.cognome) like ? escape '\\' or composto(dipendenti.nome) like ? escape '\\' or "
      "dipendenti.codFiscale like ? escape '\\')");
}

// Each word of the free text is searched on its own, in the surname, the
// name or the tax code: "Longo Alessandro" and "alessandro longo" find the
// collaborators that hold both. A word is searched as typed (composed, its
// apostrophes stored as backticks, as every name is): "%" and "_" match
// themselves.
void aggiungiLibero(IstruzioneElenco& i, const QString& testo) {
  for (const QString& parola : testo.simplified().split(u' ', Qt::SkipEmptyParts)) {
    const QString m = modelloContiene(testoSalvato(parola));
    i.aggiungi(condizioneLibera(), {m, m, m});
  }
}

void aggiungiStato(IstruzioneElenco& i, StatoContratto stato, const QDate& oggi) {
  const QVariant oggiSql = valoreData(oggi);
  switch (stato) {
    case StatoContratto::scaduto: i.aggiungi(QStringLiteral("contratti.dataFineEFF < ?"), {oggiSql}); break;
    case StatoContratto::attivo: i.aggiungi(QStringLiteral("contratti.dataFineEFF >= ?"), {oggiSql}); break;
    case StatoContratto::inScadenza:
      i.aggiungi(QStringLiteral("(contratti.dataFineEFF >= ? and contratti.dataFineEFF <= ?)"),
                 {oggiSql, valoreData(oggi.addDays(30))});
      break;
    case StatoContratto::futuro: i.aggiungi(QStringLiteral("contratti.inizio > ?"), {oggiSql}); break;
    case StatoContratto::tutti: break;
  }
}

void aggiungiId(IstruzioneElenco& i, const QString& colonna, qint64 id) {
  if (id >= 0) i.aggiungi(colonna + QStringLiteral(" = ?"), {id});
}

// The filters of the full list, in their order; true when the search
// counts as unfiltered (no year, no id filter, no state).
bool aggiungiFiltri(IstruzioneElenco& i, const FiltriContratti& f, const QDate& oggi) {
  if (f.annoScadenza > 0) i.aggiungi(QStringLiteral("year(contratti.dataFineEFF) = ?"), {f.annoScadenza});
  aggiungiId(i, QStringLiteral("contratti.idCentro"), f.idCentro);
  aggiungiId(i, QStringLiteral("qualContr.idSede"), f.idSede);
  aggiungiId(i, QStringLiteral("contratti.idTipoContratto"), f.idTipoContratto);
  aggiungiId(i, QStringLiteral("qualContr.idUMcompenso"), f.idUMCompenso);
  aggiungiId(i, QStringLiteral("qualContr.idQualifica"), f.idQualifica);
  aggiungiId(i, QStringLiteral("qualContr.idDisciplina"), f.idDisciplina);
  aggiungiId(i, QStringLiteral("qualContr.idCcosti"), f.idCdC);
  aggiungiId(i, QStringLiteral("contratti.idModello"), f.idModello);
  aggiungiStato(i, f.stato, oggi);
  if (f.qualifiche == NumeroQualifiche::singola) i.aggiungi(QStringLiteral("contratti.totQualifiche = 1"));
  if (f.qualifiche == NumeroQualifiche::multipla) i.aggiungi(QStringLiteral("contratti.totQualifiche > 1"));
  const bool nessunId = f.idCentro < 0 && f.idSede < 0 && f.idTipoContratto < 0 && f.idUMCompenso < 0 &&
                        f.idQualifica < 0 && f.idDisciplina < 0 && f.idCdC < 0 && f.idModello < 0;
  return f.annoScadenza == 0 && nessunId && f.stato == StatoContratto::tutti;
}

// The compact list: the filters of the qualification rows in one sub-select.
bool aggiungiFiltriCompatti(IstruzioneElenco& i, const FiltriContratti& f, const LettoreElenco& l) {
  if (f.annoScadenza > 0) i.aggiungi(QStringLiteral("year(contratti.dataFineEFF) = ?"), {f.annoScadenza});
  aggiungiId(i, QStringLiteral("contratti.idCentro"), f.idCentro);
  aggiungiId(i, QStringLiteral("contratti.idTipoContratto"), f.idTipoContratto);
  if (f.idSede >= 0 || f.idUMCompenso >= 0 || f.idQualifica >= 0 || f.idDisciplina >= 0 || f.idCdC >= 0) {
    IstruzioneElenco sotto{QStringLiteral("contratti.id in (select idContratto from qualContr where deleted = 0"), {}};
    sotto.aggiungi(filtroIdIn(QStringLiteral("idSede"), l.sediAuth));
    aggiungiId(sotto, QStringLiteral("idSede"), f.idSede);
    aggiungiId(sotto, QStringLiteral("idUMCompenso"), f.idUMCompenso);
    aggiungiId(sotto, QStringLiteral("idQualifica"), f.idQualifica);
    aggiungiId(sotto, QStringLiteral("idDisciplina"), f.idDisciplina);
    aggiungiId(sotto, QStringLiteral("idCcosti"), f.idCdC);
    i.aggiungi(sotto.sql + u')', sotto.valori);
  }
  aggiungiId(i, QStringLiteral("contratti.idModello"), f.idModello);
  aggiungiStato(i, f.stato, l.oggi);
  if (f.qualifiche == NumeroQualifiche::singola) i.aggiungi(QStringLiteral("contratti.totQualifiche = 1"));
  if (f.qualifiche == NumeroQualifiche::multipla) i.aggiungi(QStringLiteral("contratti.totQualifiche > 1"));
  const bool nessunId = f.idCentro < 0 && f.idSede < 0 && f.idTipoContratto < 0 && f.idUMCompenso < 0 &&
                        f.idQualifica < 0 && f.idDisciplina < 0 && f.idCdC < 0 && f.idModello < 0;
  return f.annoScadenza == 0 && nessunId && f.stato == StatoContratto::tutti;
}

// The column a list ordered by campoOrder is ordered by; none for the
// collaborators' order, the default and that of a column without one of its
// own.
QString colonnaOrdine(const QString& campoOrder, bool compatto, dialetto::Motore m) {
  const auto testo = [m](const char* colonna) { return dialetto::ordineSenzaMaiuscole(m, QLatin1String(colonna)); };
  const QString c = campoOrder.trimmed().toUpper();
  if (c == QLatin1String("INIZIO")) return QStringLiteral("contratti.inizio");
  if (c == QLatin1String("FINE")) return QStringLiteral("contratti.dataFineEFF");
  if (c == QLatin1String("CENTRO SPORTIVO")) return testo("centriSportivi.sigla");
  if (compatto) return {};
  if (c == QLatin1String("COMPENSO")) return QStringLiteral("qualContr.compenso");
  if (c == QLatin1String("QUALIFICA")) return testo("qualifiche.descrizione");
  if (c == QLatin1String("SETTORE / DISCIPLINA")) return testo("discipline.descrizione");
  return {};
}

// By the column, or by the collaborators' names (perNome), the latest end
// first, and grouped by contract; rows of equal value keep the order of
// their contracts and rows, the same on either engine, which would
// otherwise give them as its plan reads them.
QString ordinamento(const QString& colonna, const QString& perNome, bool semOrder, bool compatto) {
  const QString parita = compatto ? QStringLiteral(", contratti.id") : QStringLiteral(", contratti.id, qualContr.id");
  if (!colonna.isEmpty()) return QStringLiteral(" order by ") + colonna + parita;
  const QString nomi = QStringLiteral(" order by ") + perNome + QStringLiteral(", contratti.fine desc");
  if (semOrder && !compatto)
    return nomi + QStringLiteral(", contratti.id, qualifiche.descrizione, discipline.descrizione, sedi.sigla, "
                                 "qualContr.id");
  return nomi + parita;
}

// The end mark: "-" ended early, "+" prolonged. The end before the last
// change counts when there is one, else the agreed end.
QString segnoFine(const QString& fineEff, const QString& fine, const QString& precedente) {
  const QString& confronto = precedente.isEmpty() ? fine : precedente;
  if (fineEff < confronto) return QStringLiteral("-");
  if (fineEff > confronto) return QStringLiteral("+");
  return {};
}

// What the cell of a row's pay shows.
struct Compenso {
  Money importo;
  qint64 idUM = 0;
  double percentuale = 0;
  bool netto = false;        // agreed net pay
  bool nonStampato = false;  // row not printed in the contract
  bool operator==(const Compenso&) const = default;
};
size_t qHash(const Compenso& k, size_t seme = 0) {
  return qHashMulti(seme, k.importo.decimillesimi(), k.idUM, k.percentuale, k.netto, k.nonStampato);
}

// "x *25,00 / H +10,00%": net pay marked "*", the unit, the share of the
// takings, "x " for a row not printed in the contract.
QString cellaCompenso(const Compenso& k) {
  QString c;
  if (k.nonStampato) c += u"x ";
  if (k.netto) c += u'*';
  if (k.importo > Money()) {
    c += formatEuro(k.importo);
    c += u" / ";
    c += siglaUM(k.idUM, false);
  }
  if (k.percentuale > 0) {
    c += u" +";
    c += formatEuro(Money::daDecimillesimi(std::llround(k.percentuale * Money::scala)));
    c += u'%';
  }
  return c;
}

// The columns a row is read from, their positions found once per statement.
// The collaborator's data and the texts of the centre, site,
// qualification, discipline and cost centre are not among them: a list of
// thousands of rows names each collaborator on several rows and a few of
// the others on all, and reading each text again for every row was most of
// the list's time. They come from Testi, by id.
enum class C {
  idContr, idDip, idCentro, dataFineEFF, dataPrecFINE, inizio, fine, idTipoContratto, idSede, compenso, compLordo,
  percentuale, idModello, totQualifiche, idQualContr, idQualifica, idDisciplina, idUMcompenso, idCcosti, stampaQual,
  numero
};
const char* const nomiCampi[int(C::numero)] = {
    "idContr",     "idDip",         "idCentro",    "dataFineEFF", "dataPrecFINE", "inizio",       "fine",
    "idTipoContratto", "idSede",    "compenso",    "compLordo",   "percentuale",  "idModello",    "totQualifiche",
    "idQualContr", "idQualifica",   "idDisciplina", "idUMcompenso", "idCcosti",   "stampaQual"};

// A collaborator as the rows show him.
struct Collaboratore {
  QString cognome, nome;
  bool senzaResidenza = false;  // region or comune missing
  bool bloccato = false;        // his card is open on a PC
  Money totale;                 // totCompensoRic
};

// The texts the cells show of the small tables, and the collaborators, by
// id, read once a fill: each cell shares its text instead of a copy of its
// own.
struct Testi {
  QHash<qint64, QString> modelli, centri, sedi, qualifiche, discipline, ccosti;
  QHash<qint64, Collaboratore> collaboratori;
};

// The tables a row names by id, in the order of the parts of the statement
// that reads their texts, with the row's column that names each.
enum class T { collaboratori, modelli, centri, sedi, qualifiche, discipline, ccosti, numero };
const char* const colonneId[int(T::numero)] = {"idDip",       "idModello",    "idCentro", "idSede",
                                               "idQualifica", "idDisciplina", "idCcosti"};
using IdNominati = std::array<QSet<qint64>, int(T::numero)>;

// The ids the rows name, of each table. Rows of one collaborator, centre or
// site follow each other: an id like the row above's is not looked up again.
IdNominati idNominati(RisultatoSQL& rs) {
  int posizione[int(T::numero)];
  qint64 sopra[int(T::numero)];
  for (int t = 0; t < int(T::numero); ++t) {
    posizione[t] = rs.indice(QLatin1String(colonneId[t]));
    sopra[t] = -1;
  }
  IdNominati ids;
  for (rs.primaRiga(); !rs.fine(); rs.avanti())
    for (int t = 0; t < int(T::numero); ++t)
      if (posizione[t] >= 0)
        if (const qint64 id = rs.riga()[posizione[t]].toLongLong(); id != sopra[t]) ids[t].insert(sopra[t] = id);
  rs.primaRiga();
  return ids;
}

// One statement reads the collaborators and the texts of the small tables
// that the list shows (the compact list shows none of the qualification
// rows): a server is asked once. By id, each table's ids bound as one
// value; otherwise the tables whole.
QString istruzioneTesti(dialetto::Motore m, bool compatto, bool perId) {
  const QString dove = perId ? QStringLiteral(" where ") + dialetto::inElencoId(m, QStringLiteral("id")) : QString();
  QString sql = QStringLiteral("select %1 as tabella, id, cognome as testo, nome, idRegione, idComune, bloccato, "
                               "totCompensoRic from dipendenti")
                    .arg(int(T::collaboratori)) +
                dove;
  const struct {
    T tabella;
    const char* nome;
    const char* testo;
  } piccole[] = {{T::modelli, "modelliContratti", "descrizione"}, {T::centri, "centriSportivi", "sigla"},
                 {T::sedi, "sedi", "sigla"},                      {T::qualifiche, "qualifiche", "descrizione"},
                 {T::discipline, "discipline", "descrizione"},    {T::ccosti, "ccosti", "descrizione"}};
  for (const auto& p : piccole)
    if (!compatto || p.tabella <= T::centri)
      sql += QStringLiteral(" union all select %1, id, %2, null, 0, 0, 0, 0 from %3")
                 .arg(int(p.tabella))
                 .arg(QLatin1String(p.testo), QLatin1String(p.nome)) +
             dove;
  return sql;
}

QString elencoId(const QSet<qint64>& ids) {
  QString testo;
  testo.reserve(ids.size() * 6);
  for (const qint64 id : ids) {
    if (!testo.isEmpty()) testo += u',';
    testo += QString::number(id);
  }
  return testo;
}

// Read after the rows, so that every collaborator and text a row names is
// there, whatever another PC wrote meanwhile: only those the rows name when
// `ids` are given.
std::optional<Testi> testi(AmbienteDati& db, bool compatto, const IdNominati* ids) {
  QVariantList valori;
  if (ids)
    for (int t = 0; t <= (compatto ? int(T::centri) : int(T::ccosti)); ++t) valori << elencoId((*ids)[t]);
  QuerySlot& s = db.strSQLget;
  if (!s.esegui(istruzioneTesti(db.motore(), compatto, ids), valori)) return std::nullopt;
  Testi t;
  QHash<qint64, QString>* piccole[] = {&t.modelli, &t.centri, &t.sedi, &t.qualifiche, &t.discipline, &t.ccosti};
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    const qint64 tabella = rs.campo(0).toLongLong(), id = rs.campo(1).toLongLong();
    QString testo = rs.campo(2).toString();
    if (tabella == int(T::collaboratori)) {
      t.collaboratori.insert(id, {std::move(testo), rs.campo(3).toString(),
                                  rs.campo(4).toLongLong() == 0 || rs.campo(5).toLongLong() == 0,
                                  rs.campo(6).toLongLong() > 0, Money::daDecimillesimi(rs.campo(7).toLongLong())});
    } else if (tabella == int(T::sedi)) {
      // The site "UNICA" is no site to show.
      testo = testo.trimmed();
      t.sedi.insert(id, testo.compare(QLatin1String("UNICA"), Qt::CaseInsensitive) == 0 ? QString() : testo);
    } else if (tabella == int(T::ccosti)) {
      // "non definito" is no cost centre.
      t.ccosti.insert(id, testo.remove(QStringLiteral("non definito")));
    } else if (tabella > int(T::collaboratori) && tabella < int(T::numero)) {
      piccole[tabella - 1]->insert(id, testo);
    }
  }
  s.rs().chiudi();
  return t;
}

// What repeats from the row above, for the ditto marks.
struct Memorie {
  qint64 idDip = -1;
  QString centro, tipo, inizio, fine, cdc;
  void azzeraDate() { inizio.clear(), fine.clear(), cdc.clear(); }
};

class Lettura {
 public:
  Lettura(const LettoreElenco& l, Testi testi, bool compatto, bool semOrder)
      : l_(l), t_(std::move(testi)), compatto_(compatto), semOrder_(semOrder) {}

  void righeContratti(RisultatoSQL& rs, ElencoLetto& e);
  void righeSenzaContratto(RisultatoSQL& rs, ElencoLetto& e, bool inRosso);
  bool mostrato(qint64 idDip) const { return idMostrati_.contains(idDip); }

 private:
  void collaboratore(RigaContratto& r, const QString& cognome, const QString& nome, qint64 bloccato) const;
  QString tipo(qint64 totQualifiche, qint64 idModello, qint64 idTipo) const;

  const LettoreElenco& l_;
  Testi t_;
  bool compatto_;
  bool semOrder_;
  QSet<qint64> idMostrati_;
  // The cells of the amounts, which repeat from row to row.
  QHash<Compenso, QString> compensi_;
};

void Lettura::collaboratore(RigaContratto& r, const QString& cognome, const QString& nome, qint64 bloccato) const {
  r.celle[0] = cognomeNome(cognome, nome);
  r.ordine[0] = r.celle[0];
  if (bloccato > 0) {
    r.celle[0] = QStringLiteral("! ") + r.celle[0];
    r.coloreCollaboratore = ColoreCella::bloccata;
    r.grassetto = true;
    r.descrizione = tooltipBloccata;
  }
}

QString Lettura::tipo(qint64 totQualifiche, qint64 idModello, qint64 idTipo) const {
  const QString prefisso = totQualifiche > 1 ? QStringLiteral("M-") : QString();
  return prefisso + (idModello > 0 ? t_.modelli.value(idModello) : descrizioneTipoContratto(idTipo));
}

void Lettura::righeContratti(RisultatoSQL& rs, ElencoLetto& e) {
  int posizione[int(C::numero)];
  for (int i = 0; i < int(C::numero); ++i) posizione[i] = rs.indice(QLatin1String(nomiCampi[i]));
  // The compact list reads no qualification rows: those fields are empty.
  static const QVariant nessuno;
  const std::vector<QVariant>* riga = nullptr;
  const auto v = [&riga, &posizione](C k) -> const QVariant& {
    const int i = posizione[int(k)];
    return i < 0 ? nessuno : (*riga)[i];
  };
  const QString oggi = l_.oggi.toString(Qt::ISODate), fraUnMese = l_.oggi.addDays(30).toString(Qt::ISODate);
  QSet<qint64> collaboratori, contratti;
  Memorie m;
  // The balance cell of the collaborator of the row above.
  qint64 idSaldo = -1;
  QString saldo;
  const int colonne = compatto_ ? colonneElencoCompatto().size() : colonneElenco().size();
  e.righe.reserve(e.righe.size() + rs.numeroRighe());
  for (; !rs.fine(); rs.avanti()) {
    riga = &rs.riga();
    RigaContratto r;
    r.celle = QStringList(colonne);
    r.ordine = QVariantList(colonne);
    r.idDip = v(C::idDip).toLongLong();
    const Collaboratore& k = t_.collaboratori[r.idDip];
    const qint64 idContr = v(C::idContr).toLongLong(), idCentro = v(C::idCentro).toLongLong();
    r.chiave = compatto_ ? chiaveRiga({r.idDip, idCentro, idContr})
                         : chiaveRiga({r.idDip, idCentro, idContr, v(C::idQualContr).toLongLong()});
    contratti.insert(idContr);
    const QString fineEff = v(C::dataFineEFF).toString().left(10);
    // The collaborator, once per group.
    if (!semOrder_ || r.idDip != m.idDip) {
      collaboratore(r, k.cognome, k.nome, 0);
      collaboratori.insert(r.idDip);
      idMostrati_.insert(r.idDip);
      m = Memorie{r.idDip, {}, {}, {}, {}, {}};
    }
    // Colours of the collaborator: lock over threshold over a missing residence.
    if (k.senzaResidenza) r.coloreCollaboratore = ColoreCella::blu;
    if (k.totale > l_.sogliaEsenzione) {
      r.coloreCollaboratore = ColoreCella::oliva;
      r.grassetto = true;
    }
    if (k.bloccato) {
      if (!r.celle[0].isEmpty()) r.celle[0] = QStringLiteral("! ") + r.celle[0];
      r.coloreCollaboratore = ColoreCella::bloccata;
      r.grassetto = true;
      r.descrizione = tooltipBloccata;
    }
    int c = 1;
    const QString centro = t_.centri.value(idCentro);
    if (!semOrder_ || centro != m.centro) {
      r.celle[c] = centro;
      m.centro = centro;
      m.azzeraDate();
    } else {
      r.celle[c] = dittoA;
    }
    r.ordine[c++] = centro;
    const QString tipoContratto =
        tipo(v(C::totQualifiche).toLongLong(), v(C::idModello).toLongLong(), v(C::idTipoContratto).toLongLong());
    if (semOrder_ && tipoContratto == m.tipo) {
      r.celle[c] = dittoA;
    } else {
      r.celle[c] = tipoContratto;
      m.tipo = tipoContratto;
      m.azzeraDate();
    }
    r.ordine[c++] = tipoContratto;
    if (!compatto_) {
      r.ordine[c] = r.celle[c] = t_.qualifiche.value(v(C::idQualifica).toLongLong());
      ++c;
      r.ordine[c] = r.celle[c] = t_.discipline.value(v(C::idDisciplina).toLongLong());
      ++c;
    }
    const QString inizio = v(C::inizio).toString().left(10);
    const QString ordineInizio = dataOrdine(inizio), ordineFine = dataOrdine(fineEff);
    r.celle[c] = !semOrder_ || inizio != m.inizio ? dataBreve(inizio) : dittoB;
    r.ordine[c++] = ordineInizio;
    m.inizio = inizio;
    r.celle[c] = semOrder_ && fineEff == m.fine
                     ? dittoB
                     : segnoFine(fineEff, v(C::fine).toString().left(10), v(C::dataPrecFINE).toString().left(10)) +
                           dataBreve(fineEff);
    r.ordine[c++] = ordineFine;
    m.fine = fineEff;
    if (!compatto_) {
      const Compenso compenso{Money::daDecimillesimi(v(C::compenso).toLongLong()), v(C::idUMcompenso).toLongLong(),
                              v(C::percentuale).toDouble(), v(C::compLordo).toLongLong() != 1,
                              v(C::stampaQual).toLongLong() == 0};
      if (l_.gestione) {
        auto cella = compensi_.constFind(compenso);
        if (cella == compensi_.cend()) cella = compensi_.insert(compenso, cellaCompenso(compenso));
        r.celle[c] = *cella;
        r.ordine[c++] = qlonglong(compenso.importo.decimillesimi());
      } else {
        r.celle[c++] = QStringLiteral("xxx");
      }
      const QString cdc = t_.ccosti.value(v(C::idCcosti).toLongLong());
      if (!semOrder_ || cdc != m.cdc) {
        r.celle[c] = cdc;
        m.cdc = cdc;
      } else {
        r.celle[c] = m.cdc.trimmed().isEmpty() ? QString() : dittoB;
      }
      r.ordine[c++] = cdc;
      r.ordine[c] = r.celle[c] = t_.sedi.value(v(C::idSede).toLongLong());
      ++c;
    }
    r.ordine[c] = r.celle[c] = ordineInizio;
    ++c;
    r.ordine[c] = r.celle[c] = ordineFine;
    ++c;
    if (!compatto_) {
      if (r.idDip != idSaldo) {
        idSaldo = r.idDip;
        saldo = k.totale > Money() ? formatEuro(k.totale) : QString();
      }
      r.celle[c] = saldo;
      r.ordine[c] = qlonglong(k.totale.decimillesimi());
    }
    // The contract's state.
    if (fineEff.isEmpty() || fineEff <= oggi) {
      r.coloreStato = ColoreCella::rosso;
    } else if (fineEff <= fraUnMese) {
      r.coloreStato = ColoreCella::magenta;
      if (!compatto_) e.inScadenza = true;
    }
    e.righe.append(std::move(r));
  }
  e.collaboratori += int(collaboratori.size());
  e.contratti += int(contratti.size());
}

void Lettura::righeSenzaContratto(RisultatoSQL& rs, ElencoLetto& e, bool inRosso) {
  const int colonne = compatto_ ? colonneElencoCompatto().size() : colonneElenco().size();
  for (; !rs.fine(); rs.avanti()) {
    RigaContratto r;
    r.celle = QStringList(colonne);
    r.ordine = QVariantList(colonne);
    r.idDip = rs.intero(QStringLiteral("idDip"));
    r.chiave = QString::number(r.idDip) + QStringLiteral("-0-0");
    collaboratore(r, rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome")),
                  rs.intero(QStringLiteral("bloccato")));
    for (int i = 1; i <= 6; ++i) r.celle[i] = QStringLiteral("-");
    if (inRosso) r.coloreStato = ColoreCella::rosso;
    e.righe.append(std::move(r));
  }
}

// Where the rows begin: the collaborators, in the order of their names.
// SQLite reads them along the index of their names (a cross join keeps its
// order), then their contracts and rows: only the rows of one collaborator
// are sorted, never the whole list. A server plans the join as it likes and
// sorts every row, lower-casing both names of each comparison: there the
// collaborators come from a sub-select that ranks them by name once (and
// holds the free text), and the rows are sorted by rank.
struct Partenza {
  IstruzioneElenco dipendenti;  // the table, or the sub-select in its place
  QString perNome;              // the keys of the collaborators' order
  bool conLibero = false;       // the sub-select holds the free text
};

Partenza partenza(dialetto::Motore m, bool ordinePerNome, const QString& testoLibero) {
  if (m == dialetto::Motore::sqlite || !ordinePerNome)
    return {{QStringLiteral("dipendenti"), {}}, QStringLiteral("dipendenti.cognome, dipendenti.nome"), false};
  IstruzioneElenco d{QStringLiteral("(select id, deleted, rank() over (order by %1, %2) as rango from dipendenti "
                                    "where deleted <> 1")
                         .arg(dialetto::ordineSenzaMaiuscole(m, QStringLiteral("cognome")),
                              dialetto::ordineSenzaMaiuscole(m, QStringLiteral("nome"))),
                     {}};
  aggiungiLibero(d, testoLibero);
  d.sql += QStringLiteral(") dipendenti");
  return {d, QStringLiteral("dipendenti.rango"), !testoLibero.trimmed().isEmpty()};
}

IstruzioneElenco baseCompleta(const LettoreElenco& l, const Partenza& p) {
  IstruzioneElenco i{QStringLiteral(
      "select contratti.id as idContr, dipendenti.id as idDip, centriSportivi.id as idCentro, contratti.dataFineEFF, "
      "contratti.dataPrecFINE, contratti.inizio, contratti.fine, contratti.idTipoContratto, qualContr.idSede, "
      "qualContr.compenso, contratti.compLordo, qualContr.percentuale, contratti.idModello, contratti.totQualifiche, "
      "qualContr.id as idQualContr, qualContr.idQualifica, qualContr.idDisciplina, qualContr.idUMcompenso, "
      "qualContr.idCcosti, qualContr.stampaQual from ") + p.dipendenti.sql + QStringLiteral(
      " cross join contratti cross join qualContr cross join centriSportivi cross join qualifiche "
      "cross join discipline cross join ccosti cross join sedi "
      "where contratti.idCentro = centriSportivi.id and contratti.idDip = dipendenti.id and contratti.deleted <> 1 "
      "and dipendenti.deleted <> 1 and qualContr.idContratto = contratti.id and qualContr.deleted = 0 "
      "and qualContr.idDisciplina = discipline.id and qualContr.idQualifica = qualifiche.id "
      "and qualContr.idCcosti = ccosti.id and qualContr.idSede = sedi.id and centriSportivi.deleted <> 1"),
               p.dipendenti.valori};
  i.aggiungi(filtroIdIn(QStringLiteral("centriSportivi.id"), l.centriAuth));
  i.aggiungi(filtroIdIn(QStringLiteral("qualContr.idSede"), l.sediAuth));
  return i;
}

IstruzioneElenco baseCompatta(const LettoreElenco& l, const Partenza& p) {
  IstruzioneElenco i{QStringLiteral(
      "select contratti.id as idContr, dipendenti.id as idDip, centriSportivi.id as idCentro, contratti.dataFineEFF, "
      "contratti.dataPrecFINE, contratti.inizio, contratti.fine, contratti.idTipoContratto, contratti.idModello, "
      "contratti.totQualifiche from ") + p.dipendenti.sql + QStringLiteral(
      " cross join contratti cross join centriSportivi "
      "where contratti.idCentro = centriSportivi.id and contratti.idDip = dipendenti.id and contratti.deleted <> 1 "
      "and dipendenti.deleted <> 1 and centriSportivi.deleted <> 1"),
               p.dipendenti.valori};
  i.aggiungi(filtroIdIn(QStringLiteral("centriSportivi.id"), l.centriAuth));
  return i;
}

ElencoLetto leggi(AmbienteDati& db, const FiltriContratti& f, const LettoreElenco& l, bool semOrder,
                  const QString& campoOrder, bool compatto) {
  ElencoLetto e;
  const dialetto::Motore motore = db.motore();
  const QString colonna = semOrder ? QString() : colonnaOrdine(campoOrder, compatto, motore);
  const bool libero = !f.testoLibero.trimmed().isEmpty();
  const Partenza p = partenza(motore, colonna.isEmpty(), libero ? f.testoLibero : QString());
  IstruzioneElenco i = compatto ? baseCompatta(l, p) : baseCompleta(l, p);
  bool senzaFiltri = true;
  if (libero && !p.conLibero)
    aggiungiLibero(i, f.testoLibero);
  else if (!libero)
    senzaFiltri = compatto ? aggiungiFiltriCompatti(i, f, l) : aggiungiFiltri(i, f, l.oggi);
  QuerySlot& slot = db.strSQL;
  e.ok = slot.esegui(i.sql + ordinamento(colonna, p.perNome, semOrder, compatto), i.valori);
  if (!e.ok) return e;
  IstruzioneElenco persone{QStringLiteral("select id as idDip, nome, cognome, bloccato from dipendenti where deleted <> 1"), {}};
  if (libero) aggiungiLibero(persone, f.testoLibero);
  const QString perNome = QStringLiteral(" order by %1, %2, id")
                              .arg(dialetto::ordineSenzaMaiuscole(motore, QStringLiteral("cognome")),
                                   dialetto::ordineSenzaMaiuscole(motore, QStringLiteral("nome")));
  if (slot.rs().fine()) {
    // Nothing found under a state: every collaborator, so the window never
    // stays empty while there are collaborators.
    if (f.stato == StatoContratto::tutti && !libero) return e;
    e.ok = slot.esegui(persone.sql + perNome, persone.valori);
    if (e.ok) Lettura(l, {}, compatto, semOrder).righeSenzaContratto(slot.rs(), e, false);
    slot.rs().chiudi();
    e.collaboratori = int(e.righe.size());
    return e;
  }
  // A search reads the texts of what it found, no more; any other fill
  // names most collaborators, and reads the tables whole.
  std::optional<IdNominati> ids;
  if (libero) ids = idNominati(slot.rs());
  std::optional<Testi> t = testi(db, compatto, ids ? &*ids : nullptr);
  e.ok = t.has_value();
  if (!e.ok) return e;
  Lettura lettura(l, std::move(*t), compatto, semOrder);
  lettura.righeContratti(slot.rs(), e);
  slot.rs().chiudi();
  if (!senzaFiltri && !libero) return e;
  // The collaborators without contracts, when they are a few.
  persone.aggiungi(QStringLiteral("not exists (select 1 from contratti where contratti.idDip = dipendenti.id and "
                                  "contratti.deleted <> 1)"));
  e.ok = slot.esegui(persone.sql + perNome, persone.valori);
  if (!e.ok) return e;
  ElencoLetto senza;
  lettura.righeSenzaContratto(slot.rs(), senza, true);
  slot.rs().chiudi();
  senza.righe.removeIf([&lettura](const RigaContratto& r) { return lettura.mostrato(r.idDip); });
  if (senza.righe.size() > 10) return e;
  // The counter counts what the list shows.
  e.righe += senza.righe;
  e.collaboratori += int(senza.righe.size());
  return e;
}

}  // namespace

QString ElencoLetto::info() const {
  return QStringLiteral("Collaboratori: %1 - Contratti: %2").arg(collaboratori).arg(contratti);
}

const QStringList& colonneElenco() {
  static const QStringList c = {QStringLiteral("Collaboratore"), QStringLiteral("Centro Sportivo"),
                                QStringLiteral("Tipo contratto"), QStringLiteral("Qualifica"),
                                QStringLiteral("Settore / Disciplina"), QStringLiteral("Inizio"),
                                QStringLiteral("Fine"), QStringLiteral("Compenso"), QStringLiteral("C.d.C."),
                                QStringLiteral("Sede"), colonnaOrdineInizio, colonnaOrdineFine,
                                QStringLiteral("Saldo")};
  return c;
}

const QStringList& colonneElencoCompatto() {
  static const QStringList c = {QStringLiteral("Collaboratore"), QStringLiteral("Centro Sportivo"),
                                QStringLiteral("Tipo contratto"), QStringLiteral("Inizio"),
                                QStringLiteral("Fine"), colonnaOrdineInizio, colonnaOrdineFine};
  return c;
}

ElencoLetto ElencoContratti::visContratti(const FiltriContratti& filtri, const LettoreElenco& lettore, bool semOrder,
                                          const QString& campoOrder) {
  return leggi(db_, filtri, lettore, semOrder, campoOrder, false);
}

ElencoLetto ElencoContratti::visContrattiZIP(const FiltriContratti& filtri, const LettoreElenco& lettore,
                                             bool semOrder, const QString& campoOrder) {
  return leggi(db_, filtri, lettore, semOrder, campoOrder, true);
}

qint64 ElencoContratti::tipoDelModello(qint64 idModello, qint64 tipo) {
  QuerySlot slot(db_, QStringLiteral("tipoDelModello"));
  if (slot.esegui(QStringLiteral("select idTipoContratto from modelliContratti where id = ?"), {idModello}) &&
      !slot.rs().fine())
    tipo = slot.rs().intero(QStringLiteral("idTipoContratto"));
  return tipo;
}

qint64 idCollaboratoreRiga(const QString& chiave) { return chiave.section(u'-', 0, 0).toLongLong(); }

bool soloInScadenza(const ElencoLetto& elenco, bool& avvisoScadenze, Interazione& interazione) {
  // The list of the start only, whether or not it had contracts ending.
  const bool chiedi = avvisoScadenze && elenco.inScadenza;
  avvisoScadenze = false;
  return chiedi && interazione.domanda(
      QStringLiteral("Sono presenti dei contratti in scadenza nei prossimi 30 giorni. Vuoi visualizzare solo quelli?"),
      titoloAttenzione, Icona::domanda, true);
}

ClickColonna clickColonna(QString& colonnaOrdinamento, const QString& caption) {
  ClickColonna c;
  const bool collaboratore = caption.trimmed().toUpper() == QLatin1String("COLLABORATORE");
  if (caption != colonnaOrdinamento) {
    if (collaboratore) {
      c.riempi = true;
    } else if (colonnaOrdinamento.trimmed().toUpper() == QLatin1String("COLLABORATORE")) {
      c.riempi = true;
      c.semOrder = false;
    }
  }
  colonnaOrdinamento = caption;
  c.ordinaVista = !collaboratore;
  return c;
}

}  // namespace brivanto
