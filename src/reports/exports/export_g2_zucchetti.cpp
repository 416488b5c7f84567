/*
 * Turns each receipt into a group of fixed-width records that share the same head and tail, and
 * writes the groups one after another to a single file. A database row becomes a RicevutaG2, which
 * recordG2 combines with the accounting codes. The codes are read first, and without them the
 * export stops before it looks for receipts. One set of codes serves the whole file, while the
 * collaborator's account comes from his own row.
 */
#include "export_g2_zucchetti.h"

#include <QDir>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "date.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "lettura_report.h"
#include "ricevute_export.h"
#include "sessione.h"

namespace brivanto {

namespace {

// Digits only, zero-padded; a number too long keeps its last digits, so
// the record keeps its width.
QString campoNumero(qint64 n, int larghezza) {
  // Both calls are needed, as padding leaves a longer number whole: at width 6, 42 gives 000042
  // and 1234567 gives 234567.
  return QString::number(n).rightJustified(larghezza, u'0').right(larghezza);
}

// An invalid date becomes eight blanks, the width of a valid one, so the fields after it do not
// shift.
QString dataCompatta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' '); }

QString campoImportoG2(Money m) { return campoTesto(formatEuro(m), 20); }

QString vuoti(int n) { return QString(n, u' '); }

RicevutaG2 ricevutaG2(const RisultatoSQL& rs) {
  const auto m = [&](const char* colonna) { return rs.importo(QLatin1String(colonna)); };
  const auto t = [&](const char* colonna) { return rs.testo(QLatin1String(colonna)); };
  RicevutaG2 r;
  r.numRic = int(rs.intero(QStringLiteral("numRic")));
  r.dataPag = leggiData(rs.campo(QStringLiteral("dataPag")));
  r.lordo = m("totCompenso");
  r.imponibile = m("imponibile");
  // Each withholding adds up its two bands, because the file has one record per tax.
  r.irpef = m("irpef") + m("irpef2");
  r.addReg = m("addreg") + m("addreg2");
  r.addCom = m("addcom") + m("addcom2");
  r.netto = m("netto");
  r.contoCollaboratore = t("G2codiceconto");
  r.cognome = t("cognome");
  r.nome = t("nome");
  r.indirizzo = t("indirizzo");
  r.cap = t("cap");
  r.comune = t("comune");
  r.provincia = t("provincia");
  r.codFiscale = t("codFiscale");
  return r;
}

}  // namespace

QStringList recordG2(const RicevutaG2& r, const CodiciG2& codici, int numero) {
  const QString data = dataCompatta(r.dataPag);
  // The widths add up to 418: 39 in this head, 60 in the part that varies and 319 in the tail.
  // Fields are found by position, so a changed width must be made up elsewhere.
  const QString testa = campoNumero(numero, 8) + data + campoNumero(r.numRic, 6) + campoNumero(r.numRic, 6) + data +
                        campoTesto(codici.causale, 3);
  const QString coda = campoTesto(codici.cdc, 8) + campoTesto(codici.iva, 3) + campoImportoG2(r.imponibile) +
                       campoTesto(QStringLiteral("0"), 20) + data + vuoti(12) + campoTesto(codici.pagamento, 3) + data +
                       campoTesto(r.cognome, 30) + campoTesto(r.nome, 30) + campoTesto(r.indirizzo, 30) +
                       campoTesto(r.cap, 5) + campoTesto(r.comune, 30) + campoTesto(r.provincia, 2) +
                       campoTesto(r.codFiscale, 16) + vuoti(11) + QStringLiteral("SN") + vuoti(81);
  // `primo` switches three things together: the record type, the account (the centre's or the
  // collaborator's) and the side, debit or credit.
  const auto record = [&](bool primo, const QString& descrizione, const QString& importo) {
    return testa + (primo ? u'F' : u'M') + campoTesto(primo ? codici.conto : r.contoCollaboratore, 8) +
           campoTesto(descrizione, 30) + (primo ? u'D' : u'A') + campoTesto(importo, 20) + coda;
  };
  // A receipt gives from three to six records, as gross, net and VAT are written even at zero:
  // with IRPEF as its only withholding it gives four.
  QStringList righe{record(true, QStringLiteral("COMPENSO LORDO"), formatEuro(r.lordo))};
  const std::pair<const char*, Money> ritenute[] = {
      {"IRPEF", r.irpef}, {"ADD. REGIONALE", r.addReg}, {"ADD. COMUNALE", r.addCom}};
  for (const auto& [descrizione, importo] : ritenute)
    if (importo > Money()) righe << record(false, QLatin1String(descrizione), formatEuro(importo));
  righe << record(false, QStringLiteral("COMPENSO NETTO"), formatEuro(r.netto));
  righe << record(false, QStringLiteral("IVA"), QStringLiteral("0"));
  return righe;
}

std::optional<CodiciG2> codiciG2(const Contesto& c, qint64 idCentro) {
  // A failed query and a missing row both give none, so the caller cannot tell them apart.
  QuerySlot slot(c.db, QStringLiteral("codiciG2"));
  if (!slot.esegui(QStringLiteral("select causale, conto, cdc, iva, pagamento from G2Zucchetti where idCentro = ?"),
                   {idCentro}) ||
      slot.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = slot.rs();
  return CodiciG2{rs.testo(QStringLiteral("causale")), rs.testo(QStringLiteral("conto")), rs.testo(QStringLiteral("cdc")),
                  rs.testo(QStringLiteral("iva")), rs.testo(QStringLiteral("pagamento"))};
}

std::optional<QString> exportG2Zucchetti(const Contesto& c, const ParametriReport& p) {
  // Without a chosen centre the row of id -1 is used. A chosen centre that has no row does not
  // fall back to it.
  const std::optional<CodiciG2> codici = codiciG2(c, p.idCentro > 0 ? p.idCentro : -1);
  if (!codici) {
    c.interazione.messaggio(
        QStringLiteral("Prima di poter utilizzare questa funzionalità è necessario inserire i dati contabili"),
        titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  EsitoSemplice periodo = riuscito();
  // The sort also decides the group numbers, which are counted in reading order.
  const QueryReport q = queryRicevuteExport(
      c, p,
      p.perCassa ? QStringLiteral("ricevute.dataPag, ricevute.id")
                 : QStringLiteral("ricevute.annoRif, ricevute.NumMeseRif, ricevute.id"),
      periodo);
  QuerySlot slot(c.db, QStringLiteral("exportG2Zucchetti"));
  if (!leggiRigheReport(c, slot, q, periodo)) return std::nullopt;
  const QString cartella = QDir(c.sessione.cartellaExport).filePath(QStringLiteral("G2-Zucchetti"));
  // The folder must exist before the file is opened; mkpath also succeeds when it is already
  // there.
  QDir().mkpath(cartella);
  const QString percorso = QDir(cartella).filePath(QStringLiteral("PNSEQ"));
  FileTesto file;
  if (!apriFile(file, percorso, c.interazione)) return std::nullopt;
  int numero = 0;
  // recordG2 is called once per receipt, so the number grows by one per group, starting at 1, and
  // the records of a group share it.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    for (const QString& record : recordG2(ricevutaG2(rs), *codici, ++numero)) file.scriviRiga(record);
  // The loop does not look at the outcome of its writes, so this is where a failure is noticed and
  // reported.
  if (!file.chiudi()) {
    segnalaFileNonCreato(percorso, file.errore(), c.interazione);
    return std::nullopt;
  }
  apriConShell(cartella, c.azioni);
  return percorso;
}

}  // namespace brivanto
