#include "scaricamento_web.h"

#include <QScopedValueRollback>

#include "ambiente_dati.h"
#include "date.h"
#include "elenchi_web.h"
#include "estratto_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "record_documenti.h"
#include "record_web.h"
#include "sessione.h"
#include "voci_presenze.h"

namespace brivanto {

namespace {

void scriviLog(const Contesto& c, const QString& testo, const QString& segno) {
  QString descrizione = testo;
  LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(sezionePresenze, descrizione, segno);
}

}  // namespace

// One row of the run, as read.
struct ScaricamentoPresenzeWEB::Riga {
  qint64 idDip;
  QString collaboratore;
  bool okWebC;
  qint64 idQualContr;
  qint64 idPresenze;
  QString etichetta;
};

ScaricamentoPresenzeWEB::ScaricamentoPresenzeWEB(const Contesto& contesto)
    : c_(contesto), web_(contesto.http, contesto.interazione, indirizziWEB(contesto)) {}

Elenco ScaricamentoPresenzeWEB::elencoCollaboratori(qint64 idResponsabile) {
  const Filtro gestiti{QStringLiteral("id in (select contratti.idDip from contratti join qualContr on "
                                      "qualContr.idContratto = contratti.id where qualContr.idResponsabile = ?)"),
                       {idResponsabile}};
  return elencoCollaboratoriWEB(c_.db, idResponsabile >= 0 ? gestiti : Filtro{});
}

Elenco ScaricamentoPresenzeWEB::elencoTipi() const {
  Elenco e = tipoSceglibile() ? vociFisse({{"Presenze", 0}, {"Compensi", 1}}) : vociFisse({{"Presenze", 0}});
  e.selezionata = int(e.voci.size()) - 1;
  return e;
}

bool ScaricamentoPresenzeWEB::tipoSceglibile() const { return c_.impostazioni.opzCompensiWeb != 0; }

// The live rows of the enabled collaborators' live contracts (no flat-rate
// refunds) in force on some day of the month, within the user's centres
// and sites and the filters.
QList<ScaricamentoPresenzeWEB::Riga> ScaricamentoPresenzeWEB::righe(const FiltriScaricamento& f) {
  const QDate primo(f.anno, f.mese, 1);
  CondizioniSQL k = autorizzazioniUtente(c_.impostazioni, "contratti.idCentro", "sedi.id");
  k.seScelto("contratti.idCentro", f.idCentro);
  k.seScelto("qualContr.idSede", f.idSede);
  k.seScelto("qualContr.idResponsabile", f.idResponsabile);
  k.seScelto("dipendenti.id", f.idCollaboratore);
  QuerySlot slot(c_.db, QStringLiteral("scaricamentoWEB"));
  QList<Riga> righe;
  if (!slot.esegui(QStringLiteral("select dipendenti.id as idDip, dipendenti.nome, dipendenti.cognome, "
                                  "dipendenti.okWeb as okWebC, qualContr.id as idQualContr, qualContr.idPresenze, "
                                  "qualifiche.descrizione as qualifica, discipline.descrizione as disciplina, "
                                  "ccosti.descrizione as cdc, sedi.sigla as sede from dipendenti "
                                  "join contratti on contratti.idDip = dipendenti.id "
                                  "join qualContr on qualContr.idContratto = contratti.id ") +
                       joinCataloghiPresenze +
                       QStringLiteral("where contratti.idTipoContratto <> ? and contratti.dataFineEFF >= ? and "
                                      "contratti.inizio <= ? and qualContr.deleted = 0 and contratti.deleted = 0 and "
                                      "dipendenti.deleted = 0 and dipendenti.okWeb = 1") +
                       k.sql +
                       QStringLiteral(" order by dipendenti.cognome, dipendenti.nome, dipendenti.id, "
                                      "qualifiche.descrizione, discipline.descrizione, qualContr.id"),
                   QVariantList{tipoForfettario, valoreData(primo), valoreData(primo.addMonths(1).addDays(-1))} +
                       k.valori))
    return righe;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    righe << Riga{rs.intero(QStringLiteral("idDip")),
                  nominativoWEB(rs.testo(QStringLiteral("cognome")), rs.testo(QStringLiteral("nome"))),
                  rs.intero(QStringLiteral("okWebC")) == 1,
                  rs.intero(QStringLiteral("idQualContr")),
                  rs.intero(QStringLiteral("idPresenze")),
                  prefissoSede(rs.testo(QStringLiteral("sede"))) + descrizioneQualifica(rs)};
  return righe;
}

bool ScaricamentoPresenzeWEB::recupera(const FiltriScaricamento& filtri, const QString& testoCentro,
                                       const AvanzamentoWEB& avanzamento) {
  if (occupata()) return false;
  if (filtri.idCentro < 0) {
    c_.interazione.messaggio(QStringLiteral("Specificare un centro sportivo!"), titoloAttenzione, Icona::informazione);
    return false;
  }
  const QScopedValueRollback<bool> inCorso(inCorso_, true);
  const PresenzeWEB::Serie serie(web_);
  stop_ = false;
  albero_.clear();
  avanzamento(0, 0);
  const QList<Riga> elenco = righe(filtri);
  if (elenco.isEmpty())
    c_.interazione.messaggio(QStringLiteral("Non sono state trovate qualifiche abilitate all'inserimento delle presenze "
                                            "online"),
                             titoloAttenzione, Icona::informazione);
  // After a request that found the service busy or got no reply no other
  // is sent: the rows left are listed as not downloaded.
  const int guasti = web_.guasti();
  for (qsizetype i = 0; i < elenco.size(); ++i) {
    const Riga& r = elenco[i];
    if (albero_.isEmpty() || idNodo(albero_.last().collaboratore.chiave) != r.idDip)
      albero_ << RamoWEB{{u'C' + QString::number(r.idDip), r.collaboratore, true, ColoreNodo::normale, r.okWebC}, {}};
    aggiungiQualifica(r, filtri, web_.guasti() != guasti);
    avanzamento(int(i + 1), int(elenco.size()));
    if (!continua()) break;
  }
  stop_ = false;
  scriviLog(c_,
            QStringLiteral("Recupero delle presenze di %1 %2 per il centro %3")
                .arg(nomeMese(filtri.mese))
                .arg(filtri.anno)
                .arg(testoCentro),
            QStringLiteral("+"));
  return true;
}

// A stop asked for: the user confirms it, or the run goes on.
bool ScaricamentoPresenzeWEB::continua() {
  if (!stop_) return true;
  stop_ = false;
  return !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler interrompere il recupero delle presenze?"),
                                 titoloAttenzione, Icona::domanda);
}

