#include "elenco_contratti.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "ambiente_dati.h"
#include "date.h"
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

// Rows of equal value keep the order of their contracts and rows, the same
// on either engine, which would otherwise give them as its plan reads them.
QString ordinamento(bool semOrder, const QString& campoOrder, bool compatto) {
  const QString parita = compatto ? QStringLiteral(", contratti.id") : QStringLiteral(", contratti.id, qualContr.id");
  const QString predefinito = QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, contratti.fine desc");
  if (semOrder)
    return compatto ? predefinito + parita
                    : predefinito + QStringLiteral(", contratti.id, qualifiche.descrizione, discipline.descrizione, "
                                                   "sedi.sigla, qualContr.id");
  const QString c = campoOrder.trimmed().toUpper();
  if (c == QLatin1String("INIZIO")) return QStringLiteral(" order by contratti.inizio") + parita;
  if (c == QLatin1String("FINE")) return QStringLiteral(" order by contratti.dataFineEFF") + parita;
  if (c == QLatin1String("CENTRO SPORTIVO")) return QStringLiteral(" order by centriSportivi.sigla") + parita;
  if (!compatto) {
    if (c == QLatin1String("COMPENSO")) return QStringLiteral(" order by qualContr.compenso") + parita;
    if (c == QLatin1String("QUALIFICA")) return QStringLiteral(" order by qualifiche.descrizione") + parita;
    if (c == QLatin1String("SETTORE / DISCIPLINA")) return QStringLiteral(" order by discipline.descrizione") + parita;
  }
  return predefinito + parita;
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

// The texts the cells show of the small tables, by id, read once a fill:
// each cell shares its text instead of a copy of its own.
struct Testi {
  QHash<qint64, QString> modelli, centri, sedi, qualifiche, discipline, ccosti;
  QHash<qint64, Collaboratore> collaboratori;
};

// The texts of a table: id and text; false when they could not be read.
bool leggiTesti(QuerySlot& s, const QString& sql, QHash<qint64, QString>& testi,
                const std::function<QString(const QString&)>& mostrato = {}) {
  if (!s.esegui(sql)) return false;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    const QString testo = rs.campo(1).toString();
    testi.insert(rs.campo(0).toLongLong(), mostrato ? mostrato(testo) : testo);
  }
  s.rs().chiudi();
  return true;
}

bool leggiCollaboratori(QuerySlot& s, QHash<qint64, Collaboratore>& collaboratori) {
  if (!s.esegui(QStringLiteral("select id, cognome, nome, idRegione, idComune, bloccato, totCompensoRic from dipendenti")))
    return false;
  collaboratori.reserve(s.rs().numeroRighe());
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti())
    collaboratori.insert(rs.campo(0).toLongLong(),
                         {rs.campo(1).toString(), rs.campo(2).toString(),
                          rs.campo(3).toLongLong() == 0 || rs.campo(4).toLongLong() == 0, rs.campo(5).toLongLong() > 0,
                          Money::daDecimillesimi(rs.campo(6).toLongLong())});
  s.rs().chiudi();
  return true;
}

