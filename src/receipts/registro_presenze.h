#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "modo_presenza.h"
#include "money.h"
#include "rifiuto.h"

// The attendance register: the choice of collaborator, centre, month,
// contract and qualification row, the month's attendance with its summary,
// and storing, editing and deleting one attendance by hand.
namespace brivanto {

// The states of contract the collaborators are listed by (their item data).
enum class ValiditaContratto { scaduto = 0, attivo = 1, inScadenza = 2 };

// A contract offered for the month: its entry and its effective end.
struct ContrattoPresenze {
  qint64 id = 0;
  QString testo;
  QDate fineEffettiva;
};

// A live qualification row of the chosen contract: its entry, its unit and
// whether it is paid by a share of the takings.
struct QualificaPresenze {
  qint64 id = 0;
  QString testo;
  qint64 idUM = 0;
  bool percentuale = false;
};

// One attendance of the month's list: "Giorno", "Centro Sportivo",
// "Qualifica (Settore / Centro di costo)", "Ore/giorni", "Note", "compenso"
// ("xxx" for users who may not see amounts).
struct RigaPresenza {
  qint64 id = 0;
  QDate giorno;
  QStringList celle;
};

// One line of the monthly summary: "Qualifica", "Totale", "Compenso", and
// the amount as a value.
struct RigaRiepilogo {
  QString qualifica;
  QString totale;
  QString compenso;
  Money importo;
};

// The entry frame as the user left it: the day ("01"…), the quantity and
// the takings as typed, the four time combos ("" blank), the notes.
struct DatiPresenza {
  QString giorno;
  QString quantita;
  QString incassato;
  QString iOre, iMin, fOre, fMin;
  QString note;
};

class RegistroPresenze {
 public:
  explicit RegistroPresenze(const Contesto& contesto);

  // The month shown and the chosen centre (-1 none).
  int anno = 0;
  int mese = 0;
  qint64 idCentro = -1;

  // The collaborator the form was opened on: the card's, or none (0 or -1).
  qint64 idDipIniziale() const { return idDipIniziale_; }
  // The current collaborator (-1 none): the context's, which the calendar
  // reads too.
  qint64 idDip() const;
  void scegliCollaboratore(qint64 idDip);

  Elenco elencoCentri();
  // Opened on a collaborator, that one alone whatever the state; otherwise
  // the live collaborators with a live contract (not a flat-rate refund) of
  // the user's centres and sites in that state, sorted.
  Elenco elencoCollaboratori(ValiditaContratto stato);
  // "01" to the month's last day.
  QStringList giorni() const;

  // The collaborator's contracts at the centre in force in the month,
  // sorted; the chosen contract and qualification row are forgotten.
  const QList<ContrattoPresenze>& popolaContrattiPresenze();
  // The contract becomes the chosen one; its live qualification rows.
  const QList<QualificaPresenze>& recuperaQualContrattoPresenze(qint64 idContratto);
  // A qualification row of the list chosen (-1 none): its entry mode,
  // which new rows take until the next choice.
  std::optional<ModoInserimento> scegliQualifica(int indice);
  const std::optional<ModoInserimento>& modo() const { return modo_; }
  bool qualificaPercentuale() const;

  // The month's attendance of the collaborator at the centre on live
  // qualification rows, by day.
  const QList<RigaPresenza>& popolaPresenze();
  // One line a qualification row and unit of the month.
  const QList<RigaRiepilogo>& calcolaRiepPresenze();
  const QList<RigaPresenza>& righe() const { return righe_; }
  const QList<RigaRiepilogo>& riepilogo() const { return riepilogo_; }

  // Whether "Aggiungi" may be pressed: the choices made (or a row being
  // edited) and a quantity or takings above 0.
  bool aggiuntaPossibile(const QString& quantita, const QString& incassato) const;

  // A new attendance: the checks in their order, each told; then the row
  // and its log line in one step. Takings that are no amount become "0,00"
  // in `dati`. Stored, or refused with the control that takes the focus
  // after the refusal was told ("" for none).
  EsitoAzione<> aggiungi(DatiPresenza& dati);

  // Starting to edit a row of the list: right 5, then the stored row's
  // day, quantity and times; none when the right is missing (told) or the
  // row is no longer there.
  std::optional<DatiPresenza> apriModifica(qint64 idRiga);
  bool inModifica() const { return idInModifica_ > 0; }
  // The edited row takes the day, quantity, times and notes and becomes a
  // hand-entered one; edit mode ends when it is stored.
  EsitoAzione<> modifica(DatiPresenza& dati);

  // After the user's yes, the rows are flagged deleted with a log line
  // each, all or none. False when nothing changed.
  bool elimina(const QList<qint64>& idRighe);

  // The printed list of the month in the reports folder, opened; its path,
  // or none when it could not be written (told).
  std::optional<QString> stampaPresenze();

  // The entries the log lines and the print name.
  QString voceCollaboratore() const;
  QString voceCentro() const;

 private:
  std::optional<Rifiuto> controllaQuantita(const DatiPresenza& d, double& quantita);
  std::optional<Rifiuto> rifiutaPresenza(const DatiPresenza& d, double& quantita, QDate& giorno);
  Rifiuto oltreLaScadenza();
  Rifiuto rifiuto(const char* testo, const char* focus);
  bool dirittoPresenze();
  bool registra(const QString& testo, const QString& segno);
  const ContrattoPresenze* contrattoScelto() const;
  QString voceContratto() const;

  Contesto c_;
  qint64 idDipIniziale_ = 0;
  Elenco centri_;
  Elenco collaboratori_;
  QList<ContrattoPresenze> contratti_;
  qint64 idContratto_ = -1;
  QList<QualificaPresenze> qualifiche_;
  int qualifica_ = -1;
  std::optional<ModoInserimento> modo_;
  qint64 idInModifica_ = 0;
  QDate fineContrattoInModifica_;
  QList<RigaPresenza> righe_;
  QList<RigaRiepilogo> riepilogo_;
};

}  // namespace brivanto
