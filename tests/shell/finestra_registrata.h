#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

#include "finestra_principale.h"

namespace brivanto::test {

// A main window that only records what start-up, shut-down and the online
// check did to it.
class FinestraRegistrata final : public FinestraPrincipale {
 public:
  void abilita(bool a) override { abilitata = a; }
  void cursoreAttesa(bool a) override { attesa = a; }
  void centra() override {}
  void creaIconaNotifica() override { icona = true; }
  void rimuoviIconaNotifica() override { icona = false; }
  void mostra() override { visibile = true; }
  void massimizza() override { massimizzata = true; }
  void mostraAvanzamento(const QString& t) override {
    avanzamento = t;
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
  FiltriPrincipali filtri() override { return {&cCentri, &cCdC, &cSedi}; }
  void abilitaDocumenti(bool a) override {
    documenti = a;
    ricevute = a;
  }
  void mostraLegendaSoglia(const QString& t) override { legendaSoglia = t; }

  bool abilitata = true, attesa = false, visibile = false, massimizzata = false, icona = false, ricevute = true,
       documenti = true;
  QString avanzamento, utentiOnline, descrizioneUtentiOnline, legendaSoglia;
  QStringList avanzamenti;
  QComboBox cCentri, cCdC, cSedi;
};

}  // namespace brivanto::test
