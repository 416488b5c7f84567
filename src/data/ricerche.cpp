#include "ricerche.h"

#include <QStringList>

#include "ambiente_dati.h"
#include "colonne_tabella.h"
#include "date.h"
#include "dialetto.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "numero_generale.h"
#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

// "00123" for a numeric postcode; a foreign one stays as it is.
QString capCinqueCifre(const QString& cap) {
  const QString t = cap.trimmed();
  bool numero = !t.isEmpty();
  for (QChar c : t) numero = numero && c.isDigit();
  return numero ? t.rightJustified(5, u'0') : t;
}

// True when the statement ran and gave a row, which is then current.
bool rigaLetta(QuerySlot& slot, const QString& sql, const QVariantList& valori) {
  return slot.esegui(sql, valori) && !slot.rs().fine();
}

// The comune's name and its province's abbreviation.
bool leggiComune(QuerySlot& slot, qint64 idComune) {
  return rigaLetta(slot,
                   QStringLiteral("select cities.nome, districts.carAbbreviation from cities, districts "
                                  "where cities.DistrictID = districts.id and cities.id = ?"),
                   {idComune});
}

// Names are stored with backticks in place of apostrophes.
QString comeSalvato(const QString& nome) { return QString(nome).replace(u'\'', u'`').trimmed(); }

}  // namespace

Ricerche::Ricerche(AmbienteDati& ambiente, const Impostazioni& impostazioni) : db_(ambiente), imp_(impostazioni) {}

QVariant Ricerche::valore(QuerySlot& slot, const QString& sql, const QVariantList& valori) {
  return rigaLetta(slot, sql, valori) ? slot.rs().campo(0) : QVariant();
}

QVariant Ricerche::valore(const QString& sql, const QVariantList& valori) { return valore(db_.strSQLget, sql, valori); }

QString Ricerche::testo(const QString& sql, const QVariantList& valori) { return valore(sql, valori).toString(); }

QString Ricerche::recuperaNomeCentro(qint64 id) {
  return testo(QStringLiteral("select nomeCentro from centriSportivi where id = ?"), {id});
}

QString Ricerche::recuperaRagioneSociale(qint64 id) {
  return testo(QStringLiteral("select ragionesociale from centriSportivi where id = ?"), {id});
}

QString Ricerche::ragioneSocialeSportRick(const QString& idSportRick) {
  return testo(QStringLiteral("select ragionesociale from centriSportivi where idSportRick = ?"), {idSportRick});
}

qint64 Ricerche::idContoContratto(qint64 id) {
  return valore(QStringLiteral("select idContiC from contratti where id = ?"), {id}).toLongLong();
}

qint64 Ricerche::contoPredefinito(qint64 idCentro) {
  return valore(QStringLiteral("select id from contiCorrenti where idCentro = ? and contoDEF = 1 and deleted = 0 "
                               "order by id"),
                {idCentro})
      .toLongLong();
}

