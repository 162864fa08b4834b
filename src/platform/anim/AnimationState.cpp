/*
 * Keeps one playing animation per track and poses a skeleton from them. SetAnimation starts an
 * entry, Update moves its time and reports ends, and Apply writes the keyed values. Apply goes
 * through the tracks in rising order and assigns rather than adds, so a higher track wins where
 * both key the same channel. Bones and slots without keys are not touched, which is why the
 * skeleton must be put in its setup pose beforehand.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/anim/Skeleton.h"

namespace {
using Key = SkeletonAnimationData::Key;

// Linear between keys; the first key's values before it, the last's after.
Key Interpolate(const std::vector<Key>& keys, float t) {
  // `keys` must not be empty; Apply skips such timelines. Past these two tests t lies before the
  // last key's time, so the search below ends inside the list. Keys 10 at time 0 and 20 at time 2
  // give 12.5 at time 0.5.
  if (t <= keys.front().time) return keys.front();
  if (t >= keys.back().time) return keys.back();
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const Key& k0 = keys[i - 1];
  const Key& k1 = keys[i];
  float span = k1.time - k0.time;
  float f = span > 0 ? (t - k0.time) / span : 1.0f;
  return {t, k0.a + (k1.a - k0.a) * f, k0.b + (k1.b - k0.b) * f};
}
}  // namespace

AnimationState::TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationData* anim = m_data->FindAnimation(name);
  if (!anim) {
    Log::Once("AnimationState." + name, "skeletal animation '", name, "' does not exist");
    return nullptr;
  }
  if (track < 0 || track > MaxTrack) {
    Log::Once("AnimationState.track." + std::to_string(track), "skeletal track ", track, " is outside 0..", MaxTrack);
    return nullptr;
  }
  // Growing the list can move the entries, so a TrackEntry pointer from an earlier call may no
  // longer be valid.
  if (size_t(track) >= m_tracks.size()) m_tracks.resize(size_t(track) + 1);
  TrackEntry& e = m_tracks[size_t(track)];
  // The whole entry is reset, so setting the animation already playing restarts it at time 0 with
  // timeScale 1.
  e = TrackEntry{};
  e.animation = anim;
  e.loop = loop;
  return &e;
}

void AnimationState::ClearTrack(int track) {
  if (track >= 0 && size_t(track) < m_tracks.size()) m_tracks[size_t(track)] = TrackEntry{};
}

const AnimationState::TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= m_tracks.size() || !m_tracks[size_t(track)].animation) return nullptr;
  return &m_tracks[size_t(track)];
}

void AnimationState::Update(float deltaTime) {
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    TrackEntry& e = m_tracks[i];
    if (!e.animation) continue;
    float before = e.time;
    e.time += deltaTime * timeScale * e.timeScale;
    float d = e.animation->duration;
    if (d <= 0) continue;
    // The time of a looping entry is not wrapped, so an end shows as a higher count of whole
    // plays: with duration 1, going from 0.9 to 1.1 raises it from 0 to 1. A step across several
    // ends is reported once.
    bool ended = e.loop ? std::floor(e.time / d) > std::floor(before / d) : (!e.completed && e.time >= d);
    if (!ended) continue;
    if (!e.loop) e.completed = true;
    // The callback may call SetAnimation and resize m_tracks, so `e` must not be used after it;
    // the loop goes by index for the same reason.
    if (onComplete) onComplete(int(i), e.animation->name);
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  using Kind = SkeletonAnimationData::Kind;
  const SkeletonData& data = skeleton.data();
  for (const TrackEntry& e : m_tracks) {
    if (!e.animation) continue;
    float d = e.animation->duration;
    float t = e.loop && d > 0 ? std::fmod(e.time, d) : std::min(e.time, d);
    for (const auto& tl : e.animation->bones) {
      if (tl.keys.empty()) continue;
      Key k = Interpolate(tl.keys, t);
      const SkeletonBoneData& setup = data.bones[size_t(tl.bone)];
      Skeleton::Bone& b = skeleton.bones()[size_t(tl.bone)];
      switch (tl.kind) {
        case Kind::Rotate:
          // Keys are relative to the setup pose: offsets for rotation and position, factors for
          // scale. A setup rotation of 30 with a key of 15 gives 45.
          b.rotation = setup.rotation + k.a;
          break;
        case Kind::Translate:
          b.x = setup.x + k.a;
          b.y = setup.y + k.b;
          break;
        case Kind::Scale:
          b.scaleX = setup.scaleX * k.a;
          b.scaleY = setup.scaleY * k.b;
          break;
      }
    }
    for (const auto& tl : e.animation->slots) {
      // Stepped: the last key at or before t; before the first key the slot keeps its pose.
      const SkeletonAnimationData::AttachmentKey* at = nullptr;
      for (const auto& k : tl.keys)
        if (k.time <= t) at = &k;
      if (at) skeleton.slots()[size_t(tl.slot)].attachment = at->name;
    }
  }
}
