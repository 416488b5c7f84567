#include <gtest/gtest.h>

#include "inail_profili.h"
#include "lul_prova.h"

using namespace brivanto;

namespace {

DatiProfiloINAIL valido() {
  DatiProfiloINAIL d;
  d.nome = "Nord dell'anno";
  d.idCentro = 1;
  d.regione = "Lombardia";
  d.provincia = "Milano";
  d.idSede = 1;
  d.numAut = " 123 ";
  d.dataAut = "10/01/2025";
  return d;
}

}  // namespace

TEST(ProfiliINAIL, ControlliInOrdine) {
  struct Caso {
    std::function<void(DatiProfiloINAIL&)> cambia;
    const char* campo;  // "" passes
    const char* motivo = nullptr;  // the message, where it is checked
  } casi[] = {
      {[](DatiProfiloINAIL& d) { d.idCentro = -1; }, "cCentri"},
      {[](DatiProfiloINAIL& d) { d.tipo = "C"; }, "tRagioneSociale"},
      {[](DatiProfiloINAIL& d) { d.nome = "  "; d.regione = ""; }, "tNome"},
      {[](DatiProfiloINAIL& d) { d.regione = ""; }, "cRegioni"},
      {[](DatiProfiloINAIL& d) { d.provincia = ""; }, "cProvince", "Specificare la provincia della sede INAIL"},
      {[](DatiProfiloINAIL& d) { d.idSede = -1; }, "cSedeINAIL"},
      {[](DatiProfiloINAIL& d) { d.numAut = " 12 "; }, "tNumAut"},
      {[](DatiProfiloINAIL& d) { d.dataAut = "31/02/2025"; }, "tDataAut"},
      {[](DatiProfiloINAIL& d) { d.primoProgr = "1a"; }, "tProgAssegnato"},
      {[](DatiProfiloINAIL& d) { d.ultimoProgr = ""; }, "tUltimoProg"},
      {[](DatiProfiloINAIL& d) { d.primoProgr = "10"; d.ultimoProgr = "5"; }, "tUltimoProg"},
      {[](DatiProfiloINAIL& d) { d.primoProgr = "10"; d.ultimoProgr = "10"; }, ""},
      {[](DatiProfiloINAIL& d) { d.primoProgr = "10"; d.ultimoProgr = "0"; }, ""},
  };
  for (const Caso& c : casi) {
    DatiProfiloINAIL d = valido();
    c.cambia(d);
    const auto rifiuto = ProfiliINAIL::controlla(d);
    EXPECT_EQ(rifiuto ? rifiuto->focus.toStdString() : std::string(), c.campo);
    if (c.motivo && rifiuto) {
      EXPECT_EQ(rifiuto->motivo, QString::fromUtf8(c.motivo));
    }
  }
  EXPECT_EQ(ProfiliINAIL::controlla([] {
              DatiProfiloINAIL d = valido();
              d.primoProgr = "10";
              d.ultimoProgr = "5";
              return d;
            }())->motivo,
            "Il 1° progressivo assegnato non può essere maggiore dell'ultimo progressivo utilizzato");
}

TEST(ProfiliINAIL, SalvaRileggeEModifica) {
  test::DatiLUL f;
  ProfiliINAIL p(f.contesto());
  const Esito<qint64> id = p.salva(0, valido());
  ASSERT_TRUE(id) << id.motivo().toStdString();
  EXPECT_EQ(f.colonna("select tipo || '|' || nome || '|' || stato || '|' || idCentro || '|' || NumAut || '|' || "
                      "DataAut || '|' || PrimoProgr from INAILprofili"),
            "S|Nord dell`anno|A|1|123|2025-01-10|1");
  EXPECT_EQ(f.colonna("select descrizione from logOperazioni"),
            "Inserito nuovo profilo INAIL Nord dell`anno [id: " + QString::number(*id) + "]");
  // Without numbered pages the last progressive is empty and the first may change.
  std::optional<DatiProfiloINAIL> letto = p.leggi(*id);
  ASSERT_TRUE(letto);
  EXPECT_EQ(letto->ultimoProgr, "");
  EXPECT_EQ(letto->dataAut, "10/01/2025");
  EXPECT_EQ(letto->provincia, "Milano");
  EXPECT_TRUE(p.primoModificabile(*id));
  f.esegui("insert into INAILprofiliCentri (idProfilo, idCentro, inizio) values (?, 1, '2024-01-01')", {*id});
  f.esegui("insert into LibroUnico (idINAILprofilo, stato, NumeroLUL) values (?, 'V', 7)", {*id});
  letto = p.leggi(*id);
  EXPECT_EQ(letto->ultimoProgr, "7");
  EXPECT_FALSE(p.primoModificabile(*id));
  letto->stato = "D";
  letto->dataAut = "1/2/2025";
  ASSERT_TRUE(p.salva(*id, *letto));
  EXPECT_EQ(f.colonna("select stato || ' ' || DataAut || ' ' || ultimoProgr from INAILprofili"), "D 2025-02-01 7");
  EXPECT_EQ(f.colonna("select inizio from INAILprofiliCentri"), "2025-02-01");
}

