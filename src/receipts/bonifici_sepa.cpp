#include "bonifici_sepa.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "dialetto.h"
#include "date.h"
#include "distinta_sepa.h"
#include "documento_html.h"
#include "elenchi.h"
#include "file_sepa_sospesi.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "iban.h"
#include "impostazioni.h"
#include "interazione.h"
#include "intestazione_bonifici.h"
#include "orologio.h"
#include "passi_file_sepa.h"
#include "pagamento_sepa.h"
#include "record_documenti.h"
#include "ricevuta_sepa.h"
#include "sessione.h"

namespace brivanto {

namespace {

using Conto = ContoSEPA;

void errore(const Contesto& c, const QString& testo) { c.interazione.messaggio(testo, titoloAttenzione, Icona::errore); }

QString impossibile(const Conto& k, const QString& cosa) {
  return QStringLiteral("Impossibile completare l'operazione. ") + cosa + k.sigla.toUpper();
}

// The folders a run makes for its files. Those still empty when the run
// ends go again: a run that writes nothing leaves no folder behind.
class CartelleNuove {
 public:
  CartelleNuove() = default;
  CartelleNuove(const CartelleNuove&) = delete;
  CartelleNuove& operator=(const CartelleNuove&) = delete;
  ~CartelleNuove() {
    // The deepest first; a folder that holds anything stays.
    for (const QString& cartella : std::as_const(nuove_)) QDir().rmdir(cartella);
  }
  // Makes the folder and those above it that are missing; whether it exists.
  bool crea(const QString& cartella) {
    for (QString c = QDir::cleanPath(QDir(cartella).absolutePath()); !QFileInfo::exists(c);) {
      nuove_ << c;
      const QString sopra = QFileInfo(c).absolutePath();
      if (sopra == c) break;
      c = sopra;
    }
    QDir().mkpath(cartella);
    return esisteCartella(cartella);
  }

