#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"

class Skeleton;

// Plays named skeletal animations on tracks: track 0 is the base motion,
// track 1 (and up) an overlay whose timelines replace the lower tracks' for
// the bones and slots it keys. Each frame the owner calls Update(dt), puts
// the skeleton in its setup pose and calls Apply.
class AnimationState {
 public:
  struct TrackEntry {
    const SkeletonAnimationData* animation = nullptr;
    float time = 0;  // seconds since the animation started on the track
    bool loop = false;
    float timeScale = 1;
    bool completed = false;  // a non-looping animation reached its end
  };

  // Highest track number; a state machine or caller asking for more is refused.
  static constexpr int MaxTrack = 7;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

  float timeScale = 1;
  // Called once when a non-looping animation reaches its end, and at the end
  // of every loop of a looping one: (track, animation name).
  std::function<void(int track, const std::string& animation)> onComplete;

  // nullptr (logged once) for an unknown animation or a track outside 0..MaxTrack:
  // the track is left as it was.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  void ClearTrack(int track);
  void ClearTracks() { m_tracks.clear(); }
  const TrackEntry* GetCurrent(int track) const;

  void Update(float deltaTime);
  void Apply(Skeleton& skeleton) const;

 private:
  std::shared_ptr<const SkeletonData> m_data;
  std::vector<TrackEntry> m_tracks;
};
