#include "f24_ritenute.h"

#include <QDir>
#include <QMap>
#include <algorithm>
#include <functional>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString tributoIrpef = QStringLiteral("1040");
const QString tributoRegioni = QStringLiteral("3802");
const QString tributoComuni = QStringLiteral("3848");
const QString rateazione = QStringLiteral("0001");

// One receipt of the period, with what it withheld.
struct RicevutaF24 {
  QString nominativo;
  QString riferimento;  // "Marzo 2024"
  Money irpef, addReg, addCom;
  qint64 idRegione = 0, idComune = 0;
};

// The sum of one region or comune, with the receipts it gathers.
struct Gruppo {
  QString nome, codice;
  Money importo;
  QStringList ricevute;
};

struct CentroF24 {
  QString codFiscale, ragioneSociale, indirizzo, cap, comune, provincia;
};

std::optional<CentroF24> leggiCentro(AmbienteDati& db, qint64 idCentro) {
  QuerySlot q(db, QStringLiteral("centroF24"));
  if (!q.esegui(QStringLiteral("select centriSportivi.codfiscale, centriSportivi.ragionesociale, "
                               "centriSportivi.indirizzo, centriSportivi.cap, cities.nome as comune, "
                               "districts.CarAbbreviation as provincia from centriSportivi, cities, districts where "
                               "centriSportivi.id = ? and centriSportivi.deleted = 0 and cities.id = "
                               "centriSportivi.IDcomune and districts.id = cities.DistrictID"),
                {idCentro}) ||
      q.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = q.rs();
  return CentroF24{rs.testo(QStringLiteral("codfiscale")).trimmed(), rs.testo(QStringLiteral("ragionesociale")).trimmed(),
                   rs.testo(QStringLiteral("indirizzo")).trimmed(), rs.testo(QStringLiteral("cap")).trimmed(),
                   rs.testo(QStringLiteral("comune")).trimmed(), rs.testo(QStringLiteral("provincia")).trimmed()};
}

// The live receipts of live contracts of the period, each read once.
std::optional<QList<RicevutaF24>> leggiRicevute(const Contesto& c, const FiltriF24& f) {
  QString sql = QStringLiteral("select ricevute.nominativo, ricevute.meseRif, ricevute.annoRif, ricevute.irpef, "
                               "ricevute.irpef2, ricevute.addreg, ricevute.addreg2, ricevute.addcom, ricevute.addcom2, "
                               "ricevute.idRegione, ricevute.idComune from ricevute, contratti where "
                               "ricevute.idContratto = contratti.id and ricevute.deleted = 0 and contratti.deleted = 0");
  QVariantList valori;
  const auto condizione = [&](const QString& testo, const QVariantList& suoi) {
    sql += QStringLiteral(" and ") + testo;
    valori += suoi;
  };
  const bool unMese = f.mese >= 1 && f.mese <= 12;
  if (f.competenza) {
    condizione(QStringLiteral("ricevute.annoRif = ?"), {f.anno});
    if (unMese) condizione(QStringLiteral("ricevute.NumMeseRif = ?"), {f.mese});
  } else {
    // A stored payment date may carry a time: the last day counts to its end.
    const QDate inizio(f.anno, unMese ? f.mese : 1, 1);
    condizione(QStringLiteral("ricevute.dataPag >= ? and ricevute.dataPag < ?"),
               {valoreData(inizio), valoreData(inizio.addMonths(unMese ? 1 : 12))});
  }
  if (f.idCentro > 0) condizione(QStringLiteral("contratti.idCentro = ?"), {f.idCentro});
  if (f.idCollaboratore > 0) condizione(QStringLiteral("ricevute.idDip = ?"), {f.idCollaboratore});
  if (const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), c.impostazioni.centriAuth);
      !centri.sql.isEmpty())
    condizione(centri.sql, centri.valori);
  QuerySlot q(c.db, QStringLiteral("ricevuteF24"));
  if (!q.esegui(sql + QStringLiteral(" order by ricevute.id"), valori)) return std::nullopt;
  QList<RicevutaF24> elenco;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) {
    const auto m = [&rs](const char* nome) { return rs.importo(QString::fromLatin1(nome)); };
    elenco.append({rs.testo(QStringLiteral("nominativo")).trimmed(),
                   rs.testo(QStringLiteral("meseRif")).trimmed() + u' ' + rs.testo(QStringLiteral("annoRif")),
                   m("irpef") + m("irpef2"), m("addreg") + m("addreg2"), m("addcom") + m("addcom2"),
                   rs.intero(QStringLiteral("idRegione")), rs.intero(QStringLiteral("idComune"))});
  }
  return elenco;
}

