/*
 * Pairs a worker job that queries the servers with a closing one that passes the result to the
 * caller.
 */
#include "controllo_in_sottofondo.h"

#include "aggiornamento.h"
#include "cliente_http.h"

namespace brivanto {

void ControlloInSottofondo::avvia(const QString& primario, const QString& secondario, int secondiAttesa,
                                  Risposta risposta) {
  // Both lambdas share ownership of this box: the job fills it, then the answer reads it.
  auto campi = std::make_shared<std::optional<QStringList>>();
  lavoro_.avvia(
      [&clienti = clienti_, primario, secondario, secondiAttesa, campi] {
        const std::unique_ptr<ClienteHttp> http = clienti.nuovo();
        http->impostaAttesa(secondiAttesa);
        *campi = chiediUltimaVersione(*http, primario, secondario, pausaInterrompibile);
      },
      [campi, risposta = std::move(risposta)] { risposta(*campi); });
}

}  // namespace brivanto
