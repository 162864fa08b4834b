#pragma once

#include <memory>

#include "services/IGamesSignIn.h"

// Games sign-in on desktop: a local player. Once the service is configured
// and active, signing in succeeds (in the next frame, as a device's sign-in
// answers later) as "Local Player" with an id generated on first use and
// kept in the preference "GPGS_LocalPlayerId", so the same data folder gives
// the same id on every launch. Before activation, sign-in fails with
// "games service not activated".
class LocalGamesSignIn : public IGamesSignIn {
 public:
  static constexpr const char* PrefPlayerId = "GPGS_LocalPlayerId";
  static constexpr const char* PlayerName = "Local Player";

  bool IsPlatformAuthenticated() const override { return m_state->authenticated; }
  void Configure(bool requestServerAuthCode, bool forceRefresh) override;
  void Activate() override { m_state->active = m_state->configured; }
  bool IsActive() const override { return m_state->active; }
  bool IsLocalUserAuthenticated() const override { return m_state->authenticated; }
  void AuthenticateLocalUser(AuthCallback done) override;
  std::string LocalUserName() const override;
  std::string LocalUserId() const override;

  // The stored id, generated and stored when absent.
  static std::string PlayerId();

 private:
  // Shared with a pending sign-in answer, which may outlive this adapter.
  struct State {
    bool configured = false;
    bool active = false;
    bool authenticated = false;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};
