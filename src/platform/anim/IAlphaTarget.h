#pragma once

// Something whose opacity can be set: sprites, images, labels, canvas groups.
// Renderers and UI elements implement it so that tweens and animation clips
// can fade them without knowing their type. Alpha is 0 (clear) to 1 (opaque).
class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};
