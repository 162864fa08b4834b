#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimationCurve.h"

// Base of the tween components: drives a factor from 0 (start) to 1 (end)
// over `duration` seconds after `delay`, shaped by `curve`, and hands the
// shaped value to the derived tween each frame (update phase).
//
//   PlayForward()  plays towards the end from where it is; from the end it
//                  starts over at the beginning
//   PlayReverse()  plays towards the beginning; from the beginning it starts
//                  over at the end
//   onFinished     runs each time a play reaches its end (either direction),
//                  after the last value has been applied
//
// `playOnStart` plays forward from the beginning before the first frame.
// Scaled time unless `ignoreTimeScale` (interface motion during a pause).
class Tweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;  // seconds; 0 jumps to the end
  float delay = 0;     // seconds before each play starts moving
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  Style style = Style::Once;
  bool playOnStart = false;
  bool ignoreTimeScale = false;
  // Called in order; a callback may start another play.
  std::vector<std::function<void()>> onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void Stop() { m_playing = false; }
  // Back to the beginning (factor 0) and applied, not playing.
  void ResetToBeginning();
  // Applies `factor` (0..1) at once.
  void Sample(float factor);

  float factor() const { return m_factor; }
  bool isPlaying() const { return m_playing; }
  bool playingForward() const { return m_forward; }

 protected:
  // `value` is curve(factor): usually 0..1, outside it for overshooting curves.
  virtual void Apply(float value) = 0;
  void Start() override;
  void Update() override;

 private:
  void Finish();
  void MarkAmbient();

  float m_factor = 0;
  float m_delayLeft = 0;
  bool m_forward = true;
  bool m_playing = false;
};
