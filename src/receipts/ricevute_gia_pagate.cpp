// The receipts a SEPA run finds paid already, as the files' record says.
#include <QMap>
#include <QSet>
#include <algorithm>

#include "funzioni_testo.h"
#include "interazione.h"
#include "ricevuta_sepa.h"

namespace brivanto {

namespace {

// "file SepaBPM1-20261214-093000, € 80,00", or, of several files, "file
// SepaA, SepaD, € 90,00 in tutto"; a file not yet completed is named so,
// and what no file sent follows.
QString testoInvii(const PagamentoSEPA& p) {
  QStringList file;
  Money totale;
  for (const InvioSEPA& i : p.invii) {
    totale += i.importo;
    const QString nome = i.stato == StatoFileSEPA::inRinomina ? i.idMessaggio + QStringLiteral(" (non ancora completato)")
                                                             : i.idMessaggio;
    if (!file.contains(nome)) file << nome;
  }
  QString testo = QStringLiteral("file ") + file.join(QStringLiteral(", ")) + QStringLiteral(", € ") +
                  formatEuro(totale) + (file.size() > 1 ? QStringLiteral(" in tutto") : QString());
  if (const Money lasciato = p.lasciato(); lasciato > Money())
    testo += QStringLiteral("; € ") + formatEuro(lasciato) + QStringLiteral(" non pagati da nessun file");
  return testo;
}

QString riga(const RicevutaSEPA& r) { return testoMostrato(r.nominativo) + u' ' + r.meseRif + u' ' + r.annoRif; }

// Receipts whose files all reached or may reach the bank, changed since:
// one that now says more gets the difference, in a transfer of its own;
// one that says less than was sent for it is told (the collaborator was
// paid too much, to be recovered) and left out. How many were left out.
qsizetype cambiateDopoIlPagamento(const Contesto& c, const ContoSEPA& k, QList<RicevutaSEPA>& elenco) {
  const auto daVedere = [](const RicevutaSEPA& r) {
    return r.pagamento.pagata() && r.pagamento.fileTenuti().isEmpty();
  };
  const auto pagataInPiu = [&daVedere](const RicevutaSEPA& r) {
    return daVedere(r) && alCentesimo(r.totale) < r.pagamento.inviato();
  };
  QStringList inPiu;
  for (RicevutaSEPA& r : elenco) {
    if (!daVedere(r)) continue;
    const Money dovuto = r.pagamento.dovuto(r.totale), totale = alCentesimo(r.totale), pagato = r.pagamento.inviato();
    if (dovuto > Money()) {
      r.differenza = true;
      r.importo = dovuto;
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

// A file about to reach its name, or there, not yet completed.
bool inCorso(const PagamentoSEPA& p) {
  return std::any_of(p.invii.cbegin(), p.invii.cend(),
                     [](const InvioSEPA& i) { return i.stato == StatoFileSEPA::inRinomina; });
}

// Those paid, unchanged since, by a file not yet completed that may have
// reached the bank folder: no answer pays them again (the file will be
// completed as it is). How many, told and left out.
qsizetype inCompletamento(const Contesto& c, const ContoSEPA& k, QList<RicevutaSEPA>& elenco) {
  const auto inAttesa = [](const RicevutaSEPA& r) {
    return r.pagamento.pagata() && r.pagamento.fileTenuti().isEmpty() && !r.differenza && inCorso(r.pagamento);
  };
  QStringList righe;
  for (const RicevutaSEPA& r : elenco)
    if (inAttesa(r)) righe << riga(r) + QStringLiteral(": ") + testoInvii(r.pagamento);
  if (righe.isEmpty()) return 0;
  c.interazione.messaggio(
      QStringLiteral("Le seguenti ricevute sono pagate con un file SEPA che non è ancora stato completato e che "
                     "potrebbe essere già nella cartella della banca: il file SEPA del conto corrente ") +
          k.sigla.toUpper() +
          QStringLiteral(" non le paga di nuovo. Quel file sarà completato così com'è dalla postazione che lo ha "
                         "creato, o da un'altra.\r\n") +
          elencoBreve(righe),
      titoloAttenzione, Icona::avviso);
  return elenco.removeIf(inAttesa);
}

// Those paid by files that reached the bank, or were sent as the user
// said, unchanged since: Yes pays them whole again. How many were left out.
qsizetype giaInviate(const Contesto& c, QList<RicevutaSEPA>& elenco) {
  const auto daChiedere = [](const RicevutaSEPA& r) {
    return r.pagamento.pagata() && r.pagamento.fileTenuti().isEmpty() && !r.differenza;
  };
  QStringList righe;
  for (const RicevutaSEPA& r : elenco)
    if (daChiedere(r)) righe << riga(r) + QStringLiteral(": ") + testoInvii(r.pagamento);
  if (righe.isEmpty()) return 0;
  if (c.interazione.domanda(
          QStringLiteral("Le seguenti ricevute sono già state pagate con un file SEPA creato in precedenza:\r\n") +
              elencoBreve(righe) +
              QStringLiteral("\r\n\r\nVuoi includerle di nuovo nel nuovo file, per il loro intero importo? "
                             "Rispondendo No saranno escluse."),
          titoloAttenzione, Icona::domanda, true))
    return 0;
  return elenco.removeIf(daChiedere);
}

// Those a kept file never about to reach its name pays, a question for
// each file: Yes pays each with the new file for what no other file sent
// (none left to pay: it is left out), and that file is taken back with
// the new file's marks. How many were left out, paid already and left to
// the kept file.
std::pair<qsizetype, qsizetype> diFileTenuti(const Contesto& c, QList<RicevutaSEPA>& elenco) {
  QMap<QString, QList<RicevutaSEPA*>> perFile;
  QSet<qint64> pagate, lasciate;
  for (RicevutaSEPA& r : elenco)
    if (const QStringList tenuti = r.pagamento.fileTenuti(); !tenuti.isEmpty()) perFile[tenuti.first()] << &r;
  for (auto i = perFile.cbegin(); i != perFile.cend(); ++i) {
    QString pc;
    QStringList righe;
    for (const RicevutaSEPA* r : i.value()) {
      Money nelFile;
      for (const InvioSEPA& invio : r->pagamento.invii)
        if (invio.idMessaggio == i.key()) {
          nelFile += invio.importo;
          pc = invio.nomePC;
        }
      righe << riga(*r) + QStringLiteral(": € ") + formatEuro(nelFile);
    }
    const bool ripaga = c.interazione.domanda(
        QStringLiteral("Le seguenti ricevute sono registrate come pagate con il file SEPA %1, che non è ancora stato "
                       "completato (lo ha creato la postazione %2) e non è mai arrivato nella cartella della "
                       "banca:\r\n")
                .arg(i.key(), pc) +
            elencoBreve(righe) +
            QStringLiteral("\r\n\r\nVuoi pagarle con il nuovo file? Il file %1 non sarà più creato, e di ogni "
                           "ricevuta sarà pagato ciò che nessun altro file ha già pagato. Rispondendo No restano "
                           "pagate con quel file, che sarà completato.")
                .arg(i.key()),
        titoloAttenzione, Icona::domanda, true);
    for (RicevutaSEPA* r : i.value()) {
      const Money dovuto = r->pagamento.dovuto(r->totale, true);
      if (!ripaga || dovuto <= Money()) {
        (ripaga ? pagate : lasciate).insert(r->id);
        continue;
      }
      r->fileRipagati = r->pagamento.fileTenuti();
      r->importo = dovuto;
      r->differenza = dovuto < alCentesimo(r->totale);
    }
  }
  const auto fuori = [](const QSet<qint64>& id) { return [&id](const RicevutaSEPA& r) { return id.contains(r.id); }; };
  return {elenco.removeIf(fuori(pagate)), elenco.removeIf(fuori(lasciate))};
}

}  // namespace

EscluseSEPA giaPagateSEPA(const Contesto& c, const ContoSEPA& k, QList<RicevutaSEPA>& elenco) {
  EscluseSEPA e;
  if (std::none_of(elenco.cbegin(), elenco.cend(), [](const RicevutaSEPA& r) { return r.pagamento.pagata(); })) return e;
  e.pagateInPiu = cambiateDopoIlPagamento(c, k, elenco);
  e.nonCompletate = inCompletamento(c, k, elenco);
  e.giaPagate = giaInviate(c, elenco);
  const auto [pagate, lasciate] = diFileTenuti(c, elenco);
  e.giaPagate += pagate;
  e.nonCompletate += lasciate;
  return e;
}

QString periodoRicevuta(const RicevutaSEPA& r) {
  const QString extra = r.periodoRif.trimmed();
  return r.meseRif + u' ' + r.annoRif + (extra.isEmpty() ? QString() : u' ' + extra);
}

QString rigaMessaggio(const RicevutaSEPA& r) {
  return QStringLiteral("- ") + testoMostrato(r.nominativo) + QStringLiteral(", ") + periodoRicevuta(r);
}

QString elencoBreve(const QStringList& righe) {
  constexpr qsizetype mostrate = 15;
  if (righe.size() <= mostrate + 1) return righe.join(QStringLiteral("\r\n"));
  return righe.first(mostrate).join(QStringLiteral("\r\n")) +
         QStringLiteral("\r\n… e altre %1").arg(righe.size() - mostrate);
}

}  // namespace brivanto
