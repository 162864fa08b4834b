#include "platform/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

namespace {
using json = nlohmann::json;

bool Number(const json& j, const char* key, float& out, const std::string& at, std::string& error) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return error = at + "." + key + ": expected a number", false;
  out = j[key].get<float>();
  return true;
}

bool ParseBones(const json& root, SkeletonData& d, std::string& error) {
  const json bones = root.value("bones", json::array());
  if (!bones.is_array() || bones.empty()) return error = "bones: expected at least one bone", false;
  for (size_t i = 0; i < bones.size(); ++i) {
    std::string at = "bones[" + std::to_string(i) + "]";
    const json& b = bones[i];
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
      return error = at + ".name: expected a text", false;
    SkeletonBoneData bone;
    bone.name = b["name"].get<std::string>();
    if (d.FindBone(bone.name) >= 0) return error = at + ".name: bone '" + bone.name + "' given twice", false;
    if (b.contains("parent")) {
      std::string parent = b["parent"].is_string() ? b["parent"].get<std::string>() : std::string();
      bone.parent = d.FindBone(parent);
      if (bone.parent < 0) return error = at + ".parent: '" + parent + "' is not a bone listed before it", false;
    }
    if (!Number(b, "x", bone.x, at, error) || !Number(b, "y", bone.y, at, error) ||
        !Number(b, "rotation", bone.rotation, at, error) || !Number(b, "scaleX", bone.scaleX, at, error) ||
        !Number(b, "scaleY", bone.scaleY, at, error))
      return false;
    d.bones.push_back(bone);
  }
  return true;
}

bool ParseSlots(const json& root, SkeletonData& d, std::string& error) {
  const json slots = root.value("slots", json::array());
  if (!slots.is_array()) return error = "slots: expected a list", false;
  for (size_t i = 0; i < slots.size(); ++i) {
    std::string at = "slots[" + std::to_string(i) + "]";
    const json& s = slots[i];
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      return error = at + ".name: expected a text", false;
    SkeletonSlotData slot;
    slot.name = s["name"].get<std::string>();
    if (d.FindSlot(slot.name) >= 0) return error = at + ".name: slot '" + slot.name + "' given twice", false;
    std::string bone = s.value("bone", std::string());
    slot.bone = d.FindBone(bone);
    if (slot.bone < 0) return error = at + ".bone: unknown bone '" + bone + "'", false;
    if (s.contains("attachment") && !s["attachment"].is_null()) {
      if (!s["attachment"].is_string()) return error = at + ".attachment: expected a name or null", false;
      slot.attachment = s["attachment"].get<std::string>();
    }
    d.slots.push_back(slot);
  }
  return true;
}

bool ParseSkins(const json& root, SkeletonData& d, std::string& error) {
  const json skins = root.value("skins", json::object());
  if (!skins.is_object()) return error = "skins: expected an object", false;
  for (const auto& [skinName, slots] : skins.items()) {
    Skin skin(skinName);
    std::string at = "skins." + skinName;
    if (!slots.is_object()) return error = at + ": expected an object of slots", false;
    for (const auto& [slotName, attachments] : slots.items()) {
      int slot = d.FindSlot(slotName);
      if (slot < 0) return error = at + "." + slotName + ": unknown slot", false;
      if (!attachments.is_object()) return error = at + "." + slotName + ": expected an object", false;
      for (const auto& [name, a] : attachments.items()) {
        std::string aat = at + "." + slotName + "." + name;
        if (!a.is_object() || !a.contains("image") || !a["image"].is_string() || a["image"].get<std::string>().empty())
          return error = aat + ".image: expected an image path", false;
        SkeletonAttachment att;
        att.image = a["image"].get<std::string>();
        if (!Number(a, "x", att.x, aat, error) || !Number(a, "y", att.y, aat, error) ||
            !Number(a, "rotation", att.rotation, aat, error) || !Number(a, "scaleX", att.scaleX, aat, error) ||
            !Number(a, "scaleY", att.scaleY, aat, error) || !Number(a, "width", att.width, aat, error) ||
            !Number(a, "height", att.height, aat, error))
          return false;
        skin.SetAttachment(slot, name, att);
      }
    }
    d.skins.push_back(std::move(skin));
  }
  return true;
}

