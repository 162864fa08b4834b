/*
 * Holds a skeleton's pose as local bone values and turns it into matrices and a draw list. Callers
 * change bones and slots, then UpdateWorldTransform combines the local values down the bone tree,
 * and CollectDrawItems reads the results, so collecting earlier gives stale matrices. Slots keep
 * attachments by name and look them up at each use, so a new skin shows without touching the
 * slots.
 */
#include "platform/anim/Skeleton.h"

#include <cmath>

namespace {
// Scales, then rotates, then moves. (a, b) is where the x axis lands and (c, d) the y axis: 90
// degrees with sx 2 and sy 1 gives (0, 2) and (-1, 0).
Transform::Affine Local(float x, float y, float degrees, float sx, float sy) {
  float r = degrees * DegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Transform::Affine m;
  m.a = cs * sx;
  m.b = sn * sx;
  m.c = -sn * sy;
  m.d = cs * sy;
  m.tx = x;
  m.ty = y;
  return m;
}
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
  m_bones.resize(m_data->bones.size());
  m_slots.resize(m_data->slots.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < m_bones.size(); ++i) {
    const SkeletonBoneData& d = m_data->bones[i];
    Bone& b = m_bones[i];
    b.x = d.x;
    b.y = d.y;
    b.rotation = d.rotation;
    b.scaleX = d.scaleX;
    b.scaleY = d.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  // Also undoes any reordering: slots are drawn in data order again.
  m_drawOrder.clear();
  for (size_t i = 0; i < m_slots.size(); ++i) {
    const std::string& a = m_data->slots[i].attachment;
    m_slots[i].attachment = a.empty() ? std::nullopt : std::optional<std::string>(a);
    m_drawOrder.push_back(int(i));
  }
}

bool Skeleton::SetSkin(const std::string& name) {
  const Skin* s = m_data->FindSkin(name);
  if (!s) return false;
  m_skin = *s;
  return true;
}

void Skeleton::SetSkin(const Skin& skin) { m_skin = skin; }

const SkeletonAttachment* Skeleton::GetAttachment(int slot, const std::string& name) const {
  // A skin in use that lacks the attachment still falls through to the default skin, so it need
  // hold only what differs.
  if (m_skin)
    if (const SkeletonAttachment* a = m_skin->GetAttachment(slot, name)) return a;
  if (const Skin* d = m_data->defaultSkin()) return d->GetAttachment(slot, name);
  return nullptr;
}

const SkeletonAttachment* Skeleton::GetAttachment(int slot) const {
  if (slot < 0 || slot >= int(m_slots.size()) || !m_slots[size_t(slot)].attachment) return nullptr;
  return GetAttachment(slot, *m_slots[size_t(slot)].attachment);
}

void Skeleton::UpdateWorldTransform() {
  // Parents come before children in the data, so one pass suffices.
  for (size_t i = 0; i < m_bones.size(); ++i) {
    Bone& b = m_bones[i];
    Transform::Affine local = Local(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    int parent = m_data->bones[i].parent;
    b.world = parent >= 0 ? m_bones[size_t(parent)].world * local : local;
  }
}

void Skeleton::CollectDrawItems(std::vector<DrawItem>& out) const {
  for (int slot : m_drawOrder) {
    const SkeletonAttachment* a = GetAttachment(slot);
    if (!a) continue;
    const Bone& bone = m_bones[size_t(m_data->slots[size_t(slot)].bone)];
    DrawItem item;
    item.slot = slot;
    item.attachment = a;
    // The size is folded into the scale because the source is a unit square: width 40 with scaleX
    // 0.5 draws 20 units wide.
    item.world = bone.world * Local(a->x, a->y, a->rotation, a->scaleX * a->width, a->scaleY * a->height);
    out.push_back(item);
  }
}
