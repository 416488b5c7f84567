/*
 * Draws one copy of a form in three passes: heading, sections, foot. Texts and amounts go through
 * Pagina, which hands them to the PDF document and sets any spacing it changed back to 0. The
 * `sezione` template is the common frame of the six sections: it places the rows, their amounts
 * and the totals, and calls a lambda for the columns peculiar to each section. Positions, lengths
 * and spacings come from the tables in moduli::f24.
 */
#include "f24_modulo.h"

#include "cp1252.h"
#include "date.h"
#include "f24_campi.h"
#include "funzioni_testo.h"
#include "ks_pdf.h"
#include "posizioni_moduli.h"

namespace brivanto::f24 {

namespace {

using namespace moduli::f24;
using moduli::Campo;
using moduli::destra;
using moduli::sinistra;

// The template draws as many lines as a form's section holds.
static_assert(erario.righe == righeErario && inps.righe == righeINPS && regioni.righe == righeRegioni &&
              comuni.righe == righeComuni && inail.righe == righeINAIL && altriEnti.righe == righeAltriEnti);

// Two is a minimum width: 5 gives "05", 123 stays "123".
QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Keeps only a reference, so the document must outlive it.
class Pagina {
 public:
  explicit Pagina(pdf::ksPDF& doc) : doc_(doc) {}

  // The text composed and cut to `caratteri`, with the character spacing
  // given; an empty text draws nothing.
  void testo(float x, float y, const QString& t, int caratteri, float spaziatura = 0, int allineamento = sinistra) {
    // The text is cut before it is converted to Windows-1252, so `caratteri` counts characters of
    // the composed text.
    const QString parte = testoComposto(t).trimmed().left(caratteri);
    if (parte.isEmpty()) return;
    if (spaziatura != 0) doc_.SetCharSpacing(spaziatura);
    doc_.DrawText(x, y, aCp1252(parte).toStdString(), allineamento);
    // A text with spacing 0 sets nothing itself and relies on finding the document at 0.
    if (spaziatura != 0) doc_.SetCharSpacing(0);
  }

  // An amount ending at x, the blank between euros and cents narrowed.
  void importo(float x, float y, Money valore) {
    // Word spacing acts on the single blank testoImporto puts before the cents; left in place it
    // would also narrow the blanks in names and addresses drawn later.
    doc_.SetWordSpacing(-3);
    doc_.DrawText(x, y, testoImporto(valore).toStdString(), destra);
    doc_.SetWordSpacing(0);
  }

  // Zero leaves the box empty, but a negative amount is drawn.
  void importoNonNullo(float x, float y, Money valore) {
    if (valore != Money()) importo(x, y, valore);
  }

  // A field where the form's table puts it; a row's column on line y.
  void campo(const Campo& c, const QString& t) { campo(c, c.y, t); }
  // The line comes from the caller and c.y is ignored, so one table entry serves every row of a
  // column.
  void campo(const Campo& c, float y, const QString& t) {
    testo(c.x, y, t, c.caratteri, c.spaziatura, c.allineamento);
  }

