#pragma once

#include "platform/Component.h"

// On the start-up object: before its first frame it subscribes to the
// push-message service's two notifications and only logs them. The token
// itself is never written to the log.
class FirebaseMessage : public Component {
 protected:
  void Start() override;
  void OnDestroy() override;
};