// The positive surcharges grouped by region or comune, by name; the
// receipts whose place has no row in the catalogue, or no code the form
// takes, are added to `senzaCodice`.
QList<Gruppo> raggruppa(const QList<RicevutaF24>& ricevute, bool regioni, Ricerche& ricerche,
                        QStringList& senzaCodice) {
  QMap<qint64, Gruppo> gruppi;
  for (const RicevutaF24& r : ricevute) {
    const Money importo = regioni ? r.addReg : r.addCom;
    if (importo <= Money()) continue;
    const qint64 id = regioni ? r.idRegione : r.idComune;
    if (!gruppi.contains(id)) {
      const QString nome = (regioni ? ricerche.nomeRegione(id) : ricerche.nomeComune(id)).trimmed();
      const QString codice = (regioni ? ricerche.codiceTerRegione(id) : ricerche.codCatastaleComune(id)).trimmed();
      gruppi.insert(id, {nome, codice, {}, {}});
    }
    Gruppo& g = gruppi[id];
    g.importo += importo;
    g.ricevute << r.nominativo + QStringLiteral(" (") + r.riferimento + u')';
  }
  QList<Gruppo> elenco;
  for (const Gruppo& g : gruppi) {
    const bool valido = !g.nome.isEmpty() && (regioni ? soloCifre(g.codice) && g.codice.toInt() > 0
                                                      : g.codice.size() == 4);
    if (valido)
      elenco << g;
    else
      for (const QString& r : g.ricevute)
        senzaCodice << r + (regioni ? QStringLiteral(": regione") : QStringLiteral(": comune")) +
                           (g.nome.isEmpty() ? QStringLiteral(" mancante") : QStringLiteral(" ") + g.nome +
                                                                                  QStringLiteral(" senza codice"));
  }
  std::sort(elenco.begin(), elenco.end(),
            [](const Gruppo& a, const Gruppo& b) { return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0; });
  return elenco;
}

QString ibanConto(AmbienteDati& db, qint64 idConto) {
  if (idConto <= 0) return {};
  QuerySlot q(db, QStringLiteral("contoF24"));
  if (!q.esegui(QStringLiteral("select iban from contiCorrenti where id = ?"), {idConto}) || q.rs().fine()) return {};
  return q.rs().testo(QStringLiteral("iban")).remove(u' ');
}

Esito<ksF24> rifiuto(const QString& motivo) { return Esito<ksF24>::fallito(motivo); }

// "2024-03" for a month, "2024" for a whole year: every period has files of
// its own.
QString periodoF24(const FiltriF24& f) {
  const QString anno = QStringLiteral("%1").arg(f.anno, 4, 10, QLatin1Char('0'));
  if (f.mese < 1 || f.mese > 12) return anno;
  return anno + QStringLiteral("-%1").arg(f.mese, 2, 10, QLatin1Char('0'));
}

}  // namespace

