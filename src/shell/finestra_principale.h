#pragma once

#include <QString>

namespace brivanto {

struct Elenco;

// What the start-up and shut-down do to the main window; the form does it on
// screen, tests record it.
class FinestraPrincipale {
 public:
  virtual ~FinestraPrincipale() = default;
  virtual void abilita(bool abilitata) = 0;
  virtual void cursoreAttesa(bool attesa) = 0;
  virtual void centra() = 0;
  virtual void creaIconaNotifica() = 0;
  virtual void rimuoviIconaNotifica() = 0;
  virtual void mostra() = 0;
  virtual void massimizza() = 0;
  virtual void mostraAvanzamento(const QString& testo) = 0;
  virtual void nascondiAvanzamento() = 0;
  // Lets the message loop run once, so the window paints.
  virtual void cedi() = 0;
  // The online-users label: its caption and its tooltip.
  virtual void mostraUtentiOnline(const QString& testo, const QString& descrizione) = 0;
  // The receipts button: whether it is enabled of its own, also while the
  // start-up keeps the whole window disabled.
  virtual bool ricevuteAbilitate() const = 0;
  virtual void abilitaRicevute(bool abilitate) = 0;
  // Fills the filter combos of the contract list: centres, cost centres, sites.
  virtual void mostraFiltri(const Elenco& centri, const Elenco& centriDiCosto, const Elenco& sedi) = 0;
  // "Modelli", "Reports", "Ricevute" and "C. U.": of no use without a centre.
  virtual void abilitaDocumenti(bool abilitati) = 0;
  // The legend's line of the year's exemption threshold.
  virtual void mostraLegendaSoglia(const QString& testo) = 0;
  // Fills the other filters of the contract list, shows the version, hides
  // the tutorial button when the tips file is missing.
  virtual void preparaLayout() = 0;
  // The first search of the contract list.
  virtual void primaRicerca() = 0;
  // The per-installation buttons.
  virtual void mostraSportRick(bool visibile) = 0;
  virtual void mostraZucchettiG2(bool visibile) = 0;
  // The login form, modal; the session holds the admitted user, or user 0
  // when the user cancelled.
  virtual void mostraLogin() = 0;
  // The progress bar along the bottom.
  virtual void barraAvanzamento(int valore, int massimo) = 0;
  // The red-lamp button of the anomalies found in the 2018 receipts.
  virtual void mostraAllarme(bool visibile) = 0;
  // The version label turns red: a newer release was declined.
  virtual void versioneDaAggiornare() = 0;
  // Rows of the full contract list.
  virtual int righeContratti() const = 0;
  // The tip of the day, modal.
  virtual void mostraSuggerimento() = 0;
  // The first-use help on its page, without modality.
  virtual void mostraGuida(int passo) = 0;
  // The privacy declarations, modal; false when the user refused them.
  virtual bool chiediPrivacy() = 0;
  // Work the start-up left in the background (the update check, the
  // withdrawal from the web attendance service) has its answer: the window
  // has the start-up tell it (Avvio::comunica) as soon as the window is
  // idle, with the start-up over, no modal window open and no work under
  // way.
  virtual void esitoInSottofondo() = 0;
};

}  // namespace brivanto
