/*
 * Reads a skeleton's JSON into bones, slots, skins and animations that refer to bones and slots by
 * index instead of name. Parse runs the section parsers in a fixed order, since slots need the
 * bone map, skins the slot map and animations both. The maps stay in the finished object, where
 * FindBone and FindSlot use them. The first fault stops the chain, and Parse then drops the
 * half-built data and returns null with the source and key path in the error.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <unordered_map>

#include "platform/JsonRead.h"

namespace {
using json = nlohmann::json;
namespace JR = JsonRead;

// Bounds of one skeleton; far above the shipped rigs (tens of bones).
constexpr size_t MaxBones = 1000;
constexpr size_t MaxSlots = 1000;
// Applied to each use separately: the number of skins, the attachments of all skins together, the
// animations, and the keys of a single timeline.
constexpr size_t MaxEntries = 10000;

bool Number(const json& j, const char* key, float& out, const std::string& at, std::string& error) {
  return JR::Float(j, key, out, at, error);
}

// Returns -1 for an unknown name; a valid index is never negative, so callers test for < 0.
int Lookup(const std::unordered_map<std::string, int>& index, const std::string& name) {
  auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

// Bones must be listed parents first. Skeleton::UpdateWorldTransform relies on this to finish in
// one pass, and it rules out cycles as well.
bool ParseBones(const json& root, SkeletonData& d, std::unordered_map<std::string, int>& index, std::string& error) {
  const json& bones = JR::Member(root, "bones");
  if (!bones.is_array() || bones.empty()) return JR::Fail(error, "bones", "expected at least one bone");
  if (bones.size() > MaxBones) return JR::Fail(error, "bones", "more than " + std::to_string(MaxBones) + " bones");
  for (size_t i = 0; i < bones.size(); ++i) {
    std::string at = JR::Index("bones", i);
    const json& b = bones[i];
    // This test must come before b["name"]: on a const json, operator[] requires the key to exist.
    if (!JR::Member(b, "name").is_string()) return JR::Fail(error, at + ".name", "expected a text");
    SkeletonBoneData bone;
    bone.name = b["name"].get<std::string>();
    if (Lookup(index, bone.name) >= 0) return JR::Fail(error, at + ".name", "bone '" + bone.name + "' given twice");
    if (b.contains("parent")) {
      const json& p = b["parent"];
      std::string parent = p.is_string() ? p.get<std::string>() : std::string();
      // The map holds just the bones read so far, so a parent listed later, or a bone naming
      // itself, isn't found. With root, arm and hand in that order, hand's parent "arm" resolves
      // to 1.
      bone.parent = Lookup(index, parent);
      if (bone.parent < 0) return JR::Fail(error, at + ".parent", "'" + parent + "' is not a bone listed before it");
    }
    // The chain stops at the first bad field, so the error names that one and isn't overwritten by
    // a later field.
    if (!Number(b, "x", bone.x, at, error) || !Number(b, "y", bone.y, at, error) ||
        !Number(b, "rotation", bone.rotation, at, error) || !Number(b, "scaleX", bone.scaleX, at, error) ||
        !Number(b, "scaleY", bone.scaleY, at, error))
      return false;
    // Taken before the push, the size is the index the new bone is about to get. As duplicates
    // were refused above, map and vector stay equal in size, which FindBone checks.
    index.emplace(bone.name, int(d.bones.size()));
    d.bones.push_back(bone);
  }
  return true;
}

// The order of the list matters beyond the index: Skeleton uses it as the setup draw order, back
// to front.
bool ParseSlots(const json& root, SkeletonData& d, const std::unordered_map<std::string, int>& bones,
                std::unordered_map<std::string, int>& index, std::string& error) {
  const json* slots = JR::List(root, "slots", "", error, MaxSlots);
  if (!slots) return false;
  for (size_t i = 0; i < slots->size(); ++i) {
    std::string at = JR::Index("slots", i);
    const json& s = (*slots)[i];
    if (!JR::Member(s, "name").is_string()) return JR::Fail(error, at + ".name", "expected a text");
    SkeletonSlotData slot;
    slot.name = s["name"].get<std::string>();
    if (Lookup(index, slot.name) >= 0) return JR::Fail(error, at + ".name", "slot '" + slot.name + "' given twice");
    std::string bone;
    if (!JR::Text(s, "bone", bone, at, error)) return false;
    slot.bone = Lookup(bones, bone);
    if (slot.bone < 0) return JR::Fail(error, at + ".bone", "unknown bone '" + bone + "'");
    const json& attachment = JR::Member(s, "attachment");
    // A null leaves the name empty, which Skeleton takes as a slot that shows nothing in the setup
    // pose.
    if (!attachment.is_null()) {
      if (!attachment.is_string()) return JR::Fail(error, at + ".attachment", "expected a name or null");
      slot.attachment = attachment.get<std::string>();
    }
    index.emplace(slot.name, int(d.slots.size()));
    d.slots.push_back(slot);
  }
  return true;
}

// Attachment names used by slots and animation keys aren't matched against the skins. A name found
// neither in the skin in use nor in the default one makes Skeleton skip the slot when drawing.
bool ParseSkins(const json& root, SkeletonData& d, const std::unordered_map<std::string, int>& slotIndex,
                std::string& error) {
  const json* skins = JR::Object(root, "skins", "", error, MaxEntries);
  if (!skins) return false;
  size_t total = 0;
  for (const auto& [skinName, slots] : skins->items()) {
    Skin skin(skinName);
    std::string at = "skins." + skinName;
    if (!slots.is_object()) return JR::Fail(error, at, "expected an object of slots");
    for (const auto& [slotName, attachments] : slots.items()) {
      int slot = Lookup(slotIndex, slotName);
      if (slot < 0) return JR::Fail(error, at + "." + slotName, "unknown slot");
      if (!attachments.is_object()) return JR::Fail(error, at + "." + slotName, "expected an object");
      // The sum runs over all slots of all skins: 6000 attachments in one slot and 5000 in another
      // fail, though each is below the limit. It is tested before the loop, so the excess is never
      // built.
      if ((total += attachments.size()) > MaxEntries)
        return JR::Fail(error, at + "." + slotName, "more than " + std::to_string(MaxEntries) + " attachments");
      for (const auto& [name, a] : attachments.items()) {
        std::string aat = at + "." + slotName + "." + name;
        const json& image = JR::Member(a, "image");
        if (!image.is_string() || image.get<std::string>().empty())
          return JR::Fail(error, aat + ".image", "expected an image path");
        SkeletonAttachment att;
        att.image = image.get<std::string>();
        if (!Number(a, "x", att.x, aat, error) || !Number(a, "y", att.y, aat, error) ||
            !Number(a, "rotation", att.rotation, aat, error) || !Number(a, "scaleX", att.scaleX, aat, error) ||
            !Number(a, "scaleY", att.scaleY, aat, error) || !Number(a, "width", att.width, aat, error) ||
            !Number(a, "height", att.height, aat, error))
          return false;
        // Attachments are stored by slot and name together, so the same name may stand for
        // different images in different slots.
        skin.SetAttachment(slot, name, att);
      }
    }
    d.skins.push_back(std::move(skin));
  }
  return true;
}

// `values` is how many numbers follow the time in a key, 1 or 2. With 1, [0.5, 90] gives time 0.5,
// a 90 and b 0. `duration` is only ever raised, so one variable can be passed through many
// timelines.
bool ParseKeys(const json& keys, size_t values, const std::string& at, std::vector<SkeletonAnimationData::Key>& out,
               float& duration, std::string& error) {
  if (!keys.is_array()) return JR::Fail(error, at, "expected a list of keys");
  if (keys.size() > MaxEntries) return JR::Fail(error, at, "more than " + std::to_string(MaxEntries) + " keys");
  for (size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    // Room for the time and two values; a larger `values` would write past the end.
    float v[3] = {0, 0, 0};
    // The length is checked first and `ok` gates the loop, so k[n] never reads outside the key.
    // Extra numbers are refused as well as missing ones.
    bool ok = k.is_array() && k.size() == values + 1;
    for (size_t n = 0; ok && n <= values; ++n) ok = JR::ToFloat(k[n], v[n]);
    if (!ok) return JR::Fail(error, JR::Index(at, i), "expected " + std::to_string(values + 1) + " finite numbers");
    SkeletonAnimationData::Key key;
    key.time = v[0];
    key.a = v[1];
    key.b = v[2];
    // Equal times pass, going back doesn't: 0, 0.5, 0.5 is accepted, while 0.5, 0.4 fails at the
    // second key.
    if (!out.empty() && key.time < out.back().time) return JR::Fail(error, JR::Index(at, i), "time goes back");
    out.push_back(key);
    duration = std::max(duration, key.time);
  }
  return true;
}

bool ParseAnimation(const json& a, const std::string& at, const std::unordered_map<std::string, int>& boneIndex,
                    const std::unordered_map<std::string, int>& slotIndex, SkeletonAnimationData& anim,
                    std::string& error) {
  using Kind = SkeletonAnimationData::Kind;
  if (!a.is_object()) return JR::Fail(error, at, "expected an object");
  // Collects the latest key time over all bone and slot timelines. It starts at 0, so an animation
  // without keys gets length 0 unless it states its own.
  float last = 0;
  const json* bones = JR::Object(a, "bones", at, error, MaxBones);
  if (!bones) return false;
  for (const auto& [boneName, timelines] : bones->items()) {
    std::string bat = at + ".bones." + boneName;
    int bone = Lookup(boneIndex, boneName);
    if (bone < 0) return JR::Fail(error, bat, "unknown bone");
    if (!timelines.is_object()) return JR::Fail(error, bat, "expected an object");
    for (const auto& [kind, keys] : timelines.items()) {
      SkeletonAnimationData::BoneTimeline t;
      t.bone = bone;
      // Two numbers per key suit translate and scale, x and y; rotate lowers this to its single
      // angle.
      size_t values = 2;
      if (kind == "rotate")
        t.kind = Kind::Rotate, values = 1;
      else if (kind == "translate")
        t.kind = Kind::Translate;
      else if (kind == "scale")
        t.kind = Kind::Scale;
      else
        return JR::Fail(error, bat + "." + kind, "expected rotate, translate or scale");
      if (!ParseKeys(keys, values, bat + "." + kind, t.keys, last, error)) return false;
      anim.bones.push_back(std::move(t));
    }
  }
  const json* slots = JR::Object(a, "slots", at, error, MaxSlots);
  if (!slots) return false;
  for (const auto& [slotName, timelines] : slots->items()) {
    std::string sat = at + ".slots." + slotName + ".attachment";
    SkeletonAnimationData::SlotTimeline t;
    t.slot = Lookup(slotIndex, slotName);
    if (t.slot < 0) return JR::Fail(error, at + ".slots." + slotName, "unknown slot");
    const json& keys = JR::Member(timelines, "attachment");
    if (!keys.is_array() || keys.size() > MaxEntries)
      return JR::Fail(error, sat, "expected a list of [time, name or null]");
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      SkeletonAnimationData::AttachmentKey key;
      // The order of the tests matters: k[0] and k[1] may be read only once k is known to be a
      // list of two.
      if (!k.is_array() || k.size() != 2 || !JR::ToFloat(k[0], key.time) || !(k[1].is_string() || k[1].is_null()))
        return JR::Fail(error, JR::Index(sat, i), "expected [time, name or null]");
      if (k[1].is_string()) key.name = k[1].get<std::string>();
      last = std::max(last, key.time);
      t.keys.push_back(std::move(key));
    }
    anim.slots.push_back(std::move(t));
  }
  // The latest key time is the default, and a "duration" in the JSON replaces it. With bone keys
  // ending at 0.8 and an attachment key at 1.2, the length is 1.2; a given duration of 2 holds the
  // last pose until 2.
  anim.duration = last;
  return Number(a, "duration", anim.duration, at, error);
}

bool ParseAnimations(const json& root, SkeletonData& d, const std::unordered_map<std::string, int>& boneIndex,
                     const std::unordered_map<std::string, int>& slotIndex, std::string& error) {
  const json* animations = JR::Object(root, "animations", "", error, MaxEntries);
  if (!animations) return false;
  for (const auto& [name, a] : animations->items()) {
    SkeletonAnimationData anim;
    anim.name = name;
    if (!ParseAnimation(a, "animations." + name, boneIndex, slotIndex, anim, error)) return false;
    d.animations.push_back(std::move(anim));
  }
  return true;
}
}  // namespace

int SkeletonData::FindBone(const std::string& name) const {
  // The map is used only when it covers the bones. Data whose bones were filled in without Parse
  // has an empty map and falls back to the search; with no bones at all, both are empty and the
  // result is -1.
  if (m_boneIndex.size() == bones.size()) return Lookup(m_boneIndex, name);
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  if (m_slotIndex.size() == slots.size()) return Lookup(m_slotIndex, name);
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return int(i);
  return -1;
}

// The pointer leads into the skins vector, so it is good only while this object lives and that
// vector is left unchanged.
const Skin* SkeletonData::FindSkin(const std::string& name) const {
  for (const Skin& s : skins)
    if (s.name() == name) return &s;
  return nullptr;
}

// Like FindSkin, returns a pointer into this object's own vector, or null for an unknown name.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source,
                                                        std::string& error) {
  json root;
  if (!JsonRead::Parse(text, source, root, error)) return nullptr;
  // Valid JSON may also be a list or a plain number, so this is settled before the section parsers
  // look up keys in the root.
  if (!root.is_object()) {
    error = source + ": not a JSON object";
    return nullptr;
  }
  auto d = std::make_shared<SkeletonData>();
  std::string e;
  // || runs left to right and stops at the first failure, so each parser finds the maps it reads
  // already filled by the ones before it.
  if (!ParseBones(root, *d, d->m_boneIndex, e) || !ParseSlots(root, *d, d->m_boneIndex, d->m_slotIndex, e) ||
      !ParseSkins(root, *d, d->m_slotIndex, e) || !ParseAnimations(root, *d, d->m_boneIndex, d->m_slotIndex, e)) {
    error = source + ": " + e;
    return nullptr;
  }
  return d;
}
