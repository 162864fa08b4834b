#pragma once

#include <functional>

// Outside services the boot routine reaches (dependency check of analytics
// and messaging, games sign-in). On desktop these are local adapters: the
// dependency check reports everything available and the sign-in answers as
// a signed-in local player once configured.
class PlatformServices {
 public:
  // Status 0: all dependencies available. The continuation runs on the main
  // thread in the next frame.
  static void CheckAndFixDependenciesAsync(std::function<void(int status)> continuation);
  static bool IsGamesServiceAuthenticated();
  // Configures the games service; requestServerAuthCode without forced refresh.
  static void InitializeGamesService(bool requestServerAuthCode, bool forceRefresh);
  static void ActivateGamesService();
  static bool gamesServiceActive();
  // False on desktop: no phone services exist, so nothing reports on them.
  static bool HasMobileServices() { return false; }
};
