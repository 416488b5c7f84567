#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "esito.h"

namespace brivanto {

class ClienteHttp;
class Interazione;

// Where the web attendance service and the SMS gateway are, the key they
// expect and this installation's code.
struct IndirizziWEB {
  QString urlPresenzeWeb;  // ends with "/"
  QString urlGatewaySMS;   // ends with "/"; its pages are under "sendSMS/"
  QString chiave;
  QString codLicenza;
};

// The records of a month downloaded from the service. `fallimento` is empty
// when the download worked, else the text the caller reports ("0" when the
// service was busy and the user has been told).
struct ScaricamentoWEB {
  QString fallimento;
  QList<QStringList> record;
  QStringList scartati;  // records without the expected number of fields, as received
};

// What a single-record page gives when the reply was not the service's own
// (an error page of the web server, an empty body): no answer of the
// service, though a reply came.
inline const QString erroreRicezioneWEB = QStringLiteral("KO|0|Errore di ricezione");

struct Contesto;

// The addresses and key of this run: the base address the main window's
// environment switch chose, the gateway, the key, the installation's code.
IndirizziWEB indirizziWEB(const Contesto& contesto);

// The client of the web attendance service and of the SMS gateway: one
// operation per page. Busy service and failed requests are told to the user
// here, a failed request with its reason (refused, timed out, over the
// limit); every operation returns its own failure value.
class PresenzeWEB {
 public:
  PresenzeWEB(ClienteHttp& http, Interazione& interazione, IndirizziWEB indirizzi);

  // A run of requests (a download, a check or a sending over many rows):
  // while one lives, only the first failure of the run is told, once; the
  // rows after it go on without a message each.
  class Serie {
   public:
    explicit Serie(PresenzeWEB& web);
    ~Serie();
    Serie(const Serie&) = delete;
    Serie& operator=(const Serie&) = delete;

   private:
    PresenzeWEB& web_;
  };

  // The requests so far that found the service or the gateway busy, or got
  // no reply: a caller asking over many rows stops at the first, as each
  // further request would wait out its time-out too.
  int guasti() const { return guasti_; }

  // With `avvisaOccupato` false a busy or unreachable service is not told
  // here (the reply is then empty): the caller tells it with what it did.
  QString insCentroWEB(const QString& nome, const QString& codFiscale, qint64 idCentro, bool modifica,
                       qint64 idPresenze, qint64 idDirettoreWeb, bool avvisaOccupato = true);
  QString insUtenteWEB(const QString& nome, const QString& cognome, const QString& codFiscale, const QString& email,
                       const QString& cellulare);
  QString insContrattoWEB(qint64 idCentroWeb, qint64 idCollWeb, const QString& qualifica, const QString& settore,
                          const QString& centroCosto, const QString& inizio, const QString& fine,
                          const QString& unita, qint64 idRespWeb, qint64 idQualContr);
  QString setContrattoWEB(qint64 idContrattoWeb, const QString& stato, const QString& deleted);
  QString eliminaContrattoWEB(qint64 idContrattoWeb);
  QString setDateContrattoWEB(qint64 idContrattoWeb, const QString& inizio, const QString& fine,
                              const QString& unita);
  QString checkContrattoWEB(qint64 idContrattoWeb);
  QString cambiaCodFiscaleWEB(qint64 idUtenteWeb, const QString& codFiscale);
  QString inviaEmailCredenziali(qint64 idUtenteWeb);
  QString inviaSmsCredenziali(qint64 idUtenteWeb);
  ScaricamentoWEB scaricaPresenzeWEB(qint64 idContrattoWeb, int anno, int mese);
  ScaricamentoWEB scaricaCompensiWEB(qint64 idContrattoWeb, int anno, int mese);
  // A confirmation: true when the service took it, false when it answered
  // that it did not; none when no answer of the service came (no reply, a
  // busy service, a page not its own), so that it may have taken it.
  std::optional<bool> setPresenzaWEB(qint64 idPresenzaWeb);
  std::optional<bool> setTotaleWEB(qint64 idImportoWeb);
  // The credit read from the gateway: the whole number, nought or more, of a
  // successful reply. Anything else (no reply, an HTTP error, a body that is
  // no such number, as the "-1" of a gateway's error) leaves the credit
  // unknown, with the reason said for the user; nothing is told here.
  Esito<qint64> creditoResiduoSMS();
  // The message relayed to the maker, encoded as a query value: true when
  // the relay page answered it.
  bool inviaSmsNotifica(const QString& messaggio);

 private:
  using Parametri = QList<std::pair<QString, QString>>;
  struct RispostaPagina {
    bool incorniciata;
    QString payload;
    QString corpo;
  };

  QUrl indirizzo(const QString& base, const QString& pagina, const Parametri& parametri) const;
  // The body of the reply, or why none came.
  Esito<QString> invia(const QUrl& url);
  // A page's reply; nothing after telling the user the service is busy or
  // could not be reached, and why (an empty `messaggioOccupato`: without
  // telling). `consiglio` follows the reason of a request that got no
  // reply: what the user does about it.
  std::optional<RispostaPagina> chiedi(const QString& pagina, const Parametri& parametri,
                                       const QString& messaggioOccupato, const QString& consiglio = {});
  // A single-record page: its payload, or the failure values.
  QString paginaSingola(const QString& pagina, const Parametri& parametri, const QString& messaggioOccupato,
                        const QString& seFallita, QString (*seNonIncorniciata)(const QString& corpo),
                        const QString& consiglio = {});
  ScaricamentoWEB scarica(const QString& pagina, const QString& chiaveContratto, qint64 idContrattoWeb, int anno,
                          int mese, int campi);
  std::optional<bool> conferma(const QString& pagina, const QString& chiaveId, qint64 id);
  void avvisa(const QString& messaggio);

  ClienteHttp& http_;
  Interazione& interazione_;
  IndirizziWEB indirizzi_;
  int serie_ = 0;                 // runs open
  bool avvisatoInSerie_ = false;  // the run's failure was told
  int guasti_ = 0;
};

}  // namespace brivanto
