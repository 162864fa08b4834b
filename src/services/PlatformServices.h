#pragma once

#include <functional>
#include <memory>

class IAnalyticsService;
class IMessagingService;
class IGamesSignIn;

// The doors to the outside services besides advertising: analytics, push
// messages and games sign-in. Each sits behind its interface; the desktop
// build starts with local adapters (DesktopAnalyticsService,
// LocalMessagingService, LocalGamesSignIn) and a device build replaces them
// with Set* before the boot routine runs. Main thread only.
class PlatformServices {
 public:
  static IAnalyticsService& Analytics();
  static IMessagingService& Messaging();
  static IGamesSignIn& GamesSignIn();
  static void SetAnalytics(std::unique_ptr<IAnalyticsService> service);
  static void SetMessaging(std::unique_ptr<IMessagingService> service);
  static void SetGamesSignIn(std::unique_ptr<IGamesSignIn> service);
  // Back to fresh desktop adapters (a new launch, a test).
  static void ResetToDesktop();

  // The dependency check of analytics and messaging. Status 0: all
  // available; 1: a service is not available. The continuation runs on the
  // main thread in the next frame.
  static void CheckAndFixDependenciesAsync(std::function<void(int status)> continuation);

  // The games service as the boot routine uses it (see IGamesSignIn).
  static bool IsGamesServiceAuthenticated();
  static void InitializeGamesService(bool requestServerAuthCode, bool forceRefresh);
  static void ActivateGamesService();
  static bool gamesServiceActive();
  // False on desktop: no phone services exist, so nothing reports on them.
  static bool HasMobileServices() { return false; }
};
