/*
 * Encodes values into strings of exact width and joins them into records. CampiFissiCU answers a
 * value it must refuse with a field of the right width and keeps the first reason, so a record can
 * be laid out to its end before anyone asks. The caller must then read esito before using the
 * record, since a refused field looks like any other. RecordFisso checks only lengths, and throws
 * when they disagree with the layout.
 */
#include "cu_campi_fissi.h"

#include <stdexcept>

#include "date.h"
#include "funzioni_testo.h"

namespace brivanto {

namespace {

const int larghezzaZucchetti = 17;

}  // namespace

QString CampiFissiCU::testo(const QString& valore, int larghezza) { return campoTesto(valore, larghezza); }

// A date that cannot be read is written like a missing one, as blanks and with no refusal.
QString CampiFissiCU::data(const QString& ggmmaaaa) {
  const QDate d = leggiDataTesto(ggmmaaaa);
  return d.isValid() ? testoDataCompatta(d) : spazi(8);
}

// An accented letter becomes two characters, so a code can outgrow its field only once encoded;
// the width is therefore tested on the encoded text.
QString CampiFissiCU::codice(const QString& valore, int larghezza, const QString& nome) {
  // The padded text of a width no value reaches: the whole value, encoded.
  const QString intero = campoTesto(valore, int(valore.size()) * 2 + 1).trimmed();
  if (intero.size() > larghezza)
    rifiuta(QStringLiteral("il campo \"%1\" vale \"%2\", più dei %3 caratteri del tracciato")
                .arg(nome, intero)
                .arg(larghezza),
            larghezza);
  // The last argument cuts a refused code to the width, so the record keeps its length until esito
  // stops it.
  return intero.leftJustified(larghezza, u' ', true);
}

QString CampiFissiCU::importo(Money valore, int larghezza, const QString& nome) {
  return ammesso(valore, campoImporto(valore, larghezza), larghezza, nome);
}

QString CampiFissiCU::centesimi(Money valore, int larghezza, const QString& nome) {
  return ammesso(valore, campoImportoCentesimi(valore, larghezza), larghezza, nome);
}

QString CampiFissiCU::ammesso(Money valore, const std::optional<QString>& campo, int larghezza, const QString& nome) {
  // The sign is tested first, so a negative amount gets its own message whether or not its text
  // fits.
  if (valore < Money())
    return rifiuta(
        QStringLiteral("l'importo \"%1\" è negativo (%2): il tracciato non lo ammette").arg(nome, formatEuro(valore)),
        larghezza);
  if (campo) return *campo;
  return fuoriMisura(valore, larghezza, nome);
}

QString CampiFissiCU::fuoriMisura(Money valore, int larghezza, const QString& nome) {
  return rifiuta(QStringLiteral("l'importo \"%1\" (%2) non entra in %3 caratteri del tracciato")
                     .arg(nome, formatEuro(valore))
                     .arg(larghezza),
                 larghezza);
}

QString CampiFissiCU::zucchetti(Money valore, const QString& nome) {
  const std::int64_t centesimi = valore.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  // The sign is set aside because the remainder of a negative number is negative too. -5.50 gives
  // 550, then "-05,50" and 11 blanks; negative amounts are accepted here, unlike in importo and
  // centesimi.
  const std::int64_t assoluto = centesimi < 0 ? -centesimi : centesimi;
  const QString testo = (centesimi < 0 ? QStringLiteral("-") : QString()) +
                        QString::number(assoluto / 100).rightJustified(2, u'0') + u',' +
                        QString::number(assoluto % 100).rightJustified(2, u'0');
  if (testo.size() > larghezzaZucchetti) return fuoriMisura(valore, larghezzaZucchetti, nome);
  return testo.leftJustified(larghezzaZucchetti, u' ');
}

QString CampiFissiCU::rifiuta(const QString& motivo, int larghezza) {
  if (rifiuto_.isEmpty()) rifiuto_ = motivo;
  return spazi(larghezza);
}

EsitoSemplice CampiFissiCU::esito(const QString& chi) const {
  if (rifiuto_.isEmpty()) return riuscito();
  return EsitoSemplice::fallito(chi + QStringLiteral(": ") + rifiuto_ + u'.');
}

QString spazi(int larghezza) { return QString(larghezza, u' '); }

QString zeri(int larghezza) { return QString(larghezza, u'0'); }

// A piece of the wrong width is noticed at the next call, or in chiudi when it is the last, so the
// position in the message is that of the piece after it.
RecordFisso& RecordFisso::a(int posizione, const QString& valore) {
  if (testo_.size() != posizione - 1)
    throw std::logic_error("campo alla posizione " + std::to_string(posizione) + ", il record è lungo " +
                           std::to_string(testo_.size()));
  testo_ += valore;
  return *this;
}

QString RecordFisso::chiudi(int lunghezza) const {
  if (testo_.size() != lunghezza)
    throw std::logic_error("record lungo " + std::to_string(testo_.size()) + " invece di " + std::to_string(lunghezza));
  return testo_;
}

}  // namespace brivanto
