#include "sr_xml.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <memory>
#include <utility>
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

// The reader's reason in Italian: its own words are English ("Start tag
// expected."), each put in ours; a reason it may give that is not among
// them is said by its kind. Ours (raised while reading) are already Italian.
QString motivoLettore(const QXmlStreamReader& r) {
  if (r.error() == QXmlStreamReader::CustomError) return estrattoTesto(r.errorString(), 0, 2 * caratteriEstratto);
  // The reader's text, "%1" and "%2" standing for what it quotes.
  static const std::pair<const char*, const char*> motivi[] = {
      {"Start tag expected.", "era atteso un elemento XML"},
      {"Extra content at end of document.", "altro contenuto dopo la fine del documento"},
      {"Opening and ending tag mismatch.", "un elemento si chiude con un nome diverso da quello con cui si apre"},
      {"Premature end of document.", "il documento si interrompe prima della fine"},
      {"Invalid XML character.", "carattere non ammesso in un documento XML"},
      {"Invalid XML name.", "nome di elemento non valido"},
      {"Invalid character reference.", "riferimento a un carattere non valido"},
      {"Invalid entity value.", "valore di entità non valido"},
      {"Entity '%1' not declared.", "entità non dichiarata"},
      {"Reference to unparsed entity '%1'.", "riferimento a un'entità non ammessa"},
      {"Reference to external entity '%1' in attribute value.", "riferimento a un'entità esterna"},
      {"Self-referencing entity detected.", "entità che rimanda a se stessa"},
      {"Entity expands to more characters than the entity expansion limit.", "entità troppo estesa"},
      {"Attribute '%1' redefined.", "attributo ripetuto"},
      {"Namespace prefix '%1' not declared", "prefisso di spazio dei nomi non dichiarato"},
      {"Illegal namespace declaration.", "dichiarazione di spazio dei nomi non valida"},
      {"XML declaration not at start of document.", "dichiarazione XML non all'inizio del documento"},
      {"Invalid attribute in XML declaration.", "attributo non valido nella dichiarazione XML"},
      {"Invalid XML version string.", "versione XML non valida"},
      {"Unsupported XML version.", "versione XML non supportata"},
      {"Encoding %1 is unsupported", "codifica dei caratteri non supportata"},
      {"%1 is an invalid encoding name.", "codifica dei caratteri non valida"},
      {"Encountered incorrectly encoded content.", "caratteri non validi per la codifica del documento"},
      {"Sequence ']]>' not allowed in content.", "sequenza ']]>' non ammessa nel testo"},
      {"Expected character data.", "era atteso del testo"},
      {"Expected %1, but got '%2'.", "testo diverso da quello atteso"},
      {"Unexpected '%1'.", "carattere o testo inatteso"},
      {"Invalid document.", "documento non valido"},
  };
  const QString inglese = r.errorString();
  for (const auto& [suo, nostro] : motivi) {
    const QString testo = QString::fromUtf8(suo);
    const qsizetype primo = testo.indexOf(u'%');
    const bool uguale = primo < 0 ? inglese == testo
                                  : inglese.startsWith(testo.left(primo)) &&
                                        inglese.endsWith(testo.mid(testo.lastIndexOf(u'%') + 2));
    if (uguale) return QString::fromUtf8(nostro);
  }
  return r.error() == QXmlStreamReader::PrematureEndOfDocumentError
             ? QStringLiteral("il documento si interrompe prima della fine")
             : QStringLiteral("il documento non è XML ben formato");
}

// The reader's reason, then where it stopped: the line and column and a
// short excerpt around that place. A reply may be one line of megabytes,
// and the message quotes only a few dozen characters of it.
QString motivoLettura(const QXmlStreamReader& r, const QByteArray& documento) {
  if (documento.trimmed().isEmpty()) return QStringLiteral("La risposta di SportRick è vuota.");
  return QStringLiteral("Risposta di SportRick non leggibile: ") + motivoLettore(r) +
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
