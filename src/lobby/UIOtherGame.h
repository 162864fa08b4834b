#pragma once

#include "platform/Component.h"

// The lobby's button to the studio's other game: opens its store page in
// the browser and reports the visit to analytics.
class UIOtherGame : public Component {
 public:
  static constexpr const char* EventName = "link_game";

  void OnClick();
};
