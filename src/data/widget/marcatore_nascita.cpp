#include "marcatore_nascita.h"

#include <QLabel>

#include "interazione.h"

namespace brivanto {

namespace {

const QString marcatore = QStringLiteral("***");

QLabel* etichettaAvviso(QWidget* form) {
  if (!form || form->objectName() != nomeSchedaCollaboratore) return nullptr;
  return form->findChild<QLabel*>(QStringLiteral("infoLNASCITA"));
}

}  // namespace

bool segnalaLuogoNonTrovato(QWidget* form, const QString& colonna, const QString& valore, Interazione& interazione) {
  if (!form || form->objectName() != nomeSchedaCollaboratore || !valore.startsWith(marcatore) ||
      colonna.compare(QStringLiteral("noteagg"), Qt::CaseInsensitive) == 0)
    return false;
  const QString luogo = valore.mid(marcatore.size());
  interazione.messaggio(QStringLiteral("Il nome del comune o stato estero indicato (") + luogo +
                            QStringLiteral(") per il collaboratore non è stato trovato. Si prega di verificare e "
                                           "correggere l'informazione.\r\n\r\nN.B.: Nel caso di nascita fuori "
                                           "dall'Italia è necessario indicare la nazione invece della città"),
                        titoloAttenzione, Icona::errore);
  if (QLabel* l = etichettaAvviso(form)) {
    l->setText(QStringLiteral("Verificare: ") + luogo);
    l->setVisible(true);
  }
  return true;
}

void luogoCaricato(QWidget* form, const QString& colonna) {
  if (colonna.compare(QStringLiteral("lnascita"), Qt::CaseInsensitive) != 0) return;
  if (QLabel* l = etichettaAvviso(form)) l->setVisible(false);
}

}  // namespace brivanto