// A published row is downloaded and shown green when something came; a
// row never published costs no request and is shown red, and so is one
// left when the run was interrupted. A row whose request failed says so,
// and what it stored before.
void ScaricamentoPresenzeWEB::aggiungiQualifica(const Riga& r, const FiltriScaricamento& f, bool interrotto) {
  const QString chiave = u'Q' + QString::number(r.idQualContr);
  if (r.idPresenze <= 0 || interrotto) {
    albero_.last().qualifiche << NodoWEB{chiave, r.etichetta + QString(interrotto ? 10 : 15, u' ') +
                                                     (interrotto ? QStringLiteral("*** Non scaricata: recupero interrotto ***")
                                                                 : QStringLiteral("*** QUALIFICA NON ABILITATA ***")),
                                         false, ColoreNodo::rosso, false};
    return;
  }
  const int guasti = web_.guasti();
  const EsitoRecupero e = f.compensi
                              ? recuperaCompensiWEB(f.idCentro, r.idDip, r.idQualContr, r.idPresenze, f.anno, f.mese)
                              : recuperaPresenzeWEB(f.idCentro, r.idDip, r.idQualContr, r.idPresenze, f.anno, f.mese);
  QString testo = r.etichetta;
  if (!e.errore.isEmpty()) {
    testo += QString(10, u' ') + QStringLiteral("*** Errore: ") + e.errore + QStringLiteral(" ***");
  } else {
    testo += QString(15, u' ');
    const ImportoWEB compenso = e.ultimoCompenso.value_or(ImportoWEB{});
    testo += f.compensi ? QStringLiteral("Compenso: ") + formatEuro(compenso.importo) + QStringLiteral(" - Rimborso: ") +
                              formatEuro(compenso.rimborso)
                        : QStringLiteral("Totale presenze recuperate: %1").arg(e.memorizzati);
    if (e.scartati > 0) testo += QStringLiteral(" - Record scartati: %1").arg(e.scartati);
  }
  if (web_.guasti() == guasti)
    web_.checkContrattoWEB(r.idPresenze);
  else if (e.errore.isEmpty())
    testo += QStringLiteral(" - Recupero interrotto");
  const bool arrivato = f.compensi ? e.ultimoCompenso && e.ultimoCompenso->importo > Money() : e.memorizzati > 0;
  albero_.last().qualifiche << NodoWEB{chiave, testo, false, arrivato ? ColoreNodo::verde : ColoreNodo::rosso, arrivato};
}

qint64 ScaricamentoPresenzeWEB::inserisci(const RecordDaMemorizzare& r) {
  Transazione t(c_.db);
  if (!t.attiva() || !c_.db.strSQL3.esegui(r.sql, r.valori)) return 0;
  const qint64 id = c_.db.ultimoID(r.tabella);
  return t.conferma() ? id : 0;
}

void ScaricamentoPresenzeWEB::scarta(const QString& cosa, const QString& record, qint64 idDip, EsitoRecupero& esito) {
  ++esito.scartati;
  scriviLog(c_,
            QStringLiteral("Non è stato possibile importare %1 %2 del collaboratore %3 [id: %4]")
                .arg(cosa, estrattoTesto(record), Ricerche(c_.db, c_.impostazioni).nominativoDip(idDip, true, false))
                .arg(idDip),
            QStringLiteral("!"));
}

