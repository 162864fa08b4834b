#pragma once

#include <string>
#include <vector>

#include "platform/Ref.h"

class Animator;
class GameObject;
class SkeletonAnimation;
struct costumeRow;

// Assembles a character's look: the skeleton template of a costume from the
// costume table, taken from the instance pool, with its part skins combined
// into one, attached under a parent. A plain object owned by its user (the
// player actor, the lobby); the skeleton object itself belongs to the pool.
class ActorCostume {
 public:
  enum class Parts { Head = 0, Body = 1, Globe = 2, Foot = 3, Drill = 4, Face = 5, Total = 6 };
  static constexpr const char* exceptSkin = "Drill";
  static constexpr const char* CombinedSkinName = "combined";

  struct SkinData {
    const costumeRow* data = nullptr;
    Ref<GameObject> skeletonObject;
    std::string combinedSkin;
    void Set(const costumeRow* row, GameObject* obj, std::string skin) {
      data = row;
      skeletonObject = obj;
      combinedSkin = std::move(skin);
    }
  };

  ActorCostume() = default;
  explicit ActorCostume(int id) { LoadCostume(id); }
  ActorCostume(const ActorCostume&) = delete;
  ActorCostume& operator=(const ActorCostume&) = delete;

  static const char* PartName(Parts part);

  // Returns the current skeleton to the pool, then takes costume `id`'s.
  // An unknown id or template leaves no skeleton (logged).
  void LoadCostume(int id);
  // Every id in turn (the last decides the skeleton), or the default costume
  // when the list is empty; then Refresh(exceptSkin).
  void EquipAll(const std::vector<int>& equipList, bool exceptSkin, int defaultCostumeId);
  // The skin "default" plus the part skins, Drill left out when asked; a
  // part the skeleton has no skin for is skipped with a log line.
  void Refresh(bool applyExceptSkin);
  // Attaches the skeleton under `parent` at local origin and scale 1.
  void SetChild(GameObject* parent);
  void Release();
  SkeletonAnimation* GetSkeleton() const { return defaultSkeleton.Get(); }
  bool AddSkeleton(const std::string& filename);

  void SetAnimationFlag(const std::string& key, int value);
  void SetAnimationFlag(const std::string& key, bool value);

  SkeletonAnimation* DefaultSkeleton() const { return defaultSkeleton.Get(); }
  // The pooled instance that carries the shown skeleton (what SetChild places).
  GameObject* SkeletonObject() const { return skeletonObject.Get(); }
  Animator* DefaultAnimator() const { return defaultAnimator.Get(); }

 private:
  Ref<SkeletonAnimation> defaultSkeleton;
  Ref<Animator> defaultAnimator;
  Ref<SkeletonAnimation> skeletonMecanim;
  Ref<GameObject> parentObject;
  Ref<GameObject> skeletonObject;  // the pooled instance that carries defaultSkeleton
  Ref<GameObject> lastInstance;    // the pooled instance that carries skeletonMecanim
};
