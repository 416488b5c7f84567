#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "rifiuto.h"
#include "sr_caricamento.h"
#include "sr_centri.h"

// The operators window of the SportRick import ("Allineamento operatori
// SportRick"): a heading's operators, matched to collaborators by tax code,
// and for the ticked ones the missing collaborator and season contract.
namespace brivanto {

class RisultatoSQL;

struct RigaOperatore {
  QString idSR;  // the operator's SportRick id (the list key without its "O")
  QString cognome, nome, codiceFiscale;
  QString note;
  bool spuntata = false;
};

// What an import did, and what it could not do with the reason, one line
// for each operator left out.
struct ImportazioneOperatori {
  int collaboratori = 0;
  int contratti = 0;
  QStringList scartati;
};

class OperatoriSportRick {
 public:
  explicit OperatoriSportRick(const Contesto& contesto);

  // cmdRecuperaIstruttori for the centre and the season's first year (0:
  // none chosen). A collaborator found by tax code with a contract at the
  // centre from September of the season on is linked to his operator when
  // he has no link yet. An operator without a tax code is listed unticked,
  // never matched. A load that failed is told and leaves the list empty.
  EsitoAzione<> recupera(const CentroSR* centro, int stagione, const BarraSR& barra = {});
  // Another centre or period chosen: nothing listed, nothing to import.
  void azzera();
  const QList<RigaOperatore>& righe() const { return righe_; }
  void spunta(int riga, bool spuntata) { righe_[riga].spuntata = spuntata; }
  void spuntaTutti(bool spuntati);
  int spuntati() const;
  QString totale() const;
  bool totaleVerde() const { return daRecuperare_ == 0; }
  QString didascaliaImporta() const;

  // importANAG_SR, after the user's yes: each ticked operator in a write of
  // its own (his collaborator when there is none with his tax code, and
  // his contract of the season with its qualification row when he has
  // none starting in the season's year and ending in the next). Every id
  // comes from its own insert. An operator that cannot be imported (no tax
  // code, a birth date that is no date, a write refused) leaves the
  // others as they are, and the closing message names him. The rows are
  // unticked after.
  ImportazioneOperatori importa();

 private:
  QString notaOperatore(const QString& codiceFiscale, const QString& idSR);
  std::optional<QString> importaOperatore(const RisultatoSQL& operatore, ImportazioneOperatori& fatto);
  qint64 inserisciCollaboratore(const RisultatoSQL& operatore, const QString& codiceFiscale, const QDate& nascita);
  bool inserisciContratto(qint64 idDip);
  bool haContrattoStagione(qint64 idDip);

  Contesto c_;
  QList<RigaOperatore> righe_;
  qint64 idCentro_ = 0;
  int stagione_ = 0;
  int daRecuperare_ = 0;
};

}  // namespace brivanto
