#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/Skin.h"

// The shared, read-only description of a skeleton: bones, slots, skins and
// animations, read from JSON and validated once. Costume skeletons carry the
// skins "default", "Head", "Body", "Globe", "Foot", "Drill" and "Face".
//
//   {
//     "bones": [ { "name": "root" },
//                { "name": "body", "parent": "root", "x": 0, "y": 0.8, "rotation": 0, "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "drill", "bone": "body", "attachment": "drill" },      back to front
//                { "name": "head",  "bone": "body", "attachment": "head" } ],
//     "skins": { "default": { "head": { "head": { "image": "Char/Costume/c01/head.svg",
//                                                  "x": 0, "y": 0.5, "rotation": 0, "scaleX": 1, "scaleY": 1,
//                                                  "width": 1.2, "height": 1.0 } } },
//                "Drill":   { "drill": { "drill": { "image": "..." } } } },
//     "animations": { "run": { "bones": { "body": { "rotate": [[0, 0], [0.25, 8], [0.5, 0]],
//                                                   "translate": [[0, 0, 0], [0.25, 0, 0.1]],
//                                                   "scale": [[0, 1, 1]] } },
//                              "slots": { "head": { "attachment": [[0, "head"], [0.4, "head_blink"], [0.45, null]] } }
//                              } }
//   }
//
// Bones list parents before children. Keys are [time, value...] in seconds;
// rotate adds degrees to the setup rotation, translate adds to the setup
// position, scale multiplies the setup scale, all interpolated linearly;
// attachment keys switch at their time (null hides the slot). An
// animation lasts until its last key unless it gives "duration".
struct SkeletonBoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
};

struct SkeletonAnimationData {
  enum class Kind { Rotate, Translate, Scale };
  struct Key {
    float time = 0;
    float a = 0, b = 0;  // rotate: a; translate and scale: a = x, b = y
  };
  struct BoneTimeline {
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<Key> keys;
  };
  struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none hides the slot
  };
  struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
  };

  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

class SkeletonData {
 public:
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;
  std::vector<Skin> skins;
  std::vector<SkeletonAnimationData> animations;

  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const Skin* FindSkin(const std::string& name) const;
  const Skin* defaultSkin() const { return FindSkin("default"); }
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;

  // nullptr with `error` = "<source>: <key path>: <what is wrong>".
  static std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& source,
                                                   std::string& error);

 private:
  // Name lookups of a parsed skeleton (a hand-built one searches the lists).
  std::unordered_map<std::string, int> m_boneIndex;
  std::unordered_map<std::string, int> m_slotIndex;
};