 private:
  pdf::ksPDF& doc_;
};

void intestazione(Pagina& p, const Delega& d) {
  const Soggetto& c = d.contribuente;
  p.campo(codiceFiscale, c.codiceFiscale);
  // Any other kind, 0 (not set) included, gets its company name in the surname box and no birth
  // details.
  if (c.tipo == personaFisica) {
    p.campo(cognome, c.cognome);
    p.campo(nome, c.nome);
    p.campo(dataNascita, testoDataCompatta(c.natoData));
    p.campo(provinciaNascita, c.natoProvincia);
    p.campo(sesso, c.sesso);
    p.campo(comuneNascita, c.natoComune);
  } else {
    p.campo(cognome, c.denominazione);
  }
  p.campo(comuneDomicilio, c.domicilio.comune);
  p.campo(provinciaDomicilio, c.domicilio.provincia);
  p.campo(indirizzoDomicilio, c.domicilio.indirizzo);
  // The identifying code depends on the tax code: without the latter neither is drawn.
  if (!d.coobbligato.codiceFiscale.trimmed().isEmpty()) {
    p.campo(codiceFiscaleCoobbligato, d.coobbligato.codiceFiscale);
    p.campo(codiceIdentificativo, dueCifre(d.coobbligato.codice));
  }
}

// Every row of the section, one line each from the first, then its totals:
// the same rows and sums as the telematic file.
template <typename Riga, typename CampiRiga>
void sezione(Pagina& p, const QList<Riga>& righe, const Sezione& s, CampiRiga campi) {
  // The number of rows is not checked here; it relies on the lists of Delega staying within the
  // section's limit, beyond which rows would fall below the template's lines.
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const float y = s.primaRiga + passoRiga * float(i);
    campi(y, righe[i], i);
    p.importoNonNullo(fineDebito, y, righe[i].debito);
    p.importoNonNullo(fineCredito, y, righe[i].credito);
  }
  const Totali t = totali(righe);
  p.importoNonNullo(fineDebito, s.rigaTotali, t.debiti);
  p.importoNonNullo(fineCredito, s.rigaTotali, t.crediti);
  // Tests the two totals, not their difference: debits 50 and credits 50 still print "+" and a
  // balance of " 00".
  if (t.debiti == Money() && t.crediti == Money()) return;
  // Starts where the credit column ends, and follows the same rule as campoSG, so paper and file
  // agree on the sign.
  p.testo(fineCredito, s.rigaTotali, t.debiti >= t.crediti ? QStringLiteral("+") : QStringLiteral("-"), 1);
  p.importo(fineSaldo, s.rigaTotali, t.saldo());
}

// Code, instalment and year of the Erario, Regioni and Comuni rows.
void tributo(Pagina& p, float y, const QString& codice, const QString& rateazioneRiga, int anno) {
  p.campo(codiceTributo, y, codice);
  p.campo(rateazione, y, rateazioneRiga);
  p.campo(annoRiferimento, y, QString::number(anno));
}

// In each call the first argument after the page holds the form's rows, and the next, of the same
// name, is the template's table for that section.
void sezioni(Pagina& p, const Delega& d) {
  sezione(p, d.erario, erario,
          [&](float y, const RigaErario& r, qsizetype) { tributo(p, y, r.tributo, r.rateazione, r.anno); });
  sezione(p, d.inps, inps, [&](float y, const RigaINPS& r, qsizetype) {
    p.campo(inpsSede, y, QString::number(r.sede));
    p.campo(inpsCausale, y, r.causale);
    p.campo(inpsMatricola, y, r.matricola);
    p.campo(periodoDal, y, r.periodoDal);
    p.campo(periodoAl, y, r.periodoAl);
  });
  sezione(p, d.regioni, regioni, [&](float y, const RigaRegioni& r, qsizetype) {
    p.campo(regione, y, dueCifre(r.regione));
    tributo(p, y, r.tributo, r.rateazione, r.anno);
  });
  sezione(p, d.comuni, comuni, [&](float y, const RigaComuni& r, qsizetype) {
    p.campo(comune, y, r.comune);
    // Pairs each flag with its box, so that the loop below marks only those set.
    const struct {
      bool segnato;
      const Campo& campo;
    } segni[] = {{r.ravvedimento, ravvedimento}, {r.immobiliVariati, immobiliVariati}, {r.acconto, acconto},
                 {r.saldo, saldoComune}};
    for (const auto& s : segni)
      if (s.segnato) p.campo(s.campo, y, QStringLiteral("X"));
    // 0 leaves the box blank.
    if (r.numImmobili != 0) p.campo(numeroImmobili, y, QString::number(r.numImmobili));
    tributo(p, y, r.tributo, r.rateazione, r.anno);
  });
  sezione(p, d.inail, inail, [&](float y, const RigaINAIL& r, qsizetype) {
    p.campo(inailSede, y, QString::number(r.sede));
    p.campo(inailDitta, y, QString::number(r.ditta));
    p.campo(inailControllo, y, QString::number(r.codControllo));
    p.campo(inailRiferimento, y, r.riferimento);
    p.campo(inailCausale, y, r.causale);
  });
  sezione(p, d.altriEnti, altriEnti, [&](float y, const RigaAltriEnti& r, qsizetype i) {
    // The code belongs to the form, not to a row, so it is drawn once, beside the first row, on
    // four digits (7 gives "0007"). A section without rows shows none.
    if (i == 0) p.campo(codiceEnte, y, QStringLiteral("%1").arg(d.ente, 4, 10, QLatin1Char('0')));
    p.campo(enteSede, y, r.sede);
    p.campo(enteCausale, y, r.causale);
    p.campo(entePosizione, y, r.posizione);
    p.campo(periodoDal, y, r.periodoDal);
    p.campo(periodoAl, y, r.periodoAl);
  });
}

void piede(Pagina& p, const Delega& d, Copia copia) {
  p.campo(codiceUfficio, d.codiceUfficio);
  // The test for blank is needed because padding an empty text would print eleven zeros; "123"
  // becomes "00000000123".
  if (!d.codiceAtto.trimmed().isEmpty()) p.campo(codiceAtto, testoAN(d.codiceAtto).rightJustified(11, u'0'));
  p.campo(identificativoOperazione, d.identificativoOperazione);
  // Uses importo, not importoNonNullo, so a net of zero is printed as " 00".
  p.importo(totaleFinale.x, totaleFinale.y, saldoFinale(d));
  p.campo(dataVersamento, testoDataCompatta(d.dataVersamento));
  // Only this copy carries the account. The first two characters, the country code, are left out:
  // "IT60X" prints as "60X". Trimming first keeps a leading blank from being counted as one of
  // them.
  if (copia == Copia::banca1) p.campo(iban, d.conto.iban.trimmed().mid(2));
}

}  // namespace

// Works on whole cents with the sign set aside, so that division and remainder apply to a
// non-negative number: 1234.56 is 123456 cents and gives "1234 56", while -0.05 gives "- 05".
QString testoImporto(Money importo) {
  const qint64 centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  const qint64 assoluti = centesimi < 0 ? -centesimi : centesimi;
  const QString euro = assoluti >= 100 ? QString::number(assoluti / 100) : QString();
  return (centesimi < 0 ? QStringLiteral("-") : QString()) + euro + u' ' + dueCifre(int(assoluti % 100));
}

// The copy changes only the foot; heading and sections are the same on all three.
void disegnaCopia(pdf::ksPDF& doc, const Delega& delega, Copia copia) {
  Pagina p(doc);
  intestazione(p, delega);
  sezioni(p, delega);
  piede(p, delega, copia);
}

}  // namespace brivanto::f24
