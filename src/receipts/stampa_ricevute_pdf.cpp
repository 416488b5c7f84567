#include "stampa_ricevute_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <span>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cartella_dati.h"
#include "composizione_ricevuta.h"
#include "documento_html.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "ks_pdf.h"
#include "motivo_pdf.h"
#include "pagina_ricevuta_pdf.h"
#include "record_documenti.h"
#include "ricerche.h"
#include "sessione.h"
#include "sostituzioni_insieme.h"
#include "stampa_ricevute_html.h"
#include "testi_ricevuta.h"

namespace brivanto {

namespace {

void avvisa(const Contesto& c, const QString& testo) { c.interazione.messaggio(testo, titoloAttenzione, Icona::errore); }

QList<ViaggioRicevuta> leggiViaggi(QuerySlot& slot, qint64 idRicevuta) {
  QList<ViaggioRicevuta> viaggi;
  if (!slot.esegui(QStringLiteral("select * from rimborsiViaggio where idRicevuta = ? order by id"), {idRicevuta}))
    return viaggi;
  for (RisultatoSQL& v = slot.rs(); !v.fine(); v.avanti())
    viaggi << ViaggioRicevuta{leggiSpeseViaggio(v), v.importo(QStringLiteral("totRimborso"))};
  return viaggi;
}

// The run's live receipts as their pages show them. None when they could
// not be read (the user was told); a flat-rate receipt whose contract,
// collaborator or centre went missing since it was composed is left out
// and named.
std::optional<QList<RicevutaPDF>> leggiRicevute(const Contesto& c, const GiroStampaRicevute& giro) {
  QuerySlot righe(c.db, QStringLiteral("stampaRicevutePDF"));
  QuerySlot viaggi(c.db, QStringLiteral("viaggiRicevutaPDF"));
  const quint64 falliti = c.db.statementiFalliti();
  QList<RicevutaPDF> ricevute;
  QStringList saltate;
  if (righe.esegui(QStringLiteral("select ricevute.* from ricevute inner join "
                                  "ricevuteInStampa on ricevuteInStampa.idRicevuta = ricevute.id inner join dipendenti "
                                  "on dipendenti.id = ricevute.idDip where ricevuteInStampa.giro = ? and "
                                  "ricevute.deleted = 0 order by ricevute.annoRif, ricevute.NumMeseRif, "
                                  "dipendenti.cognome, dipendenti.nome, ricevute.id"),
                   {giro.codice()})) {
    Ricerche ricerche(c.db, c.impostazioni);
    QHash<qint64, QString> indirizzi;
    for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) {
      RicevutaPDF d;
      d.r = leggiRicevutaStampata(rs);
      d.indi1 = rs.testo(QStringLiteral("indi1"));
      if (!indirizzi.contains(d.r.idDip))
        indirizzi.insert(d.r.idDip, ricerche.indirizzoStampa(d.r.idDip, Ricerche::Soggetto::collaboratore,
                                                             {.html = true, .pdf = true}));
      d.r.indirizzo = indirizzi.value(d.r.idDip);
      if (d.r.idRimborsoViaggio != 0) d.viaggi = leggiViaggi(viaggi, d.r.id);
      if (d.r.testo1.trimmed() == marcatoreForfait && !(d.forfait = leggiForfait(c, d.r.id))) {
        saltate << testoMostrato(d.r.nominativo.trimmed()) + u' ' + d.r.meseRif + u' ' + QString::number(d.r.anno());
        continue;
      }
      ricevute << d;
    }
  }
  QList<qint64> idCollaboratori;
  for (const RicevutaPDF& d : ricevute) idCollaboratori << d.r.idDip;
  const std::optional<QHash<qint64, Collaboratore>> collaboratori = leggiCollaboratori(viaggi, idCollaboratori);
  if (collaboratori)
    for (RicevutaPDF& d : ricevute) {
      const Collaboratore k = collaboratori->value(d.r.idDip);
      d.codFiscale = k.codiceFiscale.testo();
      d.r.iban = k.iban;
      d.intestatarioIBAN = k.intestatarioIBAN;
    }
  if (!collaboratori || c.db.statementiFalliti() != falliti) {
    avvisa(c, QStringLiteral("Non è stato possibile leggere le ricevute da stampare: i file PDF non sono stati "
                             "creati."));
    return std::nullopt;
  }
  if (!saltate.isEmpty())
    avvisa(c, QStringLiteral("Non sono state stampate le ricevute seguenti, di cui mancano il contratto, il "
                             "collaboratore o il centro sportivo:\r\n") +
                  saltate.join(QStringLiteral("\r\n")));
  return ricevute;
}

// The path in the folder that no other document of the run has taken.
QString percorsoLibero(QSet<QString>& presi, const QString& cartella, const QString& nome) {
  const QFileInfo info(QDir(cartella).filePath(nome));
  for (int n = 1;; ++n) {
    const QString percorso = info.dir().filePath(nomeNumerato(info.fileName(), n));
    if (!presi.contains(percorso)) {
      presi.insert(percorso);
      return percorso;
    }
  }
}

// Writes the receipts into a new file of `file` at the path.
EsitoSemplice scriviDocumento(SostituzioniInsieme& file, const QString& percorso, std::span<const RicevutaPDF> ricevute,
                              const Impostazioni& imp) {
  const QString cartella = QFileInfo(percorso).absolutePath();
  if (const EsitoSemplice creata = creaCartelle(cartella); !creata)
    return EsitoSemplice::fallito(percorso + QStringLiteral(": non è stato possibile creare la cartella ") +
                                  QDir::toNativeSeparators(cartella) + QStringLiteral(" (") + creata.motivo() + u')');
  const FileInSostituzione& nuovo = file.nuovo(percorso);
  if (!nuovo.creato()) return nuovo.creato();
  pdf::ksPDF doc;
  doc.SetPaperSize(0, 0, 0);
  doc.SetScale(3, 1);
  doc.SetCompression(2, 0, 0);
  if (!doc.BeginDoc(QFile::encodeName(nuovo.provvisorio()).toStdString()).empty()) {
    for (const RicevutaPDF& r : ricevute) disegnaRicevutaPDF(doc, r, imp);
    if (doc.EndDoc() && doc.ErrNumber() == 0) {
      file.scritto();
      return riuscito();
    }
  }
  return EsitoSemplice::fallito(motivoPdfNonScritto(doc, percorso));
}

// Each receipt's own file in its nomeFile, all in one write. False, the
// user told why, when they could not be stored.
bool registraFile(const Contesto& c, const QList<std::pair<qint64, QString>>& fileRicevute) {
  if (fileRicevute.isEmpty()) return true;
  SlotScrittura scrittura(c.db, QStringLiteral("nomeFileRicevutaPDF"));
  Transazione t(c.db);
  bool scritti = t.attiva();
  for (qsizetype i = 0; scritti && i < fileRicevute.size(); ++i)
    scritti = scrittura.esegui(QStringLiteral("update ricevute set nomeFile = ? where id = ?"),
                               {fileRicevute[i].second, fileRicevute[i].first});
  if (scritti && t.conferma()) return true;
  // A refused statement was told by the write slot.
  if (scrittura.ultimoErrore().type() == QSqlError::NoError)
    avvisa(c, QStringLiteral("Non è stato possibile registrare sulle ricevute i file PDF scritti."));
  return false;
}

}  // namespace

