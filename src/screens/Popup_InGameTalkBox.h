#pragma once

#include <string>

#include "platform/Task.h"
#include "ui/UIPopup.h"

class Label;

// The speech box with a pointing arrow that guides a new player. In the
// tutorial run it explains the three controls one by one; the arrow points
// at the control carrying the event's tag. (The lobby's steps come with the
// lobby.) All texts come from the localisation table.
class Popup_InGameTalkBox : public UIPopup {
 public:
  static constexpr float AutoCloseSeconds = 3;  // event 5, scaled time

  GameObject* goTalkBox = nullptr;
  Label* labelTalk = nullptr;
  GameObject* goArrow = nullptr;
  GameObject* goBreakable = nullptr;
  Label* labelBreakable = nullptr;

  // Shows the text of tutorial event `event_type` (1 to 5) and points the
  // arrow at its control; event 5 has no arrow and closes itself 3 s later.
  void SetInGameTutorial(int event_type);
  void OnClose() { ClosePopup(false); }
  void OnExit() override;

  // The tag of the control that event `eventType` points at ("" for none).
  static const char* TargetTag(int eventType);
  bool arrowShown() const;

 protected:
  void Update() override;

 private:
  Task coAutoClose();
  Task coPoint(std::string tag);
  void PointAt(GameObject* target);

  TaskHandle m_autoClose;
  TaskHandle m_point;
  float m_arrowBaseY = 0;
  float m_bounce = 0;
};
