#pragma once

#include <string>

#include "platform/Component.h"

// Puts the text of `key` (LocalString, current language) into the Label on
// the same object each time the object becomes active, so a screen shown
// again after a language change reads right. Templates name the key:
//
//   { "type": "UILocalizeText", "key": "text_skip" }
//
// The content checker proves every key exists in all twelve languages.
class UILocalizeText : public Component {
 public:
  std::string key;

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};
