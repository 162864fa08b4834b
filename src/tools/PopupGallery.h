#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Task.h"

// Developer gallery (--show-popup TYPE [--lang CODE]): opens one popup over
// an empty screen once the boot's first screen change has covered the
// screen, so that a screenshot shows it. The message box gets a sample text
// in the chosen language.
class PopupGallery : public Component {
 public:
  std::string popupType;
  std::string lang;

  // A sample message in `lang` (ko, en, hi, ru, jp, ...; English otherwise).
  static const char* SampleText(const std::string& lang);
  static const char* SampleTitle(const std::string& lang);

 protected:
  void Start() override;

 private:
  void Open();
};
