#pragma once

#include <string>

class GameObject;
class SkeletonAnimation;

// Helpers shared by the intro and ending films.
namespace StoryScreens {
// 1 for Korean, 0 for every other language: the index of a screen's
// per-language-group object.
int LanguageGroup();
// The skeletal animation on `obj` or, failing that, on its first
// descendant that has one; nullptr when none.
SkeletonAnimation* FindAnimation(GameObject* obj);
// Setup pose, tracks cleared, `animation` played once on track 0.
void Restart(SkeletonAnimation* animation, const std::string& name);
}  // namespace StoryScreens