QString Ricerche::recuperaDataContratto(qint64 id) {
  const QDate d = leggiData(valore(QStringLiteral("select datacontratto from contratti where id = ?"), {id}));
  return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

Money Ricerche::compensoContratto(qint64 id) {
  return Money::daDecimillesimi(
      valore(QStringLiteral("select compenso from qualContr where idContratto = ? and deleted = 0 order by id"), {id})
          .toLongLong());
}

QString Ricerche::compensoContrattoEuro(qint64 id) { return formatEuro(compensoContratto(id)); }

QString Ricerche::descrizioneModello(qint64 id) {
  return testo(QStringLiteral("select descrizione from modelliContratti where id = ?"), {id});
}

QString Ricerche::descrizioneQualifica(qint64 id) {
  return testo(QStringLiteral("select descrizione from qualifiche where id = ?"), {id});
}

QString Ricerche::descrizioneCompletaQualifica(qint64 id) {
  return testo(QStringLiteral("select descrCompleta from qualifiche where id = ?"), {id});
}

QString Ricerche::descrizioneCDC(qint64 id, bool conserva) {
  const QString d = testo(QStringLiteral("select descrizione from ccosti where id = ?"), {id});
  return !conserva && d.trimmed() == QStringLiteral("non definito") ? QString() : d;
}

QString Ricerche::campoSede(qint64 id, const QString& colonna) {
  const QString c = colonnaReale(db_.connessione(), QStringLiteral("sedi"), colonna);
  if (c.isEmpty()) return {};
  const QString v = testo(QStringLiteral("select %1 from sedi where id = ?").arg(c), {id});
  return v.trimmed() == QStringLiteral("UNICA") ? QString() : v;
}

QString Ricerche::siglaSede(qint64 id) { return testo(QStringLiteral("select sigla from sedi where id = ?"), {id}); }

QString Ricerche::descrizioneUM(qint64 id) {
  const QVariant v = valore(db_.strSQL3, QStringLiteral("select descrizione from UMcompensi where id = ?"), {id});
  return v.isValid() ? v.toString() : QStringLiteral("-");
}

QString Ricerche::codFiscaleDip(qint64 id) {
  return testo(QStringLiteral("select codfiscale from dipendenti where id = ?"), {id}).toUpper();
}

// Codes typed before the program kept them without blanks are found too.
qint64 Ricerche::idDipDaCodFiscale(const QString& codFiscale) {
  return valore(QStringLiteral("select id from dipendenti where ") + codiceFiscaleSQL(QStringLiteral("codFiscale")) +
                    QStringLiteral(" = ? and deleted = 0"),
                {CodiceFiscale(codFiscale).testo()})
      .toLongLong();
}

QString Ricerche::nomeRegione(qint64 id) { return testo(QStringLiteral("select nome from regions where id = ?"), {id}); }

QString Ricerche::codiceTerRegione(qint64 id) {
  return testo(QStringLiteral("select codiceTer from regions where id = ?"), {id});
}

QString Ricerche::siglaProvincia(qint64 id) {
  return testo(QStringLiteral("select carAbbreviation from districts where id = ?"), {id});
}

QString Ricerche::nomeComune(qint64 id) { return testo(QStringLiteral("select nome from cities where id = ?"), {id}); }

QString Ricerche::codCatastaleComune(qint64 id) {
  return testo(QStringLiteral("select codice_catastale from cities where id = ?"), {id});
}

QString Ricerche::tipoProfiloINAIL(qint64 id) {
  return testo(QStringLiteral("select tipo from INAILprofili where id = ? and deleted = 0"), {id});
}

bool Ricerche::ricevutaConLULValidato(qint64 idRicevuta) {
  return valore(QStringLiteral("select id from libroUnico where idRicevuta = ? and stato = 'V'"), {idRicevuta}).isValid();
}

qint64 Ricerche::recuperaNumeroLUL(qint64 id) {
  if (!rigaLetta(db_.strSQLget, QStringLiteral("select numeroLUL, stato from libroUnico where id = ? and stato <> 'C'"), {id}))
    return 0;
  const RisultatoSQL& rs = db_.strSQLget.rs();
  return rs.testo(QStringLiteral("stato")) == QStringLiteral("A") ? -rs.intero(QStringLiteral("numeroLUL"))
                                                                  : rs.intero(QStringLiteral("numeroLUL"));
}

QString Ricerche::dataStampaRicevuta(qint64 id) {
  const QString t = testo(QStringLiteral("select dataPRINT from ricevute where id = ?"), {id}).trimmed();
  const qsizetype spazio = t.indexOf(u' ');
  const QString giorno = formatData(spazio < 0 ? t : t.left(spazio));
  QString stampa = spazio < 0 ? giorno : giorno + t.mid(spazio);
  return stampa.replace(QStringLiteral(" "), QStringLiteral(" alle ore "));
}

Money Ricerche::incassatoMese(int anno, int mese, qint64 idQualContr) {
  return Money::daDecimillesimi(
      valore(QStringLiteral("select sum(incassato) from presenze where YEAR(giorno) = ? and MONTH(giorno) = ? "
                            "and idQualContr = ? and deleted = 0"),
             {anno, mese, idQualContr})
          .toLongLong());
}

double Ricerche::totalePresenzeMese(int anno, int mese, qint64 idQualContr) {
  return valore(QStringLiteral("select sum(totale) from presenze where YEAR(giorno) = ? and MONTH(giorno) = ? "
                               "and idQualContr = ? and deleted = 0 and (idRicevuta = 0 or idRicevuta is null)"),
                {anno, mese, idQualContr})
      .toDouble();
}

qint64 Ricerche::idDaDescrizione(const QString& tabella, const QString& descrizione, qint64 predefinito) {
  const QString t = tabellaReale(db_.connessione(), tabella);
  if (colonnaReale(db_.connessione(), t, QStringLiteral("descrizione")).isEmpty()) return predefinito;
  const QVariant v = valore(QStringLiteral("select id from %1 where descrizione = ?").arg(t), {descrizione});
  return v.isValid() ? v.toLongLong() : predefinito;
}

std::optional<ImportoWEB> Ricerche::compensoWebMese(int anno, int mese, qint64 idQualContr) {
  QuerySlot& s = db_.strSQLget;
  if (!rigaLetta(s, QStringLiteral("select importo, rimborso from compensiWEB where anno = ? and mese = ? and idQualContr = ? "
                               "and (idRicevuta = 0 or idRicevuta is null) order by id"),
                {anno, mese, idQualContr}))
    return std::nullopt;
  return ImportoWEB{s.rs().importo(QStringLiteral("importo")), s.rs().importo(QStringLiteral("rimborso"))};
}

QString Ricerche::importiWebMese(int anno, int mese, qint64 idQualContr) {
  const auto c = compensoWebMese(anno, mese, idQualContr);
  if (!c) return QStringLiteral("0,00|0,00");
  return numeroGenerale(c->importo) + u'|' + numeroGenerale(c->rimborso);
}

QString Ricerche::compensiTSMese(int anno, int mese, qint64 idQualContr) {
  QuerySlot& s = db_.strSQLget;
  if (!rigaLetta(s, QStringLiteral("select importoUnitario, totOre, totCompenso from TS_Compensi "
                               "where anno = ? and mese = ? and idQualContr = ? and idRicevuta = 0 order by id"),
                {anno, mese, idQualContr}))
    return {};
  const RisultatoSQL& rs = s.rs();
  return formatEuro(rs.importo(QStringLiteral("importoUnitario"))) + u'|' +
         numeroGenerale(rs.campo(QStringLiteral("totOre")).toDouble()) + u'|' +
         numeroGenerale(rs.importo(QStringLiteral("totCompenso")));
}

QString Ricerche::regioneConCodice(qint64 id) {
  QuerySlot& s = db_.strSQLget;
  if (!rigaLetta(s, QStringLiteral("select nome, codiceTer from regions where id = ?"), {id})) return {};
  return s.rs().testo(QStringLiteral("nome")) + QStringLiteral(" (") +
         s.rs().testo(QStringLiteral("codiceTer")).trimmed().rightJustified(2, u'0') + u')';
}

QString Ricerche::comuneProvincia(qint64 id, bool conProvincia) {
  QuerySlot& s = db_.strSQLget;
  if (!leggiComune(s, id)) return {};
  QString t = s.rs().testo(QStringLiteral("nome"));
  if (conProvincia) t += QStringLiteral(" (") + s.rs().testo(QStringLiteral("carAbbreviation")) + u')';
  return t;
}

// A name that comuni of several provinces share names no province (the
// single-row subquery of the lookup fails there).
QString Ricerche::siglaProvinciaDaComune(const QString& nomeComune) {
  const QString nome = comeSalvato(nomeComune);
  QuerySlot& s = db_.strSQLget;
  if (!s.esegui(QStringLiteral("select carAbbreviation from districts where id in (select DistrictID from cities where nome = ?)"),
                {nome}) ||
      s.rs().numeroRighe() != 1)
    return {};
  return s.rs().testo(QStringLiteral("carAbbreviation"));
}

// The state whose name equals the given one; failing that the only state
// whose name contains it. Compared in capitals here rather than by the
// engine, whose upper() leaves accented letters alone.
namespace {

QVariant colonnaStato(QuerySlot& s, const QString& colonna, const QString& nomeStato) {
  const QString cercato = comeSalvato(nomeStato).toUpper();
  if (cercato.isEmpty() || !s.esegui(QStringLiteral("select nome, %1 from esteri order by id").arg(colonna))) return {};
  QVariantList contenenti;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    const QString nome = rs.testo(QStringLiteral("nome")).trimmed().toUpper();
    if (nome == cercato) return rs.campo(colonna);
    if (nome.contains(cercato)) contenenti << rs.campo(colonna);
  }
  return contenenti.size() == 1 ? contenenti.first() : QVariant();
}

}  // namespace

