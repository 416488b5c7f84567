#pragma once

#include <QByteArrayList>
#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "cp1252.h"
#include "cu_kscu.h"
#include "valori_prova.h"

// A small CU supply and readers of the file it becomes, shared by the
// tests of the writer and of the reader.
namespace brivanto::test {

inline AnagraficaSostituto sostitutoProva() {
  return {.codiceFiscale = QStringLiteral("01234567897"),
          .denominazione = QString::fromUtf8("A.S.D. Polisportiva Forlì"),
          .cognome = {},
          .nome = {},
          .comune = QString::fromUtf8("Forlì"),
          .provincia = QStringLiteral("FC"),
          .indirizzo = QStringLiteral("Via Giuseppe Garibaldi 12"),
          .cap = QStringLiteral("47121"),
          .codiceAteco = QStringLiteral("93.12.00"),
          .email = QStringLiteral("segreteria@polisportiva.it")};
}

inline RappresentanteCU rappresentanteProva() {
  return {QStringLiteral("Bianchi"), QStringLiteral("Anna"), QStringLiteral("BNCNNA70A41D704Y"), 1};
}

inline DatiInvio invioDiretto() { return {DatiInvio::invioDiretto, QStringLiteral("01234567897"), 0, {}}; }

inline AnagraficaPercettore percettoreProva(const char* cognome, const char* codiceFiscale) {
  return {.codiceFiscale = QString::fromLatin1(codiceFiscale),
          .denominazione = {},
          .cognome = QString::fromUtf8(cognome),
          .nome = QStringLiteral("Mario"),
          .sesso = QStringLiteral("M"),
          .dataNascita = QStringLiteral("01/01/1980"),
          .provinciaNascita = QStringLiteral("RM"),
          .comuneNascita = QStringLiteral("Roma"),
          .cfRappresentante = {},
          .domicilioAnno = {},
          .domicilioAnnoSuccessivo = {}};
}

inline CertificazioneCU certificazioneProva(const char* lordo) {
  CertificazioneCU c;
  c.data = QStringLiteral("28/02/2020");
  c.causale = QStringLiteral("N");
  c.lordo = euro(lordo);
  return c;
}

// The agent sending its own supply, with its representative and no one paid.
inline ksCU fornituraProva() {
  ksCU cu;
  cu.Sostituto(sostitutoProva());
  cu.SostitutoRappresentante(rappresentanteProva());
  cu.Intermediario(invioDiretto());
  return cu;
}

inline QByteArray contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a file, each without its CR LF.
inline QByteArrayList recordDelFile(const QString& percorso) {
  QByteArrayList righe = contenuto(percorso).split('\n');
  if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
  for (QByteArray& r : righe)
    if (r.endsWith('\r')) r.chop(1);
  return righe;
}

// The lines of a file written with CR LF, without the empty one after the last.
inline QStringList righe(const QByteArray& file) {
  QStringList r = daCp1252(file).split(QStringLiteral("\r\n"));
  if (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
  return r;
}

// Positions `da` to `a` of a record, counted from 1.
inline QString posizioni(const QByteArray& record, int da, int a) { return daCp1252(record.mid(da - 1, a - da + 1)); }

using Campi = std::vector<std::pair<QString, QString>>;

// The non-positional fields of a record D or H: code and value.
inline Campi campiDelRecord(const QByteArray& record) {
  Campi campi;
  for (int da = 90; da + 23 <= 1897; da += 24) {
    const QString codice = posizioni(record, da, da + 7);
    if (codice.trimmed().isEmpty()) break;
    campi.emplace_back(codice, posizioni(record, da + 8, da + 23));
  }
  return campi;
}

// The values of one code, in order.
inline QStringList valori(const Campi& campi, const char* codice) {
  QStringList v;
  for (const auto& [c, valore] : campi)
    if (c == QLatin1String(codice)) v << valore;
  return v;
}

}  // namespace brivanto::test
