#include "pagina_ricevuta.h"

const std::vector<std::string>& intestazione() {
  static const std::vector<std::string> righe = [] {
    std::vector<std::string> r = {"A.S.D. Polisportiva Esempio", "Via dello Sport 12 - 00100 Roma (RM)",
                                  "C.F. 01234567890 - P.IVA 01234567890"};
    for (int i = 1; i <= 17; ++i)
      r.push_back("Riga di dettaglio numero " + std::to_string(i) + " della prestazione sportiva dilettantistica");
    return r;
  }();
  return righe;
}

const std::vector<RigaRicevuta>& righeImporti() {
  static const std::vector<RigaRicevuta> righe = [] {
    std::vector<RigaRicevuta> r;
    for (int i = 1; i <= 15; ++i)
      r.push_back({"<b>Compenso lordo</b> attivit\xE0 sportiva, voce " + std::to_string(i),
                   "<b>\x80 " + std::to_string(100 + i) + ",00</b>"});
    return r;
  }();
  return righe;
}

const std::string& dichiarazione() {
  static const std::string testo =
      "Il sottoscritto dichiara di aver ricevuto la somma di <b>euro 1.500,00</b> a titolo di compenso per "
      "l'attivit\xE0 sportiva dilettantistica svolta nel mese, e che tale compenso <b>concorre</b> alla soglia "
      "di esenzione annua prevista dalla legge.";
  return testo;
}

const std::string& dataFirma() {
  static const std::string testo = "Data, 31/01/2026";
  return testo;
}

const std::string& firma() {
  static const std::string testo = "Firma";
  return testo;
}
