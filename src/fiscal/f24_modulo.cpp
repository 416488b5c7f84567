#include "f24_modulo.h"

#include "cp1252.h"
#include "date.h"
#include "f24_campi.h"
#include "ks_pdf.h"

namespace brivanto::f24 {

namespace {

constexpr int sinistra = 1, destra = 2, centro = 4;
// The extra character spacing (points) that spreads a code over the boxes.
constexpr float caselle = 7.3f, caselleStrette = 4;
constexpr float passoRiga = 0.43f;
constexpr float fineDebito = 14.18f, fineCredito = 17.2f, fineSaldo = 20.24f;

QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

class Pagina {
 public:
  explicit Pagina(pdf::ksPDF& doc) : doc_(doc) {}

  // The text cut to `caratteri`, with the character spacing given; an
  // empty text draws nothing.
  void testo(float x, float y, const QString& t, int caratteri, float spaziatura = 0, int allineamento = sinistra) {
    const QString parte = t.trimmed().left(caratteri);
    if (parte.isEmpty()) return;
    if (spaziatura != 0) doc_.SetCharSpacing(spaziatura);
    doc_.DrawText(x, y, aCp1252(parte).toStdString(), allineamento);
    if (spaziatura != 0) doc_.SetCharSpacing(0);
  }

  // An amount ending at x, the blank between euros and cents narrowed.
  void importo(float x, float y, Money valore) {
    doc_.SetWordSpacing(-3);
    doc_.DrawText(x, y, testoImporto(valore).toStdString(), destra);
    doc_.SetWordSpacing(0);
  }

  void importoNonNullo(float x, float y, Money valore) {
    if (valore != Money()) importo(x, y, valore);
  }

