#pragma once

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
//   nothing: not drawn once the settle frames are over.
class RedrawDecision {
 public:
  static constexpr int SettleFrames = 32;
  static constexpr double RestAfterSeconds = 6.0;

  // `now`: unscaled seconds of this frame. True when the frame is drawn.
  bool Decide(PictureChange change, double now);
  bool atRest() const { return m_atRest; }

 private:
  int m_settleLeft = 0;
  bool m_atRest = false;
  bool m_started = false;
  double m_lastChange = 0;  // unscaled seconds
};
