#include "cu_bpoint.h"

#include <QSet>

#include "cu_campi_fissi.h"
#include "funzioni_testo.h"

namespace brivanto {

namespace {

// The running number of QUADRI770 has three digits.
const int percipientiMassimi = 999;

QString flag(bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); }

// The legal representative as "name surname": the name up to the first
// blank, the surname after it.
struct Rappresentante {
  QString nome, cognome;
};

Esito<Rappresentante> rappresentante(const CentroCU& centro) {
  const QString r = centro.rappLegale.trimmed();
  const QString chi = QStringLiteral("del centro '") + centro.ragioneSociale.toUpper() + u'\'';
  const QString aggiorna = QStringLiteral("\r\nAggiornare i dati prima di proseguire!");
  if (r.isEmpty())
    return Esito<Rappresentante>::fallito(QStringLiteral("Il rappresentante legale ") + chi +
                                          QStringLiteral(" non è stato indicato.") + aggiorna);
  const qsizetype spazio = r.indexOf(u' ');
  if (spazio < 0)
    return Esito<Rappresentante>::fallito(
        QStringLiteral("Il rappresentante legale ") + chi + QStringLiteral(" è indicato come \"") + r +
        QStringLiteral("\": B.Point vuole il nome e il cognome, separati da uno spazio.") + aggiorna);
  return Rappresentante{r.left(spazio).trimmed(), r.mid(spazio).trimmed()};
}

// SOSTI770: the agent's record, 1,448 characters.
Esito<QString> recordSostituto(const CentroCU& centro, const QString& azienda) {
  const auto rappr = rappresentante(centro);
  if (!rappr) return Esito<QString>::fallito(rappr.motivo());
  const QString regione = centro.regione.toUpper();
  CampiFissiCU c;
  RecordFisso r;
  r.a(1, azienda).a(7, c.codice(centro.codiceFiscale, 16, QStringLiteral("codice fiscale"))).a(23, spazi(11));
  r.a(34, QStringLiteral("S")).a(35, CampiFissiCU::testo(centro.ragioneSociale, 50));
  r.a(85, CampiFissiCU::testo(centro.indirizzo, 28)).a(113, spazi(7)).a(120, CampiFissiCU::testo(centro.comune, 35));
  r.a(155, c.codice(centro.cap, 5, QStringLiteral("CAP")))
      .a(160, c.codice(centro.provincia, 2, QStringLiteral("provincia")));
  r.a(162, c.codice(centro.telefono, 20, QStringLiteral("telefono"))).a(182, spazi(20));
  r.a(202, c.codice(centro.email, 50, QStringLiteral("e-mail"))).a(252, spazi(213)).a(465, QStringLiteral("00000"));
  r.a(470, spazi(230)).a(700, CampiFissiCU::testo(rappr->cognome, 30)).a(730, CampiFissiCU::testo(rappr->nome, 20));
  r.a(750, c.codice(centro.cfRappresentante, 16, QStringLiteral("codice fiscale del rappresentante legale")));
  r.a(766, spazi(258)).a(1024, flag(regione.contains(QStringLiteral("AOSTA"))));
  r.a(1025, flag(regione == QStringLiteral("SARDEGNA"))).a(1026, flag(regione == QStringLiteral("SICILIA")));
  r.a(1027, spazi(19))
      .a(1046, QStringLiteral("N"))
      .a(1047, spazi(121))
      .a(1168, QStringLiteral("N"))
      .a(1169, spazi(280));
  const QString record = r.chiudi(1448);
  if (EsitoSemplice e = c.esito(QStringLiteral("Centro '") + centro.ragioneSociale + u'\''); !e)
    return Esito<QString>::fallito(e.motivo());
  return record;
}

class EsportazioneBPoint final : public EsportazioneCU {
 public:
  EsportazioneBPoint(const SostitutoEsportazioneCU& s, const QString& azienda, const QStringList& sostituto)
      : EsportazioneCU({{QStringLiteral("PERCI770"), {}},
                        {QStringLiteral("QUADRI770"), {}},
                        {QStringLiteral("SOSTI770"), sostituto}}),
        azienda_(azienda),
        anno_(QString::number(s.anno % 100).rightJustified(2, u'0')) {}

  EsitoSemplice scrivi(const RiepilogoPercipiente& p) override {
    if (numero_ == percipientiMassimi)
      return EsitoSemplice::fallito(QStringLiteral("Il file QUADRI770 di B.Point numera i percipienti con tre cifre: "
                                                   "non ne può contenere più di %1.")
                                        .arg(percipientiMassimi));
    const QString chiave = chiavePartitario(p);
    CampiFissiCU c;
    const QString anagrafica = recordPercipiente(p, chiave, c);
    const QString importi = recordQuadro(p, chiave, numero_ + 1, c);
    if (EsitoSemplice e = c.esito(p.nominativo()); !e) return e;
    chiavi_.insert(chiave);
    ++numero_;
    riga(0, anagrafica);
    riga(1, importi);
    return riuscito();
  }

 private:
  // The recipient's key: surname's first three letters and name's first
  // two. Two people whose letters coincide would become one partitario in
  // B.Point: the later one (in tax-code order) has the key's last letters
  // replaced by the smallest number no one has yet (ROSMA, ROSM1, ROSM2).
  QString chiavePartitario(const RiepilogoPercipiente& p) const {
    const QString sigla = CampiFissiCU::testo(p.siglaPartitario, 5);
    QString chiave = sigla;
    for (int n = 1; chiavi_.contains(chiave); ++n) {
      const QString numero = QString::number(n);
      chiave = (sigla.trimmed().left(5 - numero.size()) + numero).leftJustified(5, u' ');
    }
    return chiave;
  }

