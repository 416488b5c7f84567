#include "sr_xml.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "estratto_testo.h"

namespace brivanto {

namespace {

// A reply of SportRick is a list of records of a few levels. Deeper nesting
// (or a larger body, byteMassimiSR) is no reply of its: refused before it
// can exhaust the stack (the reader descends once per level) or the memory.
constexpr int livelliMassimi = 64;

struct Elemento {
  QString nome;
  QString testo;  // every text it holds, its descendants' too
  int nodi = 0;   // child elements and pieces of text that are not blank
  std::vector<std::unique_ptr<Elemento>> figli;
};

// The line `numero` of the document (from 1), decoded, as the reader
// counts lines: each ends at a line feed, or at a carriage return that no
// line feed follows.
QString rigaDocumento(const QByteArray& documento, qint64 numero) {
  qsizetype inizio = 0;
  for (qint64 riga = 1; inizio <= documento.size(); ++riga) {
    qsizetype fine = inizio;
    while (fine < documento.size() && documento[fine] != '\n' && documento[fine] != '\r') ++fine;
    if (riga == numero) return QString::fromUtf8(QByteArrayView(documento).sliced(inizio, fine - inizio));
    if (fine + 1 < documento.size() && documento[fine] == '\r' && documento[fine + 1] == '\n') ++fine;
    inizio = fine + 1;
  }
  return {};
}

// The reader's reason, then where it stopped: the line and column and a
// short excerpt around that place. A reply may be one line of megabytes,
// and the message quotes only a few dozen characters of it.
QString motivoLettura(const QXmlStreamReader& r, const QByteArray& documento) {
  if (documento.trimmed().isEmpty()) return QStringLiteral("La risposta di SportRick è vuota.");
  return QStringLiteral("Risposta di SportRick non leggibile: ") +
         estrattoTesto(r.errorString(), 0, 2 * caratteriEstratto) +
         QStringLiteral("\r\nLinea %1, colonna %2\r\n").arg(r.lineNumber()).arg(r.columnNumber() + 1) +
         estrattoTesto(rigaDocumento(documento, r.lineNumber()), r.columnNumber());
}

// The element the reader stands on, read whole; `livello` is its depth, the
// root's 1.
std::unique_ptr<Elemento> leggiElemento(QXmlStreamReader& r, int livello) {
  if (livello > livelliMassimi) {
    r.raiseError(QStringLiteral("elementi annidati oltre %1 livelli").arg(livelliMassimi));
    return nullptr;
  }
  auto e = std::make_unique<Elemento>();
  e->nome = r.name().toString();
  bool testoContato = false;
  while (r.readNext() != QXmlStreamReader::Invalid) {
    if (r.isEndElement()) return e;
    if (r.isStartElement()) {
      auto figlio = leggiElemento(r, livello + 1);
      if (!figlio) return nullptr;
      e->testo += figlio->testo;
      e->figli.push_back(std::move(figlio));
      ++e->nodi;
      testoContato = false;
    } else if (r.isCharacters() && !r.isWhitespace()) {
      e->testo += r.text();
      if (!testoContato) ++e->nodi;
      testoContato = true;
    }
  }
  return nullptr;
}

void seleziona(const Elemento& e, const QStringList& passi, int passo, QList<const Elemento*>& trovati) {
  if (passo == passi.size()) {
    trovati << &e;
    return;
  }
  for (const auto& f : e.figli)
    if (f->nome == passi[passo]) seleziona(*f, passi, passo + 1, trovati);
}

RecordSR campi(const Elemento& record) {
  RecordSR r;
  for (const auto& f : record.figli)
    if (f->nodi < 2) r << CampoSR{f->nome, f->testo};
  return r;
}

}  // namespace

QString motivoRispostaSREnorme() {
  return QStringLiteral("Risposta di SportRick non leggibile: supera i %1 MB.").arg(byteMassimiSR / (1024 * 1024));
}

Esito<QList<RecordSR>> leggiRecordSR(const QByteArray& documento, const QString& percorso) {
  if (documento.size() > byteMassimiSR) return Esito<QList<RecordSR>>::fallito(motivoRispostaSREnorme());
  QXmlStreamReader r(documento);
  std::unique_ptr<Elemento> radice;
  while (!r.atEnd() && !r.hasError()) {
    r.readNext();
    if (r.isStartElement() && !radice) {
      radice = leggiElemento(r, 1);
      if (!radice) break;
    }
  }
  if (r.hasError() || !radice) return Esito<QList<RecordSR>>::fallito(motivoLettura(r, documento));
  const QStringList passi = percorso.split(u'/');
  if (radice->nome != passi.first())
    return Esito<QList<RecordSR>>::fallito(QStringLiteral("SportRick ha risposto con un documento inatteso (") +
                                           estrattoTesto(radice->nome) + QStringLiteral(" invece di ") + passi.first() +
                                           QStringLiteral(")."));
  QList<const Elemento*> trovati;
  seleziona(*radice, passi, 1, trovati);
  QList<RecordSR> record;
  for (const Elemento* e : trovati) record << campi(*e);
  return record;
}

}  // namespace brivanto
