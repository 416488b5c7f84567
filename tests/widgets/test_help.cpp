#include <gtest/gtest.h>

#include "help.h"

using namespace brivanto;

TEST(GuidaPrimoUso, PagineDallUnoAllOtto) {
  const char* titoli[] = {"Passo 1: l'anagrafica del Centro Sportivo",
                          "Passo 2: le anagrafiche dei Collaboratori",
                          "Prossimo step: creare un contratto",
                          "Scheda del collaboratore",
                          "Creazione delle ricevute",
                          "Anagrafica dei Centri Sportivi",
                          "Inserimento di un nuovo collaboratore",
                          "Gestione discipline CONI"};
  for (int passo = 1; passo <= 8; ++passo) {
    const auto pagina = paginaGuida(passo, "Anna", "Verdi");
    ASSERT_TRUE(pagina) << passo;
    EXPECT_EQ(pagina->titolo, titoli[passo - 1]);
    // Paragraphs one to a line; from page 3 on, an empty line between them.
    EXPECT_EQ(pagina->testo.contains("\n\n"), passo >= 3) << passo;
  }
  EXPECT_EQ(paginaGuida(1)->testo,
            "La prima operazione da effettuare è quella di inserire l'anagrafica del Centro Sportivo che si vuole "
            "gestire. \nPer fare questo premi il pulsante 'Centri' che trovi nella schermata principale di Brivanto!");
  EXPECT_TRUE(paginaGuida(3, "Anna", "Verdi")->testo.startsWith(
      "Ora che hai inserito i dati anagrafici del collaboratore Anna Verdi puoi decidere"));
  EXPECT_TRUE(paginaGuida(4, "Anna", "Verdi")->testo.contains("collaboratore Anna Verdi.\n\n"));
  for (int passo : {0, 9, -1}) EXPECT_FALSE(paginaGuida(passo)) << passo;
}
