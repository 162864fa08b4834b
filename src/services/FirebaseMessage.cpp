/*
 * Registers two capture-free logging handlers at start and replaces them with empty functions on
 * destruction. The token handler leaves its argument unnamed, so only the fixed text is logged.
 */
#include "services/FirebaseMessage.h"

#include "platform/Log.h"
#include "services/IMessagingService.h"
#include "services/PlatformServices.h"

void FirebaseMessage::Start() {
  IMessagingService& messaging = PlatformServices::Messaging();
  messaging.SetTokenReceived([](const std::string&) { Log::Info("Received Registration Token: "); });
  messaging.SetMessageReceived(
      [](const PushMessage& message) { Log::Info("Received a new message from: ", message.from); });
}

void FirebaseMessage::OnDestroy() {
  IMessagingService& messaging = PlatformServices::Messaging();
  messaging.SetTokenReceived({});
  messaging.SetMessageReceived({});
}
