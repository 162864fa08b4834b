/*
 * Holds one adapter per outside service in a single lazily built Services object and forwards the
 * static calls to whichever adapter is installed. The Set functions swap an adapter, and
 * ResetToDesktop replaces all three with new local ones. The dependency check answers through a
 * task on the singleton group's object.
 */
#include "services/PlatformServices.h"

#include "core/MonoSingletonGroup.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "services/DesktopAnalyticsService.h"
#include "services/LocalGamesSignIn.h"
#include "services/LocalMessagingService.h"

namespace {
struct Services {
  std::unique_ptr<IAnalyticsService> analytics = std::make_unique<DesktopAnalyticsService>();
  std::unique_ptr<IMessagingService> messaging = std::make_unique<LocalMessagingService>();
  std::unique_ptr<IGamesSignIn> signIn = std::make_unique<LocalGamesSignIn>();
};
Services& Get() {
  // Built on the first call, so the desktop adapters exist before anyone can replace them.
  static Services services;
  return services;
}
}  // namespace

IAnalyticsService& PlatformServices::Analytics() { return *Get().analytics; }
IMessagingService& PlatformServices::Messaging() { return *Get().messaging; }
IGamesSignIn& PlatformServices::GamesSignIn() { return *Get().signIn; }

// Null is ignored, which keeps the pointers non-null for the getters that dereference them. A
// replacement destroys the old adapter, so references obtained earlier must not be kept.
void PlatformServices::SetAnalytics(std::unique_ptr<IAnalyticsService> service) {
  if (service) Get().analytics = std::move(service);
}
void PlatformServices::SetMessaging(std::unique_ptr<IMessagingService> service) {
  if (service) Get().messaging = std::move(service);
}
void PlatformServices::SetGamesSignIn(std::unique_ptr<IGamesSignIn> service) {
  if (service) Get().signIn = std::move(service);
}
// Subscribers and sign-in state held by the old adapters go with them.
void PlatformServices::ResetToDesktop() { Get() = Services{}; }

void PlatformServices::CheckAndFixDependenciesAsync(std::function<void(int)> continuation) {
  if (!continuation) return;
  // Nothing to install on desktop; answer a frame later, as the device's
  // check would.
  auto answer = [](std::function<void(int)> then) -> Task {
    // Availability is read after the wait, so the answer reflects the adapters installed by then.
    co_await NextFrame{};
    then(Analytics().Available() && Messaging().Available() ? 0 : 1);
  };
  MonoSingletonGroup::gameObject()->StartTask(answer(std::move(continuation)));
}

bool PlatformServices::IsGamesServiceAuthenticated() { return GamesSignIn().IsPlatformAuthenticated(); }

void PlatformServices::InitializeGamesService(bool requestServerAuthCode, bool forceRefresh) {
  GamesSignIn().Configure(requestServerAuthCode, forceRefresh);
}

void PlatformServices::ActivateGamesService() { GamesSignIn().Activate(); }
bool PlatformServices::gamesServiceActive() { return GamesSignIn().IsActive(); }
