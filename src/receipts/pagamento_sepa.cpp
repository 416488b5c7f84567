/*
 * Rebuilds, from the rows of bonificiFileSEPA joined to the state of their file, what was sent for
 * a receipt, and answers questions about it. pagamentiSEPA does the one read and all the
 * filtering; the methods of PagamentoSEPA only sum or list the entries it kept and need no
 * database. The two functions at the end go the other way and copy into ricevute the file id that
 * the same rows give.
 */
#include "pagamento_sepa.h"

#include "ambiente_dati.h"
#include "dialetto.h"

namespace brivanto {

Money PagamentoSEPA::inviato() const {
  Money m;
  for (const InvioSEPA& i : invii)
    if (i.stato != StatoFileSEPA::tenuto) m += i.importo;
  return m;
}

Money PagamentoSEPA::tenuto() const {
  Money m;
  for (const InvioSEPA& i : invii)
    if (i.stato == StatoFileSEPA::tenuto) m += i.importo;
  return m;
}

Money PagamentoSEPA::lasciato() const {
  Money m;
  // Summed whatever the state of the file, so the part left by a kept file counts here even when
  // dovuto leaves out its amount.
  for (const InvioSEPA& i : invii) m += i.lasciato;
  return m;
}

QStringList PagamentoSEPA::fileTenuti() const {
  QStringList file;
  for (const InvioSEPA& i : invii)
    if (i.stato == StatoFileSEPA::tenuto && !file.contains(i.idMessaggio)) file << i.idMessaggio;
  return file;
}

Money PagamentoSEPA::dovuto(Money totale, bool senzaTenuti) const {
  // With a total of 100, 60 sent, 10 left and 20 in kept files the result is 10, or 30 with
  // `senzaTenuti`.
  return alCentesimo(totale) - inviato() - lasciato() - (senzaTenuti ? Money() : tenuto());
}

QString PagamentoSEPA::firma() const {
  QStringList parti;
  // Two entries give a text such as "12:1,15:3": a row added or gone, or a file that changed
  // state, makes it differ. The amounts are not part of it.
  for (const InvioSEPA& i : invii) parti << QStringLiteral("%1:%2").arg(i.riga).arg(int(i.stato));
  return parti.join(u',');
}

std::optional<QHash<qint64, PagamentoSEPA>> pagamentiSEPA(AmbienteDati& db, const QList<qint64>& idRicevute) {
  QStringList id;
  id.reserve(idRicevute.size());
  for (const qint64 x : idRicevute) id << QString::number(x);
  QuerySlot q(db, QStringLiteral("pagamentiSEPA"));
  // The ids as one value, however many.
  if (!q.eseguiUnaVolta(QStringLiteral("select b.id, b.idRicevuta, b.idMessaggio, b.importo, b.lasciato, b.differenza, "
                                       "f.stato, f.nomePC from bonificiFileSEPA b inner join fileSEPA f on "
                                       "f.idMessaggio = b.idMessaggio where ") +
                            dialetto::inElencoId(db.motore(), QStringLiteral("b.idRicevuta")) +
                            QStringLiteral(" order by b.idRicevuta, b.id"),
                        {id.join(u',')}))
    return std::nullopt;
  QHash<qint64, PagamentoSEPA> pagamenti;
  RisultatoSQL& r = q.rs();
  const auto colonna = [&r](const char* nome) { return r.indice(QString::fromLatin1(nome)); };
  const int riga = colonna("id"), ricevuta = colonna("idRicevuta"), file = colonna("idMessaggio"),
            importo = colonna("importo"), lasciato = colonna("lasciato"), differenza = colonna("differenza"),
            stato = colonna("stato"), nomePC = colonna("nomePC");
  const auto denaro = [&r](int i) { return Money::daDecimillesimi(r.campo(i).toLongLong()); };
  // Relies on the rows coming by ascending id within a receipt: each whole payment empties the
  // list, so a whole one, a difference and another whole one leave the last alone.
  for (; !r.fine(); r.avanti()) {
    const auto s = StatoFileSEPA(r.campo(stato).toInt());
    // Skipped before the list can be emptied: a whole payment that was taken back must not wipe
    // the ones before it.
    if (s == StatoFileSEPA::ritirato) continue;
    const InvioSEPA invio{r.campo(file).toString().trimmed(), s, denaro(importo), denaro(lasciato),
                          r.campo(differenza).toInt() == 1, r.campo(nomePC).toString().trimmed(),
                          r.campo(riga).toLongLong()};
    QList<InvioSEPA>& invii = pagamenti[r.campo(ricevuta).toLongLong()].invii;
    // A whole payment asked for again takes the place of those before it.
    if (!invio.differenza) invii.clear();
    invii << invio;
  }
  return pagamenti;
}

std::optional<PagamentoSEPA> pagamentoSEPA(AmbienteDati& db, qint64 idRicevuta) {
  const std::optional<QHash<qint64, PagamentoSEPA>> letti = pagamentiSEPA(db, {idRicevuta});
  if (!letti) return std::nullopt;
  // An id missing from the hash gives an empty payment, which is how "paid by no file" differs
  // from a failed read.
  return letti->value(idRicevuta);
}

bool marchiDalRegistro(QuerySlot& q, const QString& ricevute, const QVariantList& valori) {
  // The state is bound before `valori` because its placeholder comes first in the text. A receipt
  // with no row left gets null, which clears its old mark.
  return q.esegui(QStringLiteral("update ricevute set idBonificoSEPA = (select b.idMessaggio from bonificiFileSEPA b "
                                 "inner join fileSEPA f on f.idMessaggio = b.idMessaggio where b.idRicevuta = "
                                 "ricevute.id and f.stato <> ? order by b.id desc limit 1) where id in (") +
                      ricevute + u')',
                  QVariantList{int(StatoFileSEPA::ritirato)} + valori);
}

bool marchiDelFile(QuerySlot& q, const QString& idMessaggio) {
  return marchiDalRegistro(q, QStringLiteral("select idRicevuta from bonificiFileSEPA where idMessaggio = ?"),
                           {idMessaggio});
}

}  // namespace brivanto