 private:
  QStringList nuove_;
};

std::optional<QString> cartellaUscita(const Contesto& c, const FiltriBonificiSEPA& f, CartelleNuove& nuove) {
  if (f.esportaInCartella) {
    QString cartella = f.cartellaEsportazione.trimmed();
    while (cartella.endsWith(u'/') || cartella.endsWith(u'\\')) cartella.chop(1);
    if (cartella.isEmpty() || c.impostazioni.sepaSempreInExport != 0) cartella = c.sessione.cartellaExport;
    return cartella;
  }
  const QString base = esisteCartella(c.sessione.cartellaExport)
                           ? c.sessione.cartellaExport
                           : QDir(c.sessione.cartellaProgramma).filePath(QStringLiteral("Exports"));
  const QString cartella =
      QDir(base).filePath(QStringLiteral("BonificiSEPA/%1/").arg(f.filtri.anno) +
                          QLocale(QLocale::Italian).toString(f.dataEsecuzione, QStringLiteral("dd-MMM-yyyy")));
  if (nuove.crea(cartella)) return cartella;
  errore(c, QStringLiteral("Non è stato possibile scrivere il file sul disco. Verificare i diritti di scrittura nella "
                           "cartella ") +
                QDir(base).filePath(QStringLiteral("BonificiSEPA")) + u' ');
  return std::nullopt;
}

QList<Conto> conti(QuerySlot& q, qint64 idCentro) {
  QList<Conto> elenco;
  if (!q.esegui(QStringLiteral("select id, Sigla, mittente, codCUC, iban, ABIbanca, causale, contoDEF from "
                               "contiCorrenti where idCentro = ? and deleted = 0 order by id"),
                {idCentro}))
    return elenco;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti())
    elenco << Conto{r.intero(QStringLiteral("id")),      r.testo(QStringLiteral("Sigla")),
                    r.testo(QStringLiteral("mittente")), r.testo(QStringLiteral("codCUC")).trimmed(),
                    r.testo(QStringLiteral("iban")),     r.testo(QStringLiteral("ABIbanca")),
                    r.testo(QStringLiteral("causale")),  r.intero(QStringLiteral("contoDEF")) == 1};
  return elenco;
}

// The transfer receipts of the chosen centre and period that the user may
// see, whichever account pays them: what follows "from" in every read.
Filtro ricevuteDaPagare(const Contesto& c, const FiltriBonificiSEPA& f, const PeriodoReport& periodo) {
  const FiltriRicevuteReport& x = f.filtri;
  Filtro w{QStringLiteral(
               "ricevute inner join contratti on ricevute.idContratto = contratti.id inner join dipendenti on "
               "ricevute.idDip = dipendenti.id left join cities on cities.id = dipendenti.IDcomune "
               "where ricevute.pagamento = 'B' and ricevute.deleted = 0 and contratti.deleted = 0 and "
               "contratti.idCentro = ? and (ricevute.escludiSEPA = 0 or ricevute.escludiSEPA is null)"),
           {x.idCentro}};
  const auto condizione = [&w](const QString& testo, const QVariantList& suoi) {
    w.sql += QStringLiteral(" and ") + testo;
    w.valori += suoi;
  };
  if (const Filtro centri = filtroIdIn(QStringLiteral("contratti.idCentro"), c.impostazioni.centriAuth);
      !centri.sql.isEmpty())
    condizione(centri.sql, centri.valori);
  if (const Filtro sedi = filtroIdIn(QStringLiteral("idSede"), c.impostazioni.sediAuth); !sedi.sql.isEmpty())
    condizione(QStringLiteral("contratti.id in (select idContratto from qualContr where ") + sedi.sql + u')',
               sedi.valori);
  if (x.idSede > 0)
    condizione(QStringLiteral("contratti.id in (select idContratto from qualContr where idSede = ?)"), {x.idSede});
  if (x.idTipoContratto > 0) condizione(QStringLiteral("contratti.IDtipoContratto = ?"), {x.idTipoContratto});
  if (x.idCollaboratore > 0) condizione(QStringLiteral("ricevute.idDip = ?"), {x.idCollaboratore});
  const Filtro mesi = condizionePeriodo(periodo);
  condizione(mesi.sql, mesi.valori);
  return w;
}

// The contracts an account pays: those that name it and, for the centre's
// default account, those that name none.
Filtro contrattiDelConto(const Conto& k) {
  return {k.predefinito ? QStringLiteral(" and (contratti.idContiC = ? or contratti.idContiC in (0, -1) or "
                                         "contratti.idContiC is null)")
                        : QStringLiteral(" and contratti.idContiC = ?"),
          {k.id}};
}

// The receipts to pay whose contracts `contratti` selects, in the order of
// the file.
std::optional<QList<RicevutaSEPA>> ricevute(QuerySlot& q, const Filtro& daPagare, const Filtro& contratti,
                                            qint64 idCentro) {
  // Only what the file and the page show: a file pays a thousand receipts
  // or more.
  if (!q.esegui(QStringLiteral("select ricevute.id, ricevute.nominativo, ricevute.periodoRif, ricevute.meseRif, "
                               "ricevute.annoRif, ricevute.numRic, ricevute.netto, ricevute.totRimborsoViaggio, "
                               "dipendenti.iban, dipendenti.intestatarioIBAN, cities.nome as comune, exists (select 1 "
                               "from bonificiFileSEPA b where b.idRicevuta = ricevute.id) as registrata from ") +
                    daPagare.sql + contratti.sql +
                    QStringLiteral(" order by ricevute.nominativo, dipendenti.intestatarioIBAN, ricevute.id"),
                daPagare.valori + contratti.valori))
    return std::nullopt;
  // Every receipt read belongs to the chosen centre: the query asks for it.
  QList<RicevutaSEPA> elenco;
  RisultatoSQL& r = q.rs();
  elenco.reserve(r.numeroRighe());
  const auto colonna = [&r](const char* nome) { return r.indice(QString::fromLatin1(nome)); };
  const int id = colonna("id"), nominativo = colonna("nominativo"), periodoRif = colonna("periodoRif"),
            meseRif = colonna("meseRif"), annoRif = colonna("annoRif"), netto = colonna("netto"),
            viaggio = colonna("totRimborsoViaggio"), iban = colonna("iban"), intestatario = colonna("intestatarioIBAN"),
            comune = colonna("comune"), numRic = colonna("numRic"), registrata = colonna("registrata");
  const auto importo = [&r](int i) { return Money::daDecimillesimi(r.campo(i).toLongLong()); };
  for (; !r.fine(); r.avanti()) {
    const QVariant anno = r.campo(annoRif);
    const Money totale = importoDaPagare(importo(netto), importo(viaggio));
    elenco << RicevutaSEPA{r.campo(id).toLongLong(),
                           idCentro,
                           r.campo(iban).toString(),
                           r.campo(nominativo).toString(),
                           r.campo(intestatario).toString(),
                           r.campo(periodoRif).toString(),
                           r.campo(meseRif).toString(),
                           anno.isNull() || anno.toString().isEmpty() ? QString() : QString::number(anno.toInt()),
                           r.campo(comune).toString(),
                           totale,
                           Fuori::no,
                           totale,
                           r.campo(numRic).toInt(),
                           // A file sent something for it: what, is read apart.
                           r.campo(registrata).toBool(),
                           {},
                           false,
                           {}};
  }
  return elenco;
}

// What the files sent for each receipt of `elenco`, as their record says.
// False when it could not be read.
bool leggiPagamenti(const Contesto& c, QList<RicevutaSEPA>& elenco) {
  QList<qint64> id;
  for (const RicevutaSEPA& r : elenco)
    if (r.registrata) id << r.id;
  if (id.isEmpty()) return true;
  const std::optional<QHash<qint64, PagamentoSEPA>> pagamenti = pagamentiSEPA(c.db, id);
  if (!pagamenti) return false;
  for (RicevutaSEPA& r : elenco) r.pagamento = pagamenti->value(r.id);
  return true;
}

// The last row of the files' record; none when it could not be read.
std::optional<qint64> ultimaRigaRegistro(QuerySlot& q) {
  if (!q.esegui(QStringLiteral("select coalesce(max(id), 0) as ultima from bonificiFileSEPA")) || q.rs().fine())
    return std::nullopt;
  return q.rs().intero(QStringLiteral("ultima"));
}

// The account's ABI code as the file writes it: five digits, the leading
// zeros a typed code may have left out put back.
QString abiConto(const Conto& k) { return cifre(k.abi, 5); }

// The account's own data, checked before anything is written for it.
std::optional<QString> rifiutoConto(const Conto& k) {
  if (testoSEPA(k.mittente).trimmed().size() > lunghezzaNomeSEPA)
    return impossibile(k, QStringLiteral("Il mittente supera i %1 caratteri ammessi nel file SEPA: abbreviarlo nel "
                                         "conto corrente ")
                              .arg(lunghezzaNomeSEPA));
  if (k.codCUC.size() > 8 || soloAlfanumerici(k.codCUC) != k.codCUC)
    return impossibile(k, QStringLiteral("Il CODICE CUC (al massimo 8 lettere e cifre) non è valido nel conto "
                                         "corrente "));
  if (!ibanValido(k.iban))
    return impossibile(k, QStringLiteral("Il codice IBAN non è valido nel conto corrente "));
  // The file names the debtor's bank and the transfers' category: the bank
  // refuses a file that leaves them empty.
  if (testoSEPA(k.abi).trimmed().isEmpty())
    return impossibile(k, QStringLiteral("Indicare il codice ABI della banca nel conto corrente "));
  if (const QString delIban = abiIban(k.iban); !delIban.isEmpty() && abiConto(k) != delIban)
    return impossibile(k, QStringLiteral("Il codice ABI %1 non corrisponde a quello dell'IBAN (%2) nel conto corrente ")
                              .arg(k.abi.trimmed(), delIban));
  if (testoSEPA(k.causale).trimmed().isEmpty())
    return impossibile(k, QStringLiteral("Indicare la causale dei bonifici (SUPP o SALA) nel conto corrente "));
  return std::nullopt;
}

// Marks the receipts that go into the account's file; those that cannot
// are told in one message, each with its reason.
void scegliTrasferite(const Contesto& c, const Conto& k, QList<RicevutaSEPA>& elenco) {
  QStringList escluse;
  for (RicevutaSEPA& r : elenco) {
    const QString nome = testoSEPA(nomeCreditoreSEPA(r.intestatario, r.nominativo)).trimmed();
    QString motivo;
    r.fuori = Fuori::iban;
    if (r.iban.trimmed().isEmpty()) {
      motivo = QStringLiteral("codice IBAN non indicato");
    } else if (!ibanValido(r.iban)) {
      motivo = QStringLiteral("codice IBAN ") + r.iban.trimmed() + QStringLiteral(" non valido");
    } else if (nome.isEmpty()) {
      // The file must name every creditor.
      r.fuori = Fuori::nome;
      motivo = QStringLiteral("nome del beneficiario non indicato");
    } else if (nome.size() > lunghezzaNomeSEPA) {
      r.fuori = Fuori::nome;
      motivo = QStringLiteral("nome del beneficiario oltre i %1 caratteri ammessi").arg(lunghezzaNomeSEPA);
    } else {
      // A transfer of nothing is refused by the bank: it stays on the page
      // only, and the final summary counts it.
      r.fuori = r.importo.centesimi(Money::Arrotondamento::metaLontanoDaZero) > 0 ? Fuori::no : Fuori::zero;
    }
    if (!motivo.isEmpty()) escluse << rigaMessaggio(r) + QStringLiteral(": ") + motivo;
  }
  if (escluse.isEmpty()) return;
  errore(c, QStringLiteral("Le seguenti ricevute non verranno incluse nel file XML dei bonifici SEPA del conto "
                           "corrente ") +
                k.sigla.toUpper() + QStringLiteral(" (nella distinta sono segnalate):\r\n") + elencoBreve(escluse) +
                QStringLiteral("\r\n\r\nCorreggere i dati nella scheda anagrafica dei collaboratori per pagarle "
                               "con un nuovo file."));
}

// The receipt's line of the bank order page, added to `pagina`, piece by
// piece: a page of thousands of lines is written without a string for each.
void aggiungiRigaPagina(QString& pagina, int n, const RicevutaSEPA& r) {
  const QString intestatario = nomeCreditoreSEPA(r.intestatario, QString()).trimmed();
  pagina += QStringLiteral("<tr>   <td align=center>");
  pagina += QString::number(n);
  pagina += QStringLiteral("</td><td>");
  pagina += html(testoMostrato(r.nominativo));
  if (!intestatario.isEmpty()) {
    pagina += QStringLiteral(" / ");
    pagina += html(intestatario);
  }
  pagina += QStringLiteral("</td>   <td align=center>");
  // A receipt the file does not pay says so in place of its IBAN.
  switch (r.fuori) {
    case Fuori::no: pagina += html(ibanNormalizzato(r.iban)); break;
    case Fuori::iban: pagina += QStringLiteral("*** IBAN MANCANTE O NON VALIDO ***"); break;
    case Fuori::nome: pagina += QStringLiteral("*** BENEFICIARIO NON VALIDO: NON INCLUSO NEL FILE ***"); break;
    case Fuori::zero: pagina += QStringLiteral("*** IMPORTO ZERO: NON INCLUSO NEL FILE ***"); break;
  }
  pagina += QStringLiteral("</td>   <td align=right>€ ");
  pagina += formatEuro(r.importo);
  // A difference names the receipt it completes and what files that reached
  // or may reach the bank sent before (what no file sent is not counted).
  pagina += r.differenza ? QStringLiteral("</td>   <td>Differenza compenso ") : QStringLiteral("</td>   <td>Compenso ");
  pagina += html(r.periodoRif.trimmed().isEmpty() ? r.meseRif + u' ' + r.annoRif : r.periodoRif);
  if (r.differenza)
    pagina += QStringLiteral(" (ricevuta n. %1 di € %2, già pagati € %3)")
                  .arg(QString::number(r.numRic), formatEuro(alCentesimo(r.totale)),
                       formatEuro(r.pagamento.inviato()));
  pagina += QStringLiteral("</td></tr>\r\n");
}

class ScritturaConto {
 public:
  // `ultimaRiga`: the last row of the files' record when the receipts were
  // read; what another file recorded since is of a receipt no longer as
  // read.
  ScritturaConto(const Contesto& c, const FiltriBonificiSEPA& f, const QString& cartella, const Conto& k,
                 qint64 ultimaRiga)
      : c_(c), f_(f), k_(k), cartella_(cartella), momento_(c.orologio.adesso()), cifre_(cifreProvvisorio()),
        ultimaRiga_(ultimaRiga), q_(c.db, QStringLiteral("scritturaSEPA")) {}
  ScritturaConto(const ScritturaConto&) = delete;
  ScritturaConto& operator=(const ScritturaConto&) = delete;
  // False when the run must stop (the user was told why).
  bool scrivi(const QList<RicevutaSEPA>& elenco);
  const QString& xml() const { return xml_; }
  const QString& pagina() const { return pagina_; }

