/*
 * Sends a list of documents one after another as email attachments and accounts for each at the
 * end. invia drives the run: controllaAvvio, the profile and the texts come first, then for each
 * document daInviareAncora, inviaUno and either registraInvio or proseguireDopoErrore, and last
 * riepilogo. The steps share the lists inviati and nonInviati, which riepilogo reads, and the flag
 * stop_, which is set from outside and looked at by fermarsi between messages. The rows that
 * registraInvio inserts are the ones daInviareAncora looks up in later runs.
 */
#include "invio_doc_email.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cp1252.h"
#include "date.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "orologio.h"
#include "posta_elettronica.h"
#include "profilo_smtp.h"
#include "query_slot.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

const QString titoloInvio = QStringLiteral("Invio documenti");
constexpr int secondiConnessione = 30;

// Builds one placeholder per id, so 3 ids give "in (?,?,?)", and the values must be bound in the
// same number. Both selects give their columns the same names, centre included, so one loop can
// read either. The text ends with a space because the caller appends its "order by" directly.
QString sqlDocumenti(QChar tipo, qsizetype quanti) {
  QStringList segni;
  for (qsizetype i = 0; i < quanti; ++i) segni << QStringLiteral("?");
  const QString in = segni.join(u',');
  if (tipo == u'R')
    return QStringLiteral(
               "select ricevute.id, dipendenti.nome, dipendenti.cognome, dipendenti.email, ricevute.nomeFile, "
               "ricevute.indi2 as centro from ricevute inner join dipendenti on dipendenti.id = ricevute.idDip "
               "where ricevute.id in (%1) and dipendenti.deleted = 0 ")
               .arg(in);
  return QStringLiteral(
             "select LibroUnico.id, dipendenti.nome, dipendenti.cognome, dipendenti.email, LibroUnico.nomeFile, "
             "LibroUnico.ragioneSociale as centro from LibroUnico inner join dipendenti on dipendenti.id = "
             "LibroUnico.idDip where LibroUnico.id in (%1) and dipendenti.deleted = 0 ")
      .arg(in);
}

}  // namespace

QList<DocumentoEmail> documentiDaInviare(AmbienteDati& db, QChar tipo, const QList<qint64>& id) {
  QList<DocumentoEmail> documenti;
  // Without ids the query would end up with an empty "in ()", so nothing is run.
  if (id.isEmpty()) return documenti;
  QVariantList valori;
  for (qint64 i : id) valori << i;
  QuerySlot s(db, QStringLiteral("documentiEmail"));
  if (!s.esegui(sqlDocumenti(tipo, id.size()) + QStringLiteral("order by dipendenti.cognome, dipendenti.nome"), valori))
    return documenti;
  for (RisultatoSQL& rs = s.rs(); !rs.fine(); rs.avanti()) {
    DocumentoEmail d;
    d.idDocumento = rs.intero(QStringLiteral("id"));
    d.nome = testoMostrato(rs.testo(QStringLiteral("nome")));
    d.cognome = testoMostrato(rs.testo(QStringLiteral("cognome")));
    // Trimmed before the test below, so an address made only of spaces counts as none and its
    // document is left out.
    d.indirizzo = rs.testo(QStringLiteral("email")).trimmed();
    d.allegato = rs.testo(QStringLiteral("nomeFile"));
    d.centro = testoMostrato(rs.testo(QStringLiteral("centro")));
    if (!d.indirizzo.isEmpty()) documenti << d;
  }
  return documenti;
}

InvioDocEmail::InvioDocEmail(const Contesto& contesto, QChar tipo, QString periodo, QList<DocumentoEmail> documenti,
                             QString cartellaCU)
    : c_(contesto),
      tipo_(tipo),
      periodo_(std::move(periodo)),
      documenti_(std::move(documenti)),
      cartellaCU_(std::move(cartellaCU)) {}

QString InvioDocEmail::titolo() const {
  if (tipo_ == u'R') return QStringLiteral("Invio ricevute");
  if (tipo_ == u'U') return QStringLiteral("Invio Certificazioni Uniche");
  return QStringLiteral("Invio cedolini");
}

