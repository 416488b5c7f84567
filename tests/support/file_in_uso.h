#pragma once

#include <QFile>
#include <QString>
#include <sched.h>
#include <sys/mount.h>

namespace brivanto::test {

// While the object lives, the file at `percorso` cannot be replaced: a
// rename over it fails with EBUSY ("il file è in uso"), as on a share that
// refuses to replace a file another computer holds open. The file is
// mounted over itself, in a mount namespace that this thread takes for its
// own (and keeps; every test runs in a process of its own). Root only:
// pronto() tells whether it could be done.
class FileInUso {
 public:
  explicit FileInUso(const QString& percorso) : percorso_(QFile::encodeName(percorso)) {
    pronto_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
              ::mount(percorso_.constData(), percorso_.constData(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~FileInUso() {
    if (pronto_) ::umount2(percorso_.constData(), MNT_DETACH);
  }
  FileInUso(const FileInUso&) = delete;
  FileInUso& operator=(const FileInUso&) = delete;

  bool pronto() const { return pronto_; }

 private:
  QByteArray percorso_;
  bool pronto_ = false;
};

}  // namespace brivanto::test
