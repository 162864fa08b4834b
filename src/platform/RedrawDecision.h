#pragma once

#include <cstdint>

#include "platform/EngineSystem.h"

// Whether a real-time frame is drawn, from what changed on screen since the
// last frame. Frame by frame:
//   a change (input, a window event, a renderer's state): drawn, and the
//     SettleFrames after it too, so art that settles over drawn frames (an
//     exact raster after a scale animation, a baked tint) reaches the screen;
//   only endless loops moving (a title's drifting clouds): drawn until
//     RestAfterSeconds have passed since the last change, then the screen
//     rests: nothing is drawn and the loops stop where they are
//     (SkeletonAnimation asks atRest) until the next change;
//   nothing: not drawn once the settle frames are over; a screen left
//     undrawn for StillFrames is then looked at (the systems asked) only
//     every LookInterval-th frame, input and window events aside.
class RedrawDecision {
 public:
  static constexpr int SettleFrames = 32;
  static constexpr double RestAfterSeconds = 6.0;
  static constexpr int StillFrames = 60;
  static constexpr int LookInterval = 4;

  // `now`: unscaled seconds of this frame. True when the frame is drawn.
  bool Decide(PictureChange change, double now);
  bool atRest() const { return m_atRest; }
  // Whether frame `frame` should ask the systems what changed; when not,
  // the frame is decided with PictureChange::None.
  bool ShouldLook(uint64_t frame) const { return m_undrawn < StillFrames || frame % LookInterval == 0; }

 private:
  bool DecideDrawn(PictureChange change, double now);
  int m_settleLeft = 0;
  int m_undrawn = 0;  // frames not drawn since the last one drawn
  bool m_atRest = false;
  bool m_started = false;
  double m_lastChange = 0;  // unscaled seconds
};
