/*
 * Runs the desktop sign-in as a sequence over one shared state: Configure sets a flag, Activate
 * (in the header) copies it into the active flag, and AuthenticateLocalUser checks that flag a
 * frame later before marking the player as signed in. The name and id getters return empty strings
 * until then.
 */
#include "services/LocalGamesSignIn.h"

#include <cstdio>
#include <random>

#include "core/MonoSingletonGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Task.h"

void LocalGamesSignIn::Configure(bool requestServerAuthCode, bool forceRefresh) {
  m_state->configured = true;
  Log::Info("games service configured (server auth code: ", requestServerAuthCode, ", force refresh: ", forceRefresh,
            ")");
}

void LocalGamesSignIn::AuthenticateLocalUser(AuthCallback done) {
  // Answers a frame later, on the main thread, as a device's sign-in would.
  auto answer = [](std::shared_ptr<State> state, AuthCallback then) -> Task {
    // State and callback come in as coroutine parameters, not lambda captures: parameters live in
    // the coroutine's frame, while captures would die with the lambda when the caller returns.
    co_await NextFrame{};
    if (!state->active) {
      if (then) then(false, "games service not activated");
      co_return;
    }
    // The result is dropped on purpose: the call makes sure an id is stored before success is
    // reported.
    PlayerId();
    state->authenticated = true;
    if (then) then(true, "");
  };
  MonoSingletonGroup::gameObject()->StartTask(answer(m_state, std::move(done)));
}

std::string LocalGamesSignIn::LocalUserName() const { return m_state->authenticated ? PlayerName : ""; }

std::string LocalGamesSignIn::LocalUserId() const { return m_state->authenticated ? PlayerId() : ""; }

std::string LocalGamesSignIn::PlayerId() {
  std::string id = Prefs::GetString(PrefPlayerId, "");
  if (!id.empty()) return id;
  // Not the game's seeded random source: an id must not shift a seeded run.
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  id = "local_";
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  Prefs::SetString(PrefPlayerId, id);
  return id;
}
