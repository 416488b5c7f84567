#include "cu_lavoro.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <numeric>

#include "ambiente_dati.h"
#include "cu_kscu.h"
#include "cu_riepilogo.h"
#include "date.h"
#include "funzioni_testo.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

// What the agent's centre lacks for the supply; "" when nothing.
QString difettoCentro(const Centro& c) {
  const QString centro = u'\'' + c.ragioneSociale.toUpper() + u'\'';
  QString difetto;
  if (c.nomeRappresentante.trimmed().isEmpty() || c.cognomeRappresentante.trimmed().isEmpty())
    difetto = QStringLiteral("Il nominativo del rappresentante legale del centro ") + centro +
              QStringLiteral(" è incompleto.");
  else if (c.ateco.trimmed().isEmpty())
    difetto = QStringLiteral("Il codice attività ATECO del centro ") + centro + QStringLiteral(" non è stato indicato.");
  else if (c.cfRappresentante.testo().size() <= 15)
    difetto = QStringLiteral("Il codice fiscale del rappresentante legale del centro ") + centro +
              QStringLiteral(" non è stato indicato.");
  return difetto.isEmpty() ? difetto : difetto + QStringLiteral("\r\nAggiornare i dati prima di proseguire!");
}

}  // namespace

LavoroTelematicoCU::LavoroTelematicoCU(AmbienteDati& db, Ricerche& ricerche) : db_(db), ricerche_(ricerche) {}

Esito<SostitutoCU> LavoroTelematicoCU::registraSostituto(const QList<qint64>& idCentri) {
  QuerySlot slot(db_, QStringLiteral("sostitutoCU"));
  const std::optional<QList<Centro>> centri = leggiCentri(slot, idCentri);
  if (!centri) return Esito<SostitutoCU>::fallito(slot.ultimoErrore().text());
  // The agent's centre of the highest id speaks for it.
  if (centri->isEmpty()) return SostitutoCU{};
  const Centro& c = centri->back();
  if (const QString difetto = difettoCentro(c); !difetto.isEmpty()) return SostitutoCU{false, difetto, c.id};
  DatiSostituto s;
  // Names are written with the apostrophe the stored backtick stands for:
  // the file's alphanumeric fields take the apostrophe (it is how they write
  // an accented letter, PERO'), not the backtick.
  s.anagrafica = {.codiceFiscale = c.codiceFiscale.testo(),
                  .denominazione = testoMostrato(c.ragioneSociale).toUpper(),
                  .cognome = {},
                  .nome = {},
                  .comune = testoMostrato(ricerche_.nomeComune(c.idComune)).toUpper(),
                  .provincia = ricerche_.siglaProvincia(c.idProvincia).toUpper(),
                  .indirizzo = testoMostrato(c.indirizzo).toUpper(),
                  .cap = capCU(c.cap).toUpper(),
                  .codiceAteco = c.ateco.toUpper(),
                  .email = c.email.toUpper()};
  // The representative signs as legal representative (carica 1).
  s.rappresentante = {testoMostrato(c.cognomeRappresentante).toUpper(), testoMostrato(c.nomeRappresentante).toUpper(),
                      c.cfRappresentante.testo(), 1};
  sostituto_ = s;
  return SostitutoCU{true, {}};
}

void LavoroTelematicoCU::registraCertificazione(const RiepilogoPercipiente& p) {
  // Born abroad: the tax code carries "Z" and the state's number in place
  // of the comune of birth.
  const QString provinciaNascita =
      CodiceFiscale(p.codiceFiscale).natoAllEstero() ? QStringLiteral("EE") : p.provinciaNascita;
  // The residence stands for the fiscal domicile of both years asked.
  const DomicilioFiscale domicilio{p.provincia, p.comune, p.codiceCatastale};
  DatiPercettore d;
  d.anagrafica = {.codiceFiscale = p.codiceFiscale,
                  .denominazione = {},
                  .cognome = p.cognome,
                  .nome = p.nome,
                  .sesso = p.sesso,
                  .dataNascita = p.dataNascita,
                  .provinciaNascita = provinciaNascita,
                  .comuneNascita = p.luogoNascita,
                  .cfRappresentante = {},
                  .domicilioAnno = domicilio,
                  .domicilioAnnoSuccessivo = domicilio};
  CertificazioneCU& c = d.certificazione;
  c.data = p.dataExport;
  c.causale = p.causale;
  c.anno = p.anno;
  c.lordo = p.lordo;
  // What withholding left untouched goes as other non-taxed sums, of the
  // code the year asks.
  c.codice = p.codice.toInt();
  c.altreSomme = p.sommeNonSoggette();
  c.ritenuteAcconto = p.irpefAcconto;
  c.ritenuteImposta = p.irpefImposta;
  c.addRegionaleAcconto = p.addRegAcconto;
  c.addRegionaleImposta = p.addRegImposta;
  c.addComunaleAcconto = p.addComAcconto;
  c.addComunaleImposta = p.addComImposta;
  // The expenses reimbursed are certified as the receipts hold them.
  c.speseRimborsate = p.speseRimborsate();
  percettori_.push_back(std::move(d));
}

