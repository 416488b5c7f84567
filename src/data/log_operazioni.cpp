#include "log_operazioni.h"

#include <QFile>
#include <QSaveFile>
#include <QLocale>

#include "ambiente_dati.h"
#include "cp1252.h"
#include "date.h"
#include "dialetto.h"
#include "file_testo.h"
#include "funzioni_testo.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

constexpr int lunghezzaDescrizione = 254;
constexpr qint64 secondiGiorno = 86400;

const QString intestazioneArchivio = QStringLiteral("Giorno;Ora;Utente;Sezione;Tipo Operazione;Descrizione");

// The first `n` characters, never half of a character outside the basic plane.
QString primiCaratteri(const QString& testo, int n) {
  if (testo.size() <= n) return testo;
  return testo.left(testo[n - 1].isHighSurrogate() ? n - 1 : n);
}

// "lun, 14 dic 2026": the Italian day and month abbreviations whatever the
// system's language.
QString giornoArchivio(const QVariant& giorno) {
  const QDate d = leggiData(giorno);
  return d.isValid() ? QLocale(QLocale::Italian).toString(d, QStringLiteral("ddd, dd MMM yyyy")) : giorno.toString();
}

QString oraArchivio(const QVariant& ora) {
  const QTime t = leggiOra(ora);
  return t.isValid() ? t.toString(QStringLiteral("HH.mm.ss")) : ora.toString();
}

QString rigaArchivio(const RisultatoSQL& rs) {
  const QStringList campi = {giornoArchivio(rs.campo(QStringLiteral("giorno"))),
                             oraArchivio(rs.campo(QStringLiteral("ora"))),
                             rs.testo(QStringLiteral("utente")),
                             rs.testo(QStringLiteral("sezione")),
                             rs.testo(QStringLiteral("tipoOperazione")),
                             rs.testo(QStringLiteral("descrizione"))};
  QStringList riga;
  for (const QString& c : campi) riga << campoCSV(c);
  return riga.join(u';');
}

}  // namespace

QString nomeSezione(int sezione) {
  static const char* const nomi[] = {"SUPPORTO TECNICO", "Centri Sportivi", "Modelli di contratto",
                                     "Collaboratori", "Contratti", "Presenze", "Ricevute", "Certificazioni",
                                     "Reports", "Opzioni", "Utenti", "LiveUpdate", "Buste paga",
                                     "Libro Unico del Lavoro"};
  if (sezione < 0 || sezione >= int(std::size(nomi))) return {};
  return QString::fromUtf8(nomi[sezione]);
}

LogOperazioni::LogOperazioni(AmbienteDati& ambiente, const Sessione& sessione, const Orologio& orologio,
                             const Traccia& traccia)
    : ambiente_(ambiente), sessione_(sessione), orologio_(orologio), traccia_(traccia) {}

bool LogOperazioni::scriviLog(int sezione, QString& descrizione, const QString& segno) {
  descrizione = normalizzaApici(descrizione);
  const QString nome = nomeSezione(sezione);
  const QDateTime adesso = orologio_.adesso();
  const bool scritto = ambiente_.strSQL3.esegui(
      QStringLiteral("insert into logOperazioni (giorno, ora, sezione, tipoOperazione, descrizione, idUtente) "
                     "values (?, ?, ?, ?, ?, ?)"),
      {valoreData(adesso.date()), valoreOra(adesso.time()), nome, segno,
       primiCaratteri(descrizione, lunghezzaDescrizione), sessione_.idUtenteCorrente});
  traccia_.scriviDebug(nome + u' ' + segno + u' ' + descrizione);
  return scritto;
}

QString LogOperazioni::fileArchivio() const {
  return sessione_.cartellaProgramma + QStringLiteral("/logs/log_fino_al_") +
         orologio_.oggi().toString(Qt::ISODate) + QStringLiteral(".csv");
}

