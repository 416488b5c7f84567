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
#include "record_documenti.h"
#include "sessione.h"

namespace brivanto {

namespace {

struct Conto {
  qint64 id = 0;
  QString sigla, mittente, codCUC, iban, abi, causale;
  bool predefinito = false;
};

// Why a receipt stays on the page and out of the file.
enum class Fuori { no, iban, nome, zero };

struct RicevutaSEPA {
  qint64 id = 0;
  qint64 idCentro = 0;
  QString iban, nominativo, intestatario, periodoRif, meseRif, annoRif, comune, giaPagata;
  Money importo;  // what the file transfers for it
  Fuori fuori = Fuori::no;
  Money totale;   // what the receipt says: its net and travel refund
  int numRic = 0;
  // For one paid already: what its files sent since it was last paid whole;
  // none when no file recorded it (paid by a release that did not).
  std::optional<Money> inviato;
  bool differenza = false;  // the file transfers the difference owed on it
  // Its file (giaPagata) was, at the user's question, kept and never
  // completed: it is paid again only while that is still so.
  bool fileNonCompletato = false;
  bool trasferita() const { return fuori == Fuori::no; }
};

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
                               "ricevute.idBonificoSEPA, dipendenti.iban, dipendenti.intestatarioIBAN, cities.nome as "
                               "comune, (select sum(b.importo) from bonificiFileSEPA b where b.idRicevuta = "
                               "ricevute.id and b.id >= (select max(w.id) from bonificiFileSEPA w where w.idRicevuta = "
                               "ricevute.id and w.differenza = 0)) as inviato from ") +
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
            viaggio = colonna("totRimborsoViaggio"), pagata = colonna("idBonificoSEPA"), iban = colonna("iban"),
            intestatario = colonna("intestatarioIBAN"), comune = colonna("comune"), numRic = colonna("numRic"),
            giaInviato = colonna("inviato");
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
                           r.campo(pagata).toString().trimmed(),
                           totale,
                           Fuori::no,
                           totale,
                           r.campo(numRic).toInt(),
                           r.campo(giaInviato).isNull() ? std::nullopt : std::optional<Money>(importo(giaInviato))};
  }
  return elenco;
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

// A list in a message: its first lines and how many more, so the box
// stays within the screen however many there are.
QString elencoBreve(const QStringList& righe) {
  constexpr qsizetype mostrate = 15;
  if (righe.size() <= mostrate + 1) return righe.join(QStringLiteral("\r\n"));
  return righe.first(mostrate).join(QStringLiteral("\r\n")) +
         QStringLiteral("\r\n… e altre %1").arg(righe.size() - mostrate);
}

// "Novembre 2026", and the receipt's own period text when it has one.
QString periodoRicevuta(const RicevutaSEPA& r) {
  const QString extra = r.periodoRif.trimmed();
  return r.meseRif + u' ' + r.annoRif + (extra.isEmpty() ? QString() : u' ' + extra);
}

// The receipt as a line of a message: "- ROSSI Marco, Novembre 2026".
QString rigaMessaggio(const RicevutaSEPA& r) {
  return QStringLiteral("- ") + testoMostrato(r.nominativo) + QStringLiteral(", ") + periodoRicevuta(r);
}

// What the files of a receipt paid by a completed file sent for it, to the
// cent; a receipt no file recorded was sent what it says.
Money inviato(const RicevutaSEPA& r) { return alCentesimo(r.inviato.value_or(r.totale)); }

