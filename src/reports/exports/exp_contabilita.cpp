/*
 * Lets the user pick a centre, shows the five codes stored for it and saves them as an update or
 * an insert. scegliCentro has to come before salva, which writes to the centre remembered there.
 */
#include "exp_contabilita.h"

#include <algorithm>

#include "ambiente_dati.h"
#include "impostazioni.h"
#include "interazione.h"

namespace brivanto {

namespace {

QString campo(const QString& testo, int larghezza) {
  // The replacement is one character for one, so the cut length holds: " d'acquisto " with width 3
  // gives "d`a".
  return testo.trimmed().left(larghezza).replace(u'\'', u'`');
}

}  // namespace

Elenco ExpContabilita::centri() {
  const QString id = QStringLiteral("id");
  Elenco e = elencoCombo(c_.db, -1, QStringLiteral("centrisportivi"), QString(), id, QStringLiteral("sigla"), {},
                         filtroIdIn(id, c_.impostazioni.centriAuth));
  // Sorted before the blank entry is added, so that entry stays on top.
  std::sort(e.voci.begin(), e.voci.end(), [](const VoceElenco& a, const VoceElenco& b) {
    return QString::compare(a.testo, b.testo, Qt::CaseInsensitive) < 0;
  });
  e.voci.prepend(VoceElenco{QStringLiteral(" "), -1});
  e.selezionata = -1;
  return e;
}

std::optional<CodiciG2> ExpContabilita::scegliCentro(qint64 idCentro) {
  // Remembered even when the centre has no codes yet: the empty result then means a first entry,
  // not an error.
  idCentro_ = idCentro;
  const std::optional<CodiciG2> codici = codiciG2(c_, idCentro);
  esistente_ = codici.has_value();
  return codici;
}

bool ExpContabilita::salva(const CodiciG2& scritti) {
  if (!idCentro_) {
    c_.interazione.messaggio(QStringLiteral("Selezionare il centro sportivo a cui si riferiscono i codici."),
                             titoloAttenzione, Icona::avviso);
    return false;
  }
  const CodiciG2 k{campo(scritti.causale, 3), campo(scritti.conto, 8), campo(scritti.cdc, 8), campo(scritti.iva, 3),
                   campo(scritti.pagamento, 3)};
  // Another PC may have stored the centre's codes since they were read.
  esistente_ = codiciG2(c_, *idCentro_).has_value();
  // The centre goes last, which suits both statements: the update's condition and the insert's
  // final column.
  const QVariantList valori{k.causale, k.conto, k.cdc, k.iva, k.pagamento, *idCentro_};
  const bool ok =
      esistente_ ? c_.db.strSQL3.esegui(QStringLiteral("update G2Zucchetti set causale = ?, conto = ?, cdc = ?, iva = ?, "
                                                       "pagamento = ? where idCentro = ?"),
                                        valori)
                 : c_.db.strSQL3.esegui(QStringLiteral("insert into G2Zucchetti (causale, conto, cdc, iva, pagamento, "
                                                       "idCentro) values (?, ?, ?, ?, ?, ?)"),
                                        valori);
  if (!ok) return false;
  // Has to read esistente_ before it becomes true below, or a first entry would be announced as a
  // change.
  c_.interazione.messaggio(esistente_ ? QStringLiteral("Modifiche effettuate!") : QStringLiteral("Inserimento effettuato!"),
                           titoloProgramma, Icona::informazione);
  esistente_ = true;
  return true;
}

}  // namespace brivanto
