// Writes the seeds of the writer's text fuzz target into a folder: the texts
// the receipts draw, tagged and plain, with control codes among them, each
// followed by a few different tails from which the target takes its numbers
// and choices.
#include <fstream>
#include <string>
#include <vector>

using namespace std::string_literals;

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  const std::vector<std::string> testi = {
      "<b>Imponibile IRPEF</b> ",
      "<big>TOTALE</big> ",
      "Il sottoscritto <b>Mario Rossi</b> dichiara di aver ricevuto la somma di <b>euro 100,00</b> a titolo di "
      "compenso per l'attivit\xE0 sportiva.",
      "<b>a<i>b</i>c</b> <u>d</u> <x>f</x>",
      "Mario \x01" "A Rossi \x01\x02",
      "\0continua\r\nriga due\r\n\r\n   fine"s,
      "R I C E V U T A",
  };
  // A text of the seed ends at a backslash and the character after it.
  std::string testo;
  for (const std::string& t : testi) testo += t + "\\ ";
  const std::string code[] = {std::string(64, '\0'), std::string(64, '\x55'), std::string(64, '\xAA'),
                              std::string(64, '\xFF')};
  int n = 0;
  for (const std::string& coda : code) {
    std::ofstream(std::string(argv[1]) + "/testi" + std::to_string(++n), std::ios::binary) << testo << coda;
    std::ofstream(std::string(argv[1]) + "/ricevuta" + std::to_string(n), std::ios::binary) << testi[2] << coda;
  }
  return 0;
}
