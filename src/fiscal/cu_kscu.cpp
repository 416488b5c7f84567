/*
 * Gathers a supply in one FornituraCU and writes it out record by record, or fills it from a
 * telematic file. Certificazione acts on the recipient added last, so it must follow its own
 * Percettore, and Intermediario must come before Salva, which throws while tipoFornitore is still
 * 0. Salva stops at the first record refused and returns its reason, so the file is closed only
 * after record Z.
 */
#include "cu_kscu.h"

#include <QDir>
#include <stdexcept>

#include "cu_lettura.h"
#include "cu_record.h"
#include "file_testo.h"

namespace brivanto {

void ksCU::Sostituto(const AnagraficaSostituto& sostituto) {
  fornitura_.sostituto.anagrafica = sostituto;
  // Only the stored copy changes: "93.11.30" becomes "931130".
  fornitura_.sostituto.anagrafica.codiceAteco.remove(u'.');
}

void ksCU::SostitutoRappresentante(const RappresentanteCU& rappresentante) {
  fornitura_.sostituto.rappresentante = rappresentante;
}

void ksCU::Intermediario(const DatiInvio& invio) {
  if (invio.tipoFornitore != DatiInvio::invioDiretto && invio.tipoFornitore != DatiInvio::invioIntermediario)
    throw std::invalid_argument("tipo fornitore della CU diverso da 1 e da 10");
  fornitura_.invio = invio;
}

void ksCU::Percettore(const AnagraficaPercettore& percettore) {
  fornitura_.percettori.push_back({percettore, {}});
}

void ksCU::Certificazione(const CertificazioneCU& certificazione) {
  if (fornitura_.percettori.empty()) throw std::logic_error("certificazione CU senza percipiente");
  fornitura_.percettori.back().certificazione = certificazione;
}

EsitoSemplice ksCU::Salva(const QString& annoModello, const QString& cartella, const QString& nomeFile) const {
  if (fornitura_.invio.tipoFornitore == 0) throw std::logic_error("CU salvata senza chi la invia");
  const auto& percettori = fornitura_.percettori;
  // Checked before the file is opened, so too many recipients create nothing.
  if (percettori.size() > std::size_t(percettoriMassimi))
    return EsitoSemplice::fallito(QStringLiteral("I percipienti sono %1: una fornitura ne può contenere al massimo %2.")
                                      .arg(percettori.size())
                                      .arg(percettoriMassimi));
  const QString percorso = QDir(cartella).filePath(nomeFile);
  FileTesto file;
  if (!file.apri(percorso)) return EsitoSemplice::fallito(messaggioFileNonCreato(percorso, file.errore()));
  const auto scrivi = [&file](const Esito<QString>& record) {
    // 1,897 characters of record, this "A" and CR LF make 1,900 bytes a line in Windows-1252.
    if (record) file.scriviRiga(*record + u'A');
    return bool(record);
  };
  const DatiSostituto& s = fornitura_.sostituto;
  for (const auto& record : {recordA(annoModello, fornitura_.invio), recordB(s, fornitura_.invio, percettori.size())})
    if (!scrivi(record)) return EsitoSemplice::fallito(record.motivo());
  // Numbers start at 1 and a recipient's D and H share one: two recipients give D1, H1, D2, H2.
  for (std::size_t i = 0; i < percettori.size(); ++i)
    for (const auto& record : {recordD(s, percettori[i], i + 1), recordH(s, percettori[i], i + 1)})
      if (!scrivi(record)) return EsitoSemplice::fallito(record.motivo());
  if (const auto z = recordZ(percettori.size()); !scrivi(z)) return EsitoSemplice::fallito(z.motivo());
  // Closing can fail too, so success is reported only after it.
  if (!file.chiudi()) return EsitoSemplice::fallito(messaggioFileNonCreato(percorso, file.errore()));
  return riuscito();
}

Esito<QString> ksCU::ImportTelematico(const QString& nomeFile) { return leggiFornituraCU(nomeFile, fornitura_); }

}  // namespace brivanto
