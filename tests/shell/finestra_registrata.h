/*
 * Stores what the start-up, shut-down and online-check code asks of the main window in public
 * fields, which a test reads afterwards; nothing is drawn. Plain setters keep only the last value,
 * while the counters and lists also show how often, or with what, a call was made. Control flows
 * the other way in a few places: the contract rows, the privacy answer and the login callback are
 * set by the test, and must be set before the code under test asks for them.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "elenchi.h"
#include "finestra_principale.h"

namespace brivanto::test {

// A main window that only records what start-up, shut-down and the online
// check did to it.
class FinestraRegistrata final : public FinestraPrincipale {
 public:
  void abilita(bool a) override { abilitata = a; }
  void cursoreAttesa(bool a) override { attesa = a; }
  // Leaves no trace, like `cedi`, so a test cannot tell whether it was called.
  void centra() override {}
  void creaIconaNotifica() override { icona = true; }
  void rimuoviIconaNotifica() override { icona = false; }
  void mostra() override { visibile = true; }
  void massimizza() override { massimizzata = true; }
  void mostraAvanzamento(const QString& t) override {
    avanzamento = t;
    // The list keeps every text in order, even after `nascondiAvanzamento` has cleared the current
    // one.
    avanzamenti << t;
  }
  void nascondiAvanzamento() override { avanzamento.clear(); }
  void cedi() override {}
  void mostraUtentiOnline(const QString& t, const QString& d) override {
    utentiOnline = t;
    descrizioneUtentiOnline = d;
  }
  bool ricevuteAbilitate() const override { return ricevute; }
  void abilitaRicevute(bool a) override { ricevute = a; }
  void mostraFiltri(const Elenco& a, const Elenco& b, const Elenco& c) override {
    centri = a;
    centriDiCosto = b;
    sedi = c;
  }
  // The receipts follow the documents here, but not the reverse: after `abilitaDocumenti(false)`
  // and `abilitaRicevute(true)`, `documenti` is false and `ricevute` true.
  void abilitaDocumenti(bool a) override {
    documenti = a;
    ricevute = a;
  }
  void mostraLegendaSoglia(const QString& t) override { legendaSoglia = t; }
  void preparaLayout() override { layoutPreparato = true; }
  void primaRicerca() override { ricercheFatte++; }
  void mostraSportRick(bool v) override { sportRick = v; }
  void mostraZucchettiG2(bool v) override { zucchettiG2 = v; }
  void mostraLogin() override {
    // The count goes up before the callback runs, so the callback already sees its own login
    // counted. The callback runs inside this call, and the caller goes on only when it returns.
    ++loginMostrati;
    if (quandoLogin) quandoLogin();
  }
  void barraAvanzamento(int v, int m) override {
    barra = v;
    massimoBarra = m;
  }
  void esitoInSottofondo() override { ++esitiInSottofondo; }
  void versioneDaAggiornare() override { versioneRossa = true; }
  void mostraAllarme(bool v) override { allarme = v; }

  int righeContratti() const override { return righe; }
  void mostraSuggerimento() override { suggerimenti++; }
  void mostraGuida(int passo) override { guide << passo; }
  bool chiediPrivacy() override {
    privacyChiesta++;
    return privacyAccettata;
  }

  // The flags that start true, such as `sportRick` and `documenti`, turn false only through a
  // call, so a false proves that the code switched them off; a true may just be the initial value.
  bool abilitata = true, attesa = false, visibile = false, massimizzata = false, icona = false, ricevute = true,
       documenti = true, layoutPreparato = false, sportRick = true, zucchettiG2 = true,
       versioneRossa = false, allarme = false;
  int ricercheFatte = 0, barra = 0, massimoBarra = 0, loginMostrati = 0, esitiInSottofondo = 0;
  // What the user does in the login form; nothing means Annulla.
  std::function<void()> quandoLogin;
  // The contract list's rows, the tips, help pages and privacy requests
  // shown, and the answer to the privacy declarations.
  int righe = 0, suggerimenti = 0, privacyChiesta = 0;
  QList<int> guide;
  bool privacyAccettata = true;
  QString avanzamento, utentiOnline, descrizioneUtentiOnline, legendaSoglia;
  QStringList avanzamenti;
  Elenco centri, centriDiCosto, sedi;
};

}  // namespace brivanto::test
