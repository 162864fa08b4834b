#pragma once

#include <functional>

#include "platform/Task.h"
#include "ui/UIPopup.h"

class Image;
class Label;

// The revive offer: a ten-second countdown with a play button (watch an
// advertisement and revive) and a close button. It only reports the
// player's choice; the run controller shows the advertisement and revives
// or ends the run.
//
//   Set       "10", countdown starts
//   each 0.1 s of game time: remaining -= real time since the last update,
//             the label shows the whole seconds left (truncated)
//   10 s real time: reply 0 and close, exactly like the close button
// Every answer closes the popup; the reply is given once. With --autoplay
// the built-in player takes the offer one second in.
class Popup_ReplayBattle : public UIPopup {
 public:
  static constexpr float CountSeconds = 10;
  // With --autoplay the offer is taken this long after it opened (real time).
  static constexpr float AutoplayAnswerSeconds = 1;

  Label* labelCount = nullptr;
  Label* labelTitle = nullptr;
  Label* labelDesc = nullptr;
  Label* labelPlay = nullptr;
  Label* labelSkip = nullptr;
  Image* countFill = nullptr;  // the dial's ring, emptied as time runs out

  // `callback` gets 1 (watch and revive) or 0 (decline, back key or time out).
  void Set(std::function<void(int)> callback);
  void OnPlay();
  void OnClose();
  void OnAndroidEscape() override { OnClose(); }

  float remaining() const { return m_remaining; }

 private:
  Task coCountdown();
  Task coAutoplay();
  void Answer(int reply);

  std::function<void(int)> cbReplay;
  float m_remaining = CountSeconds;
  TaskHandle m_task;
};