 private:
  bool riservaId(int ultimaTransazione);
  DistintaSEPA distinta(const QList<RicevutaSEPA>& elenco) const;
  QString testoPagina(const QList<RicevutaSEPA>& elenco) const;
  std::optional<bool> registra(const QList<RicevutaSEPA>& elenco, const FileSEPA& file, Presa& tenuto);
  std::optional<QSet<qint64>> pagateDopo();
  std::optional<QStringList> cambiate(const QList<RicevutaSEPA>& elenco);
  void nonRegistrato(Presa tenuto, const std::optional<QStringList>& pagateAltrove, const QString& motivo);
  // Gives the names taken back, the temporaries first: nothing was paid.
  void rinuncia();
  // The file as it is kept.
  FileSEPA file() const { return {id_, xml_, {}, pagina_, {}, 0, cifre_, riga_, std::nullopt}; }

  const Contesto& c_;
  const FiltriBonificiSEPA& f_;
  const Conto& k_;
  QString cartella_;
  QDateTime momento_;
  QString id_, xml_, pagina_;
  // What its temporaries are named with, kept with its names: the next run
  // of a program stopped removes those, never another writer's.
  QString cifre_;
  qint64 riga_ = 0;  // its row among the kept files
  qint64 ultimaRiga_;
  // The kept files never completed whose receipts it pays again.
  QStringList ripagati_;
  std::optional<qint64> versione_;  // of the database as its marks were written
  QuerySlot q_;
  // Opened on the names taken, which they hold until they are closed whole.
  FileTesto filePagina_, fileXml_{FileTesto::Codifica::utf8};
};

// The message id of the account's file: the account's code and the moment,
// and "-2", "-3" … after them when a receipt already carries that id or
// another run, of this or another PC, keeps it, or a file of the folder
// has its name (two accounts whose codes differ only in blanks,
// punctuation or case, or two runs in one second); the code is cut where
// the id, or the end-to-end id of the last transaction, would be longer
// than the bank takes. Both names are taken at once by the files opened on
// them, whose writers no other run, here or on another PC, gets past;
// nothing is under the names until the files are whole, and no file is
// ever written over another.
bool ScritturaConto::riservaId(int ultimaTransazione) {
  const QString estensione =
      c_.impostazioni.opzExtP == QLatin1String("DOC") ? QStringLiteral(".DOC") : QStringLiteral(".HTML");
  // A bound, so a folder that refuses every file cannot keep the loop going.
  for (int n = 1; n <= 1000; ++n) {
    id_ = idMessaggioSEPA(k_.sigla, momento_, n, ultimaTransazione);
    xml_ = QDir(cartella_).filePath(id_ + QStringLiteral(".xml"));
    pagina_ = QDir(cartella_).filePath(id_ + estensione);
    // Kept before anything is under the names, so that the next run of a
    // program stopped from here on knows what it left.
    const std::optional<qint64> riga = riservaFileSEPA(c_, file());
    if (!riga) {
      errore(c_, QStringLiteral("Non è stato possibile registrare il file SEPA %1: nessun file è stato creato.").arg(id_));
      return false;
    }
    if ((riga_ = *riga) == 0) continue;
    const std::pair<FileTesto*, const QString*> file[] = {{&fileXml_, &xml_}, {&filePagina_, &pagina_}};
    bool presi = true;
    for (const auto& [f, percorso] : file) {
      const Esito<bool> preso = f->apriNuovo(*percorso, cifre_);
      if (!preso) {
        rinuncia();
        segnalaFileNonCreato(*percorso, preso.motivo(), c_.interazione);
        return false;
      }
      if (!(presi = *preso)) break;
    }
    if (presi) return true;
    // The names another has go back.
    rinuncia();
  }
  segnalaFileNonCreato(xml_, QString(), c_.interazione);
  return false;
}

void ScritturaConto::rinuncia() {
  fileXml_.abbandona();
  filePagina_.abbandona();
  fileSEPAConcluso(c_, file());
}

DistintaSEPA ScritturaConto::distinta(const QList<RicevutaSEPA>& elenco) const {
  DistintaSEPA d{id_, momento_, k_.mittente.trimmed(), k_.codCUC, f_.dataEsecuzione, k_.iban, abiConto(k_), k_.causale,
                 {}};
  int n = 0;
  for (const RicevutaSEPA& r : elenco) {
    ++n;
    if (r.trasferita())
      d.transazioni << TransazioneSEPA{n, r.importo, nomeCreditoreSEPA(r.intestatario, r.nominativo).trimmed(), r.iban,
                                       r.comune,
                                       r.differenza ? causaleDifferenzaSEPA(r.numRic, r.meseRif, r.annoRif, r.periodoRif)
                                                    : causaleSEPA(r.meseRif, r.annoRif, r.periodoRif)};
  }
  return d;
}

QString ScritturaConto::testoPagina(const QList<RicevutaSEPA>& elenco) const {
  QString testo = QStringLiteral("<html>\r\n") + intestazioneBonifici(c_, k_.id, elenco.first().idCentro, true, xml_);
  // About what a line takes, so the page grows in few steps.
  testo.reserve(testo.size() + 300 * elenco.size());
  Money totale;
  int n = 0;
  for (const RicevutaSEPA& r : elenco) {
    aggiungiRigaPagina(testo, ++n, r);
    totale += r.importo;
  }
  return testo + QStringLiteral("<tr><td colspan=3 align=right><b>TOTALE</b></td><td align=right><b>€ ") +
         formatEuro(totale) + QStringLiteral("</b></td><td>&nbsp;</td></tr></table></html>\r\n");
}

// The ids of the receipts the file pays.
QList<qint64> idTrasferite(const QList<RicevutaSEPA>& elenco) {
  QList<qint64> id;
  for (const RicevutaSEPA& r : elenco)
    if (r.trasferita()) id << r.id;
  return id;
}

// The receipts some file sent something for since the run read them.
std::optional<QSet<qint64>> ScritturaConto::pagateDopo() {
  if (!q_.esegui(QStringLiteral("select distinct idRicevuta from bonificiFileSEPA where id > ?"), {ultimaRiga_}))
    return std::nullopt;
  QSet<qint64> id;
  for (RisultatoSQL& r = q_.rs(); !r.fine(); r.avanti()) id.insert(r.intero(QStringLiteral("idRicevuta")));
  return id;
}

// Inside one transaction, the file kept first (`tenuto`: how that went):
// the kept files whose receipts it pays again are taken back, what it
// sends for each receipt is recorded and the receipts carry its id, each
// only while it is as the run read it: live, saying the amount read, sent
// nothing by another file since (another PC's run may have paid it
// meanwhile: its write and this one take turns, and this one finds it).
// False when one is no longer so; none when the file could not be kept or
// the database refused.
std::optional<bool> ScritturaConto::registra(const QList<RicevutaSEPA>& elenco, const FileSEPA& file, Presa& tenuto) {
  ripagati_.clear();
  if ((tenuto = tieniFileSEPA(c_, file)) != Presa::fatto) return std::nullopt;
  // No other connection commits while this transaction writes.
  QSqlDatabase db = c_.db.connessione();
  versione_ = dialetto::versioneAltrui(db);
  for (const RicevutaSEPA& r : elenco)
    for (const QString& k : r.fileRipagati) {
      if (!r.trasferita() || ripagati_.contains(k)) continue;
      const Presa presa = prendiFileDaRipagare(c_, k);
      if (presa == Presa::fallito) return std::nullopt;
      // Completed meanwhile, or about to be: its receipts stay its own.
      if (presa == Presa::altrui) return false;
      ripagati_ << k;
    }
  const std::optional<QSet<qint64>> dopo = pagateDopo();
  if (!dopo) return std::nullopt;
  QList<const RicevutaSEPA*> inviate;
  for (const RicevutaSEPA& r : elenco) {
    if (!r.trasferita()) continue;
    if (dopo->contains(r.id)) return false;
    inviate << &r;
  }
  // In the table's order, not the file's: the receipts read and the index
  // of what was sent for each are then walked from one end to the other,
  // not in jumps all over them.
  std::sort(inviate.begin(), inviate.end(), [](const RicevutaSEPA* a, const RicevutaSEPA* b) { return a->id < b->id; });
  QList<qint64> righe;
  righe.reserve(4 * inviate.size());
  for (const RicevutaSEPA* r : inviate)
    righe << r->id << alCentesimo(r->importo).decimillesimi() << r->totale.decimillesimi() << (r->differenza ? 1 : 0);
  QVariantList valori{id_};
  const std::optional<QString> v = dialetto::righeIntere(
      db, QStringLiteral("bonificiDaRegistrare"),
      {QStringLiteral("id"), QStringLiteral("importo"), QStringLiteral("letto"), QStringLiteral("differenza")}, righe, valori);
  if (!v || !q_.esegui(QStringLiteral("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata, importo, "
                                      "importoRicevuta, differenza) select ?, r.id, r.id, v.importo, v.letto, "
                                      "v.differenza from ") +
                           *v +
                           QStringLiteral(" v inner join ricevute r on r.id = v.id where r.deleted = 0 and "
                                          "coalesce(r.netto, 0) + coalesce(r.totRimborsoViaggio, 0) = v.letto"),
                       valori))
    return std::nullopt;
  if (q_.righeModificate() != inviate.size()) return false;
  // Every receipt handed has its row now: the marks go on those.
  return q_.esegui(QStringLiteral("update ricevute set idBonificoSEPA = ? where id in (select id from ") + *v +
                       QStringLiteral(" v)"),
                   valori)
             ? std::optional<bool>(true)
             : std::nullopt;
}

// Of the receipts the file was to pay, those no longer as the run read
// them, in the file's order, each as a line of a message: paid since by
// another file, the kept file it was to pay them in place of completed
// meanwhile, changed, deleted. None when they could not be read.
std::optional<QStringList> ScritturaConto::cambiate(const QList<RicevutaSEPA>& elenco) {
  QHash<qint64, std::optional<Money>> ora;  // none: deleted
  QList<qint64> id = idTrasferite(elenco);
  QStringList testo;
  for (const qint64 x : id) testo << QString::number(x);
  QuerySlot q(c_.db, QStringLiteral("ricevuteCambiate"));
  if (!q.esegui(QStringLiteral("select id, deleted, netto, totRimborsoViaggio from ricevute where ") +
                    dialetto::inElencoId(c_.db.motore(), QStringLiteral("id")),
                {testo.join(u',')}))
    return std::nullopt;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti())
    ora.insert(r.intero(QStringLiteral("id")),
               r.intero(QStringLiteral("deleted")) != 0
                   ? std::nullopt
                   : std::optional<Money>(importoDaPagare(r.importo(QStringLiteral("netto")),
                                                          r.importo(QStringLiteral("totRimborsoViaggio")))));
  QHash<qint64, QString> pagataCon;
  if (!q.esegui(QStringLiteral("select idRicevuta, idMessaggio from bonificiFileSEPA where id > ? order by id"),
                {ultimaRiga_}))
    return std::nullopt;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti())
    pagataCon.insert(r.intero(QStringLiteral("idRicevuta")), r.testo(QStringLiteral("idMessaggio")).trimmed());
  PassiFileSEPA passi(c_);
  QStringList righe;
  for (const RicevutaSEPA& r : elenco) {
    if (!r.trasferita()) continue;
    const std::optional<Money> importo = ora.value(r.id);
    QString completato;
    for (const QString& k : r.fileRipagati)
      if (const std::optional<StatoFileLetto> s = passi.stato(k); s && s->stato != StatoFileSEPA::tenuto &&
                                                                  s->stato != StatoFileSEPA::ritirato)
        completato = k;
    QString come;
    if (!importo)
      come = QStringLiteral(": modificata o eliminata");
    else if (pagataCon.contains(r.id))
      come = QStringLiteral(": pagata con il file ") + pagataCon.value(r.id);
    else if (*importo != r.totale)
      come = QStringLiteral(": importo cambiato da € %1 a € %2").arg(formatEuro(r.totale), formatEuro(*importo));
    else if (!completato.isEmpty())
      come = QStringLiteral(": pagata con il file ") + completato;
    else
      continue;
    righe << rigaMessaggio(r) + come;
  }
  return righe;
}

