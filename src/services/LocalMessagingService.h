#pragma once

#include "services/IMessagingService.h"

// Push messages on desktop: no registration and no delivery. Tests (and
// only tests) inject a token or a message, which reaches the subscriber at
// once, on the calling (main) thread.
class LocalMessagingService : public IMessagingService {
 public:
  bool Available() const override { return true; }
  void SetTokenReceived(std::function<void(const std::string&)> handler) override { m_onToken = std::move(handler); }
  void SetMessageReceived(std::function<void(const PushMessage&)> handler) override {
    m_onMessage = std::move(handler);
  }

  void InjectToken(const std::string& token) {
    if (m_onToken) m_onToken(token);
  }
  void InjectMessage(const PushMessage& message) {
    if (m_onMessage) m_onMessage(message);
  }

 private:
  std::function<void(const std::string&)> m_onToken;
  std::function<void(const PushMessage&)> m_onMessage;
};
