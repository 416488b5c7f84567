// How fast texts from outside are composed (a letter and the accents that
// follow it as combining marks made one character). The large file is a
// master-data script of 48,000 collaborators (4.4 MB) whose accents come as
// combining marks, as some Mac and web tools write "ò"; the reply is the
// same text up to the 32 MB a SportRick reply may hold; one letter carries
// a run of mixed marks as long. Ordinary text, with no combining mark, is
// timed too: 32 MB of Italian text, of ASCII and of "è", and 100,000 short
// fields composed one by one, as the readers do. Each figure is the median
// of five rounds of processor time. Targets: the script < 200 ms, the reply
// < 1.5 s, the marks on one letter < 200 ms; for ordinary text what plain
// composition took before the marks on a letter were counted: Italian text
// < 60 ms, ASCII < 10 ms, "è" < 100 ms, the fields < 10 ms.
//
// Usage: bench_composizione [--size N]: a script of N lines, and texts of
// N / 48,000 times 32 MB.
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "funzioni_testo.h"
#include "misure.h"

namespace {

using brivanto::testoComposto;

constexpr int giri = 5;
constexpr int righeNormali = 48'000;

// One line of the script: a collaborator whose names and places hold
// accented letters, all written as a letter and a combining mark.
QString riga(int i) {
  static const char* const cognomi[] = {"Nicolò", "Forlì", "D`Agostinò", "Mancà", "Pellè", "Cantù", "Rossi", "Sà"};
  static const char* const nomi[] = {"Niccolò", "Mattìa", "Gesù", "Noè", "Luca", "Irène", "Tomàs", "Zoè"};
  static const char* const citta[] = {"Forlì", "Cantù", "Santa Maria Capua Vetere", "Mondovì", "Canicattì", "Roma"};
  const QString testo = QStringLiteral("INSERT INTO dipendenti (cognome, nome, citta) VALUES ('%1 %2', '%3', '%4');\n")
                            .arg(QString::fromUtf8(cognomi[i % 8]), QString::number(i), QString::fromUtf8(nomi[i / 8 % 8]),
                                 QString::fromUtf8(citta[i % 6]));
  return testo.normalized(QString::NormalizationForm_D);
}

QString copie(const QString& pezzo, qsizetype byte) {
  const qsizetype perPezzo = pezzo.toUtf8().size();
  return pezzo.repeated(qMax<qsizetype>(1, byte / perPezzo));
}

// The median of the rounds, in milliseconds of processor time.
std::vector<double> tempi(const std::function<qsizetype()>& lavoro, qsizetype& controllo) {
  std::vector<double> ms;
  for (int giro = 0; giro < giri; ++giro) {
    const double inizio = misure::secondiProcessore();
    controllo += lavoro();
    ms.push_back((misure::secondiProcessore() - inizio) * 1000);
  }
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int righe = misure::dimensione(argc, argv, righeNormali);
  const qsizetype byteRisposta = qsizetype(32) * 1024 * 1024 * righe / righeNormali;
  QString script;
  for (int i = 0; i < righe; ++i) script += riga(i);
  const QString risposta = copie(script, byteRisposta);
  const QString italiano = copie(QString::fromUtf8("Il collaboratore Niccolò Forlì è già stato pagato, perché la "
                                                   "società ha più ricevute però non così. "),
                                 byteRisposta);
  const QString ascii = copie(QStringLiteral("Il collaboratore Mario Rossi, via Roma 12, 00185 Roma. "), byteRisposta);
  const QString e = copie(QString::fromUtf8("è"), byteRisposta);
  // One letter and a run of mixed marks as long as the reply, which a
  // normalizer would order by insertion.
  const QString segni = u'a' + copie(QString(QChar(0x301)) + QChar(0x316), byteRisposta);
  QStringList campi;
  for (qint64 i = 0; i < qint64(100'000) * righe / righeNormali; ++i) campi << riga(int(i)).section(u'\'', 1 + 2 * (i % 3), 1 + 2 * (i % 3));
  for (QString& c : campi) c = c.normalized(QString::NormalizationForm_C);  // as typed

  std::printf("script di %d righe, %.1f MB; testi di %.1f MB; %lld campi\n", righe, script.toUtf8().size() / 1048576.0,
              byteRisposta / 1048576.0, static_cast<long long>(campi.size()));
  qsizetype controllo = 0;  // read at the end, so no composition is left out
  const auto componi = [&controllo](const QString& t) { return tempi([&t] { return testoComposto(t).size(); }, controllo); };
  misure::stampaMisura("script scomposto", componi(script), "ms", 200);
  misure::stampaMisura("risposta scomposta", componi(risposta), "ms", 1500);
  misure::stampaMisura("testo italiano", componi(italiano), "ms", 60);
  misure::stampaMisura("testo ASCII", componi(ascii), "ms", 10);
  misure::stampaMisura("testo di sole e accentate", componi(e), "ms", 100);
  misure::stampaMisura("segni su una lettera", componi(segni), "ms", 200);
  misure::stampaMisura("campi brevi", tempi([&campi] {
                         qsizetype n = 0;
                         for (const QString& c : campi) n += testoComposto(c).size();
                         return n;
                       }, controllo),
                       "ms", 10);
  return controllo > 0 ? 0 : 1;
}