TEST(ProfiliINAIL, EliminaSoloSenzaDocumentiEGliElenchi) {
  test::DatiLUL f;
  ProfiliINAIL p(f.contesto());
  const qint64 con = f.profilo(1, "Con documenti");
  const qint64 senza = f.profilo(1, "L'altro");
  f.esegui("insert into LibroUnico (idINAILprofilo, stato) values (?, 'A')", {con});
  EXPECT_EQ(p.elimina(con), ProfiliINAIL::Eliminazione::conDocumenti);
  EXPECT_EQ(p.elimina(senza), ProfiliINAIL::Eliminazione::eliminato);
  EXPECT_EQ(f.colonna("select deleted from INAILprofili order by id"), "0,1");
  const Elenco profili = p.profili(true);
  ASSERT_EQ(profili.voci.size(), 3);
  EXPECT_EQ(profili.voci[0].testo, "Con documenti");
  EXPECT_EQ(profili.voci[2], (VoceElenco{"<< Crea nuovo profilo >>", 0}));
  // The regions and provinces of the territorial catalogue, with those the
  // offices name even when the catalogue does not.
  f.esegui("insert into INAILsedi (id, regione, provincia, nome, codiceUnita) values (4, 'Lombardia', 'Milano "
           "città', 'Milano Centro', '12399')");
  QStringList regioni;
  for (const VoceElenco& v : p.regioni().voci) regioni << v.testo;
  EXPECT_EQ(regioni.size(), 21);
  EXPECT_TRUE(regioni.contains("Lombardia") && regioni.contains("Lazio") && regioni.contains("Sardegna"));
  QStringList province;
  for (const VoceElenco& v : p.province("Lombardia").voci) province << v.testo;
  EXPECT_EQ(province.size(), 13);
  EXPECT_TRUE(province.contains(" Milano") && province.contains(" Bergamo") && province.contains(QString::fromUtf8(" Milano città")));
  EXPECT_EQ(province.count(" Milano"), 1);
  const Elenco sedi = p.sedi("Lombardia", " Milano");
  ASSERT_EQ(sedi.voci.size(), 2);
  EXPECT_EQ(sedi.voci[0], (VoceElenco{"Milano Porta Nuova - Cod. unità 12345", 1}));
}

// A new installation has no offices: the club adds its own, with the name
// and unit code of its authorisation, and then chooses it.
TEST(ProfiliINAIL, UnaSedeNonInElencoSiAggiunge) {
  test::DatiLUL f;
  f.esegui("delete from INAILsedi");
  ProfiliINAIL p(f.contesto());
  ASSERT_FALSE(p.regioni().voci.isEmpty());
  const struct {
    const char* regione;
    const char* provincia;
    const char* nome;
    const char* codice;
    const char* motivo;
    const char* focus;
  } rifiuti[] = {
      {"", "", "Cagliari", "31100", "Specificare la regione della sede INAIL", "cRegioni"},
      {"Sardegna", "", "Cagliari", "31100", "Specificare la provincia della sede INAIL", "cProvince"},
      {"Sardegna", " Cagliari", " ", "31100", "Indicare il nome della sede INAIL", "tNomeSede"},
      {"Sardegna", " Cagliari", "Cagliari", "  ", "Indicare il codice unità della sede INAIL", "tCodiceUnita"},
  };
  for (const auto& r : rifiuti) {
    const EsitoAzione<qint64> e = p.aggiungiSede(r.regione, r.provincia, r.nome, r.codice);
    ASSERT_FALSE(e) << r.motivo;
    EXPECT_EQ(e.rifiuto().motivo, QString::fromUtf8(r.motivo));
    EXPECT_EQ(e.focus(), r.focus);
  }
  EXPECT_EQ(f.colonna("select count(*) from INAILsedi"), "0");

  const EsitoAzione<qint64> sede = p.aggiungiSede("Sardegna", " Cagliari", " Cagliari  Sede ", " 31100 ");
  ASSERT_TRUE(sede);
  EXPECT_EQ(f.colonna("select regione || '|' || provincia || '|' || nome || '|' || codiceUnita || '|' || deleted from "
                      "INAILsedi"),
            "Sardegna|Cagliari|Cagliari Sede|31100|0");
  EXPECT_EQ(p.sedi("Sardegna", " Cagliari").voci, (QList<VoceElenco>{{"Cagliari Sede - Cod. unità 31100", int(*sede)}}));
  EXPECT_EQ(f.colonna("select descrizione from logOperazioni"),
            "Inserita sede INAIL Cagliari Sede - Cod. unità 31100 [id: " + QString::number(*sede) + "]");

  // A code already listed, wherever its office is, is refused.
  const EsitoAzione<qint64> doppia = p.aggiungiSede("Lombardia", " Milano", "Milano Nord", "31100");
  ASSERT_FALSE(doppia);
  EXPECT_EQ(doppia.rifiuto().motivo, QString::fromUtf8("Il codice unità 31100 è già nell'elenco, per la sede Cagliari "
                                                       "Sede (Cagliari)."));
  EXPECT_EQ(doppia.focus(), "tCodiceUnita");
  // A deleted office no longer holds its code.
  f.esegui("update INAILsedi set deleted = 1");
  EXPECT_TRUE(p.aggiungiSede("Lombardia", " Milano", "Milano Nord", "31100"));
  EXPECT_EQ(f.colonna("select count(*) from INAILsedi"), "2");

  DatiProfiloINAIL d = valido();
  d.regione = "Sardegna";
  d.provincia = "Cagliari";
  d.idSede = *sede;
  EXPECT_TRUE(p.salva(0, d));
}