Elenco InvioDocEmail::profili() {
  QuerySlot s(c_.db, QStringLiteral("profiliEmail"));
  Elenco e = elencoQuery(s, QStringLiteral("select id, descrizione from SMTPserver where deleted = 0 order by id"));
  if (e.voci.size() == 1) e.selezionata = 0;
  return e;
}

QString InvioDocEmail::nomeDestinatario(const DocumentoEmail& d) const {
  // For U the row text is used as it stands; the other kinds join surname and name in capitals.
  // The questions, the progress label and both result lists take their names from here.
  return tipo_ == u'U' ? d.collaboratore : d.cognome.toUpper() + u' ' + d.nome.toUpper();
}

// An empty optional means the run may begin. A run already going and a No give an empty refusal,
// with nothing more to tell; a missing profile is told to the user and names its control. The
// profile is checked before the question, so nobody confirms a run that cannot start.
std::optional<Rifiuto> InvioDocEmail::controllaAvvio(qint64 idProfilo) {
  if (inCorso_) return Rifiuto{};
  if (idProfilo <= 0)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Specificare un profilo da utilizzare per l'invio!"),
                                         QStringLiteral("cNomeProfiloSMTP"), titoloAttenzione});
  const QString domanda =
      tipo_ == u'U'
          ? QStringLiteral("Sei sicuro di voler procedere con l'invio delle Certificazioni Uniche ai rispettivi "
                           "collaboratori?")
          : QStringLiteral("Sei sicuro di voler procedere con l'invio dei documenti ai rispettivi collaboratori?");
  if (!c_.interazione.domanda(domanda, titoloAttenzione, Icona::domanda, true)) return Rifiuto{};
  return std::nullopt;
}

EsitoAzione<> InvioDocEmail::invia(qint64 idProfilo) {
  if (std::optional<Rifiuto> rifiuto = controllaAvvio(idProfilo)) return *rifiuto;
  const auto profilo = leggiProfiloSmtp(c_.db, idProfilo);
  if (!profilo) return Rifiuto{};
  // A stop request or results left from an earlier run on the same object must not leak into this
  // one.
  stop_ = false;
  inviati.clear();
  nonInviati.clear();
  testi_ = testiDelTipo(c_.db, tipo_);
  // An empty list of kind U does not end here: the loop finds nothing to do and riepilogo reports
  // 0 sent.
  if (documenti_.isEmpty() && tipo_ != u'U') {
    c_.interazione.messaggio(QStringLiteral("Nessun documento inviato. Verificare che siano stati inseriti gli "
                                            "indirizzi email nelle schede anagrafiche dei collaboratori!"),
                             titoloAttenzione, Icona::errore);
    return Fatto{};
  }
  // The name is fixed once per run, so every line of the run is appended to the same file. The
  // time is written with underscores because a colon is not allowed in Windows file names.
  if (tipo_ == u'U')
    fileLog_ = QDir(cartellaCU_).filePath(
        QStringLiteral("LOG_INVIO_") +
        QLocale(QLocale::Italian).toString(c_.orologio.adesso(), QStringLiteral("dd-MMM-yyyy_HH_mm_ss")) +
        QStringLiteral(".txt"));
  ServerPosta server = serverDelProfilo(*profilo);
  server.secondiAttesa = secondiConnessione;
  // Set only after the early returns above, which must leave it false. From here to the reset
  // there is no return, and the loop leaves by break: a return added in between would keep it
  // true, and controllaAvvio would refuse every later run.
  inCorso_ = true;
  AttesaInterazione attesa(c_.interazione);
  for (qsizetype i = 0; i < documenti_.size(); ++i) {
    const DocumentoEmail& d = documenti_[i];
    if (avanzamento) avanzamento(int(i), int(documenti_.size()), QStringLiteral("Invio a ") + nomeDestinatario(d) + QStringLiteral("..."));
    // A document the user does not want to send again is already in nonInviati with its reason,
    // and gets no log line.
    if (!daInviareAncora(d)) continue;
    QString oggetto;
    const QString motivo = inviaUno(server, profilo->mittente.trimmed(), d, oggetto);
    // An empty reason means sent. The subject is filled in by inviaUno even when it fails, so KO
    // lines carry it too.
    if (tipo_ == u'U') scriviLogCU(motivo.isEmpty() ? QStringLiteral("OK") : QStringLiteral("** KO **"), d, oggetto);
    bool prosegui = false;
    if (motivo.isEmpty()) {
      registraInvio(d);
      // The stop request is looked at only after a message that went out; after an error the
      // question in proseguireDopoErrore already lets the user end the run.
      prosegui = !fermarsi();
    } else {
      prosegui = proseguireDopoErrore(d, motivo);
    }
    if (prosegui) continue;
    // Document i is already in one of the two lists, so the rest starts at i + 1: stopping at i =
    // 1 of 5 documents adds those at 2, 3 and 4. That way each document ends up in exactly one
    // list.
    for (qsizetype j = i + 1; j < documenti_.size(); ++j)
      nonInviati << nomeDestinatario(documenti_[j]) + QStringLiteral(": invio interrotto");
    break;
  }
  if (avanzamento) avanzamento(int(documenti_.size()), int(documenti_.size()), QString());
  inCorso_ = false;
  // The file comes into being with its first line, so a run that tried no message has none to
  // open.
  if (tipo_ == u'U' && QFileInfo::exists(fileLog_)) apriConShell(fileLog_, c_.azioni);
  riepilogo();
  return Fatto{};
}

