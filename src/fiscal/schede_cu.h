#pragma once

#include <QtGlobal>

namespace brivanto {

// The registry's forms the CU screen opens when the data it needs is
// missing: the program's shell fills this port, since the tax documents do
// not link the registry's forms. Both are shown modally.
class SchedeAnagraficheCU {
 public:
  virtual ~SchedeAnagraficheCU() = default;
  // The collaborator card of the collaborator, for correction.
  virtual void apriCollaboratore(qint64 idDip) = 0;
  // The sports centres form, showing the centre to complete.
  virtual void apriCentri(qint64 idCentro) = 0;
};

}  // namespace brivanto
