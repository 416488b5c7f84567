/*
 * Supplies the subject and body of each kind of mail and merges one recipient's values into them.
 * testiDelTipo asks testiSalvati for the kind's row of ModelliEmail and turns to testiPredefiniti
 * when it gets none; those defaults are cut out of the single string that testiEmailPredefiniti
 * builds. unisciCampi then works on whichever pair it is given, without the database.
 */
#include "testi_email.h"

#include <optional>

#include "ambiente_dati.h"
#include "funzioni_testo.h"
#include "query_slot.h"

namespace brivanto {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The line breaks go between the lines and none follows the last, so a caller adds crlf itself
// before the next block. An empty string in the list makes a blank line.
QString righe(std::initializer_list<const char*> r) {
  QStringList testo;
  for (const char* riga : r) testo << QString::fromUtf8(riga);
  return testo.join(crlf);
}

}  // namespace

std::optional<TestiEmail> testiSalvati(AmbienteDati& db, QChar tipo) {
  QuerySlot s(db, QStringLiteral("testiEmail"));
  // Should a kind have several rows, the one with the highest id is read.
  if (!s.esegui(QStringLiteral("select oggetto, testo from ModelliEmail where tipo = ? order by id desc"),
                {QString(tipo)}) ||
      s.rs().fine())
    return std::nullopt;
  return TestiEmail{testoMostrato(s.rs().testo(QStringLiteral("oggetto"))), testoMostrato(s.rs().testo(QStringLiteral("testo")))};
}

// Cuts at the first bar only: "Oggetto|a|b" gives the subject "Oggetto" and the body "a|b". A kind
// without defaults has an empty string, hence two empty texts.
TestiEmail testiPredefiniti(QChar tipo) {
  const QString p = testiEmailPredefiniti(tipo);
  return {p.section(u'|', 0, 0), p.section(u'|', 1)};
}

QString testiEmailPredefiniti(QChar tipo) {
  const QString saluti = righe({"Il documento è in formato PDF. ", "", "Cordiali saluti,", "\\\\CENTRO\\\\"});
  const QString gentile = QStringLiteral("Gentile \\\\NOME\\\\ \\\\COGNOME\\\\, ") + crlf;
  if (tipo == u'R')
    return QStringLiteral("Ricevuta di \\\\PERIODO\\\\|") + gentile +
           righe({"si invia in allegato la ricevuta relativa al mese di \\\\PERIODO\\\\.",
                  "La preghiamo di verificare i dati inseriti e di restituircela firmata al fine di poter procedere "
                  "con il pagamento del suo compenso."}) +
           crlf + saluti;
  if (tipo == u'C')
    return QStringLiteral("BOZZA del cedolino di \\\\PERIODO\\\\|") + gentile +
           righe({"si invia in allegato la bozza della busta paga relativa al mese di \\\\PERIODO\\\\.",
                  "Si prega di verificarla attentamente e di comunicare eventuali correzioni prima che venga eseguita "
                  "la vidimazione."}) +
           crlf + saluti;
  if (tipo == u'V')
    return QStringLiteral("Cedolino di \\\\PERIODO\\\\|") + gentile +
           QStringLiteral("si invia in allegato la busta paga relativa al mese di \\\\PERIODO\\\\.") + crlf + saluti;
  if (tipo == u'U')
    return QStringLiteral("Certificazione Unica|") +
           righe({"Gentile \\\\COLLABORATORE\\\\, ",
                  "si invia in allegato la sua Certificazione Unica. Il documento è in formato PDF.", "",
                  "La preghiamo di confermare l’avvenuta ricezione rispondendo a questo messaggio.", "",
                  "Cordiali saluti"});
  return {};
}

// A stored row wins even when its texts are empty: the defaults replace a missing row, not a blank
// field.
TestiEmail testiDelTipo(AmbienteDati& db, QChar tipo) {
  const auto salvati = testiSalvati(db, tipo);
  return salvati ? TestiEmail{salvati->oggetto.trimmed(), salvati->testo.trimmed()} : testiPredefiniti(tipo);
}

TestiEmail unisciCampi(const TestiEmail& testi, const CampiUnioneEmail& c) {
  const auto unisci = [&c](QString t) {
    const QString periodo = c.periodo.toUpper();
    return t.replace(QStringLiteral("\\\\NOME\\\\"), c.nome.toUpper())
        .replace(QStringLiteral("\\\\COGNOME\\\\"), c.cognome.toUpper())
        .replace(QStringLiteral("\\\\PERIODO\\\\"), periodo)
        .replace(QStringLiteral("\\\\MESE\\\\ \\\\ANNO\\\\"), periodo)
        .replace(QStringLiteral("\\\\MESE\\\\"), QString())
        .replace(QStringLiteral("\\\\ANNO\\\\"), QString())
        .replace(QStringLiteral("\\\\CENTRO\\\\"), c.centro)
        .replace(QStringLiteral("\\\\COLLABORATORE\\\\"), c.collaboratore);
  };
  return {unisci(testi.oggetto), unisci(testi.testo)};
}

}  // namespace brivanto
