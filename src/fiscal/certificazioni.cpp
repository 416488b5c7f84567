#include "certificazioni.h"

#include <QDir>
#include <QVariant>
#include <memory>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "cu_esportazioni.h"
#include "cu_riepilogo.h"
#include "date.h"
#include "impostazioni.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "posizioni_moduli.h"
#include "ricerche.h"
#include "schede_cu.h"
#include "sessione.h"
#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

const QString titoloCertificazione = QStringLiteral("Certificazione");

struct FormatoAnni {
  int tipo;
  const char* testo;
  int dal, al;  // tax years offered; 0, 0 for every year
  quint8 Impostazioni::*opzione = nullptr;  // the installation's option that offers it
};
const FormatoAnni formatiPerAnno[] = {
    {formatoCU::generico, "Software generico (CSV completo)", 0, 0},
    {formatoCU::ebridge, "[BETA] Software EBRIDGE (BUFFETTI)", 0, 0, &Impostazioni::opzCuEbridge},
    {formatoCU::bPoint, "[BETA] Software B.Point - Solution Platform", 0, 0, &Impostazioni::opzCuBPoint},
    {formatoCU::inaz2015, "Software INAZ 2015", 2015, 2015},
    {formatoCU::zucchetti, "Software ZUCCHETTI", 2016, 2017},
    {formatoCU::profis2017, "Software PROFIS (SISTEMI)", 2017, 2017},
    {formatoCU::teamSystem, "Software TEAMSYSTEM", 2017, 2019},
    {formatoCU::inaz, "Software INAZ", 2017, 2019},
    {formatoCU::profis2018, "Software PROFIS (SISTEMI)", 2018, 2018},
    {formatoCU::zucchetti2018, "Software ZUCCHETTI", 2018, 2019},
    {formatoCU::telematico, "File telematico AGENZIA DELLE ENTRATE", moduli::cu::primoAnnoTelematico,
     moduli::cu::ultimoAnnoTelematico},
    {formatoCU::profis2019, "Software PROFIS (SISTEMI)", 2019, 2019},
};

const QString esportazioneInterrotta =
    QStringLiteral("\r\nL'esportazione è stata interrotta: nessun file è stato creato.");


}  // namespace

Certificazioni::Certificazioni(const Contesto& contesto, SchedeAnagraficheCU& schede) : c_(contesto), schede_(schede) {}

QList<int> Certificazioni::anni() const {
  const int anno = c_.orologio.oggi().year();
  QList<int> l;
  for (int a = anno - 8; a <= anno - 1; ++a) l << a;
  return l;
}

int Certificazioni::annoPredefinito() const { return c_.orologio.oggi().year() - 1; }

void Certificazioni::caricaAgenti() {
  agenti_.clear();
  const Filtro autorizzati = filtroIdIn(QStringLiteral("id"), c_.impostazioni.centriAuth);
  QString sql = QStringLiteral("select id, NomeCentro, Sigla, codFiscale from centriSportivi where deleted = 0");
  if (!autorizzati.sql.isEmpty()) sql += QStringLiteral(" and ") + autorizzati.sql;
  QuerySlot slot(c_.db, QStringLiteral("agentiCU"));
  // One agent for every centre of one tax code, however it was typed.
  if (!slot.esegui(sql + QStringLiteral(" order by ") + codiceFiscaleSQL(QStringLiteral("codFiscale")) +
                       QStringLiteral(", id"),
                   autorizzati.valori))
    return;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QString codice = CodiceFiscale(rs.testo(QStringLiteral("codFiscale"))).testo();
    if (codice.isEmpty()) {
      c_.interazione.messaggio(
          QStringLiteral("Non è stato inserito il Codice Fiscale del centro sportivo: ") +
              rs.testo(QStringLiteral("NomeCentro")) +
              QStringLiteral(". Senza tale dato non è possibile procedere alla certificazione per questo centro "
                             "sportivo!\r\nAprire la scheda del Centro e aggiungere il codice fiscale."),
          titoloAttenzione, Icona::errore);
      continue;
    }
    const QString sigla = rs.testo(QStringLiteral("Sigla"));
    if (!agenti_.isEmpty() && agenti_.back().codiceFiscale == codice) {
      agenti_.back().testo += QStringLiteral("; ") + sigla;
    } else {
      agenti_.append({QStringLiteral("C.F.: ") + codice + QStringLiteral(" - ") + sigla, codice, {}});
    }
    agenti_.back().idCentri << rs.intero(QStringLiteral("id"));
  }
}

Elenco Certificazioni::collaboratori() {
  return elencoCombo(c_.db, 0, QStringLiteral("dipendenti"), opzioneTutti, QStringLiteral("id"),
                     QStringLiteral("cognome"), QStringLiteral("nome"));
}

