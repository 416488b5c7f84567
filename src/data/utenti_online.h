#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace brivanto {

class AmbienteDati;
class QuerySlot;

// A PC registered in the online-users table.
struct PostazioneOnline {
  QDateTime dataOra;
  QString utente;
  QString nomePC;
};

// The online-users table: one row per PC running the program.
class UtentiOnline {
 public:
  explicit UtentiOnline(AmbienteDati& ambiente);

  // The registered PCs, earliest registration first. A PC whose user is no
  // longer in utenti is listed with no name. Nothing when the table could
  // not be read.
  std::optional<QList<PostazioneOnline>> elenco();
  // The same, without this PC's own row.
  std::optional<QList<PostazioneOnline>> altrePostazioni(qint32 idPostazione);

  // Writes this PC's row in place of the one it had, in one statement, so
  // the other PCs never see it twice or not at all.
  bool registra(qint32 idPostazione, const QString& nomePC, int idUtente, const QDateTime& adesso);

  // Removes this PC's row.
  bool rimuovi(qint32 idPostazione);

 private:
  std::optional<QList<PostazioneOnline>> leggi(QuerySlot& slot, const QString& condizione, const QVariantList& valori);
  AmbienteDati& ambiente_;
};

// The tooltip of the online-users label: "dd/mm/yyyy hh:nn:ss <user> su
// <PC>; " for each PC.
QString descrizioneUtentiOnline(const QList<PostazioneOnline>& postazioni);

}  // namespace brivanto
