#pragma once

#include <QList>
#include <QString>

#include "contesto_programma.h"
#include "esito.h"
#include "rifiuto.h"

// The designer of a personal report model ("Reports personalizzati"): the
// title, the totals option, the aggregation (collaborators or centres) with
// its chosen anagrafica fields, the source of the values (receipts, their
// qualification lines, contract data) with its chosen value fields; the
// questions each change asks, the checks of a save and the save itself.
namespace brivanto {

// A field of the catalogue: its id and caption.
struct VoceCampo {
  qint64 id = 0;
  QString nome;
  bool operator==(const VoceCampo&) const = default;
};

class NuovoReports {
 public:
  enum class Sezione { anagrafica, valori };
  enum Aggregazione { collaboratori = 0, centri = 1 };
  enum Valori { ricevute = 0, qualifiche = 1, contratti = 2 };

  // `idReport`: the model to change; 0 or less for a new one.
  NuovoReports(const Contesto& c, qint64 idReport);

  // The catalogue, and the model when one is changed. Why it cannot be
  // read: the tables, or a model that is no longer there.
  EsitoSemplice carica();

  bool nuovo() const { return idReport_ <= 0; }
  qint64 idReport() const { return idReport_; }
  const QString& titolo() const { return titolo_; }
  bool totali() const { return totali_; }
  Aggregazione aggregazione() const { return aggregazione_; }
  Valori valori() const { return valori_; }
  // "Centro sportivo" can be chosen: not with contract data.
  bool centriAmmessi() const { return valori_ != contratti; }

  // The catalogue fields that can still be added, by caption; those of the
  // chosen aggregation, or of the chosen source (summable ones only with
  // the totals option).
  QList<VoceCampo> disponibili(Sezione s) const;
  // The chosen fields in report order, and their texts: the position
  // number on two digits (more when the list is longer), a blank, the
  // caption.
  const QList<VoceCampo>& scelti(Sezione s) const;
  QStringList testiScelti(Sezione s) const;

  // Each does nothing for an id or position not there.
  void aggiungi(Sezione s, qint64 idCampo);
  void aggiungiTutti(Sezione s);
  void rimuovi(Sezione s, int posizione);
  void rimuoviTutti(Sezione s);
  // The field one place up (-1) or down (+1); its new position (the same
  // at either end).
  int sposta(Sezione s, int posizione, int verso);

  // The changes that may empty a chosen list ask first: false when the
  // user kept things as they were.
  bool scegliAggregazione(Aggregazione a);
  bool scegliValori(Valori v);
  bool impostaTotali(bool totali);

  // "Salva": the checks in order, the question, then the model and its
  // fields in one transaction. The model's id.
  EsitoAzione<qint64> salva(const QString& titolo);
  // "Chiudi": true when the user leaves without saving.
  bool chiudi();

 private:
  struct Campo {
    VoceCampo voce;
    QString tabella;
    bool somma = false;
  };
  bool ammesso(const Campo& campo, Sezione s) const;
  QList<VoceCampo>& elenco(Sezione s) { return s == Sezione::anagrafica ? anagrafica_ : valoriScelti_; }
  bool chiedi(const QString& domanda, Icona icona);
  EsitoSemplice leggiModello();
  bool scriviModello(const QString& titolo);

  Contesto c_;
  qint64 idReport_;
  QString titolo_;
  bool totali_ = false;
  Aggregazione aggregazione_ = collaboratori;
  Valori valori_ = ricevute;
  QList<Campo> catalogo_;
  QList<VoceCampo> anagrafica_, valoriScelti_;
};

}  // namespace brivanto