// Nothing was recorded for the file, and the user is told why.
void ScritturaConto::nonRegistrato(Presa tenuto, const std::optional<QStringList>& pagateAltrove,
                                   const QString& motivo) {
  if (pagateAltrove && !pagateAltrove->isEmpty())
    c_.interazione.messaggio(
        QStringLiteral("Mentre veniva creato il file SEPA del conto corrente ") + k_.sigla.toUpper() +
            QStringLiteral(", le seguenti ricevute sono state pagate con un altro file (per esempio da un'altra "
                           "postazione) o modificate:\r\n") +
            elencoBreve(*pagateAltrove) +
            QStringLiteral("\r\n\r\nPer non pagarle due volte il file non è stato creato e nessuna ricevuta è stata "
                           "registrata come pagata con esso. Creare di nuovo il file: le ricevute già pagate saranno "
                           "indicate."),
        titoloAttenzione, Icona::avviso);
  else if (tenuto == Presa::altrui)
    // Held longer than any run takes before its marks (a PC asleep, a
    // share that hung), its names were given back by another PC as those
    // of a run stopped.
    c_.interazione.messaggio(
        QStringLiteral("Mentre veniva creato il file SEPA %1 questa postazione è rimasta ferma a lungo, e un'altra "
                       "postazione ha liberato il suo nome, come di un file rimasto a metà: nessuna ricevuta è "
                       "stata registrata come pagata con esso e il file non è stato creato. Creare di nuovo il file.")
            .arg(id_),
        titoloAttenzione, Icona::avviso);
  else
    errore(c_, QStringLiteral("Non è stato possibile registrare sulle ricevute il file SEPA %1 (%2): nessun file è "
                              "stato creato.")
                   .arg(id_, motivo));
}

