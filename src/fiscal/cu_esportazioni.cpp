/*
 * Turns a recipient's summary into the row of the chosen format and looks after the files the rows
 * go to. perFormato picks the export: four formats share EsportazioneCSV and differ in heading and
 * row function, the others come from their own builders. The caller then opens the files with
 * apri, passes each recipient to scrivi and ends with chiudi, where write errors come out. Row
 * functions place values by field number, so a field with no value is simply not set.
 */
#include "cu_esportazioni.h"

#include <QDir>

#include "cu_bpoint.h"
#include "cu_ebridge.h"
#include "cu_intestazioni.h"
#include "cu_profis.h"
#include "cu_zucchetti.h"
#include "cu_riepilogo.h"
#include "date.h"
#include "funzioni_testo.h"
#include "riga_csv.h"

namespace brivanto {

namespace {

QString euro(Money m) { return formatEuro(m); }

// Fields 3 to 14 of the two INAZ formats: the recipient, his birth and his
// residence in Italy, or the foreign residence in 17 to 19.
void anagraficaInaz(RigaCSV& r, const RiepilogoPercipiente& p) {
  r.metti(3, p.codiceFiscale).metti(4, p.cognome).metti(5, p.nome).metti(6, p.sesso);
  r.metti(7, p.dataNascita).metti(8, p.luogoNascita);
  r.metti(9, p.estero ? QStringLiteral("EE") : p.provinciaNascita);
  // The two residences use separate fields, so one group stays unset and no other field changes
  // its number.
  if (p.estero) {
    r.metti(17, p.codiceTerStato).metti(18, p.paeseEstero).metti(19, p.indirizzo);
  } else {
    r.metti(10, p.comune).metti(11, p.provincia).metti(12, p.codiceRegione).metti(13, p.codiceCatastale);
    r.metti(14, p.indirizzo);
  }
}

}  // namespace

QString rigaGenerica(const RiepilogoPercipiente& p) {
  RigaCSV r(40);
  const QString campi[] = {p.anno, p.dataExport, p.oraExport, p.nome, p.cognome, p.dataNascita,
                           p.luogoNascita, p.provinciaNascita, p.sesso, p.codiceFiscale};
  // The order of the array is the order of the columns: campi[0], the year, goes to field 1.
  for (int i = 0; i < 10; ++i) r.metti(i + 1, campi[i]);
  r.metti(11, p.estero ? QStringLiteral("1") : QStringLiteral("0"));
  if (p.estero) r.metti(12, p.paeseEstero);
  r.metti(13, p.indirizzo);
  if (!p.estero) r.metti(14, p.comune).metti(15, p.codiceCatastale).metti(16, p.codiceRegione).metti(17, p.provincia);
  r.metti(18, p.cap).metti(19, p.causale);
  // The order here decides the columns: the first amount goes to field 20 and the 21st to field
  // 40, the last of the row. An amount added in the middle would move all those after it under the
  // wrong heading.
  const Money importi[] = {p.lordo,         p.sommeNonSoggette(), p.imponibileImposta, p.irpefImposta,
                           p.addRegImposta, p.addComImposta,      p.imponibileAcconto, p.irpefAcconto,
                           p.addRegAcconto, p.addComAcconto,      p.totImponibile(),   p.totIrpef(),
                           p.totAddReg(),   p.totAddCom(),        p.rimborsi,          p.rimborsiViaggio,
                           p.trattFP,       p.trattGA,            p.nettoCompenso(),   p.nettoRicevuta(),
                           p.compensoExtra};
  for (int i = 0; i < 21; ++i) r.metti(20 + i, euro(importi[i]));
  return r.testo();
}

QString rigaInaz2015(const RiepilogoPercipiente& p) {
  RigaCSV r(45);
  r.metti(1, QStringLiteral("LA-2015")).metti(2, p.cfSostituto);
  anagraficaInaz(r, p);
  // A mark to be replaced by hand, which avvisoFinale tells the user to look for.
  if (p.estero) r.metti(20, QStringLiteral("????"));
  r.metti(21, p.causale).metti(22, p.anno).metti(24, euro(p.lordo)).metti(26, QStringLiteral("3"));
  r.metti(27, euro(p.sommeNonSoggette())).metti(28, euro(p.totImponibile()));
  // Amounts on account come before those of final tax, the reverse of rigaGenerica; the same order
  // holds for the surcharges, in rigaInaz and in rigaTeamSystem.
  r.metti(29, euro(p.irpefAcconto)).metti(30, euro(p.irpefImposta));
  r.metti(32, euro(p.addRegAcconto)).metti(33, euro(p.addRegImposta));
  r.metti(35, euro(p.addComAcconto)).metti(36, euro(p.addComImposta));
  return r.testo();
}

// Close to rigaInaz2015, but from the reason for payment on each field stands one place further:
// the gross is in 25 and not 24, the withholdings in 30 and 31 and not 29 and 30. The numbers
// cannot be copied from one function to the other.
QString rigaInaz(const RiepilogoPercipiente& p) {
  RigaCSV r(74);
  r.metti(1, QStringLiteral("LA-2016")).metti(2, p.cfSostituto);
  anagraficaInaz(r, p);
  r.metti(20, p.estero ? QStringLiteral("1") : QStringLiteral("0"));
  if (p.estero) r.metti(21, p.codiceStatoEstero);
  r.metti(22, p.causale).metti(23, p.anno).metti(25, euro(p.lordo));
  r.metti(27, p.codice).metti(28, euro(p.sommeNonSoggette())).metti(29, euro(p.totImponibile()));
  r.metti(30, euro(p.irpefAcconto)).metti(31, euro(p.irpefImposta));
  r.metti(33, euro(p.addRegAcconto)).metti(34, euro(p.addRegImposta));
  r.metti(36, euro(p.addComAcconto)).metti(37, euro(p.addComImposta));
  r.metti(41, euro(p.speseRimborsate()));
  return r.testo();
}

QString rigaTeamSystem(const RiepilogoPercipiente& p) {
  RigaCSV r(88);
  r.metti(1, p.codiceFiscale).metti(2, p.cognome).metti(3, p.nome).metti(4, p.sesso);
  r.metti(5, testoDataCompatta(leggiDataTesto(p.dataNascita)));
  r.metti(6, p.luogoNascita).metti(7, p.provinciaNascita);
  // The residence stands for the fiscal domicile of both years asked.
  for (int inizio : {8, 12}) r.metti(inizio, p.codiceCatastale).metti(inizio + 1, p.comune).metti(inizio + 2, p.provincia);
  r.metti(11, p.indirizzo);
  // The conversion gives 0 for an empty or non-numeric code as well as for zeros, so in all these
  // cases the field stays unset.
  if (p.codiceStatoEstero.toLongLong() != 0) r.metti(15, p.codiceStatoEstero);
  r.metti(24, p.causale).metti(27, euro(p.lordo)).metti(29, p.codice).metti(30, euro(p.sommeNonSoggette()));
  r.metti(31, euro(p.totImponibile())).metti(32, euro(p.irpefAcconto)).metti(33, euro(p.irpefImposta));
  r.metti(35, euro(p.addRegAcconto)).metti(36, euro(p.addRegImposta));
  r.metti(38, euro(p.addComAcconto)).metti(39, euro(p.addComImposta));
  return r.testo(true);
}

QString nomeFileExport(int anno, const char* destinazione, const QString& cfSostituto) {
  // Only the letters and digits of the tax code enter the name, so a blank or a slash typed in it
  // cannot alter the path. Year 2019 and code 01234567890 give "Export2019_CSV_cf01234567890.csv"
  // for the generic format.
  return QStringLiteral("Export%1_%2_cf%3.csv").arg(anno).arg(QLatin1String(destinazione), soloAlfanumerici(cfSostituto));
}

EsitoEsportazioneCU EsportazioneCU::perFormato(int tipo, const SostitutoEsportazioneCU& s) {
  // Common to the CSV formats. The type is handed over as well because avvisoFinale depends on it.
  const auto csv = [&](const char* destinazione, const QString& intestazione, EsportazioneCSV::Riga riga) {
    return EsportazioneCUPtr(new EsportazioneCSV(tipo, nomeFileExport(s.anno, destinazione, s.codiceFiscale),
                                                 intestazione, riga));
  };
  switch (tipo) {
    case formatoCU::generico:
      return csv("CSV", intestazioneGenerica, rigaGenerica);
    case formatoCU::inaz2015:
      return csv("INAZ", intestazioneInaz2015, rigaInaz2015);
    case formatoCU::teamSystem:
      return csv("TEAMSYSTEM", intestazioneTeamSystem, rigaTeamSystem);
    case formatoCU::inaz:
      return csv("INAZ", intestazioneInaz, rigaInaz);
    case formatoCU::zucchetti:
    case formatoCU::zucchetti2018:
      return esportazioneZucchetti(tipo, s);
    case formatoCU::profis2017:
    case formatoCU::profis2018:
    case formatoCU::profis2019:
      return esportazioneProfis(tipo, s);
    case formatoCU::ebridge:
      return esportazioneEbridge(s);
    case formatoCU::bPoint:
      return esportazioneBPoint(s);
    default:
      // An unknown type gives an empty pointer and no reason, so the caller has to test the
      // pointer too.
      return EsportazioneCUPtr();
  }
}

EsportazioneCU::~EsportazioneCU() = default;

QStringList EsportazioneCU::nomi() const {
  QStringList n;
  for (const FileCU& f : file_) n << f.nome;
  return n;
}

// Paths and open files are appended together, so the same index finds both in chiudi; this expects
// one call for each export. At the first file that does not open it stops, with the earlier ones
// still held in testi_ and their opening lines already written.
bool EsportazioneCU::apri(const QString& cartella, Interazione& interazione) {
  for (const FileCU& f : file_) {
    percorsi_ << QDir(cartella).filePath(f.nome);
    testi_.push_back(std::make_unique<FileTesto>());
    if (!apriFile(*testi_.back(), percorsi_.back(), interazione)) return false;
    for (const QString& r : f.apertura) testi_.back()->scriviRiga(r);
  }
  return true;
}

// A failure in the first loop returns before any file is closed. One in the second can come when
// earlier files of the export are already closed, so the set on disk may then be mixed.
EsitoSemplice EsportazioneCU::chiudi() {
  // Every file is on the disk before the first takes the place of its old
  // one, so a full disk leaves the old files as they were.
  for (std::size_t i = 0; i < testi_.size(); ++i)
    if (!testi_[i]->svuota())
      return EsitoSemplice::fallito(messaggioFileNonCreato(percorsi_[int(i)], testi_[i]->errore()));
  for (std::size_t i = 0; i < testi_.size(); ++i)
    if (!testi_[i]->chiudi())
      return EsitoSemplice::fallito(messaggioFileNonCreato(percorsi_[int(i)], testi_[i]->errore()));
  return riuscito();
}

// A CSV row has no width to respect and so no refusal: the result is success for every recipient.
EsitoSemplice EsportazioneCSV::scrivi(const RiepilogoPercipiente& p) {
  riga(0, riga_(p));
  return riuscito();
}

QString EsportazioneCSV::avvisoFinale() const {
  // Other formats get an empty text, meaning there is nothing to tell.
  if (tipo_ != formatoCU::inaz2015 && tipo_ != formatoCU::inaz) return {};
  return QStringLiteral("Se all'interno del file ") + nomeFile() +
         QStringLiteral("\r\n sono presenti delle caselle con dei punti esclamativi (?\?\?\?) \r\n è necessario "
                        "correggere a mano i valori corrispondenti prima di inviarlo allo studio!");
}

}  // namespace brivanto
