/*
 * Reads keyframe clips from JSON and writes their values onto a tree of game objects. FromJson
 * turns each property name into an enum value through PropertyNames and leaves the keys to
 * AnimationCurve::FromJson; Sample later evaluates each curve and sets the matching field. A clip
 * keeps paths rather than object pointers, so one clip can be sampled on different roots.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/JsonRead.h"

#include "platform/GameObject.h"
#include "platform/anim/IAlphaTarget.h"

namespace {
struct PropertyName {
  const char* name;
  AnimationClip::Property property;
};
// A new property needs an enum value, a row here and a case in Sample; without the row FromJson
// rejects its name.
constexpr PropertyName PropertyNames[] = {
    {"position.x", AnimationClip::Property::PositionX}, {"position.y", AnimationClip::Property::PositionY},
    {"scale.x", AnimationClip::Property::ScaleX},       {"scale.y", AnimationClip::Property::ScaleY},
    {"rotation", AnimationClip::Property::Rotation},    {"alpha", AnimationClip::Property::Alpha},
    {"active", AnimationClip::Property::Active},
};
}  // namespace

void AnimationClip::Sample(GameObject& root, float time) const {
  // With length 0.4, time 0.5 wraps to 0.1 and exactly 0.4 wraps to 0, the first frame. Negative
  // times count as 0. A clip that does not loop passes its time on unchanged, and the curves hold
  // their end values.
  if (loop && length > 0) time = std::fmod(std::max(time, 0.0f), length);
  for (const Binding& b : bindings) {
    Transform* t = b.path.empty() ? root.transform() : root.transform()->Find(b.path.c_str());
    if (!t) continue;
    float v = b.curve.Evaluate(time);
    switch (b.property) {
      // Position and scale are read, changed in one axis and written back, so an axis without a
      // curve keeps its value.
      case Property::PositionX: {
        Vec3 p = t->localPosition();
        p.x = v;
        t->SetLocalPosition(p);
        break;
      }
      case Property::PositionY: {
        Vec3 p = t->localPosition();
        p.y = v;
        t->SetLocalPosition(p);
        break;
      }
      case Property::ScaleX: {
        Vec3 s = t->localScale();
        s.x = v;
        t->SetLocalScale(s);
        break;
      }
      case Property::ScaleY: {
        Vec3 s = t->localScale();
        s.y = v;
        t->SetLocalScale(s);
        break;
      }
      case Property::Rotation:
        t->SetLocalRotation(v);
        break;
      case Property::Alpha:
        for (const auto& c : t->gameObject()->components())
          if (auto* a = dynamic_cast<IAlphaTarget*>(c.get())) a->SetAlpha(v);
        break;
      case Property::Active:
        t->gameObject()->SetActive(v >= 0.5f);
        break;
    }
  }
}

bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error) {
  namespace JR = JsonRead;
  if (!json.is_object()) return JR::Fail(error, "", "expected an object");
  // Everything is gathered in a local clip, so a failure leaves `out` untouched. The name is not
  // read from the JSON: `out.name` is empty after success, and the caller has to set it
  // afterwards.
  AnimationClip clip;
  if (json.contains("length") && !JR::Float(json, "length", clip.length, "", error, 0))
    return JR::Fail(error, "length", "expected seconds (0 or more)");
  if (!JR::Bool(json, "loop", clip.loop, "", error)) return false;
  const auto* curves = JR::List(json, "curves", "", error, MaxCurves);
  if (!curves) return false;
  for (size_t i = 0; i < curves->size(); ++i) {
    const auto& c = (*curves)[i];
    std::string at = JR::Index("curves", i);
    if (!c.is_object()) return JR::Fail(error, at, "expected an object");
    Binding b;
    if (!JR::Text(c, "path", b.path, at, error)) return false;
    std::string prop;
    if (!JR::Text(c, "property", prop, at, error)) return false;
    bool known = false;
    for (const auto& p : PropertyNames)
      if (prop == p.name) {
        b.property = p.property;
        known = true;
      }
    if (!known) return JR::Fail(error, at + ".property", "unknown property '" + prop + "'");
    // An empty curveError can only mean that "keys" is absent, since a failed curve read sets a
    // message.
    std::string curveError;
    if (!c.contains("keys") || !AnimationCurve::FromJson(c["keys"], b.curve, curveError))
      return JR::Fail(error, at + ".keys", curveError.empty() ? "missing" : curveError);
    clip.bindings.push_back(std::move(b));
  }
  out = std::move(clip);
  return true;
}