bool ScritturaConto::scrivi(const QList<RicevutaSEPA>& elenco) {
  if (!riservaId(int(elenco.size()))) return false;
  FileSEPA file = this->file();
  file.testoXML = xmlDistintaSEPA(distinta(elenco));
  file.testoPagina = testoPagina(elenco);
  file.ricevute = int(idTrasferite(elenco).size());
  Presa tenuto = Presa::fallito;
  std::optional<bool> registrato;
  {
    // The receipts are marked paid, what the file sends for each recorded
    // and the file kept, before anything is in place: no file is in place
    // that pays receipts not marked. A receipt that is no longer as read
    // is not paid: nothing is confirmed, and no file is made.
    Transazione t(c_.db);
    if (t.attiva()) registrato = registra(elenco, file, tenuto);
    if (registrato && *registrato && !t.conferma()) registrato.reset();
  }
  if (!registrato || !*registrato) {
    const QString motivo = motivoDatabase(c_.db);
    rinuncia();
    nonRegistrato(tenuto, registrato ? cambiate(elenco) : std::nullopt, motivo);
    return false;
  }
  // The files never completed whose receipts it pays again are taken back.
  for (const QString& ripagato : std::as_const(ripagati_)) scartaFileRipagato(c_, ripagato);
  file.versione = versione_;
  PostiSEPA posti;
  const Esito<bool> posto = mettiInPosto(c_, filePagina_, fileXml_, file, posti);
  if (posto && *posto) return true;
  fileXml_.abbandona();
  // Another program took the kept file meanwhile: nothing of it is this
  // run's to take back.
  const Presa annullato = posto ? Presa::altrui : annullaFileSEPA(c_, file, posti.pagina);
  if (annullato == Presa::altrui) {
    lasciaFileSEPA(c_, file, posti);
    return false;
  }
  c_.interazione.messaggio(
      posto.motivo() + (annullato == Presa::fatto ? QString()
                                                  : QStringLiteral("\r\n\r\nLe ricevute risultano pagate con il file "
                                                                   "%1, che sarà creato alla prossima creazione dei "
                                                                   "file SEPA.")
                                                        .arg(id_)),
      titoloAttenzione, Icona::errore);
  return false;
}