QString nomeFileMesePDF(int anno, int mese) {
  return QStringLiteral("%1-%2-COMPENSI.PDF").arg(anno).arg(mese, 2, 10, QLatin1Char('0'));
}

QString nomeFileRicevutaPDF(int anno, int mese, const QString& codFiscale, qint64 idContratto) {
  const QString mm = QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1/%2/%1-%2-%3-ID%4.PDF").arg(anno).arg(mm, soloAlfanumerici(codFiscale)).arg(idContratto);
}

int stampaRicevutePDF(const Contesto& c, const GiroStampaRicevute& giro, const QString& cartella,
                      bool unFilePerRicevuta, bool apri) {
  const std::optional<QList<RicevutaPDF>> ricevute = leggiRicevute(c, giro);
  if (!ricevute || ricevute->isEmpty()) return 0;
  QSet<QString> presi;
  QList<std::pair<qint64, QString>> fileRicevute;
  std::optional<QString> errore;
  int stampate = 0;
  // A month's file is put in place as soon as it is written; one file per
  // receipt, the run's files together at the end, each sync of the disk
  // serving many.
  SostituzioniInsieme file;
  struct Scritto {
    qint64 idRicevuta;  // the first of the file
    QString percorso;
    int ricevute;
  };
  QList<Scritto> scritti;  // not yet in place
  // The files in place are those written first, in order: each is counted
  // and registered, even when a later one could not take its place.
  const auto sostituisci = [&] {
    const DocumentiSostituiti fatti = file.sostituisci();
    if (!fatti && !errore) errore = fatti.errore;
    for (const Scritto& s : scritti.first(fatti.percorsi.size())) {
      if (unFilePerRicevuta) fileRicevute.append({s.idRicevuta, s.percorso});
      stampate += s.ricevute;
      if (apri) apriConShell(s.percorso, c.azioni);
    }
    scritti.clear();
  };
  c.interazione.cursoreAttesa(true);
  for (qsizetype i = 0, fine = 0; i < ricevute->size(); i = fine) {
    const RicevutaPDF& prima = ricevute->at(i);
    fine = i + 1;
    while (!unFilePerRicevuta && fine < ricevute->size() && ricevute->at(fine).r.anno() == prima.r.anno() &&
           ricevute->at(fine).r.numMeseRif == prima.r.numMeseRif)
      ++fine;
    const QString percorso = percorsoLibero(
        presi, cartella,
        unFilePerRicevuta ? nomeFileRicevutaPDF(prima.r.anno(), prima.r.numMeseRif, prima.codFiscale, prima.r.idContratto)
                          : nomeFileMesePDF(prima.r.anno(), prima.r.numMeseRif));
    if (const EsitoSemplice scritto = scriviDocumento(
            file, percorso, std::span<const RicevutaPDF>(ricevute->constData() + i, std::size_t(fine - i)),
            c.impostazioni);
        !scritto) {
      errore = messaggioFileNonCreato(percorso, scritto.motivo());
      break;
    }
    scritti.append({prima.r.id, percorso, int(fine - i)});
    if (!unFilePerRicevuta) sostituisci();
  }
  // The files written before a failure are put in place all the same.
  sostituisci();
  const bool registrati = registraFile(c, fileRicevute);
  c.interazione.cursoreAttesa(false);
  if (errore) avvisa(c, *errore);
  return registrati ? stampate : 0;
}

}  // namespace brivanto
