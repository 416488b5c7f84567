#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

#include "money.h"

namespace brivanto {

class AmbienteDati;
class QuerySlot;
struct Impostazioni;

// Small reads of one value, or of one short composed text, for the forms and
// the document writers. They run on the lookup slot strSQLget unless noted,
// so a caller may use them while it walks another slot. A row that is not
// there, or a statement the engine refused (its error stays on the slot),
// gives the "none" value named for each function.
// An amount recorded on the web attendance service with its reimbursement
// of expenses.
struct ImportoWEB {
  Money importo;
  Money rimborso;
};

class Ricerche {
 public:
  Ricerche(AmbienteDati& ambiente, const Impostazioni& impostazioni);

  // By id; "" (0 for numbers) when none.
  QString recuperaNomeCentro(qint64 idCentro);
  QString recuperaRagioneSociale(qint64 idCentro);
  QString ragioneSocialeSportRick(const QString& idSportRick);
  qint64 idContoContratto(qint64 idContratto);
  // The centre's default account (`contoDEF` = 1, live; the first of
  // several); 0 when it has none.
  qint64 contoPredefinito(qint64 idCentro);
  // The site's short name as stored, "UNICA" too.
  QString siglaSede(qint64 idSede);
  QString recuperaDataContratto(qint64 idContratto);  // "yyyy-mm-dd"
  // The amount of the contract's first live qualification row.
  Money compensoContratto(qint64 idContratto);
  QString compensoContrattoEuro(qint64 idContratto);  // "0,00" when none
  QString descrizioneModello(qint64 idModello);
  QString descrizioneQualifica(qint64 idQualifica);
  QString descrizioneCompletaQualifica(qint64 idQualifica);
  // "non definito" gives "" unless conserva.
  QString descrizioneCDC(qint64 idCcosti, bool conserva);
  // A column of `sedi`; the site "UNICA" gives "". An unknown column gives "".
  QString campoSede(qint64 idSede, const QString& colonna);
  QString descrizioneUM(qint64 idUM);  // through strSQL3; "-" when none
  QString codFiscaleDip(qint64 idDip);
  qint64 idDipDaCodFiscale(const QString& codFiscale);
  QString nomeRegione(qint64 idRegione);
  QString codiceTerRegione(qint64 idRegione);
  QString siglaProvincia(qint64 idProvincia);
  QString nomeComune(qint64 idComune);
  QString codCatastaleComune(qint64 idComune);
  QString tipoProfiloINAIL(qint64 idProfilo);
  bool ricevutaConLULValidato(qint64 idRicevuta);
  // The page number; negative for a page in state 'A', 0 for state 'C'.
  qint64 recuperaNumeroLUL(qint64 idLUL);
  // "dd/mm/yyyy alle ore hh:mm:ss".
  QString dataStampaRicevuta(qint64 idRicevuta);
  Money incassatoMese(int anno, int mese, qint64 idQualContr);
  double totalePresenzeMese(int anno, int mese, qint64 idQualContr);
  // The id of the row of `tabella` described so; the default when none or
  // when the table has no `descrizione`.
  qint64 idDaDescrizione(const QString& tabella, const QString& descrizione, qint64 predefinito);

  // The amount and the reimbursement of the first web amount of the
  // qualification row and month that no receipt has paid yet; none when
  // there is none.
  std::optional<ImportoWEB> compensoWebMese(int anno, int mese, qint64 idQualContr);

  // Composed texts.
  QString importiWebMese(int anno, int mese, qint64 idQualContr);  // "importo|rimborso"
  QString compensiTSMese(int anno, int mese, qint64 idQualContr);  // "unitario|ore|totale"
  QString regioneConCodice(qint64 idRegione);                      // "Lazio (08)"
  QString comuneProvincia(qint64 idComune, bool conProvincia);    // "Roma (RM)"
  QString siglaProvinciaDaComune(const QString& nomeComune);
  QString codiceTerStato(const QString& nomeStato);
  qint64 codiceStatoEstero(const QString& nomeStato);
  QString nominativoDip(qint64 idDip, bool maiuscolo, bool iniziale);
  QString qualificaContratto(qint64 idContratto);
  // parentesi: 0 none; -1 "(nome - ID CONI: n)"; any other "(nome (ID CONI: n))".
  QString descrizioneDisciplina(qint64 idDisciplina, int parentesi, bool conservaGenerica, bool conIdConi);
  // Through strSQL3: the latest prolongation end in [fine, limite), else fine.
  QString ultimaProroga(qint64 idContratto, const QDate& fine, const QDate& limite);
  // The most live contracts of one centre (only idCentro when > 0); 1 when none.
  int contrattiAttiviCentro(qint64 idCentro, const QDate& oggi);
  QString elencoProfiliINAIL(qint64 idCentro);

  enum class Soggetto { centro, collaboratore };
  struct OpzioniIndirizzo {
    bool html = false;
    bool partitaIva = false;
    bool codiceFiscale = false;
    bool ragioneSociale = false;
    bool pdf = false;  // "<br>" becomes CR LF
  };
  // The address block, read through strSQL4 and strSQL3.
  QString indirizzoStampa(qint64 id, Soggetto soggetto, const OpzioniIndirizzo& opzioni);
  // The printable lines of a receipt, through strSQL2.
  QString descrizioneRigheRicevuta(qint64 idRicevuta, bool dettagliata);

 private:
  QVariant valore(QuerySlot& slot, const QString& sql, const QVariantList& valori = {});
  QVariant valore(const QString& sql, const QVariantList& valori = {});
  QString testo(const QString& sql, const QVariantList& valori = {});
  QString righeRicevuta(qint64 idRicevuta, bool dettagliata, bool soloConImporto);

  AmbienteDati& db_;
  const Impostazioni& imp_;
};

// Code tables of the units of compensation and of the contract types.
QString siglaUM(qint64 idUM, bool minuscolo);
QString codiceUMWeb(qint64 idUM);
QString descrizioneTipoContratto(qint64 idTipo);

}  // namespace brivanto
