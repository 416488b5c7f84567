#pragma once

#include <QFile>
#include <QString>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brivanto::test {

// A folder nobody may write in for as long as the object lives, root
// included: this thread gives up the capabilities that let root ignore the
// permissions, and takes them back at the end.
class CartellaSolaLettura {
 public:
  explicit CartellaSolaLettura(QString cartella) : cartella_(std::move(cartella)) {
    QFile::setPermissions(cartella_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    syscall(SYS_capget, &intestazione_, capacita_);
    __user_cap_data_struct ridotte[2] = {capacita_[0], capacita_[1]};
    ridotte[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    syscall(SYS_capset, &intestazione_, ridotte);
  }
  ~CartellaSolaLettura() {
    syscall(SYS_capset, &intestazione_, capacita_);
    QFile::setPermissions(cartella_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  CartellaSolaLettura(const CartellaSolaLettura&) = delete;
  CartellaSolaLettura& operator=(const CartellaSolaLettura&) = delete;

 private:
  QString cartella_;
  __user_cap_header_struct intestazione_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct capacita_[2] = {};
};

}  // namespace brivanto::test
