/*
 * Prints a contract as HTML from a template kept in the database, or a preview of that template.
 * stampaContrattoDaModello gathers the template, centre, contract and collaborator, and writes
 * title, parties, premises, articles, signatures and footer in that order. Merge fields in the
 * items are replaced in layers: the bank fields, then those of one qualification, then the general
 * ones. An item that names a qualification field is worked out for each printable qualification; a
 * preview replaces the bank fields alone.
 */
#include "contratto_da_modello.h"

#include <QList>
#include <utility>

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "parti_contratto.h"
#include "ricerche.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// A merge field and what takes its place.
using Campi = QList<std::pair<QString, QString>>;

// The value goes through html() before the bold tags are put around it, so the tags themselves
// stay markup. An empty value still replaces its field, leaving nothing to read in its place.
QString grassetto(const QString& valore) { return QStringLiteral("<b>") + html(valore) + QStringLiteral("</b>"); }

// Replaces the fields in list order, each on the text as the previous ones left it. A field that
// is not in the list stays in the text as written, which is what lets the lists be applied in
// layers.
QString sostituisci(QString testo, const Campi& campi) {
  for (const auto& [campo, valore] : campi) testo.replace(campo, valore);
  return testo;
}

struct Modello {
  bool trovato = false;
  QString titolo;
  QString sottotitolo;
  QString titoloBreve;
  QString piepagina;
  // The size used when the template is missing or its column is null.
  int dimFont = 8;
  int pElenco = 0;
  int aElenco = 0;
  bool firma2 = false;
};

// The template, whether deleted or not: contracts made from a deleted
// template still print.
Modello leggiModello(Contesto c, qint64 id) {
  Modello m;
  QuerySlot s(c.db, QStringLiteral("modelloDocumento"));
  // A failed query and a missing row look alike to the caller: trovato stays false and the other
  // fields keep their defaults, so list style 0 applies.
  if (!s.esegui(QStringLiteral("select * from modelliContratti where id = ?"), {id}) || s.rs().fine()) return m;
  const RisultatoSQL& r = s.rs();
  m.trovato = true;
  m.titolo = r.testo(QStringLiteral("titolo"));
  m.sottotitolo = r.testo(QStringLiteral("sottotitolo"));
  m.titoloBreve = r.testo(QStringLiteral("titoloBreve"));
  m.piepagina = r.testo(QStringLiteral("piepagina"));
  if (!r.campo(QStringLiteral("dimFont")).isNull()) m.dimFont = int(r.intero(QStringLiteral("dimFont")));
  m.pElenco = int(r.intero(QStringLiteral("pElenco")));
  m.aElenco = int(r.intero(QStringLiteral("aElenco")));
  m.firma2 = r.intero(QStringLiteral("firma2")) == 1;
  return m;
}

struct Voce {
  QString testo;
  // The item belongs to the inner list, one level below the main one.
  bool sottoElenco = false;
};

QList<Voce> vociModello(Contesto c, qint64 idModello, const QString& tipo) {
  QList<Voce> voci;
  QuerySlot s(c.db, QStringLiteral("vociDocumento"));
  // The id settles the order of items that share the same ordine, so a reprint keeps their
  // sequence. A failed query gives an empty list, as a template without items does.
  if (!s.esegui(QStringLiteral("select testo, sottoElenco from testiModelli where idModello = ? and tipo = ? "
                               "and attivo = 1 and deleted = 0 order by ordine, id"),
                {idModello, tipo}))
    return voci;
  for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti())
    voci << Voce{r.testo(QStringLiteral("testo")), r.intero(QStringLiteral("sottoElenco")) == 1};
  return voci;
}

