#pragma once

// Stand-in until localisation lands: every key reads as itself.
#include <string>

#include "core/MonoSingleton.h"

class LocalString : public MonoSingleton<LocalString> {
 public:
  void Initialize() {}
  static std::string Get(const std::string& key) { return key; }
};
