#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Task.h"
#include "ui/UIPopup.h"

class Label;

// The speech box with a pointing arrow that guides a new player. In the
// tutorial run it explains the three controls one by one; the arrow points
// at the control carrying the event's tag. In the lobby it stays open over
// three steps (housing menu, first level-up, start button), updated in
// place. All texts come from the localisation table.
class Popup_InGameTalkBox : public UIPopup {
 public:
  static constexpr float AutoCloseSeconds = 3;  // event 5, scaled time
  // The lobby steps' box sits this far above the centre (canvas units);
  // the battle-start step hides the box (not the arrow) after BoxHideSeconds.
  static constexpr float LobbyBoxY = 280;
  static constexpr float BoxHideSeconds = 3;
  enum class LobbyStep : int { Housing = 0, HousingLevelUp = 1, BattleStart = 2 };

  GameObject* goTalkBox = nullptr;
  Label* labelTalk = nullptr;
  GameObject* goArrow = nullptr;
  // The breakable hint, shown with event 3 beside the cracked rock (the
  // object tagged BreakableTag, the rock's marker) on the side with more
  // room, so it never covers the rock; where it is in the template when
  // no rock is on screen.
  GameObject* goBreakable = nullptr;
  Label* labelBreakable = nullptr;
  static constexpr const char* BreakableTag = "breakable";

  // Shows the text of tutorial event `event_type` (1 to 5) and points the
  // arrow at its control; event 5 has no arrow and closes itself 3 s later.
  void SetInGameTutorial(int event_type);
  // The lobby tutorial's steps: text, and the arrow over the tagged control.
  void SetHousingTutorial() { SetLobbyStep(LobbyStep::Housing); }
  void SetHousingLevelUpTutorial() { SetLobbyStep(LobbyStep::HousingLevelUp); }
  void SetBattleStartTutorial() { SetLobbyStep(LobbyStep::BattleStart); }
  void SetLobbyStep(LobbyStep step);
  // The tag of the lobby control a step points at.
  static const char* LobbyTargetTag(LobbyStep step);
  void OnClose() { ClosePopup(false); }
  void OnExit() override;

  // The tag of the control that event `eventType` points at ("" for none).
  static const char* TargetTag(int eventType);
  bool arrowShown() const;
  bool talkBoxShown() const;

 protected:
  void Update() override;

 private:
  Task coAutoClose();
  Task coHideBox();
  Task coPoint(std::string tag);
  void PointAt(GameObject* target);
  void PlaceBreakableHint();

  TaskHandle m_autoClose;
  TaskHandle m_hideBox;
  TaskHandle m_point;
  Vec3 m_breakableHome;
  float m_breakableWidth = 0;
  bool m_breakableHomeKept = false;
  float m_arrowBaseY = 0;
  float m_bounce = 0;
};
