#pragma once

#include <functional>
#include <string>

// The games sign-in service, as the boot routine, the title screen and the
// settings popup use it. A device build puts the platform's own service
// here (PlatformServices::SetGamesSignIn). Callbacks arrive on the main thread.
class IGamesSignIn {
 public:
  using AuthCallback = std::function<void(bool success, const std::string& error)>;

  virtual ~IGamesSignIn() = default;
  // Whether the platform reports the player signed in already (start-up then
  // skips configuring the service).
  virtual bool IsPlatformAuthenticated() const = 0;
  virtual void Configure(bool requestServerAuthCode, bool forceRefresh) = 0;
  // Makes the configured service the application's games platform.
  virtual void Activate() = 0;
  virtual bool IsActive() const = 0;
  virtual bool IsLocalUserAuthenticated() const = 0;
  // Asks the service to sign the local user in; `done` gets the outcome.
  virtual void AuthenticateLocalUser(AuthCallback done) = 0;
  // Empty until signed in.
  virtual std::string LocalUserName() const = 0;
  virtual std::string LocalUserId() const = 0;
};
