#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// A parallax follower: each frame its local position is the one it had when
// it became active plus a hundredth of `parent`'s local position.
class ChildConverter : public Component {
 public:
  static constexpr float Factor = 0.01f;

  GameObject* parent = nullptr;
  // Kept for the templates; the offset uses the fixed Factor (its default).
  float ratio = 0.01f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Vec3 m_origin;
};
