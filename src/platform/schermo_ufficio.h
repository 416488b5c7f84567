#pragma once

class QString;

namespace brivanto {

// Before the application is made: the offscreen platform, when it is the one
// asked for or none is, gets a common office screen of 1366 × 768 pixels in
// place of its own 800 × 800, so windows sized by their contents are drawn as
// on an office PC; BRIVANTO_SCHERMO=1280x800 asks for a screen of another
// size. Its description is written into `cartella`, which must last as long
// as the application.
void offscreenComeInUfficio(const QString& cartella);

}  // namespace brivanto