 private:
  pdf::ksPDF& doc_;
};

void intestazione(Pagina& p, const Delega& d) {
  const Soggetto& c = d.contribuente;
  p.testo(4.1f, 4.2f, c.codiceFiscale, 16, caselle);
  if (c.tipo == personaFisica) {
    p.testo(4.1f, 5, c.cognome, 40);
    p.testo(14.7f, 5, c.nome, 21);
    p.testo(4.1f, 5.9f, testoDataCompatta(c.natoData), 8, caselle);
    p.testo(19.1f, 5.9f, c.natoProvincia, 2, caselle);
    p.testo(8.7f, 5.9f, c.sesso, 1);
    p.testo(9.7f, 5.9f, c.natoComune, 35);
  } else {
    p.testo(4.1f, 5, c.denominazione, 40);
  }
  p.testo(4.1f, 6.7f, c.domicilio.comune, 28);
  p.testo(11.7f, 6.7f, c.domicilio.provincia, 2, caselle);
  p.testo(13, 6.7f, c.domicilio.indirizzo, 27);
  if (!d.coobbligato.codiceFiscale.trimmed().isEmpty()) {
    p.testo(6.6f, 7.5f, d.coobbligato.codiceFiscale, 16, caselle);
    p.testo(19.1f, 7.5f, dueCifre(d.coobbligato.codice), 2, caselle);
  }
}

// Every row of the section, one line each from the first, then its totals:
// the same rows and sums as the telematic file.
template <typename Riga, typename CampiRiga>
void sezione(Pagina& p, const QList<Riga>& righe, float primaRiga, float rigaTotali, CampiRiga campi) {
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const float y = primaRiga + passoRiga * float(i);
    campi(y, righe[i], i);
    p.importoNonNullo(fineDebito, y, righe[i].debito);
    p.importoNonNullo(fineCredito, y, righe[i].credito);
  }
  const Totali t = totali(righe);
  p.importoNonNullo(fineDebito, rigaTotali, t.debiti);
  p.importoNonNullo(fineCredito, rigaTotali, t.crediti);
  if (t.debiti == Money() && t.crediti == Money()) return;
  p.testo(fineCredito, rigaTotali, t.debiti >= t.crediti ? QStringLiteral("+") : QStringLiteral("-"), 1);
  p.importo(fineSaldo, rigaTotali, t.saldo());
}

// Code, instalment and year of the Erario, Regioni and Comuni rows.
void tributo(Pagina& p, float y, const QString& codice, const QString& rateazione, int anno) {
  p.testo(6, y, codice, 4);
  p.testo(8, y, rateazione, 4);
  p.testo(9.8f, y, QString::number(anno), 4);
}

void sezioni(Pagina& p, const Delega& d) {
  sezione(p, d.erario, 8.8f, 11.4f,
          [&](float y, const RigaErario& r, qsizetype) { tributo(p, y, r.tributo, r.rateazione, r.anno); });
  sezione(p, d.inps, 12.6f, 14.35f, [&](float y, const RigaINPS& r, qsizetype) {
    p.testo(0.7f, y, QString::number(r.sede), 4);
    p.testo(2, y, r.causale, 4);
    p.testo(3.4f, y, r.matricola, 17);
    p.testo(7.8f, y, r.periodoDal, 6);
    p.testo(9.6f, y, r.periodoAl, 6);
  });
  sezione(p, d.regioni, 15.6f, 17.3f, [&](float y, const RigaRegioni& r, qsizetype) {
    p.testo(0.8f, y, dueCifre(r.regione), 2, caselle);
    tributo(p, y, r.tributo, r.rateazione, r.anno);
  });
  sezione(p, d.comuni, 18.55f, 20.25f, [&](float y, const RigaComuni& r, qsizetype) {
    p.testo(0.8f, y, r.comune, 4, caselleStrette);
    const struct {
      bool segnato;
      float x;
    } segni[] = {{r.ravvedimento, 2.75f}, {r.immobiliVariati, 3.25f}, {r.acconto, 3.75f}, {r.saldo, 4.25f}};
    for (const auto& s : segni)
      if (s.segnato) p.testo(s.x, y, QStringLiteral("X"), 1, 0, centro);
    if (r.numImmobili != 0) p.testo(4.65f, y, QString::number(r.numImmobili), 3);
    tributo(p, y, r.tributo, r.rateazione, r.anno);
  });
  sezione(p, d.inail, 21.5f, 22.8f, [&](float y, const RigaINAIL& r, qsizetype) {
    p.testo(3.5f, y, QString::number(r.sede), 5);
    p.testo(5.05f, y, QString::number(r.ditta), 8);
    p.testo(7.3f, y, QString::number(r.codControllo), 2);
    p.testo(8.3f, y, r.riferimento, 6);
    p.testo(10.2f, y, r.causale, 1);
  });
  sezione(p, d.altriEnti, 23.65f, 24.5f, [&](float y, const RigaAltriEnti& r, qsizetype i) {
    if (i == 0) p.testo(0.75f, y, QStringLiteral("%1").arg(d.ente, 4, 10, QLatin1Char('0')), 4, caselleStrette);
    p.testo(2.3f, y, r.sede, 5);
    p.testo(3.7f, y, r.causale, 4);
    p.testo(5.1f, y, r.posizione, 9);
    p.testo(7.8f, y, r.periodoDal, 6);
    p.testo(9.6f, y, r.periodoAl, 6);
  });
}

void piede(Pagina& p, const Delega& d, Copia copia) {
  p.testo(0.8f, 11.4f, d.codiceUfficio, 3, caselle);
  if (!d.codiceAtto.trimmed().isEmpty())
    p.testo(2.9f, 11.4f, testoAN(d.codiceAtto).rightJustified(11, u'0'), 11, caselle);
  p.testo(11.2f, 17.7f, d.identificativoOperazione, 18, caselle);
  p.importo(fineSaldo, 25.3f, saldoFinale(d));
  p.testo(1.1f, 27.8f, testoDataCompatta(d.dataVersamento), 8, caselle);
  if (copia == Copia::banca1) p.testo(4.85f, 28.6f, d.conto.iban.trimmed().mid(2), 25);
}

}  // namespace

QString testoImporto(Money importo) {
  const qint64 centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  const qint64 assoluti = centesimi < 0 ? -centesimi : centesimi;
  const QString euro = assoluti >= 100 ? QString::number(assoluti / 100) : QString();
  return (centesimi < 0 ? QStringLiteral("-") : QString()) + euro + u' ' + dueCifre(int(assoluti % 100));
}

void disegnaCopia(pdf::ksPDF& doc, const Delega& delega, Copia copia) {
  Pagina p(doc);
  intestazione(p, delega);
  sezioni(p, delega);
  piede(p, delega, copia);
}

}  // namespace brivanto::f24