QString LavoroTelematicoCU::nomeFileTelematico(int anno, const QString& cfSostituto) {
  return QStringLiteral("%1_cf%2.tel").arg(anno + 1).arg(soloAlfanumerici(cfSostituto).toUpper());
}

Esito<int> LavoroTelematicoCU::creaCU(const QString& cartella, int anno, const InvioCU& invio,
                                      const std::function<void(int, int)>& avanzamento) {
  if (!sostituto_ || percettori_.empty()) return 0;
  // By surname, then name, in the order of their characters; recipients of
  // one name keep the order they were gathered in (by tax code).
  std::vector<std::size_t> ordine(percettori_.size());
  std::iota(ordine.begin(), ordine.end(), std::size_t(0));
  std::stable_sort(ordine.begin(), ordine.end(), [this](std::size_t a, std::size_t b) {
    const AnagraficaPercettore &x = percettori_[a].anagrafica, &y = percettori_[b].anagrafica;
    if (const int c = QString::compare(x.cognome, y.cognome); c != 0) return c < 0;
    return QString::compare(x.nome, y.nome) < 0;
  });
  ksCU cu;
  const QString cfSostituto = sostituto_->anagrafica.codiceFiscale;
  cu.Sostituto(sostituto_->anagrafica);
  cu.SostitutoRappresentante(sostituto_->rappresentante);
  if (invio.intermediario)
    cu.Intermediario({DatiInvio::invioIntermediario, invio.cfIntermediario, 1,
                      testoDataCompatta(leggiDataTesto(invio.dataImpegno))});
  else
    cu.Intermediario({DatiInvio::invioDiretto, cfSostituto, 0, QString()});
  const int totale = int(percettori_.size());
  for (int fatti = 0; fatti < totale; ++fatti) {
    const DatiPercettore& p = percettori_[ordine[std::size_t(fatti)]];
    cu.Percettore(p.anagrafica);
    cu.Certificazione(p.certificazione);
    if (avanzamento) avanzamento(fatti + 1, totale);
  }
  if (const EsitoSemplice salvato = cu.Salva(QString::number(anno + 1), cartella, nomeFileTelematico(anno, cfSostituto));
      !salvato)
    return Esito<int>::fallito(salvato.motivo());
  if (const EsitoSemplice ricordato = ricordaInvio(cfSostituto, invio); !ricordato) return Esito<int>::fallito(ricordato.motivo());
  return totale;
}

// The sender is offered again next time, on every centre of the agent's
// tax code however it was typed, deleted or not.
EsitoSemplice LavoroTelematicoCU::ricordaInvio(const QString& cfSostituto, const InvioCU& invio) {
  const QString delSostituto = QStringLiteral(" where ") + codiceFiscaleSQL(QStringLiteral("codFiscale")) +
                               QStringLiteral(" = ?");
  const bool ok =
      invio.intermediario
          ? db_.strSQL3.esegui(QStringLiteral("update centriSportivi set cfIntermediario = ?, dataImpegno = ?, "
                                              "tipoinvio = 10") + delSostituto,
                               {invio.cfIntermediario, invio.dataImpegno, cfSostituto})
          : db_.strSQL3.esegui(QStringLiteral("update centriSportivi set tipoinvio = 1") + delSostituto,
                               {cfSostituto});
  if (!ok)
    return EsitoSemplice::fallito(QStringLiteral("Il file telematico è stato creato, ma i dati di invio non sono stati "
                                                 "salvati sui centri sportivi: ") +
                                  db_.strSQL3.ultimoErrore().text());
  return riuscito();
}

}  // namespace brivanto