// The transfers a file writes of `elenco`, each amount to the cent as
// the file writes it.
BonificiConto contaBonifici(const QString& conto, const QList<RicevutaSEPA>& elenco) {
  BonificiConto b{conto, 0, {}, 0, {}};
  for (const RicevutaSEPA& r : elenco) {
    if (!r.trasferita()) continue;
    ++b.bonifici;
    b.totale += alCentesimo(r.importo);
    if (r.differenza) {
      ++b.differenze;
      b.differenza += alCentesimo(r.importo);
    }
  }
  return b;
}

// The files a run wrote, told in one message once it ends, however it
// ends (the folder opened or not): each with its transfers and total, the
// differences owed on receipts paid already named as such, and the folder.
class FileScritti {
 public:
  explicit FileScritti(const Contesto& c) : c_(c) {}
  FileScritti(const FileScritti&) = delete;
  FileScritti& operator=(const FileScritti&) = delete;
  ~FileScritti() { mostra(); }
  // Told once, before the folder is opened (whose own warnings follow).
  void mostra() {
    if (righe_.isEmpty()) return;
    c_.interazione.messaggio((righe_.size() == 1 ? QStringLiteral("È stato creato il file SEPA:\r\n")
                                                 : QStringLiteral("Sono stati creati i file SEPA:\r\n")) +
                                 righe_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nnella cartella ") +
                                 cartella_,
                             titoloAttenzione, Icona::informazione);
    righe_.clear();
  }
  void aggiungi(const QString& xml, const QList<RicevutaSEPA>& elenco) {
    cartella_ = QFileInfo(xml).absolutePath();
    righe_ << QStringLiteral("- ") + QFileInfo(xml).fileName() + QStringLiteral(": ") +
                  testoBonifici(contaBonifici(QString(), elenco));
  }

 private:
  const Contesto& c_;
  QStringList righe_;
  QString cartella_;
};

// Nothing is left to transfer from the account: no file, and the user is
// told why.
void nessunBonifico(const Contesto& c, const Conto& k, const EscluseSEPA& escluse, const QList<RicevutaSEPA>& elenco) {
  QStringList motivi;
  const auto motivo = [&](qsizetype quante, const char* una, const char* piu) {
    if (quante == 1)
      motivi << QStringLiteral("- 1 ") + QString::fromUtf8(una);
    else if (quante > 1)
      motivi << QStringLiteral("- %1 ").arg(quante) + QString::fromUtf8(piu);
  };
  const auto quante = [&](Fuori f) {
    return std::count_if(elenco.begin(), elenco.end(), [f](const RicevutaSEPA& r) { return r.fuori == f; });
  };
  motivo(escluse.giaPagate, "ricevuta già pagata con un file SEPA precedente",
         "ricevute già pagate con un file SEPA precedente");
  motivo(escluse.nonCompletate, "ricevuta pagata con un file SEPA non ancora completato",
         "ricevute pagate con un file SEPA non ancora completato");
  motivo(escluse.pagateInPiu, "ricevuta con un importo inferiore a quello già pagato",
         "ricevute con un importo inferiore a quello già pagato");
  motivo(quante(Fuori::zero), "ricevuta di importo zero", "ricevute di importo zero");
  motivo(quante(Fuori::iban), "ricevuta senza un codice IBAN valido", "ricevute senza un codice IBAN valido");
  motivo(quante(Fuori::nome), "ricevuta senza un beneficiario valido", "ricevute senza un beneficiario valido");
  c.interazione.messaggio(QStringLiteral("Non è rimasto nessun bonifico da effettuare con il conto corrente ") +
                              k.sigla.toUpper() +
                              QStringLiteral(", pertanto il file SEPA non è stato creato:\r\n") +
                              motivi.join(QStringLiteral("\r\n")),
                          titoloAttenzione, Icona::informazione);
}

