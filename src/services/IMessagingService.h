#pragma once

#include <functional>
#include <string>

// A push message as the game sees it; only the sender is ever read.
struct PushMessage {
  std::string from;
  std::string body;
};

// The push-message service: it reports a registration token and incoming
// messages through the two notifications. A device build puts the
// platform's own service here (PlatformServices::SetMessaging). Callbacks
// arrive on the main thread.
class IMessagingService {
 public:
  virtual ~IMessagingService() = default;
  virtual bool Available() const = 0;
  // Replaces the subscriber of each notification (empty unsubscribes).
  virtual void SetTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual void SetMessageReceived(std::function<void(const PushMessage& message)> handler) = 0;
};
