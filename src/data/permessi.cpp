/*
 * Decides whether the session's user holds a right, and converts rights and id lists to and from
 * their stored texts. stringaDiritti and stringaDirittiAmministratore weave flags into the MD5 of
 * a name through intreccia; flagDiritti and dirittiIntegri take the two strands apart again.
 * Nothing here keeps state: settings and session are passed in.
 */
#include "permessi.h"

#include "impostazioni.h"
#include "md5.h"
#include "sessione.h"

namespace brivanto {

bool abilitato(int diritto, const Impostazioni& impostazioni, const Sessione& sessione) {
  if (!impostazioni.loginRichiesto) return true;
  // Rights count from 1 but text positions from 0; the range tests come first so the index stays
  // inside the text.
  return diritto >= 1 && diritto <= sessione.funzioniUtente.size() && sessione.funzioniUtente[diritto - 1] == u'1';
}

bool abilitatoGestione(const Impostazioni& impostazioni, const Sessione& sessione) {
  for (int diritto : {4, 6, 7, 12})
    if (abilitato(diritto, impostazioni, sessione)) return true;
  return false;
}

namespace {

// The digest of the name with the fifteen flags after its first fifteen
// digits.
QString intreccia(const QString& nome, const QString& flag) {
  const QString md5 = MD5(nome);
  QString s;
  for (int n = 0; n < 15; ++n) {
    s += md5[n];
    s += flag[n];
  }
  return s + md5.mid(15);
}

}  // namespace

QString stringaDiritti(const QString& nome, const Diritti& concessi) {
  QString flag;
  // concessi has 14 entries, so the bound is tested before the index and the fifteenth flag
  // becomes 0.
  for (int n = 0; n < 15; ++n) flag += n < numeroDiritti && concessi[n] ? u'1' : u'0';
  return intreccia(nome, flag);
}

QString stringaDirittiAmministratore() { return intreccia(QStringLiteral("Admin"), QString(15, u'1')); }

QString flagDiritti(const QString& funzioni) {
  QString flag;
  for (int i = 1; i < 30 && i < funzioni.size(); i += 2) flag += funzioni[i];
  return flag;
}

bool dirittiIntegri(const QString& funzioni, const QString& nome) {
  QString digest;
  // Indexes 0 to 28 give 15 digits and mid(30) the other 17.
  for (int i = 0; i < 29 && i < funzioni.size(); i += 2) digest += funzioni[i];
  return digest + funzioni.mid(30) == MD5(nome);
}

QString elencoCentriAutorizzati(const QList<qint64>& centri) {
  QString s = QStringLiteral("0");
  for (qint64 id : centri) s += QStringLiteral(", ") + QString::number(id);
  return s;
}

QString elencoSediAutorizzate(const QList<qint64>& sedi) {
  QString s = QStringLiteral("0");
  for (qint64 id : sedi) s += QStringLiteral(", ") + QString::number(id) + u' ';
  return s;
}

QList<qint64> idAutorizzati(const QString& elenco) {
  QList<qint64> id;
  // The leading 0 falls to n > 0: "0, 2 , 5 " gives 2 and 5.
  for (const QString& parte : elenco.split(u',', Qt::SkipEmptyParts))
    if (const qint64 n = parte.trimmed().toLongLong(); n > 0) id << n;
  return id;
}

}  // namespace brivanto
