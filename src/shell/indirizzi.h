#pragma once

#include <QString>

namespace brivanto {

// The maker's support chat, opened when the user refuses the repair update.
inline const QString indirizzoChatSupporto = QStringLiteral("https://www.brivanto.it/assistenza/chat");

}  // namespace brivanto
