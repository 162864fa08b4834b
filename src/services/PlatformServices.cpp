#include "services/PlatformServices.h"

#include "platform/Log.h"

namespace {
bool g_configured = false;
bool g_active = false;
}  // namespace

void PlatformServices::CheckAndFixDependenciesAsync(std::function<void(int)> continuation) {
  // Nothing to install on desktop.
  if (continuation) continuation(0);
}

bool PlatformServices::IsGamesServiceAuthenticated() { return g_active; }

void PlatformServices::InitializeGamesService(bool requestServerAuthCode, bool forceRefresh) {
  g_configured = true;
  Log::Info("games service configured (server auth code: ", requestServerAuthCode, ", force refresh: ", forceRefresh,
            ")");
}

void PlatformServices::ActivateGamesService() { g_active = g_configured; }
bool PlatformServices::gamesServiceActive() { return g_active; }
