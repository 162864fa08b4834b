#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;

// A lucky box dropped by touching the lobby's character (a touch box, or
// an advertisement touch box). Taken from the instance pool by the lobby.
//
//   Set:        shadow hidden; the box hops from `startpos` and falls to
//               (random x in -1.5 ... 1.5, -2, 0) along its movement
//   landed:     OnEnd shows the shadow; the box waits to be tapped
//   tap:        cbEnd(boxType, box), then the lobby takes the box back
//               (ReturnPopupItem) - also in mid-fall: a tap never waits
// Main thread.
class PopupItem : public Component {
 public:
  using Callback = std::function<void(int type, GameObject* box)>;
  static constexpr float LandY = -2;
  static constexpr float LandHalfWidth = 1.5f;

  GameObject* shadowObj = nullptr;

  void Set(Callback cb, int type, Vec3 startpos);
  // The end of the fall.
  void OnEnd(GameObject* go);
  // The player tapped the box.
  void OnTouch();

  int BoxType() const { return boxType; }
  bool Landed() const { return m_landed; }

 private:
  Callback cbEnd;
  int boxType = 0;
  bool m_landed = false;
};