  // PERCI770: the recipient, 458 characters.
  QString recordPercipiente(const RiepilogoPercipiente& p, const QString& chiave, CampiFissiCU& c) const {
    // A foreign postcode is whole in the foreign address.
    const QString cap = p.estero ? CampiFissiCU::testo(p.cap, 5) : c.codice(p.cap, 5, QStringLiteral("CAP"));
    const QString provincia = c.codice(p.provincia, 2, QStringLiteral("provincia"));
    RecordFisso r;
    r.a(1, QStringLiteral("LA")).a(3, azienda_).a(9, chiave).a(14, spazi(11));
    r.a(25, CampiFissiCU::testo(p.cognome, 30)).a(55, CampiFissiCU::testo(p.nome, 20));
    r.a(75, c.codice(p.sesso, 1, QStringLiteral("sesso"))).a(76, CampiFissiCU::data(p.dataNascita));
    if (p.provinciaNascita.trimmed().isEmpty())
      r.a(84, spazi(51));
    else
      r.a(84, CampiFissiCU::testo(p.luogoNascita, 35))
          .a(119, c.codice(p.provinciaNascita, 2, QStringLiteral("provincia di nascita")))
          .a(121, spazi(14));
    r.a(135, c.codice(p.codiceFiscale, 16, QStringLiteral("codice fiscale"))).a(151, spazi(11));
    if (p.estero)
      r.a(162, CampiFissiCU::testo(p.indirizzo + u' ' + p.cap, 28))
          .a(190, spazi(49))
          .a(239, CampiFissiCU::testo(p.paeseEstero, 35))
          .a(274, c.codice(p.codiceTerStato, 20, QStringLiteral("codice dello stato estero")));
    else
      r.a(162, CampiFissiCU::testo(p.indirizzo, 28))
          .a(190, spazi(7))
          .a(197, CampiFissiCU::testo(p.comune, 35))
          .a(232, cap)
          .a(237, provincia)
          .a(239, spazi(55));
    r.a(294, spazi(20)).a(314, CampiFissiCU::testo(p.indirizzo, 28)).a(342, spazi(7));
    r.a(349, CampiFissiCU::testo(p.comune, 35)).a(384, cap);
    r.a(389, provincia).a(391, spazi(68));
    return r.chiudi(458);
  }

  // QUADRI770: the recipient's amounts, 2,098 characters.
  QString recordQuadro(const RiepilogoPercipiente& p, const QString& chiave, int numero, CampiFissiCU& c) const {
    const auto cent = [&c](Money m, const char* nome) { return c.centesimi(m, 11, QLatin1String(nome)); };
    RecordFisso r;
    r.a(1, QStringLiteral("LA")).a(3, anno_).a(5, azienda_).a(11, chiave).a(16, QStringLiteral(" "));
    r.a(17, QString::number(numero).rightJustified(3, u'0')).a(20, QStringLiteral("N"));
    r.a(21, c.codice(p.anno, 4, QStringLiteral("anno"))).a(25, QStringLiteral("N")).a(26, spazi(6));
    r.a(32, cent(p.lordo, "lordo")).a(43, zeri(11)).a(54, c.codice(p.codice, 1, QStringLiteral("codice")));
    r.a(55, cent(p.sommeNonSoggette(), "altre somme non soggette")).a(66, cent(p.totImponibile(), "imponibile"));
    r.a(77, cent(p.irpefAcconto, "ritenute a titolo d'acconto"))
        .a(88, cent(p.irpefImposta, "ritenute a titolo d'imposta"));
    r.a(99, zeri(11)).a(110, cent(p.addRegAcconto, "addizionale regionale a titolo d'acconto"));
    r.a(121, cent(p.addRegImposta, "addizionale regionale a titolo d'imposta")).a(132, zeri(11));
    r.a(143, cent(p.addComAcconto, "addizionale comunale a titolo d'acconto"));
    r.a(154, cent(p.addComImposta, "addizionale comunale a titolo d'imposta")).a(165, zeri(77));
    r.a(242, spazi(668)).a(910, QStringLiteral("100")).a(913, spazi(82)).a(995, zeri(33)).a(1028, spazi(16));
    r.a(1044, zeri(110)).a(1154, spazi(64)).a(1218, zeri(22)).a(1240, spazi(17)).a(1257, zeri(22));
    r.a(1279, spazi(1)).a(1280, zeri(110)).a(1390, spazi(709));
    return r.chiudi(2098);
  }

  QString azienda_;
  QString anno_;
  QSet<QString> chiavi_;
  int numero_ = 0;
};

}  // namespace

EsitoEsportazioneCU esportazioneBPoint(const SostitutoEsportazioneCU& s) {
  const QString azienda = s.codiceAzienda.trimmed();
  if (!soloCifre(azienda) || azienda.size() > 6)
    return EsitoEsportazioneCU::fallito(
        QStringLiteral("Il codice dell'azienda in B.Point (sei cifre) non è stato impostato o non è valido: \"") +
        azienda +
        QStringLiteral("\".\r\nChiedere all'assistenza di impostarlo (con il comando brivanto --opzioni "
                       "OPZ_CUBPOINTAZIENDA=codice) prima di esportare per B.Point."));
  const QString codice = azienda.rightJustified(6, u'0');
  QStringList sostituto;
  if (s.centro) {
    const auto record = recordSostituto(*s.centro, codice);
    if (!record) return EsitoEsportazioneCU::fallito(record.motivo());
    sostituto << *record;
  }
  return EsportazioneCUPtr(new EsportazioneBPoint(s, codice, sostituto));
}

}  // namespace brivanto