// The row a download before stored for the record and whose confirmation
// got no answer: 0 when there is none, nothing when it could not be read.
std::optional<qint64> ScaricamentoPresenzeWEB::giaMemorizzato(const RecordDaMemorizzare& r) {
  QuerySlot slot(c_.db, QStringLiteral("scaricamentoWEBgia"));
  if (!slot.esegui(QStringLiteral("select id from %1 where %2 = ? and idQualContr = ?").arg(r.tabella, r.colonnaIdWeb),
                   {r.idWeb, r.idQualContr}))
    return std::nullopt;
  return slot.rs().fine() ? 0 : slot.rs().intero(QStringLiteral("id"));
}

// Each record read, refused when it is not in its format or not for the
// row asked, stored in a step of its own and then confirmed. A record the
// service refuses to confirm is removed again, to come back next time; one
// whose confirmation got no answer stays (the service may have taken it,
// and would never send it again), and when the service sends it again it is
// only confirmed, not stored twice.
EsitoRecupero ScaricamentoPresenzeWEB::memorizza(const ScaricamentoWEB& s, const QString& cosa,
                                                 std::optional<bool> (PresenzeWEB::*conferma)(qint64), qint64 idDip,
                                                 qint64 idQualContr, const Preparazione& prepara) {
  EsitoRecupero esito;
  if (!s.fallimento.isEmpty()) {
    esito.errore = s.fallimento == QLatin1String("0") ? QStringLiteral("servizio non disponibile")
                                                      : s.fallimento.section(u'|', 2);
    return esito;
  }
  const int guasti = web_.guasti();
  for (const QString& record : s.scartati) scarta(cosa, record, idDip, esito);
  for (const QStringList& campi : s.record) {
    const auto r = prepara(campi);
    if (!r || r->idQualContr != idQualContr) {
      scarta(cosa, campi.join(u'|'), idDip, esito);
      continue;
    }
    const std::optional<qint64> gia = giaMemorizzato(*r);
    if (!gia) continue;
    const qint64 id = *gia != 0 ? 0 : inserisci(*r);
    if (*gia == 0 && id == 0) continue;
    const std::optional<bool> confermata = (web_.*conferma)(r->idWeb);
    if (confermata == false) {
      if (id != 0) c_.db.strSQL3.esegui(QStringLiteral("delete from %1 where id = ?").arg(r->tabella), {id});
      continue;
    }
    if (id != 0) {
      ++esito.memorizzati;
      if (r->compenso) esito.ultimoCompenso = r->compenso;
    }
    // The records left stay on the service, for the next run.
    if (!confermata && web_.guasti() != guasti) break;
  }
  return esito;
}

EsitoRecupero ScaricamentoPresenzeWEB::recuperaPresenzeWEB(qint64 idCentro, qint64 idDip, qint64 idQualContr,
                                                           qint64 idContrattoWeb, int anno, int mese) {
  return memorizza(web_.scaricaPresenzeWEB(idContrattoWeb, anno, mese), QStringLiteral("la presenza"),
                   &PresenzeWEB::setPresenzaWEB, idDip, idQualContr,
                   [&](const QStringList& campi) -> std::optional<RecordDaMemorizzare> {
                     const auto p = leggiPresenzaWEB(campi);
                     if (!p) return std::nullopt;
                     return RecordDaMemorizzare{
                         p->idWeb, p->idQualContr, QStringLiteral("presenze"), QStringLiteral("idPresenze"),
                         QStringLiteral("insert into presenze (idDip, idCentro, idQualContr, giorno, totale, "
                                        "unitaMisura, tipo, noteAgg, idPresenze, sorgente, ore, minuti, iOre, iMin, "
                                        "fOre, fMin) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?, ?, ?, ?, ?, ?)"),
                         {idDip, idCentro, idQualContr, valoreData(p->giorno), p->totale, p->unita, p->tipo, p->note,
                          p->idWeb, QString::number(p->ore), QString::number(p->minuti), p->iOre, p->iMin, p->fOre,
                          p->fMin},
                         std::nullopt};
                   });
}

EsitoRecupero ScaricamentoPresenzeWEB::recuperaCompensiWEB(qint64 idCentro, qint64 idDip, qint64 idQualContr,
                                                           qint64 idContrattoWeb, int anno, int mese) {
  return memorizza(web_.scaricaCompensiWEB(idContrattoWeb, anno, mese), QStringLiteral("il compenso"),
                   &PresenzeWEB::setTotaleWEB, idDip, idQualContr,
                   [&](const QStringList& campi) -> std::optional<RecordDaMemorizzare> {
                     const auto k = leggiCompensoWEB(campi);
                     if (!k) return std::nullopt;
                     return RecordDaMemorizzare{
                         k->idWeb, k->idQualContr, QStringLiteral("compensiWEB"), QStringLiteral("idCompenso"),
                         QStringLiteral("insert into compensiWEB (idCompenso, idDip, idCentro, idQualContr, anno, mese, "
                                        "importo, rimborso, noteAgg) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {k->idWeb, idDip, idCentro, idQualContr, anno, mese, k->importo.valoreSQL(),
                          k->rimborso.valoreSQL(), k->note},
                         ImportoWEB{k->importo, k->rimborso}};
                   });
}

}  // namespace brivanto