// The period as the user chose it: "il mese di novembre 2026", else the
// months, or the days, from one to the other.
QString testoPeriodo(const PeriodoReport& p) {
  const auto mese = [](int annoMese) {
    return nomeMese(annoMese % 100).toLower() + u' ' + QString::number(annoMese / 100);
  };
  int da = p.meseDa, a = p.meseA;
  if (p.dal.isValid()) {
    if (p.dal.day() != 1 || p.al.addDays(1).day() != 1)
      return QStringLiteral("il periodo dal ") + testoData(p.dal) + QStringLiteral(" al ") + testoData(p.al);
    da = p.dal.year() * 100 + p.dal.month();
    a = p.al.year() * 100 + p.al.month();
  }
  if (da == a) return QStringLiteral("il mese di ") + mese(da);
  return QStringLiteral("il periodo dal mese di ") + mese(da) + QStringLiteral(" al mese di ") + mese(a);
}

// No account of the centre has a transfer receipt in the period: the user
// reads which period and which date reference were searched.
void nienteDaPagare(const Contesto& c, const FiltriBonificiSEPA& f, const PeriodoReport& periodo) {
  const bool cassa = !f.filtri.competenza;
  c.interazione.messaggio(
      QStringLiteral("Non ci sono bonifici da effettuare per ") + testoPeriodo(periodo) +
          (cassa ? QStringLiteral(" con riferimento Cassa (data di pagamento delle ricevute)")
                 : QStringLiteral(" con riferimento Competenza (mese di riferimento delle ricevute)")) +
          QStringLiteral(", pertanto il file SEPA non è stato creato.") +
          (cassa ? QStringLiteral("\r\n\r\nPer pagare i compensi riferiti al periodo scegliere Competenza.")
                 : QString()),
      titoloAttenzione, Icona::informazione);
}

// The centre's name as the reports form lists it, else its short code.
QString nomeCentro(QuerySlot& q, qint64 idCentro) {
  if (!q.esegui(QStringLiteral("select NomeCentro, sigla from centriSportivi where id = ?"), {idCentro}) ||
      q.rs().fine())
    return {};
  const QString nome = q.rs().testo(QStringLiteral("NomeCentro")).trimmed();
  return nome.isEmpty() ? q.rs().testo(QStringLiteral("sigla")).trimmed() : nome;
}

// An account's receipts, its file to be written.
struct DaScrivere {
  const Conto* conto;
  QList<RicevutaSEPA> elenco;
};

// The user confirms what the files are to pay, counted on the very
// receipts each is written with; without a question, confirmed.
bool confermati(const FiltriBonificiSEPA& f, QuerySlot& q, const PeriodoReport& periodo,
                const QList<DaScrivere>& daScrivere) {
  if (!f.conferma) return true;
  RiepilogoBonifici r{nomeCentro(q, f.filtri.idCentro), testoPeriodo(periodo), {}};
  for (const auto& [k, elenco] : daScrivere) r.conti << contaBonifici(k->sigla.toUpper(), elenco);
  return f.conferma(r);
}

// Transfer receipts of the period that no live account of the centre pays:
// their contract names no account and the centre has no default one, or it
// names one deleted or of another centre. They are in no file, and the user
// reads which they are and how to pay them. How many; none when they could
// not be read.
std::optional<qsizetype> senzaConto(const Contesto& c, QuerySlot& q, const Filtro& daPagare,
                                    const QList<Conto>& contiCentro, qint64 idCentro) {
  const bool predefinito =
      std::any_of(contiCentro.cbegin(), contiCentro.cend(), [](const Conto& k) { return k.predefinito; });
  Filtro altroConto{QStringLiteral(" and contratti.idContiC > 0 and contratti.idContiC not in ("), {}};
  for (const Conto& k : contiCentro) {
    altroConto.sql += altroConto.valori.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    altroConto.valori << k.id;
  }
  altroConto.sql += u')';
  const std::optional<QList<RicevutaSEPA>> nessunConto =
      predefinito ? QList<RicevutaSEPA>()
                  : ricevute(q, daPagare,
                             {QStringLiteral(" and (contratti.idContiC in (0, -1) or contratti.idContiC is null)"), {}},
                             idCentro);
  const std::optional<QList<RicevutaSEPA>> eliminato = ricevute(q, daPagare, altroConto, idCentro);
  if (!nessunConto || !eliminato) return std::nullopt;
  if (nessunConto->isEmpty() && eliminato->isEmpty()) return 0;
  const QString centro = nomeCentro(q, idCentro);
  const auto elenco = [](const QList<RicevutaSEPA>& ricevute) {
    QStringList righe;
    for (const RicevutaSEPA& r : ricevute) righe << rigaMessaggio(r);
    return elencoBreve(righe);
  };
  const QString escluse = QStringLiteral("Le seguenti ricevute da pagare con bonifico non sono state incluse in "
                                         "nessun file SEPA perché ");
  if (!nessunConto->isEmpty())
    c.interazione.messaggio(
        escluse +
            QStringLiteral("il loro contratto non indica un conto corrente e il centro sportivo %1 non ha un conto "
                           "corrente di default:\r\n")
                .arg(centro) +
            elenco(*nessunConto) +
            QStringLiteral("\r\n\r\nPer pagarle, nei \"Conti correnti\" del centro sportivo spuntare \"Se non "
                           "specificato nel contratto utilizza questo conto di default\" sul conto da usare, oppure "
                           "indicare il \"Conto corrente\" nel contratto; poi creare di nuovo il file."),
        titoloAttenzione, Icona::avviso);
  if (!eliminato->isEmpty())
    c.interazione.messaggio(
        escluse + QStringLiteral("il loro contratto indica un conto corrente eliminato o di un altro centro "
                                 "sportivo:\r\n") +
            elenco(*eliminato) +
            QStringLiteral("\r\n\r\nPer pagarle, indicare nel contratto un \"Conto corrente\" del centro "
                           "sportivo %1; poi creare di nuovo il file.")
                .arg(centro),
        titoloAttenzione, Icona::avviso);
  return nessunConto->size() + eliminato->size();
}

}  // namespace

