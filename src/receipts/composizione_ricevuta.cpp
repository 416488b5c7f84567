#include "composizione_ricevuta.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

#include "ambiente_dati.h"
#include "date.h"
#include "documento_html.h"
#include "impostazioni.h"
#include "interazione.h"
#include "motore_ritenute.h"
#include "orologio.h"
#include "ricerche.h"
#include "sessione.h"
#include "testi_ricevuta.h"

namespace brivanto {

namespace {

// The runs of this program begin so: its workstation and its process.
QString prefissoGiri(const Contesto& c) {
  return QStringLiteral("%1.%2.").arg(c.sessione.idPostazione).arg(QCoreApplication::applicationPid());
}

}  // namespace

GiroStampaRicevute::GiroStampaRicevute(const Contesto& c)
    : c_(c),
      codice_(prefissoGiri(c) + QUuid::createUuid().toString(QUuid::Id128)),
      lettura_(c.db, QStringLiteral("composizione")),
      comandi_(c.db) {
  const QVariantList vecchi{prefissoGiri(c) + u'%', valoreDataOra(c.orologio.adesso().addDays(-1))};
  const QString dove = QStringLiteral(" where giro like ? or quando < ?");
  Transazione t(c.db);
  c.interazione.cursoreAttesa(true);
  // A reset that fails leaves marks of an earlier run on receipts, which no
  // run prints: the new run goes on.
  if (t.attiva() &&
      c.db.strSQL3.esegui(QStringLiteral("update ricevute set daStampare = 0, nomeFile = '', dataPRINT = '' where id in "
                                         "(select idRicevuta from ricevuteInStampa") +
                              dove + u')',
                          vecchi) &&
      c.db.strSQL3.esegui(QStringLiteral("delete from ricevuteInStampa") + dove, vecchi))
    t.conferma();
  c.interazione.cursoreAttesa(false);
}

Esito<QString> GiroStampaRicevute::nomeRicevuta(qint64 id) {
  if (!lettura_.esegui(QStringLiteral("select nominativo, meseRif, annoRif, deleted from ricevute where id = ?"), {id}))
    return Esito<QString>::fallito(QStringLiteral("Non è stato possibile leggere la ricevuta %1.").arg(id));
  if (lettura_.rs().fine()) return Esito<QString>::fallito(QStringLiteral("La ricevuta %1 non esiste.").arg(id));
  const RisultatoSQL& rs = lettura_.rs();
  const QString nome = QStringLiteral("La ricevuta di ") + rs.testo(QStringLiteral("nominativo")).trimmed() +
                       QStringLiteral(" (") + rs.testo(QStringLiteral("meseRif")) + u' ' +
                       QString::number(rs.intero(QStringLiteral("annoRif"))) + u')';
  if (rs.intero(QStringLiteral("deleted")) != 0)
    return Esito<QString>::fallito(nome + QStringLiteral(" è stata eliminata e non viene stampata."));
  return nome;
}

EsitoSemplice GiroStampaRicevute::preparaRicevuta(qint64 id) {
  const Esito<QString> nome = nomeRicevuta(id);
  if (!nome) return EsitoSemplice::fallito(nome.motivo());
  ComandoFisso& fonte = comandi_.preparaStampaRicevute;
  if (!fonte.esegui({id}) || fonte.rs().fine())
    return EsitoSemplice::fallito(*nome + QStringLiteral(" non viene stampata: mancano i dati del contratto, del "
                                                         "collaboratore o del centro sportivo a cui si riferisce."));
  const RisultatoSQL rs = fonte.rs();
  fonte.rs().chiudi();
  const Impostazioni& imp = c_.impostazioni;
  Ricerche ricerche(c_.db, imp);
  const qint64 idCentro = rs.intero(QStringLiteral("idCentro"));
  const qint64 idDip = rs.intero(QStringLiteral("idDip"));
  const QDate dataPag = leggiData(rs.campo(QStringLiteral("dataPag")));
  const QString cognome = rs.testo(QStringLiteral("cognome")), nomeDip = rs.testo(QStringLiteral("nome"));

  DatiDichiarazione d;
  d.tipoContratto = int(rs.intero(QStringLiteral("idTipoContratto")));
  d.cognome = cognome;
  d.nome = nomeDip;
  d.lNascita = rs.testo(QStringLiteral("lNascita"));
  d.dNascita = leggiData(rs.campo(QStringLiteral("dNascita")));
  d.codFiscale = rs.testo(QStringLiteral("codFiscale"));
  d.federazione = rs.testo(QStringLiteral("federazione"));
  d.ragioneSociale = rs.testo(QStringLiteral("ragioneSociale"));
  d.coni = rs.testo(QStringLiteral("coni"));
  d.dataContratto = leggiData(rs.campo(QStringLiteral("dataContratto")));
  d.indirizzoCollaboratore = ricerche.indirizzoStampa(idDip, Ricerche::Soggetto::collaboratore, {});
  d.indirizzoCentro = ricerche.indirizzoStampa(idCentro, Ricerche::Soggetto::centro, {.codiceFiscale = true});
  // No phrase for a receipt none of whose lines is to be printed.
  if (const QString righe =
          imp.opzPrintQual ? ricerche.descrizioneRigheRicevuta(id, imp.opzPrintCDCRic || imp.opzPrintSedRic ||
                                                                       imp.opzPrintDisRic)
                           : QString();
      !righe.isEmpty())
    d.qualifica = righe;
  const OpzioniDichiarazione o{imp.opzRicIndennita != 0, imp.opzRicSedeLegale != 0, imp.opzRicAmmGest != 0,
                               imp.opzPrDatiC != 0};

  const bool ritenuta = rs.importo(QStringLiteral("irpef")) + rs.importo(QStringLiteral("irpef2")) > Money();
  const QString indi3 =
      o.sedeLegale ? imp.opzRicTestoSede
                   : htmlRighe(ricerche.indirizzoStampa(idCentro, Ricerche::Soggetto::centro,
                                                         {.html = true, .codiceFiscale = true}));
  QString indi4;
  if (o.sedeLegale) {
    if (!lettura_.esegui(QStringLiteral("select codFiscale from centriSportivi where id = ?"), {idCentro}))
      return EsitoSemplice::fallito(*nome + QStringLiteral(" non è stata preparata per la stampa."));
    indi4 = imp.opzRicTestoUnita + QStringLiteral("C.F. ") +
            html(lettura_.rs().fine() ? QString() : lettura_.rs().testo(QStringLiteral("codFiscale")));
  }
  Transazione t(c_.db);
  const bool ok =
      t.attiva() &&
      c_.db.strSQL3.esegui(
          QStringLiteral("update ricevute set testo1 = ?, testo2 = ?, indi1 = ?, indi2 = ?, indi3 = ?, indi4 = ?, "
                         "strPag = ?, nominativo = ?, daStampare = 1, dataPRINT = ? where id = ?"),
          {testoDichiarazione(d, o),
           testoAutocertificazione(cognome, nomeDip, impostaSoglie(dataPag.year()).sogliaEsenzione, ritenuta),
           QStringLiteral("Spett.le"), htmlRighe(d.ragioneSociale), indi3, indi4,
           QStringLiteral("Data, ") + testoData(dataPag),
           QString(cognome + u' ' + nomeDip).replace(u'\'', u'`'), testoDataOra(c_.orologio.adesso()), id}) &&
      (composte_.contains(id) ||
       c_.db.strSQL3.esegui(QStringLiteral("insert into ricevuteInStampa (giro, idRicevuta, quando) values (?, ?, ?)"),
                            {codice_, id, adesso(c_.orologio)})) &&
      t.conferma();
  if (!ok) return EsitoSemplice::fallito(*nome + QStringLiteral(" non è stata preparata per la stampa."));
  if (!composte_.contains(id)) composte_ << id;
  return riuscito();
}

}  // namespace brivanto