// Receipts paid by completed files and changed since on the card: one that
// now says more gets the difference, in a transfer of its own; one that
// says less than was sent for it is told (the collaborator was paid too
// much, to be recovered) and left out. How many were left out.
qsizetype cambiateDopoIlPagamento(const Contesto& c, const Conto& k, QList<RicevutaSEPA>& elenco,
                                  const QHash<QString, QString>& nonCompletati) {
  const auto pagataInPiu = [&nonCompletati](const RicevutaSEPA& r) {
    return !r.giaPagata.isEmpty() && !nonCompletati.contains(r.giaPagata) && alCentesimo(r.totale) < inviato(r);
  };
  QStringList inPiu;
  for (RicevutaSEPA& r : elenco) {
    if (r.giaPagata.isEmpty() || nonCompletati.contains(r.giaPagata)) continue;
    const Money totale = alCentesimo(r.totale), pagato = inviato(r);
    if (totale > pagato) {
      r.differenza = true;
      r.importo = totale - pagato;
    } else if (totale < pagato) {
      inPiu << rigaMessaggio(r) + QStringLiteral(": pagati € %1, importo ora € %2, pagati in più € %3")
                                      .arg(formatEuro(pagato), formatEuro(totale), formatEuro(pagato - totale));
    }
  }
  if (inPiu.isEmpty()) return 0;
  c.interazione.messaggio(
      QStringLiteral("Le seguenti ricevute, modificate dopo essere state pagate con un file SEPA, hanno ora un importo "
                     "inferiore a quello già pagato: al collaboratore è stata pagata in più la differenza indicata, da "
                     "recuperare. Il file SEPA del conto corrente ") +
          k.sigla.toUpper() + QStringLiteral(" non le paga:\r\n") + elencoBreve(inPiu),
      titoloAttenzione, Icona::avviso);
  return elenco.removeIf(pagataInPiu);
}

