#pragma once

#include <cstdint>

// Where the printed forms put their values, in centimetres from the page's
// top-left corner (y is the baseline of a line of text, as the PDF writer
// places it), and what each field is called on the form. The printers of the
// F24, the Certificazione Unica and the Libro Unico draw their values from
// these tables, and the page templates the program ships are drawn from the
// same tables (tools/modelli_pdf), so a box always stands where its value
// prints. Plain C++: the template generator uses only the PDF writer.
namespace brivanto::moduli {

inline constexpr int32_t sinistra = 1, destra = 2, centro = 4;

// One field: where its text goes and how it aligns on x; how many
// characters it keeps (0: all); the extra character spacing in points that
// spreads it over boxes of one character each (0: none). For the template:
// the width of its box in cm (0 with a spacing: `caratteri` boxes of one
// character) and its caption.
struct Campo {
  float x, y;
  int32_t allineamento;
  int caratteri;
  float spaziatura;
  float larghezza;
  const char* etichetta;
};

// The step of one character in Courier of that size with that extra
// spacing, in cm: the width of a box of one character.
constexpr float passoCarattere(float corpo, float spaziatura) { return (0.6f * corpo + spaziatura) * 2.54f / 72; }

// The F24: three copies of one page, Courier 12 bold.
namespace f24 {

inline constexpr float corpo = 12;
// The extra character spacing that spreads a code over the boxes.
inline constexpr float caselle = 7.3f, caselleStrette = 4;
inline constexpr float passoRiga = 0.43f;
// Amounts end here: a row's debit and credit, a section's balance.
inline constexpr float fineDebito = 14.18f, fineCredito = 17.2f, fineSaldo = 20.24f;

inline constexpr Campo codiceFiscale{4.1f, 4.2f, sinistra, 16, caselle, 0, "CODICE FISCALE"};
inline constexpr Campo cognome{4.1f, 5, sinistra, 40, 0, 10.45f, "cognome, denominazione o ragione sociale"};
inline constexpr Campo nome{14.7f, 5, sinistra, 21, 0, 5.75f, "nome"};
inline constexpr Campo dataNascita{4.1f, 5.9f, sinistra, 8, caselle, 0, "data di nascita"};
inline constexpr Campo sesso{8.7f, 5.9f, sinistra, 1, 0, 0.8f, "sesso"};
inline constexpr Campo comuneNascita{9.7f, 5.9f, sinistra, 35, 0, 9.15f, "comune (o Stato estero) di nascita"};
inline constexpr Campo provinciaNascita{19.1f, 5.9f, sinistra, 2, caselle, 0, "prov."};
inline constexpr Campo comuneDomicilio{4.1f, 6.7f, sinistra, 28, 0, 7.4f, "comune"};
inline constexpr Campo provinciaDomicilio{11.7f, 6.7f, sinistra, 2, caselle, 0, "prov."};
inline constexpr Campo indirizzoDomicilio{13, 6.7f, sinistra, 27, 0, 7.45f, "via e numero civico"};
inline constexpr Campo codiceFiscaleCoobbligato{
    6.6f, 7.5f, sinistra, 16, caselle, 0,
    "codice fiscale del coobbligato, erede, genitore, tutore o curatore fallimentare"};
inline constexpr Campo codiceIdentificativo{19.1f, 7.5f, sinistra, 2, caselle, 0, "codice identificativo"};

// A section: its rows from the first line one step apart, then its totals.
struct Sezione {
  const char* titolo;
  float primaRiga, rigaTotali;
  int righe;
};
inline constexpr Sezione erario{"SEZIONE ERARIO", 8.8f, 11.4f, 6};
inline constexpr Sezione inps{"SEZIONE INPS", 12.6f, 14.35f, 4};
inline constexpr Sezione regioni{"SEZIONE REGIONI", 15.6f, 17.3f, 4};
inline constexpr Sezione comuni{"SEZIONE IMU E ALTRI TRIBUTI LOCALI", 18.55f, 20.25f, 4};
inline constexpr Sezione inail{"SEZIONE ALTRI ENTI PREVIDENZIALI E ASSICURATIVI - INAIL", 21.5f, 22.8f, 3};
inline constexpr Sezione altriEnti{"ALTRI ENTI PREVIDENZIALI E ASSICURATIVI", 23.65f, 24.5f, 2};

// The columns of the rows: y is the row's own line.
inline constexpr Campo debito{fineDebito, 0, destra, 0, 0, 3.0f, "importi a debito versati"};
inline constexpr Campo credito{fineCredito, 0, destra, 0, 0, 2.95f, "importi a credito compensati"};
inline constexpr Campo saldo{fineSaldo, 0, destra, 0, 0, 3.0f, "SALDO (A-B)"};
// Code, instalment and year of the Erario, Regioni and Comuni rows.
inline constexpr Campo codiceTributo{6, 0, sinistra, 4, 0, 1.8f, "codice tributo"};
inline constexpr Campo rateazione{8, 0, sinistra, 4, 0, 1.7f, "rateazione/mese rif."};
inline constexpr Campo annoRiferimento{9.8f, 0, sinistra, 4, 0, 1.35f, "anno di riferimento"};

inline constexpr Campo inpsSede{0.7f, 0, sinistra, 4, 0, 1.2f, "codice sede"};
inline constexpr Campo inpsCausale{2, 0, sinistra, 4, 0, 1.35f, "causale contributo"};
inline constexpr Campo inpsMatricola{3.4f, 0, sinistra, 17, 0, 4.4f, "matricola INPS/codice INPS/filiale azienda"};
inline constexpr Campo periodoDal{7.8f, 0, sinistra, 6, 0, 1.75f, "periodo da mm/aaaa"};
inline constexpr Campo periodoAl{9.6f, 0, sinistra, 6, 0, 1.65f, "a mm/aaaa"};

inline constexpr Campo regione{0.8f, 0, sinistra, 2, caselle, 0, "codice regione"};

inline constexpr Campo comune{0.8f, 0, sinistra, 4, caselleStrette, 0, "codice ente/comune"};
inline constexpr Campo ravvedimento{2.75f, 0, centro, 1, 0, 0.5f, "ravv."};
inline constexpr Campo immobiliVariati{3.25f, 0, centro, 1, 0, 0.5f, "immob. var."};
inline constexpr Campo acconto{3.75f, 0, centro, 1, 0, 0.5f, "acc."};
inline constexpr Campo saldoComune{4.25f, 0, centro, 1, 0, 0.5f, "saldo"};
inline constexpr Campo numeroImmobili{4.65f, 0, sinistra, 3, 0, 1.1f, "numero immobili"};

inline constexpr Campo inailSede{3.5f, 0, sinistra, 5, 0, 1.45f, "codice sede"};
inline constexpr Campo inailDitta{5.05f, 0, sinistra, 8, 0, 2.15f, "codice ditta"};
inline constexpr Campo inailControllo{7.3f, 0, sinistra, 2, 0, 0.9f, "c.c."};
inline constexpr Campo inailRiferimento{8.3f, 0, sinistra, 6, 0, 1.8f, "numero di riferimento"};
inline constexpr Campo inailCausale{10.2f, 0, sinistra, 1, 0, 0.95f, "causale"};

inline constexpr Campo codiceEnte{0.75f, 0, sinistra, 4, caselleStrette, 0, "codice ente"};
inline constexpr Campo enteSede{2.3f, 0, sinistra, 5, 0, 1.35f, "codice sede"};
inline constexpr Campo enteCausale{3.7f, 0, sinistra, 4, 0, 1.35f, "causale contributo"};
inline constexpr Campo entePosizione{5.1f, 0, sinistra, 9, 0, 2.55f, "codice posizione"};

// The rest of the page.
inline constexpr Campo codiceUfficio{0.8f, 11.4f, sinistra, 3, caselle, 0, "codice ufficio"};
inline constexpr Campo codiceAtto{2.9f, 11.4f, sinistra, 11, caselle, 0, "codice atto"};
inline constexpr Campo identificativoOperazione{11.2f, 17.7f, sinistra, 18, caselle, 0,
                                                "identificativo operazione"};
inline constexpr Campo totaleFinale{fineSaldo, 25.3f, destra, 0, 0, 3.0f, "SALDO FINALE EURO"};
inline constexpr Campo dataVersamento{1.1f, 27.8f, sinistra, 8, caselle, 0, "data"};
inline constexpr Campo iban{4.85f, 28.6f, sinistra, 25, 0, 6.7f,
                            "codice IBAN del conto da addebitare (senza il codice del paese)"};

}  // namespace f24

// The Certificazione Unica of self-employment: two pages for each recipient,
// Courier 9 bold, the tax year 14 bold.
namespace cu {

inline constexpr float corpo = 9, corpoAnno = 14;

// Page 1: the agent and the recipient.
inline constexpr Campo annoImposta{17.5f, 2.9f, centro, 0, 0, 3.0f, "periodo d'imposta"};
inline constexpr Campo cfSostituto{4.5f, 5.4f, sinistra, 16, 0, 4.9f, "codice fiscale"};
inline constexpr Campo denominazioneSostituto{9.5f, 5.4f, sinistra, 30, 0, 6.0f, "cognome o denominazione"};
inline constexpr Campo nomeSostituto{15.7f, 5.4f, sinistra, 21, 0, 4.4f, "nome"};
inline constexpr Campo comuneSostituto{4.5f, 6.2f, sinistra, 33, 0, 6.5f, "comune"};
inline constexpr Campo provinciaSostituto{11.5f, 6.2f, centro, 2, 0, 0.9f, "prov."};
inline constexpr Campo capSostituto{12.3f, 6.2f, sinistra, 5, 0, 1.7f, "c.a.p."};
inline constexpr Campo indirizzoSostituto{14.2f, 6.2f, sinistra, 29, 0, 5.9f, "indirizzo"};
inline constexpr Campo emailSostituto{9.5f, 7.0f, sinistra, 34, 0, 6.9f, "indirizzo di posta elettronica"};
inline constexpr Campo atecoSostituto{16.6f, 7.0f, sinistra, 6, 0, 3.5f, "codice attività"};
inline constexpr Campo cfPercettore{4.5f, 8.0f, sinistra, 16, 0, 4.9f, "codice fiscale"};
inline constexpr Campo cognomePercettore{9.5f, 8.0f, sinistra, 30, 0, 6.0f, "cognome o denominazione"};
inline constexpr Campo nomePercettore{15.7f, 8.0f, sinistra, 21, 0, 4.4f, "nome"};
inline constexpr Campo sessoPercettore{4.5f, 9.2f, sinistra, 0, 0, 0.7f, "sesso"};
inline constexpr Campo dataNascita{5.3f, 9.2f, sinistra, 0, 0, 2.9f, "data di nascita"};
inline constexpr Campo comuneNascita{8.3f, 9.2f, sinistra, 31, 0, 4.3f, "comune (o Stato estero) di nascita"};
inline constexpr Campo provinciaNascita{13.1f, 9.2f, centro, 2, 0, 0.9f, "prov."};
struct Domicilio {
  Campo comune, provincia, codice;
};
inline constexpr Domicilio domicilioAnno{
    {4.5f, 10.5f, sinistra, 54, 0, 10.7f, "domicilio fiscale al 1° gennaio del periodo d'imposta: comune"},
    {15.7f, 10.5f, centro, 2, 0, 0.9f, "prov."},
    {17.1f, 10.5f, centro, 4, 0, 1.4f, "cod. comune"}};
inline constexpr Domicilio domicilioAnnoSuccessivo{
    {4.5f, 11.7f, sinistra, 54, 0, 10.7f, "domicilio fiscale al 1° gennaio dell'anno seguente: comune"},
    {15.7f, 11.7f, centro, 2, 0, 0.9f, "prov."},
    {17.1f, 11.7f, centro, 4, 0, 1.4f, "cod. comune"}};
inline constexpr Campo cfRappresentante{4.5f, 13.0f, sinistra, 16, 0, 4.9f,
                                        "codice fiscale del rappresentante del percettore"};
inline constexpr Campo dataCertificazione{4.5f, 16.8f, sinistra, 0, 0, 3.1f, "data"};
inline constexpr Campo firma{7.8f, 16.8f, sinistra, 62, 0, 12.3f, "firma del sostituto d'imposta"};

// Page 2: the certification.
inline constexpr Campo cfPercettore2{4.5f, 1.2f, sinistra, 0, 0, 4.9f, "codice fiscale del percettore"};
inline constexpr Campo moduloN{19.2f, 1.2f, sinistra, 0, 0, 0.9f, "mod. n."};
inline constexpr Campo causale{4.6f, 4.1f, centro, 0, 0, 1.2f, "1 causale"};
inline constexpr Campo anno{3.2f, 5.4f, centro, 0, 0, 1.4f, "2 anno"};
inline constexpr Campo lordo{14.0f, 5.4f, destra, 0, 0, 4.5f, "4 ammontare lordo corrisposto"};
inline constexpr Campo sommeConvenzionali{19.3f, 5.4f, destra, 0, 0, 4.8f,
                                          "5 somme non soggette a ritenuta per regime convenzionale"};
inline constexpr Campo codice{4.6f, 6.6f, centro, 0, 0, 1.2f, "6 codice"};
inline constexpr Campo altreSomme{9.0f, 6.6f, destra, 0, 0, 3.8f, "7 altre somme non soggette a ritenuta"};
inline constexpr Campo imponibile{14.0f, 6.6f, destra, 0, 0, 4.5f, "8 imponibile"};
inline constexpr Campo ritenuteAcconto{19.3f, 6.6f, destra, 0, 0, 4.8f, "9 ritenute a titolo d'acconto"};
inline constexpr Campo ritenuteImposta{9.0f, 8.0f, destra, 0, 0, 4.3f, "10 ritenute a titolo d'imposta"};
inline constexpr Campo ritenuteSospese{14.0f, 8.0f, destra, 0, 0, 4.5f, "11 ritenute sospese"};
inline constexpr Campo addRegionaleAcconto{19.3f, 8.0f, destra, 0, 0, 4.8f,
                                           "12 addizionale regionale a titolo d'acconto"};
inline constexpr Campo addRegionaleImposta{9.0f, 9.2f, destra, 0, 0, 4.3f,
                                           "13 addizionale regionale a titolo d'imposta"};
inline constexpr Campo addRegionaleSospesa{14.0f, 9.2f, destra, 0, 0, 4.5f, "14 addizionale regionale sospesa"};
inline constexpr Campo addComunaleAcconto{19.3f, 9.2f, destra, 0, 0, 4.8f,
                                          "15 addizionale comunale a titolo d'acconto"};
inline constexpr Campo addComunaleImposta{9.0f, 10.5f, destra, 0, 0, 4.3f,
                                          "16 addizionale comunale a titolo d'imposta"};
inline constexpr Campo addComunaleSospesa{14.0f, 10.5f, destra, 0, 0, 4.5f, "17 addizionale comunale sospesa"};
inline constexpr Campo imponibileAnniPrecedenti{19.3f, 10.5f, destra, 0, 0, 4.8f, "18 imponibile anni precedenti"};
inline constexpr Campo ritenuteAnniPrecedenti{9.0f, 11.7f, destra, 0, 0, 4.3f,
                                              "19 ritenute operate anni precedenti"};
inline constexpr Campo speseRimborsate{14.0f, 11.7f, destra, 0, 0, 4.5f, "20 spese rimborsate"};
inline constexpr Campo ritenuteRimborsate{19.3f, 11.7f, destra, 0, 0, 4.8f, "21 ritenute rimborsate"};

inline constexpr const Campo* paginaUno[] = {
    &annoImposta,       &cfSostituto,        &denominazioneSostituto,
    &nomeSostituto,     &comuneSostituto,    &provinciaSostituto,
    &capSostituto,      &indirizzoSostituto, &emailSostituto,
    &atecoSostituto,    &cfPercettore,       &cognomePercettore,
    &nomePercettore,    &sessoPercettore,    &dataNascita,
    &comuneNascita,     &provinciaNascita,   &domicilioAnno.comune,
    &domicilioAnno.provincia, &domicilioAnno.codice, &domicilioAnnoSuccessivo.comune,
    &domicilioAnnoSuccessivo.provincia, &domicilioAnnoSuccessivo.codice, &cfRappresentante,
    &dataCertificazione, &firma};
inline constexpr const Campo* paginaDue[] = {
    &cfPercettore2,          &moduloN,           &causale,         &anno,
    &lordo,                  &sommeConvenzionali, &codice,         &altreSomme,
    &imponibile,             &ritenuteAcconto,   &ritenuteImposta, &ritenuteSospese,
    &addRegionaleAcconto,    &addRegionaleImposta, &addRegionaleSospesa, &addComunaleAcconto,
    &addComunaleImposta,     &addComunaleSospesa, &imponibileAnniPrecedenti, &ritenuteAnniPrecedenti,
    &speseRimborsate,        &ritenuteRimborsate};

// The tax years whose telematic file the CU screen writes; their forms are
// those of the following model year.
inline constexpr int primoAnnoTelematico = 2018, ultimoAnnoTelematico = 2019;

}  // namespace cu

// A page of the Libro Unico del Lavoro, Courier 9.
namespace lul {

// A text box of the page, (x, y) its top-left corner.
struct Riquadro {
  float x, y, larghezza, altezza;
  const char* etichetta;
};
inline constexpr Riquadro ragioneSociale{1.5f, 2, 9, 2, "datore di lavoro"};
inline constexpr Riquadro numeroLibro{10.6f, 1.7f, 4.5f, 1, nullptr};
inline constexpr Riquadro vociTariffa{15.2f, 1.7f, 4.5f, 1, nullptr};
inline constexpr Riquadro autorizzazione{15.2f, 2.6f, 4.5f, 1.4f, nullptr};
inline constexpr Riquadro conguaglio{5, 24, 5.5f, 1, "conguaglio"};
inline constexpr Riquadro ratei{13.8f, 24, 6, 1, "ratei"};

// The page heading: one line of a column, 0.8 high.
struct Casella {
  const char* colonna;
  float x, y, larghezza;
  int32_t allineamento;
  const char* etichetta;
};
inline constexpr float altezzaCasella = 0.8f;
inline constexpr Casella caselle[] = {
    {"Periodo", 1.5f, 5, 3.5f, centro, "periodo di paga"},
    {"MatrINPS", 5.5f, 5, 3.5f, centro, "matricola INPS"},
    {"PosINAIL", 9, 5, 2.7f, centro, "posizione INAIL"},
    {"DataInizio", 12, 5, 3.5f, centro, "inizio del rapporto"},
    {"DataFine", 16, 5, 3.5f, centro, "fine del rapporto"},
    {"Qualifica", 1.5f, 6.8f, 3, centro, "qualifica"},
    {"codFiscale", 5, 6.8f, 3, centro, "codice fiscale"},
    {"Nominativo", 8.6f, 6.8f, 6.5f, sinistra, "cognome e nome"},
    {"Sesso", 15, 6.8f, 1.3f, centro, "sesso"},
    {"DataNascita", 16.7f, 6.8f, 3, centro, "data di nascita"},
    {"indirizzo", 1.5f, 8.2f, 12.5f, sinistra, "indirizzo"},
    {"regione", 14.2f, 8.2f, 2.5f, centro, "regione"},
    {"comune", 17, 8.2f, 2.5f, centro, "comune"},
};

// An amount ending at x.
struct Importo {
  const char* colonna;
  float x, y;
  const char* etichetta;
};
inline constexpr Importo importi[] = {
    {"ImpostaIMP", 7.8f, 19.9f, "imponibile"},          {"ImpostaIRPEF", 10.5f, 19.9f, "IRPEF"},
    {"ImpostaREG", 13.3f, 19.9f, "add. regionale"},     {"ImpostaCOM", 16, 19.9f, "add. comunale"},
    {"AccontoIMP", 7.8f, 21.1f, "imponibile"},          {"AccontoIRPEF", 10.5f, 21.1f, "IRPEF"},
    {"AccontoREG", 13.3f, 21.1f, "add. regionale"},     {"AccontoCOM", 16, 21.1f, "add. comunale"},
    {"ProgCorrisposto", 4.5f, 22.4f, "progressivo corrisposto"},
    {"ProgImponibile", 7.8f, 22.4f, "progressivo imponibile"},
    {"ProgIRPEF", 10.5f, 22.4f, "progressivo IRPEF"},
    {"ProgREG", 13.3f, 22.4f, "progressivo add. regionale"},
    {"ProgCOM", 16, 22.4f, "progressivo add. comunale"},            {"ImpINAIL", 4.5f, 23.6f, "contributi INAIL"},
    {"ImpINPS", 7.8f, 23.6f, "contributi INPS"},        {"Detrazioni", 10.5f, 23.6f, "detrazioni"},
};
// The totals, Courier 10 bold.
inline constexpr Importo totali[] = {
    {"totLordo", 19.5f, 19.9f, "totale competenze"},
    {"totTrattenute", 19.5f, 21.1f, "totale trattenute"},
    {"totNetto", 19.5f, 22.4f, "netto"},
};
// The rows of the payment's own amounts, and their names.
struct RigaImporti {
  float y;
  const char* etichetta;
};
inline constexpr RigaImporti righeImporti[] = {{19.9f, "IMPOSTA"}, {21.1f, "ACCONTO"}};

// The lines of a page run from here down to the note on other payers, each
// one line of Courier 9 below the other, in these columns.
inline constexpr float inizioVoci = 10.3f, fineVoci = 17.8f;
inline constexpr Campo voceDescrizione{1.5f, inizioVoci, sinistra, 0, 0, 10.4f, "descrizione"};
inline constexpr Campo voceBase{13.9f, inizioVoci, destra, 0, 0, 2.0f, "base"};
inline constexpr Campo voceQuantita{14.7f, inizioVoci, centro, 0, 0, 1.4f, "qtà"};
inline constexpr Campo voceCompetenza{17.4f, inizioVoci, destra, 0, 0, 2.0f, "competenze"};
inline constexpr Campo voceTrattenuta{19.5f, inizioVoci, destra, 0, 0, 2.05f, "trattenute"};

inline constexpr Campo notaAltriSostituti{1.5f, 18, sinistra, 0, 0, 0, nullptr};
inline constexpr Campo accredito{5.2f, 25.43f, sinistra, 0, 0, 0, "accredito"};
inline constexpr Campo elaborato{3.5f, 25.95f, sinistra, 0, 0, 0, "elaborato"};
inline constexpr Campo dataStampa{3.2f, 26.35f, sinistra, 0, 0, 0, "stampato il"};
inline constexpr Campo oraStampa{6.6f, 26.35f, sinistra, 0, 0, 0, "ore"};

// The validation block of validated and cancelled pages.
inline constexpr float centroVidimazione = 12.7f;

}  // namespace lul

}  // namespace brivanto::moduli