// The fields of each printable qualification. A row whose site or
// discipline is gone is printed with what is known: its pay must not
// vanish from the contract unnoticed.
QList<Campi> campiQualifiche(Contesto c, qint64 idContratto, ImportiContratto importi) {
  QList<Campi> righe;
  QuerySlot s(c.db, QStringLiteral("qualificheDocumento"));
  // Site and discipline are left joined, so their columns may be null; the qualification is inner
  // joined and must exist for the row to be returned. Ordering by id keeps the lines in the same
  // sequence for every item that repeats them.
  if (!s.esegui(QStringLiteral("select qualifiche.descrizione as qualifica, qualContr.idDisciplina, "
                               "discipline.descrizione as disciplina, sedi.sigla, sedi.idComune, sedi.idProvincia, "
                               "sedi.indirizzo, sedi.cap, qualContr.compenso, qualContr.percentuale, "
                               "qualContr.idUMcompenso from qualContr inner join qualifiche on qualContr.idQualifica = "
                               "qualifiche.id left join discipline on qualContr.idDisciplina = discipline.id "
                               "left join sedi on qualContr.idSede = sedi.id where qualContr.idContratto = ? "
                               "and qualContr.deleted = 0 and qualContr.stampaQual = 1 order by qualContr.id"),
                {idContratto}))
    return righe;
  Ricerche ricerche(c.db, c.impostazioni);
  for (RisultatoSQL& r = s.rs(); !r.fine(); r.avanti()) {
    const QString disciplina = r.testo(QStringLiteral("disciplina"));
    // Without a discipline the field is left blank, and its description is not looked up.
    const QString settore =
        disciplina.isEmpty()
            ? QString()
            : disciplina + u' ' + ricerche.descrizioneDisciplina(r.intero(QStringLiteral("idDisciplina")), -1, false, true);
    const Money percentuale = percentualeLetta(r.campo(QStringLiteral("percentuale")));
    // In these raw strings the backslashes are literal: a field is its name between two pairs of
    // them. The leading pair keeps the SEDE field from matching inside COM-SEDE, and COMPENSO from
    // matching inside UMCOMPENSO.
    Campi campi{
        {QStringLiteral(R"(\\QUALIFICA\\)"), grassetto(r.testo(QStringLiteral("qualifica")))},
        {QStringLiteral(R"(\\SEDE\\)"), grassetto(r.testo(QStringLiteral("sigla")))},
        {QStringLiteral(R"(\\COM-SEDE\\)"), grassetto(ricerche.nomeComune(r.intero(QStringLiteral("idComune"))))},
        {QStringLiteral(R"(\\PROV-SEDE\\)"), grassetto(ricerche.siglaProvincia(r.intero(QStringLiteral("idProvincia"))))},
        {QStringLiteral(R"(\\IND-SEDE\\)"), grassetto(r.testo(QStringLiteral("indirizzo")))},
        {QStringLiteral(R"(\\CAP-SEDE\\)"), grassetto(r.testo(QStringLiteral("cap")))},
        {QStringLiteral(R"(\\COMPENSO\\)"),
         QStringLiteral("<b>") + formatEuro(r.importo(QStringLiteral("compenso"))) + QStringLiteral(" Euro</b>")},
        {QStringLiteral(R"(\\PERCENTUALE\\)"), QStringLiteral("<b>") + formatEuro(percentuale) + QStringLiteral("%</b>")},
        {QStringLiteral(R"(\\UMCOMPENSO\\)"), grassetto(ricerche.descrizioneUM(r.intero(QStringLiteral("idUMcompenso"))))},
        {QStringLiteral(R"(\\SETTORE\\)"), grassetto(settore)},
    };
    // A contract that says neither leaves the field as it is.
    if (importi != ImportiContratto::nonIndicati)
      campi << std::pair{QStringLiteral(R"(\\NETTO-LORDO\\)"), importi == ImportiContratto::lordi
                                                                    ? QStringLiteral("<b> lordo </b>")
                                                                    : QStringLiteral("<b> netto </b>")};
    righe << campi;
  }
  return righe;
}

Campi campiGenerali(const CentroDocumento& ce, const CollaboratoreDocumento& dip, const ContrattoDocumento& k) {
  // The months are counted only between two valid dates in order; otherwise the duration is
  // printed blank. In the same way the total is blank, not a zero amount, when no contract was
  // found.
  const bool durata = k.inizio.isValid() && k.fine.isValid() && k.inizio <= k.fine;
  return {
      {QStringLiteral(R"(\\FEDERAZIONI\\)"), grassetto(ce.federazioni)},
      {QStringLiteral(R"(\\ENTI\\)"), grassetto(ce.entiProm)},
      {QStringLiteral(R"(\\DISCIPLINE\\)"), grassetto(ce.disciplina)},
      {QStringLiteral(R"(\\NOME-COGNOME\\)"), grassetto(dip.nominativo)},
      {QStringLiteral(R"(\\INIZIO\\)"), grassetto(testoData(k.inizio))},
      {QStringLiteral(R"(\\FINE\\)"), grassetto(testoData(k.fine))},
      {QStringLiteral(R"(\\DURATA\\)"), grassetto(durata ? QString::number(k.mesi()) : QString())},
      {QStringLiteral(R"(\\COMP-TOTALE\\)"), grassetto(k.trovato ? formatEuro(k.compTotale) : QString())},
  };
}