QString testoBonifici(const BonificiConto& b) {
  const auto quanti = [](int n) { return n == 1 ? QStringLiteral("1 bonifico") : QStringLiteral("%1 bonifici").arg(n); };
  QString testo = quanti(b.bonifici) + QStringLiteral(" per un totale di € ") + formatEuro(b.totale);
  if (b.differenze > 0)
    testo += QStringLiteral(", di cui ") +
             (b.differenze == 1 ? QStringLiteral("1 differenza su una ricevuta già pagata")
                                : QStringLiteral("%1 differenze su ricevute già pagate").arg(b.differenze)) +
             QStringLiteral(" per € ") + formatEuro(b.differenza);
  return testo;
}

EsitoBonificiSEPA creaBonificiSEPA(const Contesto& c, const FiltriBonificiSEPA& f) {
  EsitoBonificiSEPA esito;
  AttesaInterazione attesa(c.interazione);
  // What a run of this PC stopped before it was in place comes first: its
  // receipts are paid by it.
  if (!completaFileSEPASospesi(c)) return esito;
  const Esito<PeriodoReport> periodo = periodoReport(f.filtri);
  if (!periodo) {
    errore(c, periodo.motivo());
    return esito;
  }
  CartelleNuove nuove;
  FileScritti scritti(c);
  const std::optional<QString> cartella = cartellaUscita(c, f, nuove);
  if (!cartella) return esito;
  liberaCartellaSEPA(c, *cartella);
  esito.cartella = *cartella;
  bool conRicevute = false;
  QuerySlot q(c.db, QStringLiteral("bonificiSEPA"));
  // Read before the receipts: what a file records after it is of receipts
  // that may no longer be as read.
  const std::optional<qint64> ultimaRiga = ultimaRigaRegistro(q);
  if (!ultimaRiga) {
    errore(c, QStringLiteral("Non è stato possibile leggere i pagamenti dei file SEPA precedenti."));
    return esito;
  }
  const QList<Conto> contiCentro = conti(q, f.filtri.idCentro);
  const Filtro daPagare = ricevuteDaPagare(c, f, *periodo);
  // Every account's receipts are read, checked and chosen before any file
  // is written, so that the user confirms them all at once.
  QList<DaScrivere> daScrivere;
  for (const Conto& k : contiCentro) {
    if (k.mittente.trimmed().isEmpty()) {
      errore(c, impossibile(k, QStringLiteral("Aggiornare le informazioni relative al conto corrente ")));
      return esito;
    }
    std::optional<QList<RicevutaSEPA>> elenco = ricevute(q, daPagare, contrattiDelConto(k), f.filtri.idCentro);
    if (elenco && !leggiPagamenti(c, *elenco)) elenco.reset();
    if (!elenco) {
      errore(c, QStringLiteral("Non è stato possibile leggere le ricevute del conto corrente ") + k.sigla.toUpper());
      return esito;
    }
    if (elenco->isEmpty()) continue;
    conRicevute = true;
    if (k.codCUC.isEmpty()) {
      errore(c, impossibile(k, QStringLiteral("Indicare il CODICE CUC relativo al conto corrente ")));
      return esito;
    }
    if (const std::optional<QString> rifiuto = rifiutoConto(k)) {
      errore(c, *rifiuto);
      return esito;
    }
    const EscluseSEPA pagate = giaPagateSEPA(c, k, *elenco);
    scegliTrasferite(c, k, *elenco);
    if (std::none_of(elenco->cbegin(), elenco->cend(), [](const RicevutaSEPA& r) { return r.trasferita(); })) {
      nessunBonifico(c, k, pagate, *elenco);
      continue;
    }
    daScrivere << DaScrivere{&k, std::move(*elenco)};
  }
  // Read, and told, before any file is written: once one is, nothing but
  // its own steps can stop the run.
  std::optional<qsizetype> fuori = 0;
  if (contiCentro.isEmpty())
    c.interazione.messaggio(QStringLiteral("Il centro sportivo non ha un conto corrente da cui effettuare i bonifici, "
                                           "pertanto il file SEPA non è stato creato."),
                            titoloAttenzione, Icona::informazione);
  else if (!(fuori = senzaConto(c, q, daPagare, contiCentro, f.filtri.idCentro))) {
    errore(c, QStringLiteral("Non è stato possibile leggere le ricevute senza un conto corrente del centro sportivo: "
                             "nessun file SEPA è stato creato."));
    return esito;
  }
  if (!daScrivere.isEmpty() && !confermati(f, q, *periodo, daScrivere)) return esito;
  for (const auto& [k, elenco] : std::as_const(daScrivere)) {
    ScritturaConto scrittura(c, f, *cartella, *k, *ultimaRiga);
    if (!scrittura.scrivi(elenco)) return esito;
    esito.fileXML << scrittura.xml();
    scritti.aggiungi(scrittura.xml(), elenco);
    esito.pagine << scrittura.pagina();
  }
  // Receipts no account pays are not a period without transfers.
  if (!contiCentro.isEmpty() && !conRicevute && *fuori == 0) nienteDaPagare(c, f, *periodo);
  esito.completato = true;
  // A folder without files is not shown (nor kept, when the run made it).
  scritti.mostra();
  if (!esito.fileXML.isEmpty()) apriConShell(*cartella, c.azioni);
  return esito;
}

}  // namespace brivanto
