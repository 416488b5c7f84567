/*
 * Intercepts loaded values that begin with three asterisks, reporting the name that follows in a
 * message and on the label, and hides the label when the birthplace column loads normally.
 */
#include "marcatore_nascita.h"

#include <QLabel>

#include "interazione.h"

namespace brivanto {

namespace {

const QString marcatore = QStringLiteral("***");

}  // namespace

bool MarcatoreNascita::gestisci(const QString& colonna, const QString& valore) {
  // Column noteagg is exempt, so asterisks there load as ordinary text. A false return leaves the
  // value to the caller.
  if (!valore.startsWith(marcatore) || colonna.compare(QStringLiteral("noteagg"), Qt::CaseInsensitive) == 0)
    return false;
  // "***Lugano" gives "Lugano".
  const QString luogo = valore.mid(marcatore.size());
  interazione_.messaggio(QStringLiteral("Il nome del comune o stato estero indicato (") + luogo +
                             QStringLiteral(") per il collaboratore non è stato trovato. Si prega di verificare e "
                                            "correggere l'informazione.\r\n\r\nN.B.: Nel caso di nascita fuori "
                                            "dall'Italia è necessario indicare la nazione invece della città"),
                         titoloAttenzione, Icona::errore);
  // The label may be null; the message is shown regardless.
  if (avviso_) {
    avviso_->setText(QStringLiteral("Verificare: ") + luogo);
    avviso_->setVisible(true);
  }
  return true;
}

void MarcatoreNascita::caricato(const QString& colonna) {
  if (avviso_ && colonna.compare(QStringLiteral("lnascita"), Qt::CaseInsensitive) == 0) avviso_->setVisible(false);
}

}  // namespace brivanto