Campi campiBanca(const QString& iban, const QString& intestatario) {
  return {{QStringLiteral(R"(\\IBAN\\)"), grassetto(iban)},
          {QStringLiteral(R"(\\INTESTATARIO\\)"), grassetto(intestatario)}};
}

// The premises and articles: each item once, or once per qualification;
// a line equal to the one just written is not written again.
class Sezioni {
 public:
  // The document is held by reference and must outlive this object; the field lists are its own.
  Sezioni(DocumentoHTML& d, bool anteprima, Campi banca, Campi generali, QList<Campi> qualifiche)
      : d_(d), anteprima_(anteprima), banca_(std::move(banca)), generali_(std::move(generali)),
        qualifiche_(std::move(qualifiche)) {}

  // `memoriaPerVoce`: the memory of the last line is cleared before each
  // item (the premises), or kept across the items (the articles).
  void scrivi(const QList<Voce>& voci, int numeroStile, bool memoriaPerVoce) {
    const StileElenco stile = stileElenco(numeroStile);
    bool sottoElenco = false;
    d_.riga(stile.apertura);
    for (const Voce& v : voci) {
      // With the memory cleared, two equal premises are both written, while equal lines of one
      // premise, repeated for several qualifications, still become one.
      if (memoriaPerVoce) ultima_.clear();
      const QString testo = sostituisci(v.testo, banca_);
      // The inner list opens or closes only where the flag changes: for flags 0, 1, 1, 0 it opens
      // before the second item and closes before the fourth. A preview skips this and shows every
      // item on one level.
      if (!anteprima_ && v.sottoElenco != sottoElenco) {
        d_.riga(v.sottoElenco ? stile.apertura : stile.chiusura);
        sottoElenco = v.sottoElenco;
      }
      // The test looks at the text before the qualification fields are replaced, since afterwards
      // their names would be gone. A preview takes this branch for every item, so qualification
      // and general fields stay visible by name.
      if (anteprima_ || !voceDiQualifica(testo)) {
        riga(stile, anteprima_ ? testo : sostituisci(testo, generali_));
        continue;
      }
      // With no printable qualification the item is not written at all. With two of them, an item
      // that names only the pay gives two lines if the amounts differ and one if they, and so the
      // lines, are equal.
      for (const Campi& qualifica : qualifiche_) riga(stile, sostituisci(sostituisci(testo, qualifica), generali_));
    }
    // Closes an inner list that the last item left open, before the main list is closed.
    if (sottoElenco) d_.riga(stile.chiusura);
    d_.riga(stile.chiusura);
  }

 private:
  void riga(const StileElenco& stile, QString testo) {
    // Each carriage return becomes a line break. The text is taken by value because replace()
    // changes it, and the caller's item must stay as it was.
    const QString r = stile.voceAperta + testo.replace(u'\r', QStringLiteral("<br>")) + stile.voceChiusa;
    if (r != ultima_) d_.riga(r);
    // Updated even when the line was skipped, so a run of equal lines is written once. Only
    // neighbours are compared: for A, B, A all three are written.
    ultima_ = r;
  }

  DocumentoHTML& d_;
  bool anteprima_;
  Campi banca_;
  Campi generali_;
  QList<Campi> qualifiche_;
  QString ultima_;
};

QString aCapo(QString testo) { return testo.replace(u'\r', QStringLiteral("<br>")); }

// The first live centre and the newest contract, for the preview.
qint64 primoId(Contesto c, const QString& sql) {
  QuerySlot s(c.db, QStringLiteral("anteprimaDocumento"));
  // Gives 0 when the query fails or finds no row.
  return s.esegui(sql) && !s.rs().fine() ? s.rs().intero(QStringLiteral("id")) : 0;
}

