#include "f24_ritenute.h"

#include <QDir>
#include <QMap>
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "date.h"
#include "elenchi.h"
#include "funzioni_testo.h"
#include "iban.h"
#include "impostazioni.h"
#include "interazione.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"

namespace brivanto {

namespace {

const QString tributoIrpef = QStringLiteral("1040");
const QString tributoRegioni = QStringLiteral("3802");
const QString tributoComuni = QStringLiteral("3848");
const QString rateazione = QStringLiteral("0001");

// The sum of one region or comune for one tax year, with the receipts it
// gathers.
struct Gruppo {
  QString nome, codice;
  int anno = 0;
  Money importo;
  QStringList ricevute;
};

// The contributor: the live centre, with the comune of its seat and that
// comune's province as the catalogue names them.
struct CentroF24 {
  Centro centro;
  QString comune, provincia;
};

std::optional<CentroF24> centroF24(AmbienteDati& db, qint64 idCentro) {
  QuerySlot q(db, QStringLiteral("centroF24"));
  if (!q.esegui(QStringLiteral("select centriSportivi.*, cities.nome as comune, districts.CarAbbreviation as provincia "
                               "from centriSportivi, cities, districts where centriSportivi.id = ? and "
                               "centriSportivi.deleted = 0 and cities.id = centriSportivi.IDcomune and districts.id = "
                               "cities.DistrictID"),
                {idCentro}) ||
      q.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = q.rs();
  return CentroF24{leggiCentro(rs), rs.testo(QStringLiteral("comune")).trimmed(),
                   rs.testo(QStringLiteral("provincia")).trimmed()};
}

// "Marzo 2024": the period a receipt pays, as the messages name it.
QString riferimento(const Ricevuta& r) { return r.meseRif.trimmed() + u' ' + r.testoAnnoRif(); }

// The tax year a receipt's withholdings belong to, which the form names as
// the reference year of its rows: the year they were made, that is of the
// receipt's payment, whatever month it pays and whenever the form is paid
// (December's withholdings paid in January are the old year's). A receipt
// without a payment date counts in the year of the period chosen.
int annoRitenute(const Ricevuta& r, const FiltriF24& f) {
  return r.dataPag.isValid() ? r.dataPag.year() : f.anno;
}

// The live receipts of live contracts of the period, each read once.
std::optional<QList<Ricevuta>> leggiRicevute(const Contesto& c, const FiltriF24& f) {
  QString sql = QStringLiteral("select ricevute.* from ricevute, contratti where "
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
  QList<Ricevuta> elenco;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti()) elenco.append(leggiRicevuta(rs));
  return elenco;
}

// The positive surcharges grouped by region or comune and tax year, by
// name and year; the receipts whose place has no row in the catalogue, or
// no code the form takes, are added to `senzaCodice`.
QList<Gruppo> raggruppa(const QList<Ricevuta>& ricevute, const FiltriF24& f, bool regioni, Ricerche& ricerche,
                        QStringList& senzaCodice) {
  QMap<std::pair<qint64, int>, Gruppo> gruppi;
  for (const Ricevuta& r : ricevute) {
    // The final part and the part on account are paid together.
    const Money importo = regioni ? r.addReg + r.addReg2 : r.addCom + r.addCom2;
    if (importo <= Money()) continue;
    const qint64 id = regioni ? r.idRegione : r.idComune;
    const std::pair<qint64, int> chiave{id, annoRitenute(r, f)};
    if (!gruppi.contains(chiave)) {
      const QString nome = (regioni ? ricerche.nomeRegione(id) : ricerche.nomeComune(id)).trimmed();
      const QString codice = (regioni ? ricerche.codiceTerRegione(id) : ricerche.codCatastaleComune(id)).trimmed();
      gruppi.insert(chiave, {nome, codice, chiave.second, {}, {}});
    }
    Gruppo& g = gruppi[chiave];
    g.importo += importo;
    g.ricevute << r.nominativo.trimmed() + QStringLiteral(" (") + riferimento(r) + u')';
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
  std::stable_sort(elenco.begin(), elenco.end(), [](const Gruppo& a, const Gruppo& b) {
    const int nome = a.nome.compare(b.nome, Qt::CaseInsensitive);
    return nome != 0 ? nome < 0 : a.anno < b.anno;
  });
  return elenco;
}

// The IRPEF of the period by tax year, final part and part on account
// together; each year's row pays something or is not written (the agency
// refuses a row of zero).
QMap<int, Money> irpefPerAnno(const QList<Ricevuta>& ricevute, const FiltriF24& f) {
  QMap<int, Money> anni;
  for (const Ricevuta& r : ricevute)
    if (r.irpef + r.irpef2 > Money()) anni[annoRitenute(r, f)] += r.irpef + r.irpef2;
  for (auto i = anni.begin(); i != anni.end();) i = alCentesimo(*i) > Money() ? std::next(i) : anni.erase(i);
  return anni;
}

// The debit account: its short name and IBAN; none when it is not there.
struct ContoF24 {
  QString sigla, iban;
};

std::optional<ContoF24> contoF24(AmbienteDati& db, qint64 idConto) {
  QuerySlot q(db, QStringLiteral("contoF24"));
  if (!q.esegui(QStringLiteral("select Sigla, iban from contiCorrenti where id = ? and deleted = 0"), {idConto}) ||
      q.rs().fine())
    return std::nullopt;
  return ContoF24{q.rs().testo(QStringLiteral("Sigla")).trimmed(),
                  ibanNormalizzato(q.rs().testo(QStringLiteral("iban")))};
}

Rifiuto rifiuto(const QString& motivo, const QString& focus = {}) {
  return Rifiuto{motivo, focus, titoloAttenzione, Icona::errore};
}

// "2024-03" for a month, "2024" for a whole year: every period has files of
// its own.
QString periodoF24(const FiltriF24& f) {
  const QString anno = QStringLiteral("%1").arg(f.anno, 4, 10, QLatin1Char('0'));
  if (f.mese < 1 || f.mese > 12) return anno;
  return anno + QStringLiteral("-%1").arg(f.mese, 2, 10, QLatin1Char('0'));
}

}  // namespace

EsitoAzione<ksF24> preparaF24(const Contesto& c, const FiltriF24& f) {
  const QDate data = leggiDataTesto(f.dataF24);
  if (!data.isValid())
    return rifiuto(QStringLiteral("Specificare la data di esecuzione del pagamento."), QStringLiteral("tDataF24"));
  const std::optional<QList<Ricevuta>> ricevute = leggiRicevute(c, f);
  if (!ricevute) return rifiuto(QStringLiteral("Non è stato possibile leggere le ricevute del periodo. Non è possibile "
                                               "quindi creare il modulo F24!"));
  const std::optional<CentroF24> centro = f.idCentro > 0 ? centroF24(c.db, f.idCentro) : std::nullopt;
  if (!centro)
    return rifiuto(QStringLiteral("Non è stato possibile recuperare le informazioni del centro sportivo. Non è "
                                  "possibile quindi creare il modulo F24!"));
  Ricerche ricerche(c.db, c.impostazioni);
  QStringList senzaCodice;
  const QList<Gruppo> regioni = raggruppa(*ricevute, f, true, ricerche, senzaCodice);
  const QList<Gruppo> comuni = raggruppa(*ricevute, f, false, ricerche, senzaCodice);
  if (!senzaCodice.isEmpty())
    return rifiuto(QStringLiteral("Le addizionali di queste ricevute non possono essere versate perché la regione o il "
                                  "comune non ha un codice valido:\r\n\r\n") +
                   senzaCodice.join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n\r\nCorreggere la residenza delle ricevute e ripetere: il modulo F24 non è "
                                  "stato creato."));
  const QMap<int, Money> irpef = irpefPerAnno(*ricevute, f);
  // A form of nothing but zeros pays nothing: none is made.
  if (irpef.isEmpty() && regioni.isEmpty() && comuni.isEmpty())
    return Rifiuto{QStringLiteral("Nel periodo scelto non ci sono ritenute da versare: il modulo F24 non è stato "
                                  "creato."),
                   {}, QStringLiteral("Modulo F24"), Icona::informazione};
  if (f.idConto <= 0) return rifiuto(contoF24Mancante, QStringLiteral("cContiCorrenti"));
  const std::optional<ContoF24> conto = contoF24(c.db, f.idConto);
  if (!conto || !ibanValido(conto->iban))
    return rifiuto(QStringLiteral("Il conto corrente di addebito %1non ha un IBAN valido (\"%2\"): correggerlo nei "
                                  "conti correnti del centro o scegliere un altro \"Conto corrente addebito\". Il "
                                  "modulo F24 non è stato creato.")
                       .arg(conto && !conto->sigla.isEmpty() ? conto->sigla + u' ' : QString(),
                            conto ? conto->iban : QString()),
                   QStringLiteral("cContiCorrenti"));

  ksF24 f24;
  f24.Fornitura(0);
  const CentroF24& ce = *centro;
  const QString cf = ce.centro.codiceFiscale.testo();
  const QString ragioneSociale = ce.centro.ragioneSociale.trimmed();
  const QString indirizzo = ce.centro.indirizzo.trimmed();
  const QString cap = ce.centro.cap.trimmed();
  const QString iban = conto->iban;
  QList<std::function<EsitoSemplice()>> passi{
      [&] { return f24.FornitoreNPF(cf, ragioneSociale, ce.comune, ce.provincia, indirizzo, cap, {}, {}, {}, {}); },
      [&] { return f24.AggiungiDelega(data, iban); },
      [&] { return f24.ContribuenteNPF(cf, ragioneSociale, ce.comune, ce.provincia, cap, indirizzo); }};
  for (auto i = irpef.cbegin(); i != irpef.cend(); ++i)
    passi << [&f24, anno = i.key(), importo = i.value()] {
      return f24.SezioneErario(tributoIrpef, rateazione, anno, importo, Money(), {}, {});
    };
  for (const Gruppo& g : regioni)
    passi << [&f24, &g] {
      return f24.SezioneRegioni(g.codice.toInt(), tributoRegioni, rateazione, g.anno, g.importo, Money());
    };
  for (const Gruppo& g : comuni)
    passi << [&f24, &g] {
      return f24.SezioneComuni(g.codice, tributoComuni, rateazione, g.anno, g.importo, Money(), false, false, false,
                               false, 0, Money(), {});
    };
  for (const auto& passo : passi)
    if (const EsitoSemplice e = passo(); !e) return rifiuto(e.motivo());
  return f24;
}

std::optional<FileF24> creaF24(const Contesto& c, const FiltriF24& f, const QString& report) {
  Interazione& ui = c.interazione;
  const auto errore = [&ui](const QString& messaggio) {
    ui.messaggio(messaggio, titoloAttenzione, Icona::errore);
    return std::nullopt;
  };
  const EsitoAzione<ksF24> preparato = preparaF24(c, f);
  if (!preparato) {
    rifiutoDetto(ui, preparato.rifiuto());
    return std::nullopt;
  }
  const ksF24& f24 = *preparato;

  // A blank or missing export folder becomes the program's own for the rest
  // of the run.
  if (c.sessione.cartellaExport.trimmed().isEmpty() || !QDir(c.sessione.cartellaExport).exists())
    c.sessione.cartellaExport = QDir(c.sessione.cartellaProgramma).filePath(QStringLiteral("Exports"));
  const QString cartellaTel = QDir(c.sessione.cartellaExport).filePath(QStringLiteral("F24"));
  QDir().mkpath(cartellaTel);
  const QString codice = soloAlfanumerici(f24.deleghe().front().contribuente.codiceFiscale).toUpper();
  const QString periodo = periodoF24(f);
  const Esito<QString> tel = f24.Salva(cartellaTel, QStringLiteral("F24_%1_%2.tel").arg(codice, periodo));
  if (!tel) return errore(QStringLiteral("Il file telematico F24 non è stato creato:\r\n\r\n") + tel.motivo());

  FileF24 scritti{*tel, {}};
  QString messaggio = QStringLiteral("Il file telematico per la trasmissione F24 è stato creato:\r\n") +
                      QDir::toNativeSeparators(*tel);
  if (f.generaPdf) {
    QDir().mkpath(c.sessione.cartellaF24);
    const Esito<QStringList> pdf =
        f24.Stampa(c.sessione.cartelleModelli(), c.sessione.cartellaF24, f.contribuente, f.banca1, f.banca2, false,
                   periodo);
    if (pdf) {
      scritti.pdf = *pdf;
      messaggio += QStringLiteral("\r\n\r\nIl PDF è stato creato:\r\n") +
                   QDir::toNativeSeparators(pdf->join(QStringLiteral("\r\n")));
    } else {
      messaggio += QStringLiteral("\r\n\r\nIl PDF NON è stato creato:\r\n") + pdf.motivo();
    }
  }
  if (!report.isEmpty())
    messaggio += QStringLiteral("\r\n\r\nIl report delle ritenute fiscali è stato creato:\r\n") +
                 QDir::toNativeSeparators(report);
  // The folders are opened first, so that the message says what the desktop
  // did: the folders opened, or where they are when no program opens them.
  QStringList cartelle{cartellaTel};
  if (f.generaPdf) cartelle << c.sessione.cartellaF24;
  QStringList nonAperte;
  for (const QString& cartella : cartelle)
    if (!apriConShell(cartella, c.azioni, true)) nonAperte << QDir::toNativeSeparators(cartella);
  if (!report.isEmpty()) apriConShell(report, c.azioni, true);
  if (nonAperte.isEmpty())
    messaggio += cartelle.size() == 1 ? QStringLiteral("\r\n\r\nÈ stata aperta la cartella per recuperare il file.")
                                      : QStringLiteral("\r\n\r\nSono state aperte le cartelle per recuperare i "
                                                       "rispettivi file.");
  else
    messaggio += (nonAperte.size() == 1 ? QStringLiteral("\r\n\r\nNessun programma del sistema apre questa cartella:")
                                        : QStringLiteral("\r\n\r\nNessun programma del sistema apre queste cartelle:")) +
                 QStringLiteral("\r\n") + nonAperte.join(QStringLiteral("\r\n"));
  ui.messaggio(messaggio, QStringLiteral("Modulo F24"),
               f.generaPdf && scritti.pdf.isEmpty() ? Icona::avviso : Icona::informazione);
  return scritti;
}

}  // namespace brivanto