QString Ricerche::codiceTerStato(const QString& nomeStato) {
  return colonnaStato(db_.strSQLget, QStringLiteral("codiceTer"), nomeStato).toString();
}

qint64 Ricerche::codiceStatoEstero(const QString& nomeStato) {
  return colonnaStato(db_.strSQLget, QStringLiteral("codice"), nomeStato).toLongLong();
}

QString Ricerche::nominativoDip(qint64 id, bool maiuscolo, bool iniziale) {
  QuerySlot& s = db_.strSQLget;
  if (!rigaLetta(s, QStringLiteral("select cognome, nome from dipendenti where id = ? and deleted = 0"), {id}))
    return {};
  const QString cognome = s.rs().testo(QStringLiteral("cognome"));
  const QString nome = s.rs().testo(QStringLiteral("nome"));
  return (maiuscolo ? cognome.toUpper() : cognome) + u' ' + (iniziale ? nome.left(1).toUpper() + u'.' : nome);
}

QString Ricerche::qualificaContratto(qint64 idContratto) {
  QuerySlot& s = db_.strSQLget;
  if (!rigaLetta(s, QStringLiteral("select qualifiche.descrizione as qualifica, discipline.descrizione as disciplina "
                               "from qualContr, qualifiche, discipline where qualContr.idQualifica = qualifiche.id "
                               "and qualContr.idDisciplina = discipline.id and qualContr.idContratto = ? "
                               "and qualContr.deleted = 0 order by qualContr.id"),
                {idContratto}))
    return {};
  const QString qualifica = s.rs().testo(QStringLiteral("qualifica"));
  const QString disciplina = s.rs().testo(QStringLiteral("disciplina"));
  return disciplina.toUpper() == QStringLiteral("GENERICA") ? qualifica
                                                            : qualifica + QStringLiteral(" (") + disciplina + u')';
}

