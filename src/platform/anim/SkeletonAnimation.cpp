/*
 * Turns the playing tracks into a pose and hands that pose out in world space. The skeleton and
 * its track state are built and dropped together from the same data, so a check of one pointer
 * covers both. `Update` drives `Advance`, which rebuilds the whole pose, and `CollectDrawItems`
 * reads the result later.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::Load(const std::string& jsonText, const std::string& source) {
  std::string error;
  auto data = SkeletonData::Parse(jsonText, source, error);
  if (!data) {
    Log::Error("SkeletonAnimation: ", error);
    return false;
  }
  SetData(std::move(data));
  return true;
}

// Tracks, pose and skin start afresh, and references taken earlier from `skeleton()` or `state()`
// no longer hold.
void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
  m_data = std::move(data);
  m_skeleton = m_data ? std::make_unique<Skeleton>(m_data) : nullptr;
  m_state = m_data ? std::make_unique<AnimationState>(m_data) : nullptr;
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
  const SkeletonAnimationData* a = m_data ? m_data->FindAnimation(name) : nullptr;
  return a ? a->duration : 0.0f;
}

void SkeletonAnimation::ResetToSetupPose() {
  if (!m_skeleton) return;
  m_state->ClearTracks();
  m_skeleton->SetToSetupPose();
  m_skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float deltaTime) {
  if (!m_skeleton) return;
  m_state->Update(deltaTime);
  // Bones and slots that no track keys must fall back to their setup values; without this they
  // would keep what an earlier animation left.
  m_skeleton->SetToSetupPose();
  m_state->Apply(*m_skeleton);
  m_skeleton->UpdateWorldTransform();
}

// One entry that does not loop on any track makes this false, and so does having nothing playing.
bool SkeletonAnimation::LoopsOnly() const {
  if (!m_state) return false;
  bool any = false;
  for (int track = 0; track <= AnimationState::MaxTrack; ++track) {
    const AnimationState::TrackEntry* entry = m_state->GetCurrent(track);
    if (!entry || !entry->animation) continue;
    if (!entry->loop) return false;
    any = true;
  }
  return any;
}

void SkeletonAnimation::Update() {
  // A resting screen stops its endless loops where they are, so the first
  // frame drawn again continues from the pose last shown.
  if (const Engine* engine = Engine::Current(); engine && engine->atRest() && LoopsOnly()) return;
  Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonAnimation::CollectDrawItems(std::vector<DrawItem>& out) const {
  if (!m_skeleton) return;
  std::vector<Skeleton::DrawItem> items;
  m_skeleton->CollectDrawItems(items);
  // Read at collection time, so an object moved after the last `Advance` is still drawn in its new
  // place. Items are appended; the caller clears `out`.
  Transform::Affine toWorld = transform()->localToWorld();
  for (const auto& i : items) out.push_back({i.attachment, toWorld * i.world});
}
