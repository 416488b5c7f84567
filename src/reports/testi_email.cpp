#include "testi_email.h"

#include <optional>

#include "ambiente_dati.h"
#include "interazione.h"
#include "query_slot.h"

namespace brivanto {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString righe(std::initializer_list<const char*> r) {
  QStringList testo;
  for (const char* riga : r) testo << QString::fromUtf8(riga);
  return testo.join(crlf);
}

struct CampoUnione {
  const char* descrizione;
  const char* token;
  bool certificazione;
};

const CampoUnione campi[] = {
    {"Nome collaboratore", "\\\\NOME\\\\", false},
    {"Cognome collaboratore", "\\\\COGNOME\\\\", false},
    {"Periodo di riferimento", "\\\\PERIODO\\\\", false},
    {"Ragione sociale Centro Sportivo", "\\\\CENTRO\\\\", false},
    {"Collaboratore", "\\\\COLLABORATORE\\\\", true},
};

// The kind's stored row, if any.
std::optional<TestiEmail> testiSalvati(AmbienteDati& db, QChar tipo) {
  QuerySlot s(db, QStringLiteral("testiEmail"));
  if (!s.esegui(QStringLiteral("select oggetto, testo from ModelliEmail where tipo = ? order by id desc"),
                {QString(tipo)}) ||
      s.rs().fine())
    return std::nullopt;
  return TestiEmail{apostrofi(s.rs().testo(QStringLiteral("oggetto"))), apostrofi(s.rs().testo(QStringLiteral("testo")))};
}

TestiEmail testiPredefiniti(QChar tipo) {
  const QString p = testiEmailPredefiniti(tipo);
  return {p.section(u'|', 0, 0), p.section(u'|', 1)};
}

}  // namespace

QString apostrofi(QString testo) { return testo.replace(u'`', u'\''); }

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

TestoEmail::TestoEmail(const Contesto& contesto, QChar tipo) : c_(contesto), tipo_(tipo) {
  const auto salvati = testiSalvati(c_.db, tipo);
  predefiniti_ = !salvati;
  testi_ = salvati.value_or(testiPredefiniti(tipo));
}

Elenco TestoEmail::campiUnione() const {
  Elenco e;
  e.voci << VoceElenco{QString(), -1};
  for (int i = 0; i < int(std::size(campi)); ++i)
    if (campi[i].certificazione == (tipo_ == u'U')) e.voci << VoceElenco{QString::fromUtf8(campi[i].descrizione), i};
  return e;
}

QString TestoEmail::campoUnione(int dato) const {
  return dato >= 0 && dato < int(std::size(campi)) ? QString::fromLatin1(campi[dato].token) : QString();
}

std::pair<QString, int> TestoEmail::inserisciCampo(const QString& testo, int cursore, const QString& token) {
  const int dove = qBound(0, cursore, int(testo.size()));
  const QString inserito = token + u' ';
  return {testo.left(dove) + inserito + testo.mid(dove), dove + int(inserito.size())};
}

bool TestoEmail::salva(const TestiEmail& testi) {
  if (!predefiniti_ && !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler salvare le modifiche?"),
                                               titoloAttenzione, Icona::domanda, true))
    return false;
  return scrivi(testi);
}

bool TestoEmail::chiudi(const TestiEmail& testi) { return !predefiniti_ || scrivi(testi); }

bool TestoEmail::scrivi(const TestiEmail& testi) {
  if (testi.oggetto.size() > lunghezzaOggettoEmail) {
    c_.interazione.messaggio(QStringLiteral("L'oggetto dell'email non può superare i %1 caratteri (ne contiene %2): "
                                            "accorciarlo prima di salvare.")
                                 .arg(lunghezzaOggettoEmail)
                                 .arg(testi.oggetto.size()),
                             titoloAttenzione, Icona::errore);
    return false;
  }
  Transazione t(c_.db);
  const bool scritto =
      c_.db.strSQL3.esegui(QStringLiteral("delete from ModelliEmail where tipo = ?"), {QString(tipo_)}) &&
      c_.db.strSQL3.esegui(QStringLiteral("insert into ModelliEmail (tipo, oggetto, testo) values (?, ?, ?)"),
                           {QString(tipo_), testi.oggetto, testi.testo}) &&
      t.conferma();
  if (!scritto) return true;
  testi_ = testi;
  predefiniti_ = false;
  return true;
}

}  // namespace brivanto
