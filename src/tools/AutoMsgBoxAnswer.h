#pragma once

#include <string>

class GameObject;
class UIMsgBox;
struct MsgBoxInfo;

// How the built-in player (--autoplay) answers the message boxes the game
// opens: one rule per box, naming it and picking its button. A box no rule
// knows is left alone, so an unattended run stops on it loudly (see
// UnansweredBoxWatch) instead of pressing something nobody chose.
//
//   consent     yes   the title's advertising consent question
//   review      no    the once-per-install review request after stage 10201 (no browser opens)
//   pause       no    the pause box: "PLAY" goes on with the run
//   reset data  no    the title's data reset: an unattended run never deletes a player's progress
class AutoMsgBoxAnswer {
 public:
  struct Rule {
    const char* name;
    bool yes;  // the answer: the first button (yes, OK) or the second (no)
    bool (*matches)(const MsgBoxInfo& info);
  };

  // The message box that is up and live, or null.
  static UIMsgBox* OpenBox();
  // The rule for `box`, or null when no rule knows it.
  static const Rule* RuleFor(const UIMsgBox& box);
  // The button the rule's answer taps on `box` (null when the box shows no such button).
  static GameObject* Button(const UIMsgBox& box, bool yes);
  // The box's name for messages: its rule's name, else its text cut short.
  static std::string Describe(const UIMsgBox& box);
};
