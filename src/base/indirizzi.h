#pragma once

#include <QString>

namespace brivanto {

// The maker's pages the program points to.
// The support chat, opened when the user refuses the repair update.
inline const QString indirizzoChatSupporto = QStringLiteral("https://www.brivanto.it/assistenza/chat");
// The product's web site, named at the foot of every report.
inline const QString indirizzoSitoProdotto = QStringLiteral("https://www.brivanto.it");
// The links of the main window: release notes, video channel, social pages,
// the video tutorial of the main screen.
inline const QString indirizzoNovita = QStringLiteral("https://www.brivanto.it/novita");
inline const QString indirizzoYouTube = QStringLiteral("https://www.youtube.com/@brivanto");
inline const QString indirizzoTwitter = QStringLiteral("https://twitter.com/brivanto");
inline const QString indirizzoFacebook = QStringLiteral("https://www.facebook.com/brivanto");
inline const QString indirizzoTutorial = QStringLiteral("https://www.brivanto.it/videotutorial/principale");

}  // namespace brivanto
