// The documents of the Certificazione Unica screen: the CU forms as PDF
// from a telematic file, and the yearly summary letters.
#include <QDir>

#include "apri_con_shell.h"
#include "certificazioni.h"
#include "cu_kscu.h"
#include "cu_lettere.h"
#include "date.h"
#include "file_testo.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "sessione.h"

namespace brivanto {

namespace {

constexpr int primoAnnoStampabile = 2019;

}  // namespace

void Certificazioni::creaPdfCU(const QString& fileTelematico, bool separa,
                               const std::function<void(int, int)>& avanzamento) {
  Interazione& ui = c_.interazione;
  ksCU cu;
  const Esito<QString> anno = cu.ImportTelematico(fileTelematico.trimmed());
  if (!anno) {
    ui.messaggio(anno.motivo() + QStringLiteral("\r\n\r\nNessun PDF è stato creato."), titoloAttenzione,
                 Icona::errore);
    return;
  }
  if (anno->isEmpty() || anno->toInt() < primoAnnoStampabile) {
    ui.messaggio(QStringLiteral("Siamo spiacenti, ma la stampa è disponibile solo per le C.U. dal 2019 in poi"),
                 titoloAttenzione, Icona::avviso);
    return;
  }
  const QString cartella = c_.sessione.cartellaCU;
  QDir().mkpath(cartella);
  const AttesaInterazione attesa(ui);
  const DocumentiSostituiti scritti = cu.Stampa(*anno, c_.sessione.cartelleModelli(), cartella, separa, avanzamento);
  const QString titolo = QStringLiteral("Certificazione UNICA ") + *anno;
  if (!scritti) {
    // The message says which were made, when some were.
    ui.messaggio(scritti.errore + (scritti.percorsi.isEmpty() ? QStringLiteral("\r\n\r\nNessun PDF è stato creato.")
                                                              : QString()),
                 titoloAttenzione, Icona::errore);
    return;
  }
  if (scritti.percorsi.isEmpty()) {
    ui.messaggio(QStringLiteral("Il file telematico non contiene alcun percipiente: nessun PDF è stato creato."),
                 titolo, Icona::informazione);
    return;
  }
  ui.messaggio(QStringLiteral("Il PDF della Certificazione UNICA è stato creato correttamente!\r\n\r\nCartella: ") +
                   QDir::toNativeSeparators(cartella) + QStringLiteral("\r\n") + elencoFile(scritti.percorsi),
               titolo, Icona::informazione);
  apriConShell(cartella, c_.azioni);
}

std::optional<Rifiuto> Certificazioni::validaRiepilogo(const SceltaCU& s, const QString& dataLettera) const {
  const auto errore = [](const char* testo, const char* focus = "") {
    return Rifiuto{QString::fromUtf8(testo), QString::fromUtf8(focus), titoloAttenzione, Icona::errore};
  };
  if (!abilitato(7, c_.impostazioni, c_.sessione))
    return Rifiuto{testoNonAutorizzatoFunzionalita, QString(), QString(), Icona::nessuna};
  if (!s.conferma) return errore("Prima di procedere è necessario accettare la dichiarazione di presa visione");
  if (!leggiDataTesto(dataLettera).isValid()) return errore("La data della lettera non è valida!", "tDataLettera");
  if (s.agente < 0 || s.agente >= agenti_.size()) return errore("Specificare un centro sportivo!", "cCentri");
  return std::nullopt;
}

void Certificazioni::stampaRiepilogo(const SceltaCU& s, const QString& dataLettera) {
  if (const auto rifiuto = validaRiepilogo(s, dataLettera)) {
    rifiutoDetto(c_.interazione, *rifiuto);
    return;
  }
  const AgenteCU& agente = agenti_[s.agente];
  QString descrizione = QStringLiteral("Stampa lettere di certificazione per anno ") + QString::number(s.anno) +
                        QStringLiteral(" del centro ") + agente.testo;
  LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(7, descrizione, QStringLiteral("N"));
  c_.interazione.messaggio(
      QStringLiteral("Con l'entrata in vigore del nuovo modello di Certificazione Unica 2015,  questo documento non è "
                     "più valido per il periodo di imposta del 2014 e successivi,  pertanto si consiglia di creare il "
                     "file di esportazione e consegnarlo al proprio commercialista o consulente del lavoro che "
                     "provvederà alla creazione dei moduli e alla trasmissione telematica dei compensi.\r\n\r\nVi "
                     "ricordiamo che tale trasmissione all’Agenzia delle Entrate  può essere effettuata in via "
                     "telematica solamente da intermediari abilitati."),
      titoloAttenzione, Icona::errore);
  stampaCertificazioni(c_, agente.idCentri, s.anno, s.idDip, leggiDataTesto(dataLettera));
}

}  // namespace brivanto
