#pragma once

#include "platform/Component.h"

// F12 opens the cheat popup over whatever screen shows (the intro, title,
// lobby or a run) and closes it again. Made by the app only with --dev, in
// any build; the character tool has none. Opened over the lobby, a cheat
// refreshes the lobby's top bar afterwards. Update phase, main thread.
class CheatHotkey : public Component {
 public:
  // The key's object, when `dev` asks for it; otherwise nothing.
  static CheatHotkey* InstallIfWanted(bool dev);
  // What F12 does: opens or closes the popup.
  void Toggle();

 protected:
  void Update() override;
};
