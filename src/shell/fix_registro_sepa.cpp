// Data-upgrade step 71: the payments of the SEPA files, as earlier releases
// left them, made one record.
#include <QRegularExpression>

#include "ambiente_dati.h"
#include "colonne_tabella.h"
#include "date.h"
#include "fix_generali.h"
#include "iban.h"
#include "orologio.h"
#include "pagamento_sepa.h"

namespace brivanto {

namespace {

using Lavoro = LavoroAggiornamento;

// An amount rounded to the cent, half away from zero, in SQL: amounts of
// paid receipts are never below nought.
QString alCentesimoSQL(const QString& importo) { return QStringLiteral("((%1 + 50) / 100) * 100").arg(importo); }

// Every file that marked receipts gets its state: still kept and never
// about to reach its name, kept once about to, completed for a held run by
// another PC (its row, kept only to tell that run, goes), or in place.
bool statiDeiFile(Lavoro& l) {
  const QSqlDatabase db = l.c.db.connessione();
  const bool nonRinominati = l.esisteTabella(QStringLiteral("fileSEPANonRinominati"));
  const bool completati = !colonnaReale(db, QStringLiteral("fileSEPASospesi"), QStringLiteral("completatoDa")).isEmpty();
  const QString tenuto =
      nonRinominati ? QStringLiteral("case when exists (select 1 from fileSEPANonRinominati n where n.idFile = s.id) "
                                     "then %1 else %2 end")
                          .arg(int(StatoFileSEPA::tenuto))
                          .arg(int(StatoFileSEPA::inRinomina))
                    : QString::number(int(StatoFileSEPA::inRinomina));
  const QString vivo = completati ? QStringLiteral(" and s.completatoDa is null") : QString();
  const QVariant quando = adesso(l.c.orologio);
  return (!completati ||
          (l.scrivi(QStringLiteral("insert into fileSEPA (idMessaggio, stato, nomePC, conclusoDa, quando) select "
                                   "s.idMessaggio, %1, s.nomePC, s.completatoDa, ? from fileSEPASospesi s where "
                                   "s.completatoDa is not null and not exists (select 1 from fileSEPA f where "
                                   "f.idMessaggio = s.idMessaggio)")
                        .arg(int(StatoFileSEPA::completato)),
                    {quando}) &&
           l.scrivi(QStringLiteral("delete from fileSEPASospesi where completatoDa is not null")))) &&
         l.scrivi(QStringLiteral("insert into fileSEPA (idMessaggio, stato, nomePC, quando) select s.idMessaggio, ") +
                      tenuto +
                      QStringLiteral(", s.nomePC, ? from fileSEPASospesi s where s.riservato = 0") + vivo +
                      QStringLiteral(" and not exists (select 1 from fileSEPA f where f.idMessaggio = s.idMessaggio)"),
                  {quando}) &&
         l.scrivi(QStringLiteral("insert into fileSEPA (idMessaggio, stato, quando) select distinct m.idMessaggio, %1, "
                                 "? from (select trim(idBonificoSEPA) as idMessaggio from ricevute where "
                                 "trim(coalesce(idBonificoSEPA, '')) <> '' union select idMessaggio from "
                                 "bonificiFileSEPA) m where not exists (select 1 from fileSEPA f where f.idMessaggio = "
                                 "m.idMessaggio)")
                      .arg(int(StatoFileSEPA::inPosto)),
                  {quando});
}

// What an earlier release's upgrade recorded as sent by a file for a
// receipt stored since in place of the one the file paid: the amount the
// receipt said then, not the one it paid. The file sent what the row it
// marked says; what the receipt says beyond it, changed under a release
// that promised it stayed paid by that file, is left to the secretary.
bool inviatiDallaRigaPagata(Lavoro& l) {
  const QString pagata = QStringLiteral("(select coalesce(v.netto, 0) + coalesce(v.totRimborsoViaggio, 0) from ricevute "
                                        "v where v.id = bonificiFileSEPA.idRicevutaPagata)");
  return l.scrivi(QStringLiteral("update bonificiFileSEPA set lasciato = case when %1 > %2 then %1 - %2 else 0 end, "
                                 "importo = %2, importoRicevuta = %3 where differenza = 0 and idRicevutaPagata <> "
                                 "idRicevuta and exists (select 1 from ricevute v where v.id = idRicevutaPagata) and %3 "
                                 "<> importoRicevuta")
                      .arg(alCentesimoSQL(QStringLiteral("importoRicevuta")), alCentesimoSQL(pagata), pagata));
}

struct BonificoDelTesto {
  Money importo;
  QString iban;
  bool usata = false;
};

// The transfers of a kept file's text, in its order.
QList<BonificoDelTesto> transazioni(const QString& xml) {
  static const QRegularExpression transazione(QStringLiteral(
      "<InstdAmt Ccy=\"EUR\">\\s*(\\d+)\\.(\\d{2})\\s*</InstdAmt>.*?<CdtrAcct>.*?<IBAN>\\s*([^<]*?)\\s*</IBAN>"));
  QList<BonificoDelTesto> elenco;
  for (const QRegularExpressionMatch& m : transazione.globalMatch(xml))
    if (const std::optional<Money> importo = Money::leggi(m.captured(1) + u',' + m.captured(2)))
      elenco << BonificoDelTesto{*importo, ibanNormalizzato(m.captured(3))};
  return elenco;
}

struct RigaInviata {
  qint64 id;
  Money importo, ricevuta;
  QString iban;
};

// The transfer each row of a kept file is: of the same collaborator's
// IBAN and amount, else of his IBAN, else the next left. Empty when the
// file's text does not hold one transfer a row.
QList<const BonificoDelTesto*> abbinate(QList<BonificoDelTesto>& testo, const QList<RigaInviata>& righe) {
  QList<const BonificoDelTesto*> abbinata(righe.size(), nullptr);
  if (testo.size() != righe.size()) return {};
  const std::function<bool(const RigaInviata&, const BonificoDelTesto&)> prove[] = {
      [](const RigaInviata& r, const BonificoDelTesto& t) { return t.iban == r.iban && t.importo == r.importo; },
      [](const RigaInviata& r, const BonificoDelTesto& t) { return t.iban == r.iban; },
      [](const RigaInviata&, const BonificoDelTesto&) { return true; }};
  for (const auto& prova : prove)
    for (qsizetype i = 0; i < righe.size(); ++i)
      for (BonificoDelTesto& t : testo)
        if (!abbinata[i] && !t.usata && prova(righe[i], t)) {
          t.usata = true;
          abbinata[i] = &t;
        }
  return abbinata;
}

// A file left half made by an earlier release sends what its kept text
// says: a row that says otherwise (its receipt stored again, or changed in
// place, under that release) takes the amount of its transfer, and what
// the receipt said beyond it is left to the secretary.
bool inviatiDalTestoTenuto(Lavoro& l) {
  QuerySlot file(l.c.db, QStringLiteral("fileTenuti"));
  QuerySlot righe(l.c.db, QStringLiteral("righeTenute"));
  if (!file.esegui(QStringLiteral("select idMessaggio, testoXML from fileSEPASospesi where riservato = 0 and testoXML "
                                  "is not null")))
    return false;
  for (RisultatoSQL& f = file.rs(); !f.fine(); f.avanti()) {
    if (!righe.esegui(QStringLiteral("select b.id, b.importo, b.importoRicevuta, d.iban from bonificiFileSEPA b left "
                                     "join ricevute r on r.id = b.idRicevuta left join dipendenti d on d.id = r.idDip "
                                     "where b.idMessaggio = ? order by b.id"),
                      {f.testo(QStringLiteral("idMessaggio"))}))
      return false;
    QList<RigaInviata> inviate;
    for (RisultatoSQL& r = righe.rs(); !r.fine(); r.avanti())
      inviate << RigaInviata{r.intero(QStringLiteral("id")), r.importo(QStringLiteral("importo")),
                             r.importo(QStringLiteral("importoRicevuta")), ibanNormalizzato(r.testo(QStringLiteral("iban")))};
    QList<BonificoDelTesto> testo = transazioni(f.testo(QStringLiteral("testoXML")));
    const QList<const BonificoDelTesto*> abbinata = abbinate(testo, inviate);
    for (qsizetype i = 0; i < abbinata.size(); ++i) {
      const Money inviato = abbinata[i]->importo, ricevuta = alCentesimo(inviate[i].ricevuta);
      if (inviato == alCentesimo(inviate[i].importo)) continue;
      if (!l.scrivi(QStringLiteral("update bonificiFileSEPA set importo = ?, importoRicevuta = ?, lasciato = ? where id "
                                   "= ?"),
                    {inviato.valoreSQL(), inviato.valoreSQL(), (ricevuta > inviato ? ricevuta - inviato : Money()).valoreSQL(),
                     inviate[i].id}))
        return false;
    }
  }
  return true;
}

}  // namespace

bool registroDeiFileSEPA(Lavoro& l) {
  return statiDeiFile(l) && inviatiDallaRigaPagata(l) && inviatiDalTestoTenuto(l);
}

}  // namespace brivanto