bool ParseKeys(const json& keys, size_t values, const std::string& at, std::vector<SkeletonAnimationData::Key>& out,
               float& duration, std::string& error) {
  if (!keys.is_array()) return error = at + ": expected a list of keys", false;
  for (size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    bool ok = k.is_array() && k.size() == values + 1;
    for (size_t v = 0; ok && v <= values; ++v) ok = k[v].is_number();
    if (!ok) return error = at + "[" + std::to_string(i) + "]: expected " + std::to_string(values + 1) + " numbers", false;
    SkeletonAnimationData::Key key;
    key.time = k[0].get<float>();
    key.a = k[1].get<float>();
    key.b = values > 1 ? k[2].get<float>() : 0.0f;
    if (!out.empty() && key.time < out.back().time) return error = at + "[" + std::to_string(i) + "]: time goes back", false;
    out.push_back(key);
    duration = std::max(duration, key.time);
  }
  return true;
}

bool ParseAnimations(const json& root, SkeletonData& d, std::string& error) {
  const json animations = root.value("animations", json::object());
  if (!animations.is_object()) return error = "animations: expected an object", false;
  using Kind = SkeletonAnimationData::Kind;
  for (const auto& [name, a] : animations.items()) {
    std::string at = "animations." + name;
    if (!a.is_object()) return error = at + ": expected an object", false;
    SkeletonAnimationData anim;
    anim.name = name;
    float last = 0;
    const json bones = a.value("bones", json::object());
    if (!bones.is_object()) return error = at + ".bones: expected an object", false;
    for (const auto& [boneName, timelines] : bones.items()) {
      int bone = d.FindBone(boneName);
      if (bone < 0) return error = at + ".bones." + boneName + ": unknown bone", false;
      if (!timelines.is_object()) return error = at + ".bones." + boneName + ": expected an object", false;
      for (const auto& [kind, keys] : timelines.items()) {
        SkeletonAnimationData::BoneTimeline t;
        t.bone = bone;
        size_t values = 2;
        if (kind == "rotate") t.kind = Kind::Rotate, values = 1;
        else if (kind == "translate") t.kind = Kind::Translate;
        else if (kind == "scale") t.kind = Kind::Scale;
        else return error = at + ".bones." + boneName + "." + kind + ": expected rotate, translate or scale", false;
        if (!ParseKeys(keys, values, at + ".bones." + boneName + "." + kind, t.keys, last, error)) return false;
        anim.bones.push_back(std::move(t));
      }
    }
    const json slots = a.value("slots", json::object());
    if (!slots.is_object()) return error = at + ".slots: expected an object", false;
    for (const auto& [slotName, timelines] : slots.items()) {
      std::string sat = at + ".slots." + slotName + ".attachment";
      SkeletonAnimationData::SlotTimeline t;
      t.slot = d.FindSlot(slotName);
      if (t.slot < 0) return error = at + ".slots." + slotName + ": unknown slot", false;
      const json keys = timelines.is_object() ? timelines.value("attachment", json()) : json();
      if (!keys.is_array()) return error = sat + ": expected a list of [time, name or null]", false;
      for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !(k[1].is_string() || k[1].is_null()))
          return error = sat + "[" + std::to_string(i) + "]: expected [time, name or null]", false;
        SkeletonAnimationData::AttachmentKey key;
        key.time = k[0].get<float>();
        if (k[1].is_string()) key.name = k[1].get<std::string>();
        last = std::max(last, key.time);
        t.keys.push_back(std::move(key));
      }
      anim.slots.push_back(std::move(t));
    }
    anim.duration = last;
    if (!Number(a, "duration", anim.duration, at, error)) return false;
    d.animations.push_back(std::move(anim));
  }
  return true;
}
}  // namespace

int SkeletonData::FindBone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return int(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
  for (const Skin& s : skins)
    if (s.name() == name) return &s;
  return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source,
                                                        std::string& error) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = source + ": not a JSON object";
    return nullptr;
  }
  auto d = std::make_shared<SkeletonData>();
  std::string e;
  if (!ParseBones(root, *d, e) || !ParseSlots(root, *d, e) || !ParseSkins(root, *d, e) ||
      !ParseAnimations(root, *d, e)) {
    error = source + ": " + e;
    return nullptr;
  }
  return d;
}