// An earlier sending is matched on kind, id and attachment path together, so the same document
// under another path counts as not yet sent. With several sendings the highest id, the latest
// recorded, is the one shown.
bool InvioDocEmail::daInviareAncora(const DocumentoEmail& d) {
  QuerySlot s(c_.db, QStringLiteral("invioPrecedente"));
  if (!s.esegui(QStringLiteral("select dataInvio, indirizzo from invioDocumenti where tipo = ? and idDocumento = ? "
                               "and nomeFile = ? order by id desc"),
                {QString(tipo_), d.idDocumento, d.allegato}) ||
      s.rs().fine())
    return true;
  const QDateTime quando = leggiDataOra(s.rs().campo(QStringLiteral("dataInvio")));
  const QString indirizzo = s.rs().testo(QStringLiteral("indirizzo"));
  // Both values are taken before the cursor is closed, and it is closed before the question, which
  // waits on the user.
  s.rs().chiudi();
  const QString giorno = testoData(quando.date());
  if (c_.interazione.domanda(QStringLiteral("Il documento di %1 è già stato inviato il %2 alle %3 all'indirizzo %4.\r\n"
                                            "Vuoi inviarlo di nuovo?")
                                 .arg(nomeDestinatario(d), giorno, quando.time().toString(QStringLiteral("HH:mm")),
                                      indirizzo),
                             titoloInvio, Icona::domanda, true))
    return true;
  nonInviati << nomeDestinatario(d) + QStringLiteral(": già inviato il ") + giorno;
  return false;
}

QString InvioDocEmail::inviaUno(const ServerPosta& server, const QString& mittente, const DocumentoEmail& d,
                                QString& oggetto) {
  // Merged before the checks so that the caller gets the subject for its log whatever the outcome.
  const TestiEmail testi = unisciCampi(testi_, {d.nome, d.cognome, periodo_, d.centro, d.collaboratore});
  oggetto = testi.oggetto;
  if (!emailValida(d.indirizzo)) return QStringLiteral("indirizzo non valido");
  QFile file(d.allegato);
  // A blank path and a path without a file give the same reason; a file that exists but cannot be
  // opened gets its own, with the path.
  if (d.allegato.trimmed().isEmpty() || !file.exists()) return QStringLiteral("il PDF del documento non è stato creato");
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("il PDF del documento non si può leggere (%1)").arg(d.allegato);
  const MessaggioPosta messaggio{mittente, {d.indirizzo}, {}, testi.oggetto, testi.testo, false,
                                 {{QFileInfo(d.allegato).fileName(), file.readAll()}}};
  const EsitoSemplice inviato = c_.posta.invia(server, messaggio);
  if (inviato) return {};
  // Only a failure of the sending itself is shown here; the reasons above reach the user through
  // the question in proseguireDopoErrore. invia reads an empty text as sent, so a failure has to
  // return a non-empty one.
  c_.interazione.messaggio(QStringLiteral("Errore nell'invio dell'email:\r\n") + inviato.motivo(), titoloProgramma,
                           Icona::nessuna);
  return inviato.motivo();
}