QString paragrafoCentro(const CentroDocumento& ce) {
  QString t = QStringLiteral("<p>Tra <b>") + html(ce.ragioneSociale) + QStringLiteral("</b> con sede in <b>") +
              html(ce.indirizzo) + QStringLiteral("</b>");
  // The VAT number and the tax code bring their own comma and label, so a centre without one
  // leaves no empty label in the sentence.
  if (!ce.partitaIva().isEmpty()) t += QStringLiteral(", P.I. <b>") + html(ce.partitaIva()) + QStringLiteral("</b>");
  if (!ce.codFiscale.trimmed().isEmpty()) t += QStringLiteral(", C.F. <b>") + html(ce.codFiscale) + QStringLiteral("</b>");
  // The two lead-ins are the singular and plural wording for the legal representatives. Both end
  // with an opened bold tag, which the text that follows closes.
  return t +
         ce.rappresentanti(QStringLiteral(", in persona del suo legale rappresentante <b>"),
                           QStringLiteral(", nelle persone dei suoi legali rappresentanti <b>")) +
         QStringLiteral("</b> qui di seguito denominata <b><i>") + ce.tipoEnte +
         QStringLiteral("</i></b></p><p align=center>e</p>");
}

QString perTitoloBreve(const Modello& m) {
  // A blank short title drops the word "per" along with it, so the sentence does not end in a
  // dangling preposition.
  return m.titoloBreve.trimmed().isEmpty() ? QString() : QStringLiteral(" per <b>") + m.titoloBreve + QStringLiteral("</b>");
}

// The preview without a collaborator shows where his data will stand.
const QString ibanEsempio = QStringLiteral("IT60X0542811101000000123456");
const QString intestatarioEsempio = QStringLiteral("ROSSI MARIO");

// Only the person is made up: the short title still comes from the template being previewed.
QString paragrafoEsempio(const Modello& m) {
  return QStringLiteral("<p>il/la sig./sig.ra <b>COGNOME NOME</b> nato/a a <b>CITTA XYZ</b> il <b>11/04/1974</b>, "
                        "residente in <b>Via ABCDEFGHILM NOPQRST   00100 Roma (RM)</b>  - C.F. <b>RSSMRA74D11H501Z</b> "
                        " qui di seguito denominato <b><i>qualifica XYZ</i></b> ") +
         perTitoloBreve(m) + QStringLiteral("<title>NOME COGNOME (CODICE FISCALE)</title></p>");
}

QString paragrafoCollaboratore(const DocumentoHTML& d, const CollaboratoreDocumento& dip, const Modello& m) {
  return QStringLiteral("<p>il/la sig./sig.ra <b>") + html(dip.nominativo) + QStringLiteral("</b> ") + dip.residenza() +
         QStringLiteral(" di seguito denominato <b>collaboratore</b>") + perTitoloBreve(m) + QStringLiteral("</p>") +
         d.elementoTitolo(dip.nominativo, dip.codFiscale);
}

}  // namespace

StileElenco stileElenco(int stile) {
  const QString li = QStringLiteral("<li>"), fineLi = QStringLiteral("</li>");
  switch (stile) {
    case 0: return {QStringLiteral("<ul>"), li, fineLi, QStringLiteral("</ul>")};
    case 1: return {QStringLiteral("<ol type=1>"), li, fineLi, QStringLiteral("</ol>")};
    case 2: return {QStringLiteral("<OL TYPE=a>"), li, fineLi, QStringLiteral("</OL>")};
    case 3: return {QStringLiteral("<OL TYPE=I>"), li, fineLi, QStringLiteral("</OL>")};
    // Plain paragraphs in place of a list: nothing opens it, and an empty paragraph closes it.
    case 4: return {QString(), QStringLiteral("<p>"), QStringLiteral("</p>"), QStringLiteral("<p></p>")};
    // An unknown style gives four empty strings, so the items are still written, with no list
    // markup around them.
    default: return {};
  }
}

bool voceDiQualifica(const QString& testo) {
  // The last entry has no leading backslashes on purpose of matching: it is the common ending of
  // SEDE, COM-SEDE, PROV-SEDE, IND-SEDE and CAP-SEDE, so one test covers the five site fields.
  for (const char* campo : {R"(\\QUALIFICA\\)", R"(\\COMPENSO\\)", R"(\\SETTORE\\)", R"(\\PERCENTUALE\\)",
                            R"(\\UMCOMPENSO\\)", R"(\\NETTO-LORDO\\)", R"(SEDE\\)"})
    if (testo.contains(QLatin1String(campo))) return true;
  return false;
}

