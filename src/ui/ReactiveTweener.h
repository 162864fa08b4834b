#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

class Tweener;

// Drives the tween components of its object together. With `Replay`, each
// time the object becomes active again the tweens marked to play on start
// play forward from their beginning.
class ReactiveTweener : public Component {
 public:
  bool Replay = false;
  // The tweens of this object, taken when it is created.
  std::vector<Tweener*> mTweener;

  void Play();
  void PlayReverse();
  // Adds FinishTween (which does nothing) to `callbacks`, a tween's finish list.
  void SetFinishCallback(std::vector<std::function<void()>>& callbacks);
  void FinishTween() {}

 protected:
  void Awake() override;
  void OnEnable() override;
};