void InvioDocEmail::registraInvio(const DocumentoEmail& d) {
  inviati << nomeDestinatario(d);
  // Kind, id and path are stored exactly as daInviareAncora compares them; changing one side alone
  // would stop earlier sendings from being recognised.
  c_.db.strSQL3.esegui(QStringLiteral("insert into invioDocumenti (tipo, idDocumento, nomeFile, indirizzo, dataInvio, "
                                      "idUtente) values (?, ?, ?, ?, ?, ?)"),
                       {QString(tipo_), d.idDocumento, d.allegato, d.indirizzo, valoreDataOra(c_.orologio.adesso()),
                        c_.sessione.idUtenteCorrente});
  if (pausa) pausa();
}

bool InvioDocEmail::proseguireDopoErrore(const DocumentoEmail& d, const QString& motivo) {
  // Listed before the question, so the failure is in the summary whether the run goes on or not.
  nonInviati << nomeDestinatario(d) + QStringLiteral(" (") + d.indirizzo + QStringLiteral("): ") + motivo;
  return c_.interazione.domanda(QStringLiteral("Non è stato possibile effettuare l'invio all'indirizzo di %1 (%2). "
                                               "Vuoi proseguire con gli altri invii?")
                                    .arg(nomeDestinatario(d), d.indirizzo),
                                titoloAttenzione, Icona::errore);
}

// The stop asked with "Annulla" (or by closing the window) during the run:
// a Yes ends it, a No clears the request.
bool InvioDocEmail::fermarsi() {
  if (!stop_) return false;
  const bool cu = tipo_ == u'U';
  if (c_.interazione.domanda(cu ? QStringLiteral("Sei sicuro di voler interrompere l'invio delle Certificazioni Uniche?")
                                : QStringLiteral("Sei sicuro di voler interrompere l'invio dei documenti?"),
                             cu ? QStringLiteral("Invio C.U.") : titoloInvio, Icona::domanda, true))
    return true;
  // Without this the same question would come back after every following message.
  stop_ = false;
  return false;
}

void InvioDocEmail::scriviLogCU(const QString& esito, const DocumentoEmail& d, const QString& oggetto) {
  QFile file(fileLog_);
  // The file is opened for each line and closed on return, so lines already written do not depend
  // on the run reaching its end. If it cannot be opened the line is dropped and the sending goes
  // on.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(aCp1252(rigaTraccia(c_.orologio, QStringLiteral("Invio PDF %1. Destinatario: %2 (%3); Oggetto: %4; "
                                                             "Allegato: %5")
                                                  .arg(esito, d.collaboratore, d.indirizzo, oggetto, d.allegato))));
}

// Counts come from the lists filled during the run. One entry in nonInviati is enough for the
// longer message, which sets the number sent against all documents chosen.
void InvioDocEmail::riepilogo() {
  const int totale = int(documenti_.size());
  if (nonInviati.isEmpty()) {
    c_.interazione.messaggio(QStringLiteral("Operazione completata! Documenti inviati: %1.").arg(inviati.size()),
                             titoloInvio, Icona::informazione);
    return;
  }
  // The list is joined on after the numbers are filled in, so a "%1" inside a name or reason is
  // not taken for a placeholder.
  c_.interazione.messaggio(QStringLiteral("Invio terminato. Documenti inviati: %1 su %2.\r\n\r\nNon inviati:\r\n")
                                   .arg(inviati.size())
                                   .arg(totale) +
                               nonInviati.join(QStringLiteral("\r\n")),
                           titoloInvio, Icona::avviso);
}

}  // namespace brivanto
