#pragma once

#include <QComboBox>
#include <QDate>

#include "contesto_di_prova.h"
#include "controlli_prova.h"

// A data folder for the Libro Unico: centre 1 "Polisportiva Nord ASD" of
// Milano with contracts of type 2 for
// - collaborator 1, Anna D'Angelo (stored "D`Angelo"), paid by transfer
//   by preference, contract 1;
// - collaborator 2, Marco Rossi, contract 2;
// - collaborator 3, Luca Bianchi, contract 3;
// - collaborator 4, Carla Verdi, without region or comune, contract 4;
// centre 2 "Sud" with contract 5 of Anna D'Angelo. Discipline 2 "Nuoto"
// has CONI id 123. INAIL office 1 "Milano Porta Nuova", unit 12345. The
// clock stands on 14/12/2026 at 9:30.
namespace brivanto::test {

struct DatiLUL : DatiAperti {
  DatiLUL();
  Contesto contesto() { return c.contesto(); }
  // A live receipt of the contract for a reference month of 2026, gross
  // = net = euro, with one line of qualification 1 and discipline 2
  // (generica when `generica`); its id.
  qint64 ricevuta(qint64 idContratto, int mese, const QDate& dataPag, qint64 euro, bool generica = false);
  // An active type S profile of centre 1 with its first number; its id.
  qint64 profilo(qint64 primoProgr, const QString& nome = QStringLiteral("Nord"));
  QString colonna(const QString& sql) { return righe(sql); }
};

inline void scegliDato(QComboBox* c, int dato) { c->setCurrentIndex(c->findData(dato)); }
inline void scegliTesto(QComboBox* c, const QString& testo) { c->setCurrentIndex(c->findText(testo)); }

}  // namespace brivanto::test
