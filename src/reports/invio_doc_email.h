#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "rifiuto.h"
#include "testi_email.h"

// "Invio documenti via email": one plain-text message per document, its
// PDF attached, through an outgoing-mail profile, with the texts of the
// document's kind merged for each recipient. A run sends exactly the
// documents its opener chose, records each one sent (when, to which
// address) and asks before sending one a second time; a message whose
// attachment is missing is not sent. The run ends with what was sent and
// what was not.
namespace brivanto {

struct ServerPosta;

// One document to send.
struct DocumentoEmail {
  qint64 idDocumento = 0;  // the receipt (R), the page (C, V), the collaborator (U)
  QString nome, cognome;
  QString collaboratore;  // the row text of the selection (U)
  QString indirizzo;
  QString allegato;  // full path of the PDF
  QString centro;    // company name of the document's centre
};

// The receipts (R) or Libro Unico pages (C, V) of those ids whose
// collaborator is live and has an address, by surname and name.
QList<DocumentoEmail> documentiDaInviare(AmbienteDati& db, QChar tipo, const QList<qint64>& id);

class InvioDocEmail {
 public:
  // `periodo`: the month name and year, or "Certificazione Unica";
  // `cartellaCU`: where the certificates lie and the send log goes (U).
  InvioDocEmail(const Contesto& contesto, QChar tipo, QString periodo, QList<DocumentoEmail> documenti,
                QString cartellaCU = {});

  QChar tipo() const { return tipo_; }
  QString titolo() const;
  // The live profiles by id; the only one is chosen.
  Elenco profili();

  // Called before each recipient with the number done, the total and the
  // label; the window yields there.
  std::function<void(int, int, const QString&)> avanzamento;
  // The pause after each message sent (3 seconds in the window).
  std::function<void()> pausa;

  // "Invia email" / "Invia C.U.": done when the run ended (the window then
  // closes); refused when a check or a No stopped it before it began, the
  // refusal naming the control to focus, or none.
  EsitoAzione<> invia(qint64 idProfilo);
  bool inCorso() const { return inCorso_; }
  // "Annulla" during a run: asks to stop after the current message.
  void richiediStop() { stop_ = true; }

  // After a run: the recipients sent to, and those not sent to, each with
  // its reason.
  QStringList inviati, nonInviati;

 private:
  std::optional<Rifiuto> controllaAvvio(qint64 idProfilo);
  QString nomeDestinatario(const DocumentoEmail& d) const;
  // The document's earlier sending, told to the user: false when it is not
  // to go again.
  bool daInviareAncora(const DocumentoEmail& d);
  // One message; empty when sent, else the reason.
  QString inviaUno(const ServerPosta& server, const QString& mittente, const DocumentoEmail& d, QString& oggetto);
  void registraInvio(const DocumentoEmail& d);
  bool proseguireDopoErrore(const DocumentoEmail& d, const QString& motivo);
  bool fermarsi();
  void scriviLogCU(const QString& esito, const DocumentoEmail& d, const QString& oggetto);
  void riepilogo();

  Contesto c_;
  QChar tipo_;
  QString periodo_;
  QList<DocumentoEmail> documenti_;
  QString cartellaCU_;
  QString fileLog_;
  TestiEmail testi_;
  bool inCorso_ = false;
  bool stop_ = false;
};

}  // namespace brivanto