bool LogOperazioni::archiviaLog(const QString& giorniConservati, Transazione::Attesa attesa) {
  const qint64 secondi = qint64(valoreNumerico(giorniConservati) * secondiGiorno);
  // Counted on the clock's face, so a change of daylight saving time in
  // between does not move the cut-off by a day.
  const QDateTime adesso = orologio_.adesso();
  const QDateTime quadrante(adesso.date(), adesso.time(), Qt::UTC);
  const QVariant limite = valoreData(quadrante.addSecs(-secondi).date());
  std::optional<QString> fileNonScritto;
  if (archivia(limite, attesa, fileNonScritto)) return true;
  // Told only now, so no other PC waits on this one while the message is open.
  if (fileNonScritto) segnalaFileNonCreato(fileArchivio(), *fileNonScritto, ambiente_.interazione());
  return false;
}

bool LogOperazioni::archivia(const QVariant& limite, Transazione::Attesa attesa,
                             std::optional<QString>& fileNonScritto) {
  // One write transaction from the read to the delete: a PC archiving at the
  // same moment waits, then finds the rows gone, so none is archived twice.
  // The rows are deleted before the file is written and the delete is
  // committed after it: a delete that fails leaves the file untouched, and
  // a commit that fails gives the file back its earlier content, so the
  // rows are archived once, at the next start.
  Transazione transazione(ambiente_, attesa);
  if (!transazione.attiva()) {
    if (attesa == Transazione::Attesa::nessuna)
      traccia_.scriviDebug(QStringLiteral("Archiviazione log rinviata: il database è occupato da un'altra postazione"));
    return false;
  }
  QuerySlot& lettura = ambiente_.strSQL2;
  // Rows of users no longer in utenti are archived too, with no name.
  if (!lettura.esegui(QStringLiteral("select giorno, ora, utente, sezione, tipoOperazione, descrizione "
                                     "from logOperazioni left join utenti on logOperazioni.idUtente = utenti.id "
                                     "where giorno < ? order by giorno, ora, logOperazioni.id"),
                      {limite}))
    return false;
  if (lettura.rs().fine()) return transazione.conferma();
  if (!ambiente_.strSQL3.esegui(QStringLiteral("delete from logOperazioni where giorno < ?"), {limite})) return false;
  const QString percorso = fileArchivio();
  std::optional<QByteArray> precedenti = contenutoFile(percorso);
  const EsitoSemplice scritto = precedenti ? scriviArchivio(percorso, *precedenti, lettura.rs())
                                           : EsitoSemplice::fallito(percorso + QStringLiteral(": non è stato possibile leggerlo"));
  lettura.rs().chiudi();
  if (!scritto) {
    fileNonScritto = scritto.motivo();
    return false;
  }
  if (transazione.conferma()) return true;
  ripristinaFile(percorso, *precedenti);
  return false;
}

// The file's bytes; empty when it does not exist, none when it cannot be read.
std::optional<QByteArray> LogOperazioni::contenutoFile(const QString& percorso) {
  QFile file(percorso);
  if (!file.exists()) return QByteArray();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// Lines archived earlier today stay at the top of the file.
EsitoSemplice LogOperazioni::scriviArchivio(const QString& percorso, const QByteArray& precedenti,
                                            RisultatoSQL& righe) {
  FileTesto file;
  if (!file.apri(percorso)) return EsitoSemplice::fallito(file.errore());
  if (precedenti.isEmpty())
    file.scriviRiga(intestazioneArchivio);
  else
    file.scrivi(daCp1252(precedenti));
  for (; !righe.fine(); righe.avanti()) file.scriviRiga(rigaArchivio(righe));
  if (!file.chiudi()) return EsitoSemplice::fallito(file.errore());
  return riuscito();
}

void LogOperazioni::ripristinaFile(const QString& percorso, const QByteArray& precedenti) {
  if (precedenti.isEmpty()) {
    QFile::remove(percorso);
    return;
  }
  QSaveFile file(percorso);
  if (file.open(QIODevice::WriteOnly) && file.write(precedenti) == precedenti.size()) file.commit();
}

}  // namespace brivanto
