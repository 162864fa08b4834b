#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Task.h"

class GameObject;
class SkeletonAnimation;

// The house picture ("Map/HousingRoot2D"): each of the five parts has one
// picture object per level (index = level). Part 0, the house itself, is
// built up in layers (levels 0 ... L all shown) with an animated top piece,
// `part01Obj`, that sits on layer L. Parts 1 ... 3 may carry a skeletal
// animation below a level's picture; part 4 is still pictures.
//
// An upgrade of part 0 to level L, frame by frame:
//   frame 0: layers 0 ... L shown, part01Obj moved onto layer L, its
//            animation "UpGrade<L+1>" started once, Effect/AddHouseL played
//   after the animation's length: "Idle<L+1>" loops
// Parts 1 ... 4 do the same with "Upgrade" then "Idle" and Effect/AddHouseS.
class HousingImage : public Component {
 public:
  static constexpr int PartCount = 5;
  static constexpr const char* EffectLarge = "Effect/AddHouseL";
  static constexpr const char* EffectSmall = "Effect/AddHouseS";

  // Observers of children of this object, one list per part (index = level).
  std::vector<GameObject*> part01, part02, part03, part04, part05;
  // The animated top piece of the house (a child with a skeletal animation).
  GameObject* part01Obj = nullptr;

  // Shows part 0 ... 4 at `level` (clamped into its pictures); with
  // `isUpgrade` plays its upgrade animation and effect. Other parts: nothing.
  void SetPart(int part, int level, bool isUpgrade);

  // The picture list of part 0 ... 4; nullptr for another part.
  const std::vector<GameObject*>* Part(int part) const;
  // The animated top piece's skeletal animation, or of a level's picture.
  static SkeletonAnimation* FindAnimation(GameObject* obj);

 private:
  // Plays `upgrade` once then loops `idle`; a later call replaces it.
  void PlayUpgrade(int part, SkeletonAnimation* anim, const std::string& upgrade, const std::string& idle);
  static void PlayIdle(SkeletonAnimation* anim, const std::string& idle);
  Task coUpgrade(SkeletonAnimation* anim, std::string upgrade, std::string idle);

  std::array<TaskHandle, PartCount> m_upgradeTasks;
};
