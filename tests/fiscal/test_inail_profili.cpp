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
  } casi[] = {
      {[](DatiProfiloINAIL& d) { d.idCentro = -1; }, "cCentri"},
      {[](DatiProfiloINAIL& d) { d.tipo = "C"; }, "tRagioneSociale"},
      {[](DatiProfiloINAIL& d) { d.nome = "  "; d.regione = ""; }, "tNome"},
      {[](DatiProfiloINAIL& d) { d.regione = ""; }, "cRegioni"},
      {[](DatiProfiloINAIL& d) { d.provincia = ""; }, "cProvince"},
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
    EXPECT_EQ(rifiuto ? rifiuto->campo.toStdString() : std::string(), c.campo);
  }
  EXPECT_EQ(ProfiliINAIL::controlla([] {
              DatiProfiloINAIL d = valido();
              d.primoProgr = "10";
              d.ultimoProgr = "5";
              return d;
            }())->messaggio,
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
  EXPECT_EQ(p.regioni().voci.size(), 2);
  const Elenco province = p.province("Lombardia");
  ASSERT_EQ(province.voci.size(), 1);
  EXPECT_EQ(province.voci[0].testo, " Milano");
  const Elenco sedi = p.sedi("Lombardia", " Milano");
  ASSERT_EQ(sedi.voci.size(), 2);
  EXPECT_EQ(sedi.voci[0], (VoceElenco{"Milano Porta Nuova - Cod. unità 12345", 1}));
}
