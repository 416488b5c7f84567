#include "query_slot.h"

#include <QSqlQuery>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "dialetto.h"
#include "indirizzi.h"
#include "interazione.h"

namespace brivanto {

QuerySlot::QuerySlot(AmbienteDati& ambiente, QString nome)
    : ambiente_(ambiente), nome_(std::move(nome)) {}

bool QuerySlot::esegui(const QString& sql, const QVariantList& valori) {
  rs_.chiudi();
  errore_ = QSqlError();
  righeModificate_ = -1;
  testo_ = sql;
  QSqlQuery query(ambiente_.connessione());
  query.setForwardOnly(true);
  bool ok = query.prepare(sql);
  if (ok) {
    for (const QVariant& v : valori) query.addBindValue(v);
    ok = query.exec();
  }
  if (!ok) {
    errore_ = query.lastError();
    ambiente_.segnalaFallimento();
    return false;
  }
  righeModificate_ = query.numRowsAffected();
  rs_ = RisultatoSQL::leggiTutto(query);
  ambiente_.registraInserimento(sql, query.lastInsertId());
  return true;
}

bool SlotScrittura::esegui(const QString& sql, const QVariantList& valori) {
  if (QuerySlot::esegui(sql, valori)) return true;
  const QSqlError& e = ultimoErrore();
  const QString descrizione = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  ambiente_.interazione().messaggio(QStringLiteral("Codice errore: ") + dialetto::numeroErrore(e) +
                                        QStringLiteral(" - ") + descrizione + QStringLiteral("\r\n") + sql,
                                    titoloProgramma, Icona::nessuna);
  if (dialetto::permessoNegato(e)) offriAggiornamento();
  return false;
}

void SlotScrittura::offriAggiornamento() {
  Interazione& ui = ambiente_.interazione();
  AzioniProgramma& azioni = ambiente_.azioni();
  if (ui.domanda(QStringLiteral("Per risolvere il problema verrà effettuato un tentativo di "
                                "aggiornamento del sistema. Vuoi proseguire?"),
                 titoloAttenzione, Icona::errore)) {
    azioni.avviaAggiornatore();
  } else {
    ui.messaggio(QStringLiteral("Contattare il supporto tecnico per tentare un ripristino manuale."),
                 titoloAttenzione, Icona::informazione);
    apriConShell(indirizzoChatSupporto, azioni);
  }
  azioni.terminaSubito();
}

ComandoFisso::ComandoFisso(AmbienteDati& ambiente, QString nome, QString testo)
    : slot_(ambiente, std::move(nome)), testo_(std::move(testo)) {}

}  // namespace brivanto
