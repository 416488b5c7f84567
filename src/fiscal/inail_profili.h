#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "esito.h"
#include "indirizzi.h"
#include "rifiuto.h"

// "Profili INAIL": the INAIL authorisations under which Libro Unico pages
// are validated and numbered. The catalogue of INAIL offices ships empty:
// the club adds its own office, as its authorisation names it. A profile of type S serves one centre of the
// association; type C (an intermediary keeping the book for several
// centres) is shown and kept when stored, but not created: the screen
// offers no way to choose it nor to add the centres it serves.
namespace brivanto {

// The fields of the detail frame, as typed and shown: a stored backtick is
// the apostrophe here.
struct DatiProfiloINAIL {
  QString tipo = QStringLiteral("S");
  QString nome;
  QString stato = QStringLiteral("A");
  qint64 idCentro = -1;
  QString ragioneSociale;
  QString regione;
  QString provincia;
  qint64 idSede = -1;
  QString numAut;
  QString dataAut;  // dd/mm/yyyy as typed
  QString primoProgr = QStringLiteral("1");
  QString ultimoProgr = QStringLiteral("0");
};

class ProfiliINAIL {
 public:
  explicit ProfiliINAIL(const Contesto& contesto);

  // The profiles not deleted by id, a blank entry and, with `conNuovo`,
  // "<< Crea nuovo profilo >>" (item data 0).
  Elenco profili(bool conNuovo);
  static Elenco stati();
  // The regions of the territorial catalogue and those the offices name.
  Elenco regioni();
  // The provinces of the region, from the catalogue and the offices, each
  // with a leading blank.
  Elenco province(const QString& regione);
  // The offices as "name - Cod. unità code".
  Elenco sedi(const QString& regione, const QString& provincia);
  // An office the catalogue lacks, as the INAIL authorisation names it, in
  // the region and province chosen: refused, with the control that takes
  // the focus, without region or province, name or unit code, or when the
  // code is already listed. Stored in INAILsedi and logged; its id.
  EsitoAzione<qint64> aggiungiSede(const QString& regione, const QString& provincia, const QString& nome,
                                   const QString& codiceUnita);
  // The centres without an active mandate this month (the profile's own
  // mandates do not count).
  Elenco centri(qint64 idProfilo);

  // The profile as stored, with its highest page number as the last
  // progressive ("" when none). None when it is not there.
  std::optional<DatiProfiloINAIL> leggi(qint64 idProfilo);
  // The first progressive may change only while no page carries a number
  // of the profile.
  bool primoModificabile(qint64 idProfilo);

  // The checks of "Memorizza", in order; none when the fields are right.
  static std::optional<Rifiuto> controlla(const DatiProfiloINAIL& d);
  // Writes the profile (idProfilo 0: a new one) and logs it; its id. The
  // reason when refused or not written (the write slot told the user then).
  Esito<qint64> salva(qint64 idProfilo, const DatiProfiloINAIL& d);
  // "Elimina": refused with the message when pages of the profile exist;
  // otherwise the profile is marked deleted. False when nothing changed.
  enum class Eliminazione { eliminato, conDocumenti, nonScritto };
  Eliminazione elimina(qint64 idProfilo);

 private:
  Contesto c_;
};

inline const QString testoProfiloConDocumenti = QStringLiteral(
    "Non è possibile eliminare un profilo INAIL se sono stati emessi dei cedolini!\r\n\r\nIn questo caso è possibile "
    "modificare solo lo stato del profilo da ATTIVATO A DISATTIVATO");

// The maker's instructions on the Libro Unico and the payslips ("?").
inline const QString indirizzoIstruzioniLUL =
    indirizzoSitoProdotto + QStringLiteral("/come-gestire-il-libro-unico-del-lavoro-e-i-cedolini-delle-buste-paga/");

}  // namespace brivanto