QString Ricerche::descrizioneDisciplina(qint64 id, int parentesi, bool conservaGenerica, bool conIdConi) {
  const QString generica = QStringLiteral("generica");
  QuerySlot& s = db_.strSQLget;
  QString t;
  if (rigaLetta(s, QStringLiteral("select descrizione, idCONI from discipline where id = ?"), {id})) {
    t = s.rs().testo(QStringLiteral("descrizione"));
    const qint64 idConi = s.rs().intero(QStringLiteral("idCONI"));
    if (idConi > 0 && imp_.opzIdCONI && conIdConi)
      t += parentesi == -1 ? QStringLiteral(" - ID CONI: %1").arg(idConi) : QStringLiteral(" (ID CONI: %1)").arg(idConi);
  } else {
    t = conservaGenerica ? generica : QStringLiteral("\"");
  }
  if (t == generica && !conservaGenerica) return {};
  return parentesi != 0 ? u'(' + t + u')' : t;
}

QString Ricerche::ultimaProroga(qint64 idContratto, const QDate& fine, const QDate& limite) {
  const QDate d = leggiData(valore(
      db_.strSQL3,
      QStringLiteral("select nuovaScadenza from scadContratti where idContratto = ? and deleted = 0 "
                     "and nuovaScadenza >= ? and nuovaScadenza < ? order by nuovaScadenza desc"),
      {idContratto, valoreData(fine), valoreData(limite)}));
  return testoData(d.isValid() ? d : fine);
}