// Read after the rows, so that every collaborator and text a row names is
// there, whatever another PC wrote meanwhile.
std::optional<Testi> testi(AmbienteDati& db, bool compatto) {
  Testi t;
  QuerySlot& s = db.strSQLget;
  if (!leggiTesti(s, QStringLiteral("select id, descrizione from modelliContratti"), t.modelli) ||
      !leggiTesti(s, QStringLiteral("select id, sigla from centriSportivi"), t.centri) ||
      !leggiCollaboratori(s, t.collaboratori))
    return std::nullopt;
  if (compatto) return t;
  // The site "UNICA" is no site to show; "non definito" no cost centre.
  const auto sede = [](const QString& sigla) {
    const QString s = sigla.trimmed();
    return s.compare(QLatin1String("UNICA"), Qt::CaseInsensitive) == 0 ? QString() : s;
  };
  const auto cdc = [](const QString& descrizione) { return QString(descrizione).remove(QStringLiteral("non definito")); };
  if (!leggiTesti(s, QStringLiteral("select id, sigla from sedi"), t.sedi, sede) ||
      !leggiTesti(s, QStringLiteral("select id, descrizione from qualifiche"), t.qualifiche) ||
      !leggiTesti(s, QStringLiteral("select id, descrizione from discipline"), t.discipline) ||
      !leggiTesti(s, QStringLiteral("select id, descrizione from ccosti"), t.ccosti, cdc))
    return std::nullopt;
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
  const auto v = [&rs, &posizione](C k) -> const QVariant& {
    const int i = posizione[int(k)];
    return i < 0 ? nessuno : rs.campo(i);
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

// The collaborators are read first, in the order of their index (SQLite
// keeps the order of a cross join; PostgreSQL plans it as it likes), then
// their contracts and rows: only the rows of one collaborator are sorted,
// never the whole list.
IstruzioneElenco baseCompleta(const LettoreElenco& l) {
  IstruzioneElenco i{QStringLiteral(
      "select contratti.id as idContr, dipendenti.id as idDip, centriSportivi.id as idCentro, contratti.dataFineEFF, "
      "contratti.dataPrecFINE, contratti.inizio, contratti.fine, contratti.idTipoContratto, qualContr.idSede, "
      "qualContr.compenso, contratti.compLordo, qualContr.percentuale, contratti.idModello, contratti.totQualifiche, "
      "qualContr.id as idQualContr, qualContr.idQualifica, qualContr.idDisciplina, qualContr.idUMcompenso, "
      "qualContr.idCcosti, qualContr.stampaQual "
      "from dipendenti cross join contratti cross join qualContr cross join centriSportivi cross join qualifiche "
      "cross join discipline cross join ccosti cross join sedi "
      "where contratti.idCentro = centriSportivi.id and contratti.idDip = dipendenti.id and contratti.deleted <> 1 "
      "and dipendenti.deleted <> 1 and qualContr.idContratto = contratti.id and qualContr.deleted = 0 "
      "and qualContr.idDisciplina = discipline.id and qualContr.idQualifica = qualifiche.id "
      "and qualContr.idCcosti = ccosti.id and qualContr.idSede = sedi.id and centriSportivi.deleted <> 1"),
               {}};
  i.aggiungi(filtroIdIn(QStringLiteral("centriSportivi.id"), l.centriAuth));
  i.aggiungi(filtroIdIn(QStringLiteral("qualContr.idSede"), l.sediAuth));
  return i;
}

IstruzioneElenco baseCompatta(const LettoreElenco& l) {
  IstruzioneElenco i{QStringLiteral(
      "select contratti.id as idContr, dipendenti.id as idDip, centriSportivi.id as idCentro, contratti.dataFineEFF, "
      "contratti.dataPrecFINE, contratti.inizio, contratti.fine, contratti.idTipoContratto, contratti.idModello, "
      "contratti.totQualifiche "
      "from dipendenti cross join contratti cross join centriSportivi "
      "where contratti.idCentro = centriSportivi.id and contratti.idDip = dipendenti.id and contratti.deleted <> 1 "
      "and dipendenti.deleted <> 1 and centriSportivi.deleted <> 1"),
               {}};
  i.aggiungi(filtroIdIn(QStringLiteral("centriSportivi.id"), l.centriAuth));
  return i;
}

ElencoLetto leggi(AmbienteDati& db, const FiltriContratti& f, const LettoreElenco& l, bool semOrder,
                  const QString& campoOrder, bool compatto) {
  ElencoLetto e;
  IstruzioneElenco i = compatto ? baseCompatta(l) : baseCompleta(l);
  const bool libero = !f.testoLibero.trimmed().isEmpty();
  bool senzaFiltri = true;
  if (libero)
    aggiungiLibero(i, f.testoLibero);
  else
    senzaFiltri = compatto ? aggiungiFiltriCompatti(i, f, l) : aggiungiFiltri(i, f, l.oggi);
  QuerySlot& slot = db.strSQL;
  e.ok = slot.esegui(i.sql + ordinamento(semOrder, campoOrder, compatto), i.valori);
  std::optional<Testi> t = e.ok ? testi(db, compatto) : std::nullopt;
  e.ok = e.ok && t;
  if (!e.ok) return e;
  Lettura lettura(l, std::move(*t), compatto, semOrder);
  IstruzioneElenco persone{QStringLiteral("select id as idDip, nome, cognome, bloccato from dipendenti where deleted <> 1"), {}};
  if (libero) aggiungiLibero(persone, f.testoLibero);
  if (slot.rs().fine()) {
    // Nothing found under a state: every collaborator, so the window never
    // stays empty while there are collaborators.
    if (f.stato == StatoContratto::tutti && !libero) return e;
    e.ok = slot.esegui(persone.sql + QStringLiteral(" order by cognome, nome, id"), persone.valori);
    if (e.ok) lettura.righeSenzaContratto(slot.rs(), e, false);
    slot.rs().chiudi();
    e.collaboratori = int(e.righe.size());
    return e;
  }
  lettura.righeContratti(slot.rs(), e);
  slot.rs().chiudi();
  if (!senzaFiltri && !libero) return e;
  // The collaborators without contracts, when they are a few.
  persone.aggiungi(QStringLiteral("not exists (select 1 from contratti where contratti.idDip = dipendenti.id and "
                                  "contratti.deleted <> 1)"));
  e.ok = slot.esegui(persone.sql + QStringLiteral(" order by cognome, nome, id"), persone.valori);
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
