#pragma once

#include <cstddef>

// The claims on the time scale. Each name is one claim: whoever stands for
// it takes it, and releases only it.
enum class TimeHold {
  Pause,          // the pause box of a run: 0
  HitStop,        // a short freeze when something is hit: 0
  SlowMotion,     // the end of a power dash: 0.1
  Shake,          // a camera shake's own scale
  Advertisement,  // a full-screen advertisement: 0
  FocusLoss,      // the window unfocused or minimised: 0
  Developer,      // developer tools and tests: a chosen speed (above 1 fast-forwards)
  GameSpeed,      // the player's chosen run speed (0.7 for 70 %): multiplies the rest
  Count
};

// The one owner of the time scale (Time::timeScale): the scale in force is
// the lowest value held, 1 when nothing is held, so a pause (0) outlasts a
// slow motion or a shake that ends under it, and ending a pause gives the
// effects still held their scale back. GameSpeed is the exception: it
// multiplies that value, so a slower run keeps its slow motions and hit
// stops in the same proportion instead of the slowest one hiding the rest.
//
// Taking a held name again replaces its value; releasing a name that is not
// held does nothing. The first release of a name ends it, whoever took it
// (two overlapping hit stops end with the first). The scale changes at once
// and counts from the next frame's delta. Main thread only; a new engine
// starts with nothing held (Reset).
class TimeHolds {
 public:
  // `scale` below 0 counts as 0.
  static void Take(TimeHold hold, float scale);
  static void Release(TimeHold hold);
  static bool IsHeld(TimeHold hold);
  // The value of a held name; 1 when it is not held.
  static float Value(TimeHold hold);
  // Releases every hold: the scale is 1 again.
  static void Reset();

  // A hold for as long as it lives: what a frame task keeps on its frame or
  // a component as a field, so that a stopped task or a destroyed owner
  // lets go of the scale. Move-only; an empty one holds nothing.
  class Scoped {
   public:
    Scoped() = default;
    Scoped(TimeHold hold, float scale) { Take(hold, scale); }
    Scoped(Scoped&& o) noexcept : m_hold(o.m_hold), m_held(o.m_held) { o.m_held = false; }
    Scoped& operator=(Scoped&& o) noexcept;
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    ~Scoped() { Release(); }

    // Takes (or takes again with a new value) this scope's hold.
    void Take(TimeHold hold, float scale);
    // Releases the hold if this scope took it and has not released it.
    void Release();
    bool held() const { return m_held; }

   private:
    TimeHold m_hold = TimeHold::Pause;
    bool m_held = false;
  };

 private:
  static void Apply();

  static constexpr size_t HoldCount = size_t(TimeHold::Count);
  static inline bool s_held[HoldCount] = {};
  static inline float s_value[HoldCount] = {};
};
