#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Transform.h"
#include "platform/anim/SkeletonData.h"

// The pose of one skeleton: each bone's local values and skeleton-space
// matrix, each slot's current attachment, the skin in use. Pure pose math:
// nothing here draws; CollectDrawItems tells a renderer what to draw where.
class Skeleton {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Transform::Affine world;  // skeleton space, valid after UpdateWorldTransform
  };
  struct Slot {
    std::optional<std::string> attachment;  // name, or none (hidden)
  };
  struct DrawItem {
    int slot = 0;
    const SkeletonAttachment* attachment = nullptr;
    Transform::Affine world;  // maps the attachment's unit square (-0.5..0.5) to skeleton space
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *m_data; }
  std::vector<Bone>& bones() { return m_bones; }
  const std::vector<Bone>& bones() const { return m_bones; }
  std::vector<Slot>& slots() { return m_slots; }
  const std::vector<Slot>& slots() const { return m_slots; }
  // Slot indices, back to front.
  const std::vector<int>& drawOrder() const { return m_drawOrder; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // Uses a copy of the data's skin `name`; false (skin unchanged) if there is none.
  bool SetSkin(const std::string& name);
  void SetSkin(const Skin& skin);
  void ClearSkin() { m_skin.reset(); }
  const Skin* skin() const { return m_skin ? &*m_skin : nullptr; }

  // The slot's current attachment, from the skin in use and else from the
  // data's "default" skin; nullptr when hidden or not found.
  const SkeletonAttachment* GetAttachment(int slot) const;
  const SkeletonAttachment* GetAttachment(int slot, const std::string& name) const;

  void UpdateWorldTransform();
  // Visible attachments in draw order; after UpdateWorldTransform.
  void CollectDrawItems(std::vector<DrawItem>& out) const;

 private:
  std::shared_ptr<const SkeletonData> m_data;
  std::vector<Bone> m_bones;
  std::vector<Slot> m_slots;
  std::vector<int> m_drawOrder;
  std::optional<Skin> m_skin;
};