QList<FormatoCU> Certificazioni::formati(int anno) const {
  QList<FormatoCU> l;
  for (const FormatoAnni& f : formatiPerAnno) {
    if (f.opzione && c_.impostazioni.*f.opzione == 0) continue;
    if (f.dal == 0 || (anno >= f.dal && anno <= f.al)) l.append({QString::fromUtf8(f.testo), f.tipo});
  }
  return l;
}

bool Certificazioni::sceltaCampo6(int anno) { return anno == 2019; }

QStringList Certificazioni::vociCampo6() {
  return {QStringLiteral("7 - Altri redditi non soggetti a ritenuta"),
          QStringLiteral("8 - Redditi esenti (somme che non costituiscono reddito)")};
}

InvioCU Certificazioni::invioSalvato(int agente) {
  InvioCU invio;
  if (agente < 0 || agente >= agenti_.size()) return invio;
  const Filtro centri = filtroIdIn(QStringLiteral("id"), [&] {
    QStringList ids;
    for (qint64 id : agenti_[agente].idCentri) ids << QString::number(id);
    return ids.join(u',');
  }());
  QuerySlot slot(c_.db, QStringLiteral("invioCU"));
  if (!slot.esegui(QStringLiteral("select cfIntermediario, dataImpegno, tipoinvio from centriSportivi where ") +
                       centri.sql + QStringLiteral(" order by id"),
                   centri.valori) ||
      slot.rs().fine())
    return invio;
  const RisultatoSQL& rs = slot.rs();
  invio.intermediario = rs.intero(QStringLiteral("tipoinvio")) > 1;
  invio.cfIntermediario = CodiceFiscale(rs.testo(QStringLiteral("cfIntermediario"))).testo();
  invio.dataImpegno = testoData(leggiDataTesto(rs.testo(QStringLiteral("dataImpegno"))));
  return invio;
}

std::optional<Rifiuto> Certificazioni::valida(const SceltaCU& s) const {
  const auto errore = [](const char* testo, const char* focus = "") {
    return Rifiuto{QString::fromUtf8(testo), QString::fromUtf8(focus), titoloAttenzione, Icona::errore};
  };
  if (!abilitato(7, c_.impostazioni, c_.sessione))
    return Rifiuto{testoNonAutorizzatoFunzionalita, QString(), QString(), Icona::nessuna};
  if (!s.conferma)
    return errore("Prima di procedere è necessario accettare la dichiarazione di presa visione in alto a questa "
                  "schermata.");
  if (s.agente < 0 || s.agente >= agenti_.size()) return errore("Specificare un centro sportivo!", "cCentri");
  if (s.tipoExport <= 0) return errore("Specificare un formato di compatibilità del file!", "listSoftware");
  if (s.tipoExport != formatoCU::telematico) return std::nullopt;
  if (s.intermediario) {
    const QDate impegno = leggiDataTesto(s.dataImpegno);
    // A person's 16 characters or the 11 digits of a company or an
    // assistance centre, each with its check character right.
    if (!CodiceFiscale(s.cfIntermediario).valido())
      return errore("Il codice fiscale dell'intermediario non è valido!", "tCFintermediario");
    if (!s.dataImpegno.trimmed().isEmpty() && !impegno.isValid())
      return errore("La data di impegno non è valida!", "tDimpegno");
    if (!impegno.isValid() || impegno < QDate(2018, 1, 1))
      return errore("La data di impegno non può essere inferiore al 01/01/2018!", "tDimpegno");
  } else if (!leggiDataTesto(s.dataTrasmissione).isValid()) {
    return errore("La data di trasmissione non è valida!", "tDtrasmissione");
  }
  return std::nullopt;
}

void Certificazioni::creaFileEsportazione(const SceltaCU& s, const std::function<void(int, int)>& avanzamento) {
  if (const auto rifiuto = valida(s)) {
    rifiutoDetto(c_.interazione, *rifiuto);
    return;
  }
  QString testoFormato;
  for (const FormatoCU& f : formati(s.anno))
    if (f.tipo == s.tipoExport) testoFormato = f.testo;
  QString descrizione = QStringLiteral("Creazione file ") + testoFormato +
                        QStringLiteral(" per trasmissione telematica per anno ") + QString::number(s.anno) +
                        QStringLiteral(" del centro ") + agenti_[s.agente].testo;
  LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(7, descrizione, QStringLiteral("N"));
  esporta(s, avanzamento);
}

QString Certificazioni::cartellaUscita(const SceltaCU& s) const {
  if (s.cartellaScelta && !s.cartella.trimmed().isEmpty()) return s.cartella;
  const QString cartella = QDir(c_.sessione.cartellaExport).filePath(QStringLiteral("CU"));
  QDir().mkpath(cartella);
  return cartella;
}

