#include "services/PlatformServices.h"

#include "core/MonoSingletonGroup.h"
#include "platform/Log.h"
#include "platform/Task.h"

namespace {
bool g_configured = false;
bool g_active = false;
}  // namespace

void PlatformServices::CheckAndFixDependenciesAsync(std::function<void(int)> continuation) {
  if (!continuation) return;
  // Nothing to install on desktop; answer a frame later, as the device's
  // check would.
  auto answer = [](std::function<void(int)> then) -> Task {
    co_await NextFrame{};
    then(0);
  };
  MonoSingletonGroup::gameObject()->StartTask(answer(std::move(continuation)));
}

bool PlatformServices::IsGamesServiceAuthenticated() { return g_active; }

void PlatformServices::InitializeGamesService(bool /*requestServerAuthCode*/, bool /*forceRefresh*/) {
  // The local player needs no server auth code; nothing to log on desktop.
  g_configured = true;
}

void PlatformServices::ActivateGamesService() { g_active = g_configured; }
bool PlatformServices::gamesServiceActive() { return g_active; }
