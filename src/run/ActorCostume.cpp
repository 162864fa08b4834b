/*
 * Takes a costume's skeleton from the instance pool, puts it under the user's parent object and
 * dresses it in one combined skin. AddSkeleton fills a staging pair, skeletonMecanim and
 * lastInstance, which LoadCostume then promotes to the shown skeleton. Refresh works on that shown
 * skeleton, so it has to run again after each load; EquipAll does both in order.
 */
#include "run/ActorCostume.h"

#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonRenderer.h"
#include "resources/InstanceManager.h"

// These texts are also the skin names Refresh looks up, so they must match the skeleton data
// exactly.
const char* ActorCostume::PartName(Parts part) {
  switch (part) {
    case Parts::Head:
      return "Head";
    case Parts::Body:
      return "Body";
    case Parts::Globe:
      return "Globe";
    case Parts::Foot:
      return "Foot";
    case Parts::Drill:
      return "Drill";
    case Parts::Face:
      return "Face";
    case Parts::Total:
      break;
  }
  return "";
}

void ActorCostume::LoadCostume(int id) {
  // The old skeleton goes back before the row is looked up, which is why an unknown id leaves
  // nothing shown.
  Release();
  const costumeRow* row = TableManager::Instance()->costumeList.GetRow(id);
  if (!row) {
    Log::Warn("ActorCostume: no costume row ", id);
    return;
  }
  if (!AddSkeleton(row->filename)) return;
  defaultSkeleton = skeletonMecanim;
  skeletonObject = lastInstance;
  defaultAnimator = defaultSkeleton->gameObject()->GetComponent<Animator>();
  // The parent outlives Release, so a costume swap lands in the same place without another
  // SetChild.
  if (GameObject* parent = parentObject.Get()) SetChild(parent);
}

bool ActorCostume::AddSkeleton(const std::string& filename) {
  GameObject* obj = InstanceManager::Instance()->GetFromResources(filename);
  if (!obj) {
    Log::Warn("ActorCostume: no skeleton template '", filename, "'");
    return false;
  }
  auto* skeleton = obj->GetComponentInChildren<SkeletonAnimation>(true);
  if (!skeleton) {
    Log::Warn("ActorCostume: template '", filename, "' has no skeletal animation");
    // No handle has been set yet, so the instance must be returned here or it would never get back
    // to the pool.
    InstanceManager::Instance()->Return(obj);
    return false;
  }
  skeletonMecanim = skeleton;
  lastInstance = obj;
  if (auto* renderer = skeleton->gameObject()->GetComponent<SkeletonRenderer>()) renderer->sortingOrder = -1;
  return true;
}

void ActorCostume::EquipAll(const std::vector<int>& equipList, bool exceptSkin, int defaultCostumeId) {
  // With {3, 7}, costume 3 is loaded and returned again, and 7 stays.
  for (int id : equipList) LoadCostume(id);
  if (equipList.empty() && defaultCostumeId > 0) LoadCostume(defaultCostumeId);
  Refresh(exceptSkin);
}

void ActorCostume::Refresh(bool applyExceptSkin) {
  SkeletonAnimation* skeleton = defaultSkeleton.Get();
  if (!skeleton || !skeleton->hasSkeleton()) return;
  const SkeletonData& data = skeleton->skeleton().data();
  Skin combined(CombinedSkinName);
  // The default skin goes in first as the base, and the parts are added over it in enum order.
  if (const Skin* base = data.defaultSkin()) combined.AddSkin(*base);
  for (int i = 0; i < int(Parts::Total); ++i) {
    Parts part = Parts(i);
    if (applyExceptSkin && part == Parts::Drill) continue;
    if (const Skin* s = data.FindSkin(PartName(part)))
      combined.AddSkin(*s);
    else
      Log::Warn("ActorCostume: skeleton '", skeleton->gameObject()->name(), "' has no skin '", PartName(part),
                "'; the part is left out");
  }
  skeleton->skeleton().ClearSkin();
  skeleton->skeleton().SetSkin(combined);
}

void ActorCostume::SetChild(GameObject* parent) {
  // The parent is remembered even when no skeleton is loaded yet; the next LoadCostume attaches to
  // it.
  parentObject = parent;
  GameObject* obj = skeletonObject.Get();
  if (!obj || !parent) return;
  obj->SetParent(parent, false);
  obj->transform()->SetLocalPosition(Vec3::Zero());
  obj->transform()->SetLocalScale(Vec3::One());
}

// The handles are cleared after the return, so a second call finds nothing to give back.
void ActorCostume::Release() {
  if (GameObject* obj = skeletonObject.Get()) InstanceManager::Instance()->Return(obj);
  skeletonObject.Reset();
  defaultSkeleton.Reset();
  defaultAnimator.Reset();
}

void ActorCostume::SetAnimationFlag(const std::string& key, int value) {
  if (Animator* a = defaultAnimator.Get()) a->SetInteger(key, value);
}

void ActorCostume::SetAnimationFlag(const std::string& key, bool value) {
  if (Animator* a = defaultAnimator.Get()) a->SetBool(key, value);
}