int Ricerche::contrattiAttiviCentro(qint64 idCentro, const QDate& oggi) {
  QString sql = QStringLiteral(
      "select idCentro, count(*) as quanti from contratti where deleted = 0 and IDtipoContratto <> 3 "
      "and dataFineEFF >= ? and idDip in (select id from dipendenti where deleted = 0)");
  QVariantList valori{valoreData(oggi)};
  if (idCentro > 0) {
    sql += QStringLiteral(" and idCentro = ?");
    valori << idCentro;
  }
  sql += QStringLiteral(" group by idCentro order by count(*) desc");
  QuerySlot& s = db_.strSQLget;
  if (!rigaLetta(s, sql, valori)) return 1;
  return int(s.rs().intero(QStringLiteral("quanti")));
}

QString Ricerche::elencoProfiliINAIL(qint64 idCentro) {
  QuerySlot& s = db_.strSQLget;
  if (!s.esegui(QStringLiteral("select INAILprofili.nome, INAILprofiliCentri.inizio, INAILprofiliCentri.fine "
                               "from INAILprofili, INAILprofiliCentri where INAILprofili.id = INAILprofiliCentri.idProfilo "
                               "and INAILprofiliCentri.idCentro = ? order by INAILprofili.nome, INAILprofiliCentri.inizio"),
                {idCentro}))
    return {};
  QString elenco;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    elenco += QStringLiteral("- ") + rs.testo(QStringLiteral("nome")) + QStringLiteral(" dal ") +
              testoData(leggiData(rs.campo(QStringLiteral("inizio"))));
    const QDate fine = leggiData(rs.campo(QStringLiteral("fine")));
    if (fine.isValid()) elenco += QStringLiteral(" al ") + testoData(fine);
    elenco += QStringLiteral("\r\n");
  }
  return elenco;
}

QString Ricerche::indirizzoStampa(qint64 id, Soggetto soggetto, const OpzioniIndirizzo& o) {
  const bool centro = soggetto == Soggetto::centro;
  const QString separatore = o.html ? QStringLiteral("<br>") : QStringLiteral(" - ");
  QuerySlot& s = db_.strSQL4;
  // The columns named, so the statement is prepared once for every receipt
  // a print run composes.
  if (!rigaLetta(s,
                 centro ? QStringLiteral("select cap, citta, prov, IDcomune, indirizzo, piva, codfiscale, "
                                         "ragionesociale from centriSportivi where id = ?")
                        : QStringLiteral("select cap, citta, prov, IDcomune, indirizzo, estero from dipendenti where "
                                         "id = ?"),
                 {id}))
    return {};
  const RisultatoSQL& r = s.rs();
  const QString cap = capCinqueCifre(r.testo(QStringLiteral("cap")));
  QString luogo;
  if (!centro && r.intero(QStringLiteral("estero")) == 1) {
    luogo = unisciParti({cap, r.testo(QStringLiteral("citta"))}, QStringLiteral(" "));
  } else {
    QString comune = r.testo(QStringLiteral("citta"));
    QString provincia = r.testo(QStringLiteral("prov"));
    const qint64 idComune = r.intero(QStringLiteral("idComune"));
    QuerySlot& c = db_.strSQL3;
    if (idComune > 0 && leggiComune(c, idComune)) {
      comune = c.rs().testo(QStringLiteral("nome"));
      provincia = c.rs().testo(QStringLiteral("carAbbreviation"));
    }
    provincia = provincia.trimmed();
    luogo = unisciParti({cap, comune, provincia.isEmpty() ? QString() : u'(' + provincia + u')'}, QStringLiteral(" "));
  }
  QStringList parti{r.testo(QStringLiteral("indirizzo")), luogo};
  if (centro) {
    if (o.partitaIva && !r.testo(QStringLiteral("piva")).trimmed().isEmpty())
      parti << QStringLiteral("P.IVA ") + r.testo(QStringLiteral("piva"));
    if (o.codiceFiscale && !r.testo(QStringLiteral("codfiscale")).trimmed().isEmpty())
      parti << QStringLiteral("C.F. ") + r.testo(QStringLiteral("codfiscale"));
  }
  QString blocco = unisciParti(parti, separatore);
  if (centro && o.ragioneSociale)
    blocco = unisciParti({r.testo(QStringLiteral("ragionesociale")), blocco}, QStringLiteral("<br>"));
  if (o.pdf) blocco.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
  return blocco;
}

