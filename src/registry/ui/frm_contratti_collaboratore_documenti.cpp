// The documents of the contract menu: the contract, its letters and the
// privacy notices, each about the contract of the selected row.
#include <QTreeWidget>

#include "frm_contratti_collaboratore.h"
#include "frm_scelta_contratto.h"
#include "impostazioni.h"
#include "informative.h"
#include "lettere_contratto.h"
#include "scelta_contratto.h"
#include "sessione.h"
#include "ui_frm_contratti_collaboratore.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// What each entry writes, and whether it needs the "Contratti" right and
// the collaborator's birthplace (the entries that hold the contract).
struct Documento {
  // Has to match an object name that creaMenu takes from vociMenu, because collegaDocumenti finds
  // the action through voce() by this text alone.
  const char* voce;
  bool diritto;
  bool contratto;
  // One signature for all entries, so a single loop can connect them; an entry that has no use for
  // the format or the choice callback leaves that parameter unnamed.
  std::function<EsitoStampa(const Contesto&, const ContestoDocumento&, const QString& formato,
                            const ChiediSceltaContratto&)>
      stampa;
};

// The table has static lifetime, which the handlers in collegaDocumenti rely on: they keep a
// reference to their element long after the loop has ended.
const Documento documenti[] = {
    {"mnuStampaContratto", true, true,
     [](const Contesto& c, const ContestoDocumento& x, const QString& f, const ChiediSceltaContratto& chiedi) {
       return stampaContratto(c, x, f, nullptr, chiedi);
     }},
    {"mnuContrattoWord", true, true,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto& chiedi) {
       // The Word export fixes its extension and leaves the configured format unnamed.
       return stampaContratto(c, x, QStringLiteral(".doc"), nullptr, chiedi);
     }},
    {"mnuStampa2docYD", true, true, stampaContrattoPrivacyYD},
    {"mnuStampa3docXB", true, true, stampaIncaricoContrattoPrivacyXB},
    {"mnuStampaFineContratto", true, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaLetteraFineContratto(c, x);
     }},
    {"mnuStampaProl", true, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaLetteraProlungamento(c, x, x.tipoContratto);
     }},
    {"mnuStampaProl_JQ", true, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaProrogaPerTipo(c, x);
     }},
    {"mnuStampaRecesso", true, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaLetteraRecesso(c, x);
     }},
    {"mnuStampaCess", true, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaLetteraDimissioni(c, x, x.tipoContratto);
     }},
    {"mnuPrivacyXB", false, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaInformativaPrivacyXB(c, x);
     }},
    {"mnuIncaricoXB", false, false,
     [](const Contesto& c, const ContestoDocumento& x, const QString&, const ChiediSceltaContratto&) {
       return stampaLetteraIncarico(c, x);
     }},
};

}  // namespace

// Needs the actions to exist already, so creaMenu calls it after filling the menu.
void SchedaContratti::collegaDocumenti() {
  for (const Documento& d : documenti)
    connect(voce(d.voce), &QAction::triggered, this, [this, &d] {
      // Read when the entry is triggered, not when it is connected, so the document follows the
      // row current at that moment.
      const QStringList chiave = chiaveSelezionata();
      // Parts 1 to 5 are used below, hence at least six. A key "9-3-120-45-2-8" gives 3, 120, 45,
      // 2 and 8: part 2 is the contract, part 4 its type.
      if (chiave.size() < 6) return;
      // The right comes before the birthplace, so a user without it is not sent to fill in a field
      // first.
      if (d.diritto && !contratti_.dirittoContratti()) return;
      // The callback is optional: when none was set the check is skipped, since calling an empty
      // std::function would throw.
      if (d.contratto && controlloNascita_ && !controlloNascita_()) return;
      const ContestoDocumento x{contratti_.idDip,          chiave[1].toLongLong(), chiave[2].toLongLong(),
                                chiave[3].toLongLong(),    chiave[4].toInt(),     chiave[5].toLongLong()};
      d.stampa(c_, x, u'.' + c_.impostazioni.opzExtC, [this] { return chiediSceltaContratto(this); });
    });
}

// The contract just stored, printed at once: its first printed
// qualification row names the qualification.
void SchedaContratti::stampaNuovoContratto(qint64 idContratto, const TestataContratto& t) {
  if (controlloNascita_ && !controlloNascita_()) return;
  // The values come from the form and the stored header, not from the list's key, because the
  // selected row need not be the new contract. The order is the one collegaDocumenti uses; with no
  // printed qualification row the fourth value is 0.
  const ContestoDocumento x{contratti_.idDip, idSelezionato(ui_->cCentri), idContratto,
                            primaQualifica(c_, idContratto).value_or(0), int(t.idTipo), t.idModello};
  stampaContratto(c_, x, u'.' + c_.impostazioni.opzExtC, nullptr, [this] { return chiediSceltaContratto(this); });
}

}  // namespace brivanto
