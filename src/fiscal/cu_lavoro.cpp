#include "cu_lavoro.h"

#include <QStringList>
#include <QVariant>

#include "ambiente_dati.h"
#include "cu_kscu.h"
#include "cu_riepilogo.h"
#include "date.h"
#include "dialetto.h"
#include "funzioni_testo.h"
#include "ricerche.h"

namespace brivanto {

namespace {

const QString colonneSostituto = QStringLiteral(
    "so_codicefiscale TEXT, so_denominazione TEXT, so_cognome TEXT, so_nome TEXT, so_comune TEXT, "
    "so_provincia TEXT, so_cap TEXT, so_indirizzo TEXT, so_mail TEXT, so_ateco TEXT, so_rappr_nome TEXT, "
    "so_rappr_cognome TEXT, so_rappr_cf TEXT, so_rappr_carica TEXT, so_annocu TEXT, "
    "idUtente INTEGER NOT NULL DEFAULT 0");

// Amounts as INTEGER ten-thousandths, like every amount of the database.
const char* const importiCertificazione[] = {
    "ce_lordo",           "ce_sommenonsoggette", "ce_ritenutaimposta", "ce_addregimposta", "ce_addcomimposta",
    "ce_ritenutaacconto", "ce_addregacconto",    "ce_addcomacconto",   "ce_altresomme",    "ce_ritenutasospesa",
    "ce_addregsospesa",   "ce_addcomsospesa",    "ce_speserimborsate"};

QString colonneCertificazioni() {
  QStringList c{QStringLiteral("ce_idsostituto INTEGER NOT NULL DEFAULT 0")};
  for (const char* t : {"ce_anno", "ce_data", "ce_nome", "ce_cognome", "ce_denominazione", "ce_nascita_data",
                        "ce_nascita_comune", "ce_nascita_provincia", "ce_sesso", "ce_codicefiscale", "ce_rappr_cf",
                        "ce_dom18_comune", "ce_dom19_comune", "ce_dom18_provincia", "ce_dom19_provincia",
                        "ce_dom18_codice", "ce_dom19_codice", "ce_causale", "ce_codice"})
    c << QLatin1String(t) + QStringLiteral(" TEXT");
  for (const char* m : importiCertificazione) c << QLatin1String(m) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
  return c.join(QStringLiteral(", "));
}

QString segnaposto(int n) {
  QStringList s;
  for (int i = 0; i < n; ++i) s << QStringLiteral("?");
  return s.join(QStringLiteral(", "));
}

// What the agent's centre lacks for the supply; "" when nothing.
QString difettoCentro(const RisultatoSQL& rs) {
  const QString centro = u'\'' + rs.testo(QStringLiteral("ragionesociale")).toUpper() + u'\'';
  QString difetto;
  if (rs.testo(QStringLiteral("Rappr_nome")).trimmed().isEmpty() ||
      rs.testo(QStringLiteral("Rappr_cognome")).trimmed().isEmpty())
    difetto = QStringLiteral("Il nominativo del rappresentante legale del centro ") + centro +
              QStringLiteral(" è incompleto.");
  else if (rs.testo(QStringLiteral("ateco")).trimmed().isEmpty())
    difetto = QStringLiteral("Il codice attività ATECO del centro ") + centro + QStringLiteral(" non è stato indicato.");
  else if (rs.testo(QStringLiteral("cfRappresentante")).trimmed().size() <= 15)
    difetto = QStringLiteral("Il codice fiscale del rappresentante legale del centro ") + centro +
              QStringLiteral(" non è stato indicato.");
  return difetto.isEmpty() ? difetto : difetto + QStringLiteral("\r\nAggiornare i dati prima di proseguire!");
}

}  // namespace

LavoroTelematicoCU::LavoroTelematicoCU(AmbienteDati& db, Ricerche& ricerche) : db_(db), ricerche_(ricerche) {}

LavoroTelematicoCU::~LavoroTelematicoCU() {
  if (!preparato_) return;
  QuerySlot slot(db_, QStringLiteral("lavoroCU"));
  for (const char* t : {"certificazioni", "sostituto"}) slot.esegui(QStringLiteral("DROP TABLE ") + QLatin1String(t));
}

EsitoSemplice LavoroTelematicoCU::prepara() {
  QuerySlot slot(db_, QStringLiteral("lavoroCU"));
  const auto crea = [&](const char* tabella, const QString& colonne) {
    return slot.esegui(QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                           .arg(QLatin1String(tabella),
                                dialetto::traduciDDL(db_.motore(), dialetto::colonnaId() + QStringLiteral(", ") + colonne)));
  };
  preparato_ = crea("sostituto", colonneSostituto);
  if (preparato_ && !crea("certificazioni", colonneCertificazioni())) {
    const QString motivo = slot.ultimoErrore().text();
    slot.esegui(QStringLiteral("DROP TABLE sostituto"));
    preparato_ = false;
    return EsitoSemplice::fallito(QStringLiteral("Non è stato possibile preparare il file telematico: ") + motivo);
  }
  if (!preparato_)
    return EsitoSemplice::fallito(QStringLiteral("Non è stato possibile preparare il file telematico: ") +
                                  slot.ultimoErrore().text());
  return riuscito();
}

Esito<SostitutoCU> LavoroTelematicoCU::registraSostituto(const QList<qint64>& idCentri, int anno, int idUtente) {
  QVariantList ids;
  for (qint64 id : idCentri) ids << id;
  QuerySlot slot(db_, QStringLiteral("sostitutoCU"));
  if (!slot.esegui(QStringLiteral("select * from centriSportivi where id in (") + segnaposto(ids.size()) +
                       QStringLiteral(") order by id desc"),
                   ids))
    return Esito<SostitutoCU>::fallito(slot.ultimoErrore().text());
  RisultatoSQL& rs = slot.rs();
  if (rs.fine()) return SostitutoCU{};
  if (const QString difetto = difettoCentro(rs); !difetto.isEmpty()) return SostitutoCU{0, difetto};
  const auto t = [&rs](const char* c) { return rs.testo(QLatin1String(c)).toUpper(); };
  const QVariantList valori = {t("codfiscale"),
                               t("ragionesociale"),
                               ricerche_.nomeComune(rs.intero(QStringLiteral("IDcomune"))).toUpper(),
                               ricerche_.siglaProvincia(rs.intero(QStringLiteral("IDprovincia"))).toUpper(),
                               capCU(rs.testo(QStringLiteral("cap"))).toUpper(),
                               t("indirizzo"),
                               t("email"),
                               t("ateco"),
                               t("Rappr_nome"),
                               t("Rappr_cognome"),
                               QString(t("cfRappresentante")).remove(u' '),
                               QStringLiteral("01"),
                               QString::number(anno),
                               idUtente};
  QuerySlot scrittura(db_, QStringLiteral("lavoroCU"));
  if (!scrittura.esegui(QStringLiteral("insert into sostituto (so_codicefiscale, so_denominazione, so_comune, "
                                       "so_provincia, so_cap, so_indirizzo, so_mail, so_ateco, so_rappr_nome, "
                                       "so_rappr_cognome, so_rappr_cf, so_rappr_carica, so_annocu, idUtente) values (") +
                            segnaposto(valori.size()) + u')',
                        valori))
    return Esito<SostitutoCU>::fallito(QStringLiteral("Non è stato possibile registrare il sostituto d'imposta: ") +
                                       scrittura.ultimoErrore().text());
  return SostitutoCU{db_.ultimoID(QStringLiteral("sostituto")), {}};
}

EsitoSemplice LavoroTelematicoCU::registraCertificazione(qint64 idSostituto, const RiepilogoPercipiente& p) {
  // Born abroad: the tax code carries "Z" and the state's number in place
  // of the comune of birth.
  const QString provinciaNascita = p.codiceFiscale.mid(11, 1).compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0
                                       ? QStringLiteral("EE")
                                       : p.provinciaNascita;
  const QVariantList valori = {idSostituto,
                               p.anno,
                               p.dataExport,
                               p.nome,
                               p.cognome,
                               p.dataNascita,
                               p.luogoNascita,
                               p.sesso,
                               p.codiceFiscale,
                               p.comune,
                               p.comune,
                               p.provincia,
                               p.provincia,
                               p.lordo.valoreSQL(),
                               p.irpefImposta.valoreSQL(),
                               p.addRegImposta.valoreSQL(),
                               p.addComImposta.valoreSQL(),
                               p.irpefAcconto.valoreSQL(),
                               p.addRegAcconto.valoreSQL(),
                               p.addComAcconto.valoreSQL(),
                               provinciaNascita,
                               p.codiceCatastale,
                               p.codiceCatastale,
                               p.sommeNonSoggette().valoreSQL(),
                               p.causale,
                               p.codice,
                               p.speseRimborsate().valoreSQL()};
  QuerySlot scrittura(db_, QStringLiteral("lavoroCU"));
  if (!scrittura.esegui(
          QStringLiteral("insert into certificazioni (ce_idsostituto, ce_anno, ce_data, ce_nome, ce_cognome, "
                         "ce_nascita_data, ce_nascita_comune, ce_sesso, ce_codicefiscale, ce_dom18_comune, "
                         "ce_dom19_comune, ce_dom18_provincia, ce_dom19_provincia, ce_lordo, ce_ritenutaimposta, "
                         "ce_addregimposta, ce_addcomimposta, ce_ritenutaacconto, ce_addregacconto, "
                         "ce_addcomacconto, ce_nascita_provincia, ce_dom18_codice, ce_dom19_codice, ce_altresomme, "
                         "ce_causale, ce_codice, ce_speserimborsate) values (") +
              segnaposto(valori.size()) + u')',
          valori))
    return EsitoSemplice::fallito(QStringLiteral("Non è stato possibile registrare la certificazione di ") + p.cognome +
                                  u' ' + p.nome + QStringLiteral(": ") + scrittura.ultimoErrore().text());
  return riuscito();
}

QString LavoroTelematicoCU::nomeFileTelematico(int anno, const QString& cfSostituto) {
  return QStringLiteral("%1_cf%2.tel").arg(anno + 1).arg(soloAlfanumerici(cfSostituto).toUpper());
}

Esito<int> LavoroTelematicoCU::creaCU(const QString& cartella, qint64 idSostituto, int anno, const InvioCU& invio,
                                      const std::function<void(int, int)>& avanzamento) {
  QuerySlot slot(db_, QStringLiteral("creaCU"));
  if (!slot.esegui(QStringLiteral("select * from certificazioni, sostituto where ce_anno = ? and ce_idsostituto = ? "
                                  "and sostituto.id = certificazioni.ce_idsostituto order by ce_cognome, ce_nome"),
                   {QString::number(anno), idSostituto}))
    return Esito<int>::fallito(slot.ultimoErrore().text());
  RisultatoSQL& rs = slot.rs();
  if (rs.fine()) return 0;
  const auto t = [&rs](const char* c) { return rs.testo(QLatin1String(c)); };
  const auto m = [&rs](const char* c) { return rs.importo(QLatin1String(c)); };
  ksCU cu;
  const QString cfSostituto = t("so_codicefiscale");
  cu.Sostituto({cfSostituto, t("so_denominazione"), t("so_cognome"), t("so_nome"), t("so_comune"), t("so_provincia"),
                t("so_indirizzo"), t("so_cap"), t("so_ateco"), t("so_mail")});
  cu.SostitutoRappresentante({t("so_rappr_cognome"), t("so_rappr_nome"), t("so_rappr_cf"), t("so_rappr_carica").toInt()});
  if (invio.intermediario)
    cu.Intermediario({DatiInvio::invioIntermediario, invio.cfIntermediario, 1,
                      testoDataCompatta(leggiDataTesto(invio.dataImpegno))});
  else
    cu.Intermediario({DatiInvio::invioDiretto, cfSostituto, 0, QString()});
  const int totale = rs.numeroRighe();
  for (int fatti = 0; !rs.fine(); rs.avanti()) {
    cu.Percettore({t("ce_codicefiscale"), t("ce_denominazione"), t("ce_cognome"), t("ce_nome"), t("ce_sesso"),
                   t("ce_nascita_data"), t("ce_nascita_provincia"), t("ce_nascita_comune"), t("ce_rappr_cf"),
                   {t("ce_dom18_provincia"), t("ce_dom18_comune"), t("ce_dom18_codice")},
                   {t("ce_dom19_provincia"), t("ce_dom19_comune"), t("ce_dom19_codice")}});
    CertificazioneCU c;
    c.data = t("ce_data");
    c.causale = t("ce_causale");
    c.anno = t("ce_anno");
    c.lordo = m("ce_lordo");
    c.sommeRegimeConvenzionale = m("ce_sommenonsoggette");
    c.codice = t("ce_codice").toInt();
    c.altreSomme = m("ce_altresomme");
    c.ritenuteAcconto = m("ce_ritenutaacconto");
    c.ritenuteImposta = m("ce_ritenutaimposta");
    c.ritenuteSospese = m("ce_ritenutasospesa");
    c.addRegionaleAcconto = m("ce_addregacconto");
    c.addRegionaleImposta = m("ce_addregimposta");
    c.addRegionaleSospesa = m("ce_addregsospesa");
    c.addComunaleAcconto = m("ce_addcomacconto");
    c.addComunaleImposta = m("ce_addcomimposta");
    c.addComunaleSospesa = m("ce_addcomsospesa");
    // The expenses reimbursed are certified as the receipts hold them.
    c.speseRimborsate = m("ce_speserimborsate");
    cu.Certificazione(c);
    if (avanzamento) avanzamento(++fatti, totale);
  }
  if (const EsitoSemplice salvato = cu.Salva(QString::number(anno + 1), cartella, nomeFileTelematico(anno, cfSostituto));
      !salvato)
    return Esito<int>::fallito(salvato.motivo());
  if (const EsitoSemplice ricordato = ricordaInvio(cfSostituto, invio); !ricordato) return Esito<int>::fallito(ricordato.motivo());
  return totale;
}

// The sender is offered again next time, on every centre of the agent's
// tax code, deleted or not.
EsitoSemplice LavoroTelematicoCU::ricordaInvio(const QString& cfSostituto, const InvioCU& invio) {
  const bool ok =
      invio.intermediario
          ? db_.strSQL3.esegui(QStringLiteral("update centriSportivi set cfIntermediario = ?, dataImpegno = ?, "
                                              "tipoinvio = 10 where codFiscale = ?"),
                               {invio.cfIntermediario, invio.dataImpegno, cfSostituto})
          : db_.strSQL3.esegui(QStringLiteral("update centriSportivi set tipoinvio = 1 where codFiscale = ?"),
                               {cfSostituto});
  if (!ok)
    return EsitoSemplice::fallito(QStringLiteral("Il file telematico è stato creato, ma i dati di invio non sono stati "
                                                 "salvati sui centri sportivi: ") +
                                  db_.strSQL3.ultimoErrore().text());
  return riuscito();
}

}  // namespace brivanto