QString Ricerche::descrizioneRigheRicevuta(qint64 idRicevuta, bool dettagliata) {
  const QString t = righeRicevuta(idRicevuta, dettagliata, true);
  return t.trimmed().isEmpty() ? righeRicevuta(idRicevuta, dettagliata, false) : t;
}

QString Ricerche::righeRicevuta(qint64 idRicevuta, bool dettagliata, bool soloConImporto) {
  QuerySlot& s = db_.strSQL2;
  if (!s.esegui(QStringLiteral("select qualRic.idQualifica, qualRic.idDisciplina, qualContr.idCcosti, qualContr.idSede "
                               "from qualRic, qualContr where qualRic.idRicevuta = ? and qualRic.idQualContr = qualContr.id "
                               "and qualContr.stampaQual = 1%1 order by qualContr.idSede, qualRic.idQualifica, "
                               "qualRic.idDisciplina, qualContr.idCcosti")
                    .arg(soloConImporto ? QStringLiteral(" and qualRic.totCompenso > 0") : QString()),
                {idRicevuta}))
    return {};
  // Each line once: two rows that differ only in what is not printed
  // (the discipline, when it is not shown) name the same line.
  QStringList righe;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    QString riga = descrizioneQualifica(rs.intero(QStringLiteral("idQualifica"))).trimmed();
    if (dettagliata) {
      const QString sigla = imp_.opzPrintSedRic ? campoSede(rs.intero(QStringLiteral("idSede")), QStringLiteral("sigla")) : QString();
      riga += traParentesi(unisciParti(
          {imp_.opzPrintDisRic ? descrizioneDisciplina(rs.intero(QStringLiteral("idDisciplina")), 0, false, true) : QString(),
           imp_.opzPrintCDCRic ? descrizioneCDC(rs.intero(QStringLiteral("idCcosti")), false) : QString(),
           sigla.trimmed().isEmpty() ? QString() : QStringLiteral("Sede di ") + sigla},
          QStringLiteral(" - ")));
    }
    if (!riga.isEmpty() && !righe.contains(riga)) righe << riga;
  }
  return righe.join(QStringLiteral(", "));
}

QString siglaUM(qint64 id, bool minuscolo) {
  static const QString sigle = QStringLiteral("HGMCLPF");
  const QString s = id >= 1 && id <= 7 ? QString(sigle[id - 1]) : QString();
  return minuscolo ? s.toLower() : s;
}

QString codiceUMWeb(qint64 id) {
  switch (id) {
    case 1: case 3: case 4: case 7: return QStringLiteral("hh");
    case 2: return QStringLiteral("gg");
    case 5: return QStringLiteral("lz");
    case 6: return QStringLiteral("pp");
    default: return QStringLiteral("--");
  }
}

QString descrizioneTipoContratto(qint64 id) {
  switch (id) {
    case 1: return QStringLiteral("Compensi [Sportivi]");
    case 2: return QStringLiteral("Co.Co.Co. [Amministrativi]");
    case 3: return QStringLiteral("Rimborsi Forfettari");
    default: return {};
  }
}

}  // namespace brivanto