// exportCertificazione: the recipients' cards, the agent (telematic file),
// the files, one summary per recipient, the closing step and the outcome.
// A stop leaves no file behind.
void Certificazioni::esporta(const SceltaCU& s, const std::function<void(int, int)>& avanzamento) {
  Interazione& ui = c_.interazione;
  const AttesaInterazione attesa(ui);
  const auto ferma = [&](const QString& messaggio) {
    if (avanzamento) avanzamento(0, 0);
    ui.messaggio(messaggio, titoloAttenzione, Icona::errore);
  };
  const AgenteCU& agente = agenti_[s.agente];
  RichiestaCU r;
  r.idCentri = agente.idCentri;
  r.cfSostituto = agente.codiceFiscale;
  r.anno = s.anno;
  r.idDip = s.idDip;
  r.codice = codiceAltreSomme(s.anno, s.campo6);
  const QDate trasmissione = leggiDataTesto(s.dataTrasmissione);
  r.dataExport = trasmissione.isValid() ? testoData(trasmissione) : testoData(c_.orologio.oggi());
  r.oraExport = trasmissione.isValid() ? QStringLiteral("00:00:01")
                                       : c_.orologio.adesso().time().toString(QStringLiteral("hh:mm:ss"));
  Ricerche ricerche(c_.db, c_.impostazioni);
  RaccoltaCU raccolta(c_.db, c_.impostazioni, ricerche);

  const auto incompleta = raccolta.verificaPercipienti(r);
  if (!incompleta) return ferma(incompleta.motivo());
  if (*incompleta) {
    ferma((*incompleta)->messaggio);
    c_.sessione.idDipCorrente = (*incompleta)->idDip;
    schede_.apriCollaboratore((*incompleta)->idDip);
    return;
  }

  const bool telematico = s.tipoExport == formatoCU::telematico;
  LavoroTelematicoCU lavoro(c_.db, ricerche);
  if (telematico) {
    const auto sostituto = lavoro.registraSostituto(agente.idCentri);
    if (!sostituto) return ferma(sostituto.motivo());
    if (!sostituto->difetto.isEmpty()) {
      ferma(sostituto->difetto);
      schede_.apriCentri(sostituto->idCentro);
      return;
    }
  }

  const auto centro = raccolta.primoCentro(r);
  if (!centro) return ferma(centro.motivo());
  EsitoEsportazioneCU formato = EsportazioneCU::perFormato(
      s.tipoExport, {s.anno, agente.codiceFiscale, *centro, c_.impostazioni.opzCuCodiceAziendaBPoint});
  if (!formato) return ferma(formato.motivo());
  const EsportazioneCUPtr esportazione = *std::move(formato);
  const QString cartella = cartellaUscita(s);
  if (esportazione && !esportazione->apri(cartella, ui)) return;

  const auto somme = raccolta.somme(r);
  if (!somme) return ferma(somme.motivo());
  const int totale = int(somme->size());
  for (int i = 0; i < totale; ++i) {
    const auto p = raccolta.riepilogo(r, (*somme)[i]);
    if (!p) return ferma(p.motivo());
    if (esportazione)
      if (const EsitoSemplice scritto = esportazione->scrivi(*p); !scritto)
        return ferma(scritto.motivo() + esportazioneInterrotta);
    if (telematico) lavoro.registraCertificazione(*p);
    if (avanzamento) avanzamento(i + 1, totale);
  }

  QString scritto;
  if (esportazione) {
    if (const EsitoSemplice chiuso = esportazione->chiudi(); !chiuso) return ferma(chiuso.motivo());
    scritto = esportazione->nomeFile();
  }
  if (telematico && totale > 0) {
    const InvioCU invio{s.intermediario, CodiceFiscale(s.cfIntermediario).testo(), s.dataImpegno.trimmed()};
    const auto creato = lavoro.creaCU(cartella, s.anno, invio, avanzamento);
    if (!creato) return ferma(QStringLiteral("Il file telematico non è stato creato:\r\n") + creato.motivo());
    scritto = LavoroTelematicoCU::nomeFileTelematico(s.anno, agente.codiceFiscale) +
              QStringLiteral(" (certificazioni: %1)").arg(*creato);
  }
  if (avanzamento) avanzamento(0, 0);
  if (totale == 0) {
    ui.messaggio(QStringLiteral("Non sono presenti informazioni per l'anno e per il centro sportivo selezionato."),
                 QStringLiteral("Certificazione Unica"), Icona::informazione);
    return;
  }
  ui.messaggio(QStringLiteral("Esportazione effettuata con successo!\r\nIl file di esportazione è stato creato nella "
                              "cartella:\r\n\r\n") +
                   QDir::toNativeSeparators(cartella) + QStringLiteral("\r\n\r\nFile: ") + scritto,
               titoloCertificazione, Icona::informazione);
  if (esportazione && !esportazione->avvisoFinale().isEmpty())
    ui.messaggio(esportazione->avvisoFinale(), titoloAttenzione, Icona::errore);
  apriConShell(cartella, c_.azioni);
}

}  // namespace brivanto
