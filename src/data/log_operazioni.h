#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <QVariant>

#include "ambiente_dati.h"
#include "esito.h"

namespace brivanto {

class Orologio;
class RisultatoSQL;
class Traccia;
struct Sessione;

// The section name stored for the number a caller passes; "" for a number
// outside 0 to 13.
QString nomeSezione(int sezione);
// The sections of the program, as the log and the rights number them.
inline constexpr int sezioneCentri = 1, sezioneModelli = 2, sezionePresenze = 5, sezioneOpzioni = 9, sezioneINAIL = 13;

// The operation log: one row of table logOperazioni per user operation, and
// its archive, a ";" separated file in the logs folder.
class LogOperazioni {
 public:
  LogOperazioni(AmbienteDati& ambiente, const Sessione& sessione, const Orologio& orologio, const Traccia& traccia);

  // Writes one row (the first 254 characters of the description) and one
  // trace line (the whole description). The caller's description comes back
  // with its apostrophes normalised. False, after the write slot's message,
  // when the row could not be written.
  bool scriviLog(int sezione, QString& descrizione, const QString& segno);

  // Moves the rows older than `giorniConservati` days (the retention text as
  // the users form stores it) to today's archive file: a second archive on
  // the same day is added to the file. Rows leave the table only once the
  // file is written whole; false, after a message, when it could not be.
  // With Attesa::nessuna, while another PC holds the write lock, nothing is
  // archived and only the trace says so: the rows wait for the next time.
  bool archiviaLog(const QString& giorniConservati, Transazione::Attesa attesa = Transazione::Attesa::finoAlLimite);

  // The archive file of today.
  QString fileArchivio() const;

 private:
  bool archivia(const QVariant& limite, Transazione::Attesa attesa, std::optional<QString>& fileNonScritto);
  static std::optional<QByteArray> contenutoFile(const QString& percorso);
  static EsitoSemplice scriviArchivio(const QString& percorso, const QByteArray& precedenti, RisultatoSQL& righe);
  static void ripristinaFile(const QString& percorso, const QByteArray& precedenti);

  AmbienteDati& ambiente_;
  const Sessione& sessione_;
  const Orologio& orologio_;
  const Traccia& traccia_;
};

}  // namespace brivanto
