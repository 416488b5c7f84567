/*
 * Writes the certifications as two CSV files, personal data and amounts, with a third file that
 * lists them. Each recipient adds one row to both data files, placed by column number. The headers
 * differ between formats, and the number of columns in a row is counted from the same header the
 * file opens with. A column inserted into a header therefore has to be matched by the shifts d_
 * and e_, or the values after it land under the wrong label.
 */
#include "cu_profis.h"

#include "cu_intestazioni.h"
#include "date.h"
#include "funzioni_testo.h"
#include "riga_csv.h"

namespace brivanto {

namespace {

// Separators plus one: "a;b;c" has two and gives 3.
int campi(const QString& intestazione) { return int(intestazione.count(u';')) + 1; }

class EsportazioneProfis final : public EsportazioneCU {
 public:
  EsportazioneProfis(int tipo, const SostitutoEsportazioneCU& s)
      : EsportazioneCU({{QStringLiteral("CRT_Dati_Anap.CSV"), {intestazioneAnagraficaProfis(tipo, s.anno)}},
                        {QStringLiteral("CRT_Dati_Comp.CSV"), {intestazioneCompensiProfis(tipo)}},
                        {QStringLiteral("CRT_Indice.CSV"),
                         {QStringLiteral("CRT_Dati_Anap.CSV;%1.1;;5;1;").arg(s.anno),
                          QStringLiteral("CRT_Dati_Comp.CSV;%1.1;;5;1;").arg(s.anno)}}}),
        // Formats 9 and 12 have one more column among the personal data,
        // format 12 one more before the code of the other sums.
        d_(tipo == formatoCU::profis2017 ? 0 : 1),
        e_(tipo == formatoCU::profis2019 ? 1 : 0),
        campiAnagrafica_(campi(intestazioneAnagraficaProfis(tipo, s.anno))),
        campiCompensi_(campi(intestazioneCompensiProfis(tipo))),
        // The certification of a tax year is the next year's.
        annoCertificazione_(QString::number(s.anno + 1)) {}

  // 0 and 1 are the places of the two data files in the list given to the base class; the index,
  // in third place, gets no row here.
  EsitoSemplice scrivi(const RiepilogoPercipiente& p) override {
    riga(0, anagrafica(p));
    riga(1, compensi(p));
    return riuscito();
  }

 private:
  QString anagrafica(const RiepilogoPercipiente& p) const {
    RigaCSV r(campiAnagrafica_);
    r.metti(1, annoCertificazione_).metti(2, p.cfSostituto).metti(3, QStringLiteral("3")).metti(4, p.codiceFiscale);
    r.metti(6, p.cognome).metti(7, p.nome).metti(8, p.sesso);
    r.metti(9, testoDataCompatta(leggiDataTesto(p.dataNascita)));
    r.metti(10, p.luogoNascita).metti(11, p.provinciaNascita);
    r.metti(12, p.comune).metti(13, p.provincia).metti(14, p.codiceCatastale);
    // A foreign recipient fills four more columns, and the address then appears twice, here and in
    // column 25 + d_.
    if (p.estero) {
      r.metti(21 + d_, p.paeseEstero).metti(22 + d_, p.indirizzo).metti(23 + d_, QStringLiteral("1"));
      r.metti(24 + d_, p.codiceStatoEstero);
    }
    r.metti(25 + d_, p.indirizzo);
    if (!p.estero) r.metti(26 + d_, QStringLiteral("Italia"));
    r.metti(27 + d_, p.comune).metti(28 + d_, p.provincia).metti(29 + d_, p.cap).metti(30 + d_, p.email);
    return r.testo();
  }

  QString compensi(const RiepilogoPercipiente& p) const {
    RigaCSV r(campiCompensi_);
    r.metti(1, annoCertificazione_).metti(2, p.cfSostituto).metti(3, p.codiceFiscale);
    r.metti(5, p.cognome).metti(6, p.nome).metti(13, p.causale).metti(14, p.anno).metti(25, p.anno);
    r.metti(27, formatEuro(p.lordo));
    // From here on the columns move with e_: the code goes to column 34, or to 35 in the
    // profis2019 format.
    r.metti(34 + e_, p.codice).metti(35 + e_, formatEuro(p.sommeNonSoggette()));
    r.metti(36 + e_, formatEuro(p.totImponibile()));
    r.metti(37 + e_, formatEuro(p.irpefAcconto)).metti(38 + e_, formatEuro(p.irpefImposta));
    r.metti(40 + e_, formatEuro(p.addRegAcconto)).metti(41 + e_, formatEuro(p.addRegImposta));
    r.metti(43 + e_, formatEuro(p.addComAcconto)).metti(44 + e_, formatEuro(p.addComImposta));
    return r.testo(true);
  }

  // d_ shifts the personal data from column 21 on, e_ the amounts from column 34 on; the columns
  // before those are the same in every format.
  int d_, e_;
  int campiAnagrafica_, campiCompensi_;
  // For tax year 2018 this is "2019"; the recipient's own year goes unchanged into columns 14 and
  // 25 of the amounts.
  QString annoCertificazione_;
};

}  // namespace

QString intestazioneAnagraficaProfis(int tipo, int anno) {
  QString t = modelloAnagraficaProfis.arg(anno).arg(anno + 1);
  if (tipo == formatoCU::profis2017) return t;
  // The label goes in right after this one and adds a column, which d_ accounts for. The two
  // replacements below only change wording and leave the count as it is.
  const QString irpef = QStringLiteral("Codice IRPEF;");
  t.insert(t.indexOf(irpef) + irpef.size(), QStringLiteral("Fusione Comune;"));
  const QString refuso = QStringLiteral("Domcilio al 01/01/");
  t.replace(t.indexOf(refuso), refuso.size(), QStringLiteral("Domicilio al 01/01/"));
  return t.replace(QStringLiteral("Fusione comuni"), QStringLiteral("Fusione comune"));
}

QString intestazioneCompensiProfis(int tipo) {
  if (tipo == formatoCU::profis2017) return intestazioneProfisCompensi;
  // These columns are added at the end, so they shift nothing; the replacement below turns one
  // label into two, which is the shift e_ stands for.
  QString t = intestazioneProfisCompensi + colonneInpsProfis;
  if (tipo == formatoCU::profis2019)
    t.replace(QStringLiteral("Codice ;"), QStringLiteral("Somme non soggette: redditi esenti;Codice;"));
  return t;
}

EsitoEsportazioneCU esportazioneProfis(int tipo, const SostitutoEsportazioneCU& s) {
  return EsportazioneCUPtr(new EsportazioneProfis(tipo, s));
}

}  // namespace brivanto
