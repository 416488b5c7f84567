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
// The maker, its privacy page and its privacy notice as a PDF, named by the
// privacy declarations asked at start.
inline const QString nomeProduttore = QStringLiteral("Brivanto S.r.l.");
inline const QString indirizzoPrivacy = QStringLiteral("https://www.brivanto.it/privacy");
inline const QString indirizzoPrivacyPdf = QStringLiteral("https://www.brivanto.it/privacy/informativa.pdf");
// The SportRick service's own site, from the options' SportRick tab.
inline const QString indirizzoSportRick = QStringLiteral("https://www.sportrick.it");
// The Department of Finance's page of the municipal and regional surcharge
// rates.
inline const QString indirizzoAliquoteFinanze =
    QStringLiteral("https://www1.finanze.gov.it/finanze2/dipartimentopolitichefiscali/fiscalitalocale/"
                   "addirpef_newDF/sceltaregione.htm");

}  // namespace brivanto
