#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/anim/AnimationCurve.h"

class GameObject;
class SkeletonAnimation;
class SpriteRenderer;

// The map of a run: a stack of tiled sprite layers whose textures scroll,
// and the run's speed as two factors. TotalSpeed = instantSpeed (attacks,
// power dashes) x distanceSpeed (the stage's balance rows; 0 on death and
// clear) drives the scrolling, the distance count and every rising object.
//
// StartScroll runs the scroll task (scaled time), every frame, e = time since
// the start:
//   c = moveCurve(e / fDuration)
//   e > groundWaitingTime: every layer's texture offset y += v x SpeedOffset
//       x instantSpeed x distanceSpeed x dt, v = FromSpeed..ToSpeed along c
//   c < 1: the character travels from CharToPos to CharFromPos along c
//   the shadows shrink to nothing in 0.2 s (shadow 1 waits 0.12 s)
class MapController : public Component {
 public:
  struct Layer {
    SpriteRenderer* moveObject = nullptr;  // observer, below the map
    float SpeedOffset = 1;
  };
  static constexpr float ShadowShrinkPerSecond = 5;
  static constexpr float ShadowOneHold = 0.12f;

  float FromSpeed = 0, ToSpeed = 0;
  float fDuration = 1;
  AnimationCurve moveCurve = AnimationCurve::Linear(0, 0, 1, 1);
  std::vector<Layer> layer;
  std::vector<Layer> defaultLayer;
  Vec3 CharFromPos, CharToPos;
  Vec3 SupporterFromPos, SupporterToPos;
  std::vector<GameObject*> ShadowObject;  // observers, below the map
  SkeletonAnimation* tavi = nullptr;      // observer: the supporter, if the map shows one
  float groundWaitingTime = 0.6f;
  Ref<GameObject> goCharObj;
  float instantSpeed = 1;
  float distanceSpeed = 1;

  float DistanceSpeed() const { return distanceSpeed; }
  float TotalSpeed() const { return instantSpeed * distanceSpeed; }

  void StartScroll(GameObject* charObj);
  void SetInstantSpeed(float value) { instantSpeed = value; }
  // Capped at game_parameter max_map_speed. A non-zero value also sets every
  // layer's SpeedOffset to its authored value minus the new speed (a
  // difference, as the shipped maps are tuned to); 0 leaves them as they are.
  void SetDistanceSpeed(float value);
  void StartAnimation();
  void ChangeMapScrollSpeed() {}
  // Composes the layers that scroll as one into their stacks now, so their
  // art can be made while the run loads; Start does it otherwise. Once per
  // instance (a pooled map keeps its stacks).
  void StackLayers();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  Task coScrollProcess();
  void KeepDefaultLayers();
  void StackTogetherLayers();
  bool m_stacked = false;
};