EsitoStampa stampaContrattoDaModello(Contesto c, const ContestoDocumento& x, bool anteprima, const QString& formato,
                                     StampaInCoda* coda) {
  DocumentoHTML d(c, coda);
  if (!d.apri(percorsoContratti(c, QStringLiteral("contrCOMPENSO_") + idSeiCifre(x.idContratto) + formato),
              primaRigaContratto(QStringLiteral("<body topmargin=0 leftmargin=10>"), versioneProgramma())))
    return EsitoStampa::fallito;
  if (d.inCoda()) d.riga(QString());
  const Modello m = leggiModello(c, x.idModello);
  // A missing template leaves out only the style and the heading; the parties, section headings
  // and signatures are still written.
  if (m.trovato) {
    d.stile(m.dimFont, QStringLiteral("Arial"));
    d.riga(QStringLiteral("<center><h3>") + aCapo(m.titolo) + QStringLiteral("</h3><h5>") + aCapo(m.sottotitolo) +
           QStringLiteral("</h5></center><p></p>"));
  }
  const qint64 idCentro =
      anteprima ? primoId(c, QStringLiteral("select id from centriSportivi where deleted = 0 order by id")) : x.idCentro;
  const CentroDocumento ce = centroDocumento(c, idCentro);
  if (ce.trovato) d.riga(paragrafoCentro(ce));
  const qint64 idContratto =
      anteprima ? primoId(c, QStringLiteral("select id from contratti order by id desc")) : x.idContratto;
  const ContrattoDocumento k = contrattoDocumento(c, idContratto);
  // The collaborator comes from the request even in a preview, so a preview asked for a known
  // person shows his data instead of the example.
  const CollaboratoreDocumento dip = collaboratoreDocumento(c, x.idDip);
  Campi banca;
  if (dip.trovato) {
    d.riga(paragrafoCollaboratore(d, dip, m));
    // An account with no holder named is taken as the collaborator's own, so his name fills the
    // holder field.
    banca = campiBanca(dip.iban, dip.intestatarioIBAN.trimmed().isEmpty() ? dip.nominativo : dip.intestatarioIBAN.trimmed());
  } else if (anteprima) {
    d.riga(paragrafoEsempio(m));
    banca = campiBanca(ibanEsempio, intestatarioEsempio);
  } else {
    d.riga(QString());
    // The bank fields are replaced by blanks, so their names do not show up in a printed contract.
    banca = campiBanca(QString(), QString());
  }
  // Built once the centre, contract and collaborator are read, since the general fields draw on
  // all three. One object serves both sections, so they share the same values and the memory of
  // the last line.
  Sezioni sezioni(d, anteprima, banca, campiGenerali(ce, dip, k), campiQualifiche(c, idContratto, k.importi));
  d.riga(QStringLiteral("<p align=center><b>Premesso che</b></p>"));
  // Type P holds the premises and type A, further down, the articles; each has its own list style
  // in the template. Here the line memory is cleared for each item, while for the articles equal
  // neighbouring items are written once.
  sezioni.scrivi(vociModello(c, x.idModello, QStringLiteral("P")), m.pElenco, true);
  d.riga(QStringLiteral("<p align=center><b>Tutto ciò premesso tra le parti si stipula e si conviene quanto segue:</b></p>"));
  sezioni.scrivi(vociModello(c, x.idModello, QStringLiteral("A")), m.aElenco, false);
  d.riga(QStringLiteral("<p><i>Letto, confermato e sottoscritto in data: ") + testoData(k.dataContratto) +
         QStringLiteral("</i></p><p></p>"));
  d.riga(tabellaFirme(QStringLiteral("Il Collaboratore"), ce.soggettoEnte, ce.dueRappresentanti));
  if (!m.piepagina.trimmed().isEmpty()) {
    d.riga(QStringLiteral("<p></p>"));
    d.riga(QStringLiteral("<p>") + m.piepagina + QStringLiteral("</p>"));
    // The second signature table belongs to the footer: with a blank footer it is not written,
    // whatever firma2 says.
    if (m.firma2)
      d.riga(QStringLiteral("<p></p>") +
             tabellaFirme(QStringLiteral("Il Collaboratore"), QStringLiteral("La Società"), ce.dueRappresentanti));
  }
  // The results of the single lines are not looked at here: the outcome of the print is the one
  // chiudi() gives.
  return d.chiudi();
}

}  // namespace brivanto
