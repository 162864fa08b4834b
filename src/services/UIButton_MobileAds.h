#pragma once

#include "platform/Component.h"

class Button;

// A button that starts the advertising service. Once the service reports
// that it is initialised (heard while the button is active) the button
// stops being interactive. Main thread.
class UIButton_MobileAds : public Component {
 public:
  void OnClick();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Button* button() const;
  int m_listener = 0;
};
