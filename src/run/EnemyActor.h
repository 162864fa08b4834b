#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "run/ActorBase.h"

class Animator;
class BoxCollider2D;
class GameObject;
struct heroRow;
struct itemRow;

// An obstacle, mole or pickup rising towards the player, built from a hero
// row (and, for pickups, an item drawn from its game_item group). Decides
// what a contact with the player's body or attack area does, and reports
// pickups, breaks and fever points to the run controller. Its visual (the
// hero row's `rsc` template) and marker are pooled objects it observes.
class EnemyActor : public ActorBase {
 public:
  enum class EnemyState { alive = 0, dead = 1 };

  // Contact box by size class (width or height 1, 2, 3).
  static constexpr std::array<Vec2, 3> boxOffset = {Vec2{0, 0}, Vec2{1, -0.5f}, Vec2{0, -1}};
  static constexpr std::array<Vec2, 3> boxSize = {Vec2{1, 0.8f}, Vec2{3, 2}, Vec2{6, 3}};
  static constexpr float PerfectDistance = 1.3f;  // vertical gap below which a break is perfect
  static constexpr const char* BreakableTemplate = "Char/Etc/Breakable";
  // Where collected coins and boxes fly to: the game screen's counters,
  // where they lie in the design view (world units; see RunView::HudPoint).
  static constexpr Vec3 UI_POS_COIN = {-0.5f, 6, 0};
  static constexpr Vec3 UI_POS_BOX = {2, 6, 0};

  EnemyActor() { Team = TeamType::enemy; }

  // Builds the object from hero row `index` in lane `slotNumber`: body,
  // visual, movement, contact box, at the bottom edge of the field. An
  // unknown row or visual template is logged and the part left out.
  void LoadActor(int index, int slotNumber) override;
  // Sets the object type from hero row `id` and its item group.
  // False (logged) when the drawn item's type names no object type: the
  // object cannot be built.
  bool LoadEnemyData(int id);
  void SetCallback(std::function<void(ObjectType)> cb, std::function<void(ObjectType)> cbEvent);
  void SetPosOffset(Vec3 offset);
  void SetResourcePosOffset(Vec3 offset);
  void SetResourceScale(Vec3 scale);
  void SetResourceSortingLayer(const std::string& layer);
  // Coins show their "double" child under the gold bonus, else "normal".
  void CheckObject() override;
  // Body contact with the player: pickups collect themselves and answer
  // false; obstacles and moles answer whether the player is not invincible.
  bool OnDamaged(ActorBase* srcActor);
  using ActorBase::OnDamaged;
  // Attack-area contact: breaks, perfect counting, mole hits. Always false.
  bool OnAttackHit(ActorBase* srcActor);
  // A mole is hit; `skipEvent` leaves out the hit stop, label and fever points.
  void RunBeat(bool skipEvent);
  // Takes the object out of play; with `isDestroy` also removes it from the
  // run and destroys its object (deferred to the end of the frame).
  void RunDestroy(bool isDestroy);
  void RunEventDestroy(int slotNumber);
  void SetMagnetTarget(bool value) { isMagnetTarget = value; }
  void Release() override;

  const heroRow* HeroData() const { return heroData; }
  const itemRow* ItemData() const { return itemData; }
  bool IsGoods() const { return int(objType) < 10; }
  bool IsBroken() const { return objType == ObjectType::obtascle_broken; }
  bool IsEvent() const { return objType == ObjectType::event_1; }
  EnemyState State() const { return state; }
  bool IsMagnetTarget() const { return isMagnetTarget; }
  GameObject* ResourceObject() const { return resourceObject.Get(); }
  // The body's area on this object (null before the first LoadActor).
  BoxCollider2D* BodyArea() const { return boxCollider; }

  // Report when the object leaves the screen: (object type, lane). Never set by the run.
  std::function<void(ObjectType, int)> callback_destroy;

 protected:
  void OnDestroy() override;

 private:
  void ReturnIcon();
  void PlayBreakSound(bool perfect);

  BoxCollider2D* boxCollider = nullptr;  // on this object
  Ref<GameObject> resourceObject;
  Ref<GameObject> iconObject;
  Ref<GameObject> destroyEffObj;
  const heroRow* heroData = nullptr;  // table rows live as long as the tables
  const itemRow* itemData = nullptr;
  std::function<void(ObjectType)> callback_goods;
  std::function<void(ObjectType)> callback_event;
  EnemyState state = EnemyState::alive;
  bool isMagnetTarget = false;
};
