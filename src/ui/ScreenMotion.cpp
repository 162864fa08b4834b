#include "ui/ScreenMotion.h"

#include "platform/Prefs.h"

// Any stored value but 0 counts as on: a damaged entry must not take away
// an effect the player never turned off.
bool ScreenMotion::Enabled() { return Prefs::GetInt(PrefKey, 1) != 0; }

void ScreenMotion::SetEnabled(bool on) { Prefs::SetInt(PrefKey, on ? 1 : 0); }