// Receipts an earlier file already paid, or is to pay once completed (a
// run stopped half way, whose PC is named): those changed since their
// completed file paid them are paid the difference, or told (above); of
// the others, unchanged since they were paid, the user says whether they
// are paid again or left out. How many were left out.
qsizetype giaPagate(const Contesto& c, const Conto& k, QList<RicevutaSEPA>& elenco) {
  if (std::none_of(elenco.cbegin(), elenco.cend(), [](const RicevutaSEPA& r) { return !r.giaPagata.isEmpty(); }))
    return 0;
  const QHash<QString, QString> nonCompletati = fileSEPANonCompletati(c);
  const qsizetype inPiu = cambiateDopoIlPagamento(c, k, elenco, nonCompletati);
  const auto daChiedere = [](const RicevutaSEPA& r) { return !r.giaPagata.isEmpty() && !r.differenza; };
  if (std::none_of(elenco.cbegin(), elenco.cend(), daChiedere)) return inPiu;
  QStringList nomi;
  QMap<QString, QStringList> perFile;  // those of each file not completed
  for (RicevutaSEPA& r : elenco) {
    if (!daChiedere(r)) continue;
    const QString riga = testoMostrato(r.nominativo) + u' ' + r.meseRif + u' ' + r.annoRif;
    r.fileNonCompletato = nonCompletati.contains(r.giaPagata);
    if (r.fileNonCompletato)
      perFile[r.giaPagata] << riga;
    else
      nomi << riga + QStringLiteral(" (file ") + r.giaPagata + u')';
  }
  QStringList paragrafi;
  if (!nomi.isEmpty())
    paragrafi << QStringLiteral("Le seguenti ricevute sono già state pagate con un file SEPA creato in precedenza:\r\n") +
                     elencoBreve(nomi);
  for (auto i = perFile.cbegin(); i != perFile.cend(); ++i)
    paragrafi << QStringLiteral("Le seguenti ricevute sono registrate come pagate con il file SEPA %1, che non è mai "
                                "stato completato: la postazione %2 si è interrotta mentre lo creava.\r\n")
                         .arg(i.key(), nonCompletati.value(i.key())) +
                     elencoBreve(i.value());
  const bool ancora = c.interazione.domanda(
      paragrafi.join(QStringLiteral("\r\n\r\n")) +
          QStringLiteral("\r\n\r\nVuoi includerle di nuovo nel nuovo file? Rispondendo No saranno escluse."),
      titoloAttenzione, Icona::domanda, true);
  return inPiu + (ancora ? 0 : elenco.removeIf(daChiedere));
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

QString rigaPagina(int n, const RicevutaSEPA& r) {
  const QString intestatario = nomeCreditoreSEPA(r.intestatario, QString()).trimmed();
  const QString nominativo = testoMostrato(r.nominativo);
  const QString beneficiario = intestatario.isEmpty() ? nominativo : nominativo + QStringLiteral(" / ") + intestatario;
  // A receipt the file does not pay says so in place of its IBAN.
  QString iban;
  switch (r.fuori) {
    case Fuori::no: iban = ibanNormalizzato(r.iban); break;
    case Fuori::iban: iban = QStringLiteral("*** IBAN MANCANTE O NON VALIDO ***"); break;
    case Fuori::nome: iban = QStringLiteral("*** BENEFICIARIO NON VALIDO: NON INCLUSO NEL FILE ***"); break;
    case Fuori::zero: iban = QStringLiteral("*** IMPORTO ZERO: NON INCLUSO NEL FILE ***"); break;
  }
  const QString periodo = r.periodoRif.trimmed().isEmpty() ? r.meseRif + u' ' + r.annoRif : r.periodoRif;
  // A difference names the receipt it completes and what was paid before.
  const QString causale =
      r.differenza ? QStringLiteral("Differenza compenso ") + html(periodo) +
                         QStringLiteral(" (ricevuta n. %1 di € %2, già pagati € %3)")
                             .arg(QString::number(r.numRic), formatEuro(alCentesimo(r.totale)), formatEuro(inviato(r)))
                   : QStringLiteral("Compenso ") + html(periodo);
  return QStringLiteral("<tr>   <td align=center>") + QString::number(n) + QStringLiteral("</td><td>") + html(beneficiario) +
         QStringLiteral("</td>   <td align=center>") + html(iban) + QStringLiteral("</td>   <td align=right>€ ") +
         formatEuro(r.importo) + QStringLiteral("</td>   <td>") + causale + QStringLiteral("</td></tr>");
}

class ScritturaConto {
 public:
  ScritturaConto(const Contesto& c, const FiltriBonificiSEPA& f, const QString& cartella, const Conto& k)
      : c_(c), f_(f), k_(k), cartella_(cartella), momento_(c.orologio.adesso()), cifre_(cifreProvvisorio()) {}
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
  std::optional<qsizetype> registraPagate(const QList<RicevutaSEPA>& elenco);
  bool registraInviati(const QList<RicevutaSEPA>& elenco);
  std::optional<bool> importiCambiati();
  std::optional<QStringList> cambiate(const QList<RicevutaSEPA>& elenco);
  // Gives the names taken back, the temporaries first: nothing was paid.
  void rinuncia();
  // The file as it is kept.
  FileSEPA file() const { return {id_, xml_, {}, pagina_, {}, 0, cifre_, riga_}; }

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
  // The kept files never completed whose receipts it pays again.
  QStringList ripagati_;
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
  Money totale;
  int n = 0;
  for (const RicevutaSEPA& r : elenco) {
    testo += rigaPagina(++n, r) + QStringLiteral("\r\n");
    totale += r.importo;
  }
  return testo + QStringLiteral("<tr><td colspan=3 align=right><b>TOTALE</b></td><td align=right><b>€ ") +
         formatEuro(totale) + QStringLiteral("</b></td><td>&nbsp;</td></tr></table></html>\r\n");
}

// Receipts a statement names: a few hundred; fewer where each is a row of
// six values, within the 999 values an older SQLite takes in one statement.
constexpr qsizetype perIstruzione = 500;
constexpr qsizetype righePerIstruzione = 150;

// Runs `istruzione` (its values first, then "?, ?" of an "in (...)" list at
// its end) over the ids, a few hundred to a statement, and hands each run's
// query to `letta`. False when the database refused one. The ids go in
// their order in the table, not the file's (by name): a statement then
// touches a stretch of the table's pages, not pages all over it, each of
// which a write keeps a copy of until the statement ends.
bool perBlocchi(QuerySlot& q, const QString& istruzione, const QVariantList& valori, QList<qint64> id,
                const std::function<void(QuerySlot&)>& letta) {
  std::sort(id.begin(), id.end());
  for (qsizetype da = 0; da < id.size(); da += perIstruzione) {
    QVariantList tutti = valori;
    QString in;
    for (const qint64 x : id.mid(da, perIstruzione)) {
      in += QStringLiteral(", ?");
      tutti << x;
    }
    if (!q.esegui(istruzione + in.mid(2) + u')', tutti)) return false;
    letta(q);
  }
  return true;
}

// The ids of the receipts the file pays.
QList<qint64> idTrasferite(const QList<RicevutaSEPA>& elenco) {
  QList<qint64> id;
  for (const RicevutaSEPA& r : elenco)
    if (r.trasferita()) id << r.id;
  return id;
}

// Marks the receipts the file pays, each only while it is as the run read
// it: live, unpaid or paid by the file it was read with (the user chose to
// pay it again, or this file pays the difference owed on it). One read as
// paid by a file kept and never completed is paid again only while that is
// still so: that file is then taken from the programs that would complete
// it, and of them and this run the one that commits first wins. Another PC
// may have paid it meanwhile: its write and this one take turns, and this
// one finds it paid. How many were marked; none when the database refused.
std::optional<qsizetype> ScritturaConto::registraPagate(const QList<RicevutaSEPA>& elenco) {
  ripagati_.clear();
  QMap<QString, QList<qint64>> perFile;
  QSet<QString> nonCompletati;
  for (const RicevutaSEPA& r : elenco) {
    if (!r.trasferita()) continue;
    perFile[r.giaPagata] << r.id;
    if (r.fileNonCompletato) nonCompletati.insert(r.giaPagata);
  }
  qsizetype marcate = 0;
  const auto conta = [&marcate](QuerySlot& q) { marcate += q.righeModificate(); };
  for (auto i = perFile.cbegin(); i != perFile.cend(); ++i) {
    if (nonCompletati.contains(i.key())) {
      const Presa presa = prendiFileDaRipagare(c_, i.key());
      if (presa == Presa::fallito) return std::nullopt;
      // Completed meanwhile, or about to be: its receipts stay its own.
      if (presa == Presa::altrui) continue;
      ripagati_ << i.key();
    }
    const bool ok =
        i.key().isEmpty()
            ? perBlocchi(c_.db.strSQL3,
                         QStringLiteral("update ricevute set idBonificoSEPA = ? where deleted = 0 and (idBonificoSEPA "
                                        "is null or trim(idBonificoSEPA) = '') and id in ("),
                         {id_}, i.value(), conta)
            : perBlocchi(c_.db.strSQL3,
                         QStringLiteral("update ricevute set idBonificoSEPA = ? where deleted = 0 and "
                                        "trim(idBonificoSEPA) = ? and id in ("),
                         {id_, i.key()}, i.value(), conta);
    if (!ok) return std::nullopt;
  }
  return marcate;
}

// Whether a receipt the file marked says another amount than the run read,
// and the file recorded (a card or another writer changed it meanwhile:
// the file would pay what is no longer due). Read after the marks, in their
// transaction: no write changes a receipt marked before it commits. None
// when it could not be read.
std::optional<bool> ScritturaConto::importiCambiati() {
  QuerySlot q(c_.db, QStringLiteral("importiCambiati"));
  if (!q.esegui(QStringLiteral("select count(*) as n from bonificiFileSEPA b inner join ricevute on ricevute.id = "
                               "b.idRicevuta where b.idMessaggio = ? and coalesce(ricevute.netto, 0) + "
                               "coalesce(ricevute.totRimborsoViaggio, 0) <> b.importoRicevuta"),
                {id_}) ||
      q.rs().fine())
    return std::nullopt;
  return q.rs().intero(QStringLiteral("n")) > 0;
}

// What the file sends for each receipt it pays, kept with its marks.
bool ScritturaConto::registraInviati(const QList<RicevutaSEPA>& elenco) {
  QList<const RicevutaSEPA*> trasferite;
  for (const RicevutaSEPA& r : elenco)
    if (r.trasferita()) trasferite << &r;
  for (qsizetype da = 0; da < trasferite.size(); da += righePerIstruzione) {
    QString righe;
    QVariantList valori;
    for (const RicevutaSEPA* r : trasferite.mid(da, righePerIstruzione)) {
      righe += QStringLiteral(", (?, ?, ?, ?, ?, ?)");
      valori << id_ << r->id << r->id << alCentesimo(r->importo).valoreSQL() << r->totale.valoreSQL()
             << (r->differenza ? 1 : 0);
    }
    if (!c_.db.strSQL3.esegui(QStringLiteral("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata, "
                                             "importo, importoRicevuta, differenza) values ") +
                                  righe.mid(2),
                              valori))
      return false;
  }
  return true;
}

// Of the receipts the file pays, those it could not mark, or that say
// another amount than the run read (read after the marks, in the same
// transaction), in the file's order, each as a line of a message: paid
// since by another file, taken back from the file it was read with, or
// changed. None when they could not be read.
std::optional<QStringList> ScritturaConto::cambiate(const QList<RicevutaSEPA>& elenco) {
  struct Ora {
    bool eliminata;
    QString file;
    Money importo;
  };
  QHash<qint64, Ora> ora;
  QuerySlot q(c_.db, QStringLiteral("ricevuteCambiate"));
  const bool lette = perBlocchi(
      q,
      QStringLiteral("select id, deleted, idBonificoSEPA, netto, totRimborsoViaggio from ricevute where id in ("), {},
      idTrasferite(elenco), [&ora](QuerySlot& blocco) {
        for (RisultatoSQL& r = blocco.rs(); !r.fine(); r.avanti())
          ora.insert(r.intero(QStringLiteral("id")),
                     {r.intero(QStringLiteral("deleted")) != 0, r.testo(QStringLiteral("idBonificoSEPA")).trimmed(),
                      importoDaPagare(r.importo(QStringLiteral("netto")), r.importo(QStringLiteral("totRimborsoViaggio")))});
      });
  if (!lette) return std::nullopt;
  QStringList righe;
  for (const RicevutaSEPA& r : elenco) {
    const auto i = ora.constFind(r.id);
    if (i == ora.cend()) continue;
    const bool marcata = i->file == id_;
    if (!i->eliminata && marcata && i->importo == r.totale) continue;
    QString come;
    if (i->eliminata)
      come = QStringLiteral(": modificata o eliminata");
    // Its file, never completed at the question, was completed meanwhile,
    // or may be about to be.
    else if (!marcata && i->file == r.giaPagata && r.fileNonCompletato && !ripagati_.contains(r.giaPagata))
      come = QStringLiteral(": pagata con il file ") + i->file;
    else if ((marcata || i->file == r.giaPagata) && i->importo != r.totale)
      come = QStringLiteral(": importo cambiato da € %1 a € %2").arg(formatEuro(r.totale), formatEuro(i->importo));
    else if (i->file.isEmpty())
      come = QStringLiteral(": non più pagata con il file ") + r.giaPagata;
    else
      come = QStringLiteral(": pagata con il file ") + i->file;
    righe << rigaMessaggio(r) + come;
  }
  return righe;
}

bool ScritturaConto::scrivi(const QList<RicevutaSEPA>& elenco) {
  if (!riservaId(int(elenco.size()))) return false;
  FileSEPA file = this->file();
  file.testoXML = xmlDistintaSEPA(distinta(elenco));
  file.testoPagina = testoPagina(elenco);
  file.ricevute = int(idTrasferite(elenco).size());
  std::optional<QStringList> pagateAltrove;
  Presa tenuto = Presa::fallito;
  {
    // The receipts are marked paid, and the file kept, before anything is
    // in place: a receipt carries the id of a file that is whole, written
    // or kept to be written, and no file is in place that pays receipts
    // not marked. A receipt that is no longer as read is not paid: nothing
    // is confirmed, and no file is made.
    Transazione t(c_.db);
    const std::optional<qsizetype> marcate = t.attiva() ? registraPagate(elenco) : std::nullopt;
    const std::optional<bool> cambiati =
        marcate && *marcate == file.ricevute && registraInviati(elenco) ? importiCambiati() : std::nullopt;
    if ((marcate && *marcate != file.ricevute) || cambiati.value_or(false))
      pagateAltrove = cambiate(elenco);
    else if (cambiati && (tenuto = tieniFileSEPA(c_, file)) == Presa::fatto && !t.conferma())
      tenuto = Presa::fallito;
  }
  if (tenuto != Presa::fatto) {
    rinuncia();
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
      errore(c_, QStringLiteral("Non è stato possibile registrare sulle ricevute il file SEPA %1: nessun file è "
                                "stato creato.")
                     .arg(id_));
    return false;
  }
  // The files never completed whose receipts it pays again are taken back.
  for (const QString& ripagato : std::as_const(ripagati_)) scartaFileRipagato(c_, ripagato);
  const Esito<bool> posto = mettiInPosto(c_, filePagina_, fileXml_, file);
  if (posto && *posto) return true;
  // Another PC took the kept file meanwhile: nothing of it is this run's to
  // take back.
  const Presa annullato = posto ? Presa::altrui : annullaFileSEPA(c_, file);
  if (annullato == Presa::altrui) {
    fileXml_.abbandona();
    lasciaFileSEPA(c_, file);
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
  ~FileScritti() {
    if (righe_.isEmpty()) return;
    c_.interazione.messaggio((righe_.size() == 1 ? QStringLiteral("È stato creato il file SEPA:\r\n")
                                                 : QStringLiteral("Sono stati creati i file SEPA:\r\n")) +
                                 righe_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nnella cartella ") +
                                 cartella_,
                             titoloAttenzione, Icona::informazione);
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
void nessunBonifico(const Contesto& c, const Conto& k, qsizetype giaPagate, const QList<RicevutaSEPA>& elenco) {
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
  motivo(giaPagate, "ricevuta già pagata con un file SEPA precedente",
         "ricevute già pagate con un file SEPA precedente");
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
    const qsizetype pagate = giaPagate(c, k, *elenco);
    scegliTrasferite(c, k, *elenco);
    if (std::none_of(elenco->cbegin(), elenco->cend(), [](const RicevutaSEPA& r) { return r.trasferita(); })) {
      nessunBonifico(c, k, pagate, *elenco);
      continue;
    }
    daScrivere << DaScrivere{&k, std::move(*elenco)};
  }
  if (!daScrivere.isEmpty() && !confermati(f, q, *periodo, daScrivere)) return esito;
  for (const auto& [k, elenco] : std::as_const(daScrivere)) {
    ScritturaConto scrittura(c, f, *cartella, *k);
    if (!scrittura.scrivi(elenco)) return esito;
    esito.fileXML << scrittura.xml();
    scritti.aggiungi(scrittura.xml(), elenco);
    esito.pagine << scrittura.pagina();
  }
  if (contiCentro.isEmpty()) {
    c.interazione.messaggio(QStringLiteral("Il centro sportivo non ha un conto corrente da cui effettuare i bonifici, "
                                           "pertanto il file SEPA non è stato creato."),
                            titoloAttenzione, Icona::informazione);
  } else {
    const std::optional<qsizetype> fuori = senzaConto(c, q, daPagare, contiCentro, f.filtri.idCentro);
    if (!fuori) {
      errore(c, QStringLiteral("Non è stato possibile leggere le ricevute senza un conto corrente del centro "
                               "sportivo."));
      return esito;
    }
    // Receipts no account pays are not a period without transfers.
    if (!conRicevute && *fuori == 0) nienteDaPagare(c, f, *periodo);
  }
  esito.completato = true;
  // A folder without files is not shown (nor kept, when the run made it).
  if (!esito.fileXML.isEmpty()) apriConShell(*cartella, c.azioni);
  return esito;
}

}  // namespace brivanto
