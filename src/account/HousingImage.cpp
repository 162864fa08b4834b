/*
 * Shows the house at given levels by switching picture objects on and off, then starting the
 * animation and effect that go with the shown picture. SetPart is the entry point: it picks the
 * part's list, limits the level to it and hands the animation to PlayIdle or PlayUpgrade. An
 * upgrade leaves a task running per part, which waits out the animation and then starts the idle
 * loop.
 */
#include "account/HousingImage.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonAnimation.h"
#include "resources/EffectManager.h"

const std::vector<GameObject*>* HousingImage::Part(int part) const {
  switch (part) {
    case 0:
      return &part01;
    case 1:
      return &part02;
    case 2:
      return &part03;
    case 3:
      return &part04;
    case 4:
      return &part05;
    default:
      return nullptr;
  }
}

SkeletonAnimation* HousingImage::FindAnimation(GameObject* obj) {
  if (!obj) return nullptr;
  SkeletonAnimation* anim = obj->GetComponentInChildren<SkeletonAnimation>(true);
  return anim && anim->hasSkeleton() ? anim : nullptr;
}

void HousingImage::SetPart(int part, int level, bool isUpgrade) {
  const std::vector<GameObject*>* pictures = Part(part);
  if (!pictures || pictures->empty()) return;
  // With four pictures, level 6 shows index 3 and level -1 shows index 0. The empty test above
  // matters here: std::clamp needs an upper bound that is not below the lower one.
  const int shown = std::clamp(level, 0, int(pictures->size()) - 1);
  for (int i = 0; i < int(pictures->size()); ++i) {
    // The house is built up in layers; every other part shows one picture.
    bool active = part == 0 ? i <= shown : i == shown;
    if (GameObject* obj = (*pictures)[size_t(i)]) obj->SetActive(active);
  }
  GameObject* current = (*pictures)[size_t(shown)];
  if (!current) return;
  // A task left from an earlier upgrade would otherwise start its idle loop in the middle of the
  // animation begun below. The index is in range because Part returned a list.
  m_upgradeTasks[size_t(part)].Stop();

  if (part == 0) {
    // Animation names count from 1 while pictures count from 0, so index 2 plays "UpGrade3" and
    // then "Idle3".
    const std::string number = std::to_string(shown + 1);
    Vec3 effectAt = current->transform()->position();
    if (part01Obj) {
      // The local position is copied, which puts the piece on the layer as long as both share a
      // parent. The effect then takes the piece's world position.
      part01Obj->transform()->SetLocalPosition(current->transform()->localPosition());
      effectAt = part01Obj->transform()->position();
      SkeletonAnimation* anim = FindAnimation(part01Obj);
      if (isUpgrade)
        PlayUpgrade(part, anim, "UpGrade" + number, "Idle" + number);
      else
        PlayIdle(anim, "Idle" + number);
    }
    if (isUpgrade) EffectManager::Instance()->PlayEffect(EffectLarge, effectAt);
    return;
  }

  Vec3 effectAt = current->transform()->position();
  if (part <= 3) {
    SkeletonAnimation* anim = FindAnimation(current);
    if (isUpgrade)
      PlayUpgrade(part, anim, "Upgrade", "Idle");
    else
      PlayIdle(anim, "Idle");
    // The garden's sparkles rise from above its beds, not from the ground line.
    if (part == 1) effectAt.y += 1;
  }
  if (isUpgrade) EffectManager::Instance()->PlayEffect(EffectSmall, effectAt);
}

void HousingImage::PlayIdle(SkeletonAnimation* anim, const std::string& idle) {
  if (anim) anim->state().SetAnimation(0, idle, true);
}

void HousingImage::PlayUpgrade(int part, SkeletonAnimation* anim, const std::string& upgrade, const std::string& idle) {
  if (!anim) return;
  // When the upgrade animation cannot be started there is nothing to wait for, so the idle loop
  // starts at once and no task is made.
  if (!anim->state().SetAnimation(0, upgrade, false)) {
    PlayIdle(anim, idle);
    return;
  }
  m_upgradeTasks[size_t(part)] = StartTask(coUpgrade(anim, upgrade, idle));
}

// The names are taken by value because the coroutine outlives the call: SetPart passes temporaries
// that are gone by the time the wait ends.
Task HousingImage::coUpgrade(SkeletonAnimation* anim, std::string upgrade, std::string idle) {
  // The animation belongs to a child of this object: it lives as long as
  // this task, which stops with its owner.
  Ref<SkeletonAnimation> ref(anim);
  co_await WaitSeconds{anim->AnimationDuration(upgrade)};  // task phase, once the upgrade has played
  if (SkeletonAnimation* a = ref.Get()) PlayIdle(a, idle);
}

namespace {
const TemplateTypeRegistrar<HousingImage> registrar("HousingImage", [](auto& type) {
  type.Field("part01", &HousingImage::part01)
      .Field("part02", &HousingImage::part02)
      .Field("part03", &HousingImage::part03)
      .Field("part04", &HousingImage::part04)
      .Field("part05", &HousingImage::part05)
      .Field("part01Obj", &HousingImage::part01Obj);
});
}  // namespace
