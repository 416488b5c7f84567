/*
 * Turns each operation of the attendance service and of the SMS gateway into a URL, sends it and
 * reads the reply into a text, a set of records or an optional bool. Pages with framed replies go
 * through paginaSingola, scarica or conferma; all three call chiedi, which builds the URL with
 * indirizzo, sends it with invia and sorts the body with rispostaWEB. The SMS operations and the
 * credit judge the raw reply themselves. Failures share guasti_, a count the caller reads, and the
 * Serie counter with its flag, by which avvisa keeps a run to one message.
 */
#include "presenze_web.h"

#include <utility>

#include "cliente_http.h"
#include "contesto_programma.h"
#include "estratto_testo.h"
#include "impostazioni.h"
#include "sessione.h"
#include "interazione.h"
#include "risposta_web.h"

namespace brivanto {

namespace {

const QString occupato = QStringLiteral("In questo momento il server è occupato. Si prega di riprovare più tardi.");
const QString accessoNegato = QStringLiteral("KO|0|Accesso negato al server");
const QString mancatoCollegamento =
    QStringLiteral("KO|0|Mancato collegamento al server. Verificare le impostazioni del firewall e dell'antivirus.");

// The most a page of the service or of the SMS gateway may answer: a
// month of one contract's records is a few kilobytes.
constexpr qint64 limiteRisposta = 512 * 1024;
// A single-record page answers a few fields and a short message: what is
// longer is quoted, not shown whole.
constexpr qsizetype caratteriRecordSingolo = 4 * caratteriEstratto;

QString n(qint64 v) { return QString::number(v); }

// A request that got no reply, and why: "connessione rifiutata", "tempo di
// attesa scaduto (30 secondi)", "la risposta supera il limite di 512 kB".
QString senzaRisposta(const QString& a, const QString& motivo) {
  // Both values go into one arg call, which fills the places in a single pass: a "%1" inside the
  // reason stays text.
  return QStringLiteral("Richiesta al %1 non riuscita: %2.").arg(a, motivo);
}

const QString servizio = QStringLiteral("server delle presenze online");
const QString gateway = QStringLiteral("gateway SMS");

// A tax code the service did not take stays the old one there until support
// changes it by hand: the user is told so, busy service or no reply.
const QString codiceFiscaleAMano =
    QStringLiteral("Contattare il supporto tecnico per procedere con l'aggiornamento manuale del codice fiscale!");

QString sempreErroreRicezione(const QString&) { return erroreRicezioneWEB; }

QString erroreDiAccesso(const QString& corpo) {
  return corpo.toUpper().contains(QStringLiteral("FORBIDDEN")) ? accessoNegato : mancatoCollegamento;
}

QString erroreDiPagina(const QString& corpo) {
  const QString maiuscolo = corpo.toUpper();
  if (maiuscolo.contains(QStringLiteral("FORBIDDEN"))) return accessoNegato;
  if (maiuscolo.contains(QStringLiteral("404 - NOT FOUND")))
    return QStringLiteral("KO|0|La pagina richiesta non è più disponibile");
  return mancatoCollegamento;
}


}  // namespace

// The values meet the fields of IndirizziWEB by position; as all four are strings, two swapped
// ones would still compile. The client keeps its own copy, so a setting changed later does not
// reach it.
IndirizziWEB indirizziWEB(const Contesto& c) {
  return {c.sessione.urlPresenzeWeb, c.impostazioni.opzUrlSMS, c.impostazioni.opzChiaveWeb, c.impostazioni.opzCliente};
}

PresenzeWEB::PresenzeWEB(ClienteHttp& http, Interazione& interazione, IndirizziWEB indirizzi)
    : http_(http), interazione_(interazione), indirizzi_(std::move(indirizzi)) {}

// Only the values are percent-encoded, so parameter names must be plain query words. A value
// cannot break the query: chiave "x" and nome "A&B" give "?chiave=x&nome=A%26B".
QUrl PresenzeWEB::indirizzo(const QString& base, const QString& pagina, const Parametri& parametri) const {
  QByteArray testo = (base + pagina).toUtf8();
  for (qsizetype i = 0; i < parametri.size(); ++i)
    testo += (i == 0 ? '?' : '&') + parametri[i].first.toUtf8() + '=' + QUrl::toPercentEncoding(parametri[i].second);
  // The bytes are already encoded and are parsed as such, or the percent signs would be encoded a
  // second time.
  return QUrl::fromEncoded(testo, QUrl::StrictMode);
}

// Only the outermost run clears the flag. A Serie opened inside another finds serie_ at 1, not 0,
// so a failure the outer run has told is not told again.
PresenzeWEB::Serie::Serie(PresenzeWEB& web) : web_(web) {
  if (web_.serie_++ == 0) web_.avvisatoInSerie_ = false;
}

PresenzeWEB::Serie::~Serie() { --web_.serie_; }

Esito<QString> PresenzeWEB::invia(const QUrl& url) {
  AttesaInterazione attesa(interazione_);
  const ClienteHttp::Risposta r = http_.apri(url, limiteRisposta);
  // The HTTP status is not looked at: an error page is a received reply, and its body goes back
  // for the caller to judge. Only a missing reply is counted here.
  if (!r.ricevuta) {
    ++guasti_;
    return Esito<QString>::fallito(r.errore);
  }
  return r.testo();
}

void PresenzeWEB::avvisa(const QString& messaggio) {
  // Outside a run the flag is left alone and each message is shown. Within one, exchange gives
  // false the first time, so the message is shown, and true from then on.
  if (serie_ > 0 && std::exchange(avvisatoInSerie_, true)) return;
  interazione_.messaggio(messaggio, titoloAttenzione, Icona::errore);
}

std::optional<PresenzeWEB::RispostaPagina> PresenzeWEB::chiedi(const QString& pagina, const Parametri& parametri,
                                                               const QString& messaggioOccupato,
                                                               const QString& consiglio) {
  const Esito<QString> corpo = invia(indirizzo(indirizzi_.urlPresenzeWeb, pagina, parametri));
  if (!corpo) {
    // An empty messaggioOccupato silences this message too, not only the busy one; trimmed drops
    // the blank left when there is no consiglio.
    if (!messaggioOccupato.isEmpty())
      avvisa((senzaRisposta(servizio, corpo.motivo()) + u' ' + consiglio).trimmed());
    return std::nullopt;
  }
  const RispostaWEB r = rispostaWEB(*corpo);
  if (r.esito == EsitoWEB::occupato) {
    // invia counts only missing replies; a busy service did reply, so it is counted here.
    ++guasti_;
    if (!messaggioOccupato.isEmpty()) avvisa(messaggioOccupato);
    return std::nullopt;
  }
  // A page without the frame is a result, not nullopt: guasti_ stays as it was, nothing is told,
  // and the caller chooses from corpo what to report.
  return RispostaPagina{r.esito == EsitoWEB::incorniciata, r.payload, *corpo};
}

// Three ways out: seFallita when there was no reply or a busy service, the text seNonIncorniciata
// makes of an unframed body, or the payload, cut when too long. Where seFallita is empty, as for
// insUtenteWEB, a failed request gives an empty string and not a "KO" text.
QString PresenzeWEB::paginaSingola(const QString& pagina, const Parametri& parametri,
                                   const QString& messaggioOccupato, const QString& seFallita,
                                   QString (*seNonIncorniciata)(const QString&), const QString& consiglio) {
  const auto r = chiedi(pagina, parametri, messaggioOccupato, consiglio);
  if (!r) return seFallita;
  if (!r->incorniciata) return seNonIncorniciata(r->corpo);
  return r->payload.size() <= caratteriRecordSingolo ? r->payload
                                                     : estrattoTesto(r->payload, 0, caratteriRecordSingolo);
}

QString PresenzeWEB::insCentroWEB(const QString& nome, const QString& codFiscale, qint64 idCentro, bool modifica,
                                  qint64 idPresenze, qint64 idDirettoreWeb, bool avvisaOccupato) {
  Parametri p = {{"chiave", indirizzi_.chiave}, {"nome", nome},  {"codfiscale", codFiscale},
                 {"idcentro", n(idCentro)},     {"stato", "A"},  {"codlicenza", indirizzi_.codLicenza},
                 {"iddirettore", n(idDirettoreWeb)}};
  // "operazione" is sent only for a change and "idpresenza" only for an id above 0; otherwise the
  // names are left out of the query, not sent blank.
  if (modifica) p.append(std::pair<QString, QString>("operazione", "M"));
  if (idPresenze > 0) p.append(std::pair<QString, QString>("idpresenza", n(idPresenze)));
  return paginaSingola("insCentro.php", p, avvisaOccupato ? occupato : QString(), {}, sempreErroreRicezione);
}

QString PresenzeWEB::insUtenteWEB(const QString& nome, const QString& cognome, const QString& codFiscale,
                                  const QString& email, const QString& cellulare) {
  return paginaSingola("insUtente.php",
                       {{"chiave", indirizzi_.chiave}, {"nome", nome}, {"cognome", cognome},
                        {"codfiscale", codFiscale}, {"email", email}, {"cellulare", cellulareWEB(cellulare)},
                        {"codlicenza", indirizzi_.codLicenza}},
                       occupato, {}, sempreErroreRicezione);
}

QString PresenzeWEB::insContrattoWEB(qint64 idCentroWeb, qint64 idCollWeb, const QString& qualifica,
                                     const QString& settore, const QString& centroCosto, const QString& inizio,
                                     const QString& fine, const QString& unita, qint64 idRespWeb,
                                     qint64 idQualContr) {
  return paginaSingola("insContratto.php",
                       {{"chiave", indirizzi_.chiave}, {"idcentro", n(idCentroWeb)}, {"idcoll", n(idCollWeb)},
                        {"qualifica", qualificaWEB(qualifica)}, {"settore", settore},
                        {"centrocosto", centroCosto}, {"inizio", inizio}, {"fine", fine}, {"unita", unita},
                        {"idcollresp", n(idRespWeb)}, {"idqualcontr", n(idQualContr)},
                        {"codlicenza", indirizzi_.codLicenza}},
                       occupato, {}, sempreErroreRicezione);
}

QString PresenzeWEB::setContrattoWEB(qint64 idContrattoWeb, const QString& stato, const QString& deleted) {
  return paginaSingola("setContratto.php",
                       {{"chiave", indirizzi_.chiave}, {"id", n(idContrattoWeb)}, {"stato", stato},
                        {"deleted", deleted}, {"codlicenza", indirizzi_.codLicenza}},
                       occupato, {}, sempreErroreRicezione);
}

// Asks the same page as setContrattoWEB, with stato "D" and deleted "S" fixed, and has its own
// message for a failed request.
QString PresenzeWEB::eliminaContrattoWEB(qint64 idContrattoWeb) {
  return paginaSingola("setContratto.php",
                       {{"chiave", indirizzi_.chiave}, {"codlicenza", indirizzi_.codLicenza},
                        {"id", n(idContrattoWeb)}, {"stato", "D"}, {"deleted", "S"}},
                       QStringLiteral("Verificare la connessione ad internet perché non è stato possibile collegarsi "
                                      "al server delle presenze online."),
                       {}, sempreErroreRicezione);
}

QString PresenzeWEB::setDateContrattoWEB(qint64 idContrattoWeb, const QString& inizio, const QString& fine,
                                         const QString& unita) {
  return paginaSingola("setDateContratto.php",
                       {{"chiave", indirizzi_.chiave}, {"codlicenza", indirizzi_.codLicenza},
                        {"id", n(idContrattoWeb)}, {"inizio", inizio}, {"fine", fine}, {"unita", unita}},
                       occupato, {}, sempreErroreRicezione);
}

// Uses erroreDiPagina for an unframed reply, so the caller can tell a page that is gone (404) from
// denied access and from a missing connection.
QString PresenzeWEB::checkContrattoWEB(qint64 idContrattoWeb) {
  return paginaSingola("checkContratto.php",
                       {{"chiave", indirizzi_.chiave}, {"id", n(idContrattoWeb)},
                        {"codlicenza", indirizzi_.codLicenza}},
                       occupato, {}, erroreDiPagina);
}

// The code is normalised first: " ab12 " goes out as "AB12". No reply and a busy service give a
// "KO" text here, not an empty string, and both messages end with codiceFiscaleAMano.
QString PresenzeWEB::cambiaCodFiscaleWEB(qint64 idUtenteWeb, const QString& codFiscale) {
  return paginaSingola("changeCF.php",
                       {{"chiave", indirizzi_.chiave}, {"id", n(idUtenteWeb)},
                        {"codfiscale", codFiscale.trimmed().toUpper()}},
                       QStringLiteral("In questo momento il server è occupato. ") + codiceFiscaleAMano,
                       QStringLiteral("KO|0|Errore di collegamento al server"), sempreErroreRicezione,
                       codiceFiscaleAMano);
}

QString PresenzeWEB::inviaEmailCredenziali(qint64 idUtenteWeb) {
  const QString payload = paginaSingola(
      "sendEMAIL_Credenziali.php",
      {{"chiave", indirizzi_.chiave}, {"codlicenza", indirizzi_.codLicenza}, {"idutente", n(idUtenteWeb)}}, occupato,
      QStringLiteral("KO"), [](const QString&) { return QStringLiteral("KO"); });
  // The whole payload must match, in whatever case: "Email inviata" becomes "OK". Other payloads
  // come back as received, so a failure is not always the bare "KO".
  return payload.toUpper() == QStringLiteral("EMAIL INVIATA") ? QStringLiteral("OK") : payload;
}

QString PresenzeWEB::inviaSmsCredenziali(qint64 idUtenteWeb) {
  const Esito<QString> corpo = invia(indirizzo(indirizzi_.urlPresenzeWeb, "sendSMS_Credenziali.php",
                                               {{"chiave", indirizzi_.chiave}, {"codlicenza", indirizzi_.codLicenza},
                                                {"idutente", n(idUtenteWeb)}}));
  // This page is read without rispostaWEB: its marks are looked for anywhere in the raw body, and
  // one with "mysql_connect()" is handled as a busy service.
  if (!corpo || corpo->contains(QStringLiteral("mysql_connect()"))) {
    // invia has already counted a missing reply; counting it here again would make one failed
    // request two.
    if (corpo) ++guasti_;
    avvisa(corpo ? occupato : senzaRisposta(servizio, corpo.motivo()));
    return QStringLiteral("KO");
  }
  if (!corpo->contains(QStringLiteral("[CODE_RESPONSE] => 01"))) return QStringLiteral("KO");
  const Esito<QString> scalato = invia(indirizzo(indirizzi_.urlGatewaySMS, "sendSMS/decrementaSMS.php",
                                                 {{"chiave", indirizzi_.chiave}, {"codlicenza", indirizzi_.codLicenza}}));
  if (!scalato) {
    avvisa(senzaRisposta(gateway, scalato.motivo()));
    return QStringLiteral("KO");
  }
  return QStringLiteral("OK");
}

ScaricamentoWEB PresenzeWEB::scarica(const QString& pagina, const QString& chiaveContratto, qint64 idContrattoWeb,
                                     int anno, int mese, int campi) {
  ScaricamentoWEB s;
  const auto r = chiedi(pagina,
                        {{"chiave", indirizzi_.chiave}, {chiaveContratto, n(idContrattoWeb)}, {"anno", n(anno)},
                         {"mese", QStringLiteral("%1").arg(mese, 2, 10, QChar(u'0'))},
                         {"codlicenza", indirizzi_.codLicenza}},
                        occupato);
  // chiedi has already passed a missing reply or a busy service to avvisa, so "0" only marks the
  // failure. An unframed page has not been told, and its text is left to the caller. Either way
  // both lists stay empty.
  if (!r || !r->incorniciata) {
    s.fallimento = r ? erroreDiAccesso(r->corpo) : QStringLiteral("0");
    return s;
  }
  for (const QStringList& campiRecord : recordMultipli(r->payload)) {
    // A malformed record does not stop the month: with campi 14, one of 13 fields goes to
    // scartati, joined again with "|", and the loop goes on.
    if (campiRecord.size() == campi)
      s.record << campiRecord;
    else
      s.scartati << campiRecord.join(u'|');
  }
  return s;
}

// 14 is also the size leggiPresenzaWEB requires, as 6 below is for leggiCompensoWEB: each pair
// must change together, or records kept here are refused there.
ScaricamentoWEB PresenzeWEB::scaricaPresenzeWEB(qint64 idContrattoWeb, int anno, int mese) {
  return scarica("getPresenze.php", "idcontratto", idContrattoWeb, anno, mese, 14);
}

ScaricamentoWEB PresenzeWEB::scaricaCompensiWEB(qint64 idContrattoWeb, int anno, int mese) {
  return scarica("getTotali.php", "idContratto", idContrattoWeb, anno, mese, 6);
}

std::optional<bool> PresenzeWEB::conferma(const QString& pagina, const QString& chiaveId, qint64 id) {
  const auto r = chiedi(pagina, {{"chiave", indirizzi_.chiave}, {chiaveId, n(id)}, {"codlicenza", indirizzi_.codLicenza}},
                        occupato);
  // An unframed page does not say what the service did, so it gives none and not false. A framed
  // "OK|5" gives true, "KO|0|..." false; the case of the letters counts.
  if (!r || !r->incorniciata) return std::nullopt;
  return r->payload.startsWith(QStringLiteral("OK"));
}

std::optional<bool> PresenzeWEB::setPresenzaWEB(qint64 idPresenzaWeb) {
  return conferma("setPresenze.php", "idpresenza", idPresenzaWeb);
}

std::optional<bool> PresenzeWEB::setTotaleWEB(qint64 idImportoWeb) {
  return conferma("setTotale.php", "idImporto", idImportoWeb);
}

// Only a successful reply that is a whole number is a credit: an error
// page, a portal's page or a word of the gateway's is no credit, not even
// nil, and is quoted in the reason.
Esito<qint64> PresenzeWEB::creditoResiduoSMS() {
  // apri is called directly because the status is needed, which invia does not hand on; so a
  // missing reply must be counted in guasti_ here too.
  AttesaInterazione attesa(interazione_);
  const ClienteHttp::Risposta r =
      http_.apri(indirizzo(indirizzi_.urlGatewaySMS, "sendSMS/creditoResiduoSMS.php",
                           {{"chiave", indirizzi_.chiave}, {"codlicenza", indirizzi_.codLicenza}}),
                 limiteRisposta);
  if (!r.ricevuta) {
    ++guasti_;
    return Esito<qint64>::fallito(senzaRisposta(gateway, r.errore));
  }
  const QString testo = r.testo().trimmed();
  // The status is tested before the number, so a "0" in the body of a 500 reply is not read as a
  // credit.
  if (r.stato < 200 || r.stato > 299)
    return Esito<qint64>::fallito(QStringLiteral("Il gateway SMS ha risposto con l'errore HTTP %1.").arg(r.stato));
  // A credit is never below nought: "-1" is the error code many gateways
  // answer with, not a debt.
  bool ok = false;
  const qint64 credito = testo.toLongLong(&ok);
  if (ok && credito >= 0) return credito;
  if (testo.isEmpty()) return Esito<qint64>::fallito(QStringLiteral("Il gateway SMS ha dato una risposta vuota."));
  return Esito<qint64>::fallito(QStringLiteral("Il gateway SMS non ha indicato il credito: ha risposto \"%1\".")
                                    .arg(estrattoTesto(testo)));
}

bool PresenzeWEB::inviaSmsNotifica(const QString& messaggio) {
  // A failure shows only in the result: nothing is told and guasti_ does not grow. No reply and a
  // status outside 200 to 299 both give false.
  AttesaInterazione attesa(interazione_);
  const ClienteHttp::Risposta r =
      http_.apri(indirizzo(indirizzi_.urlGatewaySMS, "sendSMS/sms.php", {{"messaggio", messaggio}}), limiteRisposta);
  return r.ricevuta && r.stato >= 200 && r.stato < 300;
}

}  // namespace brivanto
