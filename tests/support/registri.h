#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "configurazione_database.h"
#include "interazione.h"
#include "orologio.h"
#include "postazione.h"

namespace brivanto::test {

// Records every message and question; questions get the queued answers,
// then "No".
class RegistroInterazione final : public Interazione {
 public:
  struct Voce {
    QString testo;
    QString titolo;
    Icona icona;
    bool domanda;
    bool noPredefinito = false;
  };
  void messaggio(const QString& testo, const QString& titolo, Icona icona) override;
  bool domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito = false) override;
  // The first message or question whose text holds `parte`; none when none
  // does.
  const Voce* voce(const QString& parte) const;
  // A question whose text holds `parte` was asked with No as the answer of
  // Enter.
  bool chiestaConNo(const QString& parte) const;

  QList<Voce> voci;
  QList<bool> risposte;
  // What happens while a message or a question is on screen (the user
  // switching windows, the window behind it painting itself).
  std::function<void()> mentreAperto;
};

// From now on every question is answered as Enter answers it, whatever
// the user means.
void conInvio(RegistroInterazione& i);

class AzioniRegistrate final : public AzioniProgramma {
 public:
  bool avviaAggiornatore() override {
    eventi << QStringLiteral("aggiornatore");
    return aggiornatoreAvviabile;
  }
  void apri(const QUrl& indirizzo) override {
    eventi << QStringLiteral("apri ") + indirizzo.toString();
    if (senzaProgrammi) senzaProgrammi->messaggio(testoNonAperto(indirizzo), titoloAttenzione, Icona::avviso);
  }
  bool apriGiaIndicato(const QUrl& indirizzo) override {
    eventi << QStringLiteral("apri ") + indirizzo.toString();
    return !senzaProgrammi;
  }
  bool avviaAssistenzaRemota() override {
    eventi << QStringLiteral("assistenza remota");
    return assistenzaInstallata;
  }
  void terminaSubito(int codice = 0, const QString& = {}) override {
    eventi << (codice ? QStringLiteral("termina %1").arg(codice) : QStringLiteral("termina"));
  }
  QStringList eventi;
  // Set: a desktop without a program for anything, which says so there
  // for every apri, as the program's own does.
  Interazione* senzaProgrammi = nullptr;
  bool aggiornatoreAvviabile = true;
  bool assistenzaInstallata = true;
};

class OrologioFisso final : public Orologio {
 public:
  explicit OrologioFisso(QDateTime momento) : momento_(std::move(momento)) {}
  QDateTime adesso() const override { return momento_; }
  void imposta(QDateTime momento) { momento_ = std::move(momento); }
  // A pause costs nothing and leaves the clock where it stands; it is
  // counted.
  void attendi(int secondi) const override { secondiAttesi += secondi; }
  mutable int secondiAttesi = 0;

 private:
  QDateTime momento_;
};

// A workstation of a given number and name, so several runs on one machine
// are several PCs.
class PostazioneFissa final : public Postazione {
 public:
  PostazioneFissa(qint32 seriale, QString nome) : seriale_(seriale), nome_(std::move(nome)) {}
  qint32 serialeVolume() const override { return seriale_; }
  QString nomeComputer() const override { return nome_; }

 private:
  qint32 seriale_;
  QString nome_;
};

// The engine the tests run on: SQLite files, or the PostgreSQL server of
// the test run when BRIVANTO_TEST_MOTORE is "postgresql" (its URI in
// BRIVANTO_TEST_PG).
bool provaSuPostgreSQL();
// From now on the database refuses every `operazione` ("insert", "update",
// "delete") on the table, on either engine; with `quando` (a condition on
// the row as `new`), only the rows that meet it.
void rifiutaScritture(const QSqlDatabase& db, const QString& tabella, const QString& operazione,
                      const QString& quando = {});

class ServerDiProva;

// A database of its own, dropped at the end: a new SQLite file, or a new
// database on the PostgreSQL server of the test run. It is empty; given
// `versioneSchema`, on PostgreSQL it already holds what preparaSchema makes
// of an empty one for that version (a copy of a model built once per test
// program and server), as the caller is about to prepare it anyway.
class DatabaseVuoto {
 public:
  explicit DatabaseVuoto(const QString& cartella, const QString& versioneSchema = {});
  ~DatabaseVuoto();
  DatabaseVuoto(const DatabaseVuoto&) = delete;
  DatabaseVuoto& operator=(const DatabaseVuoto&) = delete;

  ConfigurazioneDatabase configurazione() const;
  // The same as one line of text: a file path or a connection URI.
  const QString& specifica() const { return specifica_; }

 private:
  QString specifica_;
  QString database_;
  std::unique_ptr<ServerDiProva> server_;
};

// A data folder for runs of the program, whose database is an empty one of
// the engine under test (on PostgreSQL, named in the folder's
// database.conf, as a club's PC names its server).
class CartellaDiProva {
 public:
  explicit CartellaDiProva(const QString& versioneSchema = {});
  QString path() const { return cartella_.path(); }
  QString filePath(const QString& nome) const { return cartella_.filePath(nome); }
  ConfigurazioneDatabase configurazione() const { return vuoto_.configurazione(); }
  const QString& specifica() const { return vuoto_.specifica(); }

 private:
  QTemporaryDir cartella_;
  DatabaseVuoto vuoto_;
};

// The first column of every row of a query, joined by ",".
QString elenco(const QSqlDatabase& db, const QString& sql);

// A data environment on an empty database.
struct DatabaseDiProva {
  // With `versioneSchema`, see DatabaseVuoto.
  explicit DatabaseDiProva(const QString& versioneSchema = {});
  ConfigurazioneDatabase configurazione() const { return vuoto.configurazione(); }
  // Runs a statement outside the slots; fails the test on error.
  void esegui(const QString& sql, const QVariantList& valori = {});
  QVariant valore(const QString& sql, const QVariantList& valori = {});

  QTemporaryDir cartella;
  DatabaseVuoto vuoto;
  RegistroInterazione interazione;
  AzioniRegistrate azioni;
  std::unique_ptr<AmbienteDati> db;
};

}  // namespace brivanto::test