Esito<ksF24> preparaF24(const Contesto& c, const FiltriF24& f) {
  const QDate data = leggiDataTesto(f.dataF24);
  if (!data.isValid()) return rifiuto(QStringLiteral("Specificare la data di esecuzione del pagamento."));
  const std::optional<QList<RicevutaF24>> ricevute = leggiRicevute(c, f);
  if (!ricevute) return rifiuto(QStringLiteral("Non è stato possibile leggere le ricevute del periodo. Non è possibile "
                                               "quindi creare il modulo F24!"));
  const std::optional<CentroF24> centro = f.idCentro > 0 ? leggiCentro(c.db, f.idCentro) : std::nullopt;
  if (!centro)
    return rifiuto(QStringLiteral("Non è stato possibile recuperare le informazioni del centro sportivo. Non è "
                                  "possibile quindi creare il modulo F24!"));
  Ricerche ricerche(c.db, c.impostazioni);
  QStringList senzaCodice;
  const QList<Gruppo> regioni = raggruppa(*ricevute, true, ricerche, senzaCodice);
  const QList<Gruppo> comuni = raggruppa(*ricevute, false, ricerche, senzaCodice);
  if (!senzaCodice.isEmpty())
    return rifiuto(QStringLiteral("Le addizionali di queste ricevute non possono essere versate perché la regione o il "
                                  "comune non ha un codice valido:\r\n\r\n") +
                   senzaCodice.join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n\r\nCorreggere la residenza delle ricevute e ripetere: il modulo F24 non è "
                                  "stato creato."));
  Money irpef;
  for (const RicevutaF24& r : *ricevute)
    if (r.irpef > Money()) irpef += r.irpef;

  ksF24 f24;
  f24.Fornitura(0);
  const CentroF24& ce = *centro;
  const int anno = data.year();
  const QString iban = ibanConto(c.db, f.idConto);
  QList<std::function<EsitoSemplice()>> passi{
      [&] { return f24.FornitoreNPF(ce.codFiscale, ce.ragioneSociale, ce.comune, ce.provincia, ce.indirizzo, ce.cap,
                                    {}, {}, {}, {}); },
      [&] { return f24.AggiungiDelega(data, iban); },
      [&] { return f24.ContribuenteNPF(ce.codFiscale, ce.ragioneSociale, ce.comune, ce.provincia, ce.cap,
                                       ce.indirizzo); },
      [&] { return f24.SezioneErario(tributoIrpef, rateazione, anno, irpef, Money(), {}, {}); }};
  for (const Gruppo& g : regioni)
    passi << [&f24, &g, anno] {
      return f24.SezioneRegioni(g.codice.toInt(), tributoRegioni, rateazione, anno, g.importo, Money());
    };
  for (const Gruppo& g : comuni)
    passi << [&f24, &g, anno] {
      return f24.SezioneComuni(g.codice, tributoComuni, rateazione, anno, g.importo, Money(), false, false, false,
                               false, 0, Money(), {});
    };
  for (const auto& passo : passi)
    if (const EsitoSemplice e = passo(); !e) return rifiuto(e.motivo());
  return f24;
}

std::optional<FileF24> creaF24(const Contesto& c, const FiltriF24& f) {
  Interazione& ui = c.interazione;
  const auto errore = [&ui](const QString& messaggio) {
    ui.messaggio(messaggio, titoloAttenzione, Icona::errore);
    return std::nullopt;
  };
  const Esito<ksF24> f24 = preparaF24(c, f);
  if (!f24) return errore(f24.motivo());

  // A blank or missing export folder becomes the program's own for the rest
  // of the run.
  if (c.sessione.cartellaExport.trimmed().isEmpty() || !QDir(c.sessione.cartellaExport).exists())
    c.sessione.cartellaExport = QDir(c.sessione.cartellaProgramma).filePath(QStringLiteral("Exports"));
  const QString cartellaTel = QDir(c.sessione.cartellaExport).filePath(QStringLiteral("F24"));
  QDir().mkpath(cartellaTel);
  const QString codice = soloAlfanumerici(f24->deleghe().front().contribuente.codiceFiscale).toUpper();
  const QString periodo = periodoF24(f);
  const Esito<QString> tel = f24->Salva(cartellaTel, QStringLiteral("F24_%1_%2.tel").arg(codice, periodo));
  if (!tel) return errore(QStringLiteral("Il file telematico F24 non è stato creato:\r\n\r\n") + tel.motivo());

  FileF24 scritti{*tel, {}};
  QString messaggio = QStringLiteral("Il file telematico per la trasmissione F24 è stato creato:\r\n") +
                      QDir::toNativeSeparators(*tel);
  if (f.generaPdf) {
    QDir().mkpath(c.sessione.cartellaF24);
    const Esito<QStringList> pdf =
        f24->Stampa(c.sessione.cartelleModelli(), c.sessione.cartellaF24, f.contribuente, f.banca1, f.banca2, false,
                    periodo);
    if (pdf) {
      scritti.pdf = *pdf;
      messaggio += QStringLiteral("\r\n\r\nIl PDF è stato creato:\r\n") +
                   QDir::toNativeSeparators(pdf->join(QStringLiteral("\r\n")));
    } else {
      messaggio += QStringLiteral("\r\n\r\nIl PDF NON è stato creato:\r\n") + pdf.motivo();
    }
  }
  messaggio += QStringLiteral("\r\n\r\nVerranno ora aperte le cartelle per recuperare i rispettivi file.");
  ui.messaggio(messaggio, QStringLiteral("Modulo F24"),
               f.generaPdf && scritti.pdf.isEmpty() ? Icona::avviso : Icona::informazione);
  apriConShell(cartellaTel, c.azioni);
  if (f.generaPdf) apriConShell(c.sessione.cartellaF24, c.azioni);
  return scritti;
}

}  // namespace brivanto
