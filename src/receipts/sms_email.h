#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "esito.h"

// "Invio SMS & email": the collaborators enabled on the web attendance
// platform, one row per collaborator, marked for the access credentials by
// SMS, by e-mail or both; the service generates and delivers them, and
// each sending that worked is dated on the collaborator.
namespace brivanto {

class PresenzeWEB;

enum class EsitoCella { nessuno, riuscito, fallito };

struct RigaCredenziali {
  qint64 idDip = 0;  // the row's key
  qint64 idWeb = 0;  // his web user, 0 when he has none yet
  QString collaboratore;
  QString cellulare;  // without its international prefix
  QString ultimoSMS;
  QString invioSMS;  // "Si" when marked; the result after sending
  EsitoCella esitoSMS = EsitoCella::nessuno;
  QString indirizzo;
  QString ultimaEmail;
  QString invioEmail;
  EsitoCella esitoEmail = EsitoCella::nessuno;
};

// The mobile number without "+" and two digits, or "00" and two digits.
QString senzaPrefisso(const QString& cellulare);

class CredenzialiSmsEmail {
 public:
  CredenzialiSmsEmail(const Contesto& contesto, PresenzeWEB& web);

  Elenco centri();
  Elenco responsabili();
  Elenco qualifiche();
  Elenco discipline();

  // The credit of the installation, read from the gateway; unknown, with
  // why, when the gateway could not be asked.
  const Esito<qint64>& credito() const { return credito_; }
  // As the window shows it.
  QString testoCredito() const;
  void leggiCredito();
  // "Acquista": offered where there is a way to pay, once the credit is
  // known; an unknown credit may be a gateway's error, not a lack of SMS.
  bool acquistoOfferto() const;
  // Why "Acquista" waits; empty when it does not.
  QString attesaAcquisto() const;

  // "Filtra": the collaborators with a live contract line that fits the
  // filters (-1 all), then those with no line published, each once.
  // False when they could not be read.
  bool filtra(qint64 idCentro, qint64 idResponsabile, qint64 idQualifica, qint64 idDisciplina);
  const QList<RigaCredenziali>& righe() const { return righe_; }

  // A click on "Invia?": marks or unmarks a row that has the contact.
  void cliccaSMS(int riga);
  void cliccaEmail(int riga);
  void segnaTuttiSMS(bool segnati);
  void segnaTutteEmail(bool segnate);
  QString didascaliaSMS() const;
  QString didascaliaEmail() const;

  // "Invia le password": called after each row with the rows done and
  // the total. False when nothing was marked.
  bool invia(const std::function<void(int, int)>& avanzamento = {});

 private:
  int numSMS() const;
  int numEmail() const;
  bool leggiRighe(const QString& sql, const QVariantList& valori);
  void datato(const char* colonna, qint64 idDip);

  Contesto c_;
  PresenzeWEB& web_;
  QList<RigaCredenziali> righe_;
  Esito<qint64> credito_ = qint64(0);
  QString didascaliaSMS_;
  QString didascaliaEmail_;
};

}  // namespace brivanto
