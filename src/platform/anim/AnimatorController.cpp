/*
 * Turns the JSON text of an animation state machine into a controller in which transition targets,
 * clips and condition parameters are vector indices instead of names. Parameters, clips and the
 * names of the states are filled in first, because conditions and transitions look them up in the
 * half-built controller. A helper that finds a fault writes a message to the error string and
 * returns false, which unwinds to Parse; that adds the source name and drops the partial object.
 * Callers therefore get either a fully checked controller, shared and const, or null.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/JsonRead.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace {
using json = nlohmann::json;
using Controller = AnimatorController;
namespace JR = JsonRead;

// Bounds of what one state machine may hold; far above any real controller.
constexpr size_t MaxEntries = 1000;

// Serves a state's own transitions and the any-state ones alike. c.parameters and the names in
// c.states must be complete before the call, as both are searched here. After a failure `out` may
// be half filled; the callers then abandon the whole parse.
bool ParseTransition(const Controller& c, const json& j, const std::string& at, Controller::Transition& out,
                     std::string& error) {
  if (!j.is_object()) return JR::Fail(error, at, "expected an object");
  std::string to;
  if (!JR::Text(j, "to", to, at, error)) return false;
  out.target = c.FindState(to);
  if (out.target < 0) return JR::Fail(error, at + ".to", "unknown state '" + to + "'");
  if (j.contains("exitTime")) {
    if (!JR::Float(j, "exitTime", out.exitTime, at, error)) return false;
    // Kept as a separate flag because the default exitTime of 0 can't be told from a written 0.
    out.hasExitTime = true;
  }
  const json* conditions = JR::List(j, "conditions", at, error, MaxEntries);
  if (!conditions) return false;
  for (size_t i = 0; i < conditions->size(); ++i) {
    const json& k = (*conditions)[i];
    std::string cat = JR::Index(at + ".conditions", i);
    if (!k.is_object()) return JR::Fail(error, cat, "expected an object");
    Controller::Condition cond;
    std::string param;
    if (!JR::Text(k, "param", param, cat, error)) return false;
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) return JR::Fail(error, cat + ".param", "unknown parameter '" + param + "'");
    Controller::ParameterType type = c.parameters[size_t(cond.parameter)].type;
    std::string mode = "if";
    if (!JR::Text(k, "mode", mode, cat, error)) return false;
    using M = Controller::ConditionMode;
    using T = Controller::ParameterType;
    // Each branch sets the mode and, after the comma, whether the parameter's type allows it.
    // "equals" on a Float leaves valid false and fails below with the shared message, "greater" on
    // an Int passes, and an unknown mode fails at once.
    bool valid = true;
    if (mode == "if")
      cond.mode = M::If, valid = type == T::Bool || type == T::Trigger;
    else if (mode == "ifNot")
      cond.mode = M::IfNot, valid = type == T::Bool || type == T::Trigger;
    else if (mode == "equals")
      cond.mode = M::Equals, valid = type == T::Int;
    else if (mode == "notEqual")
      cond.mode = M::NotEqual, valid = type == T::Int;
    else if (mode == "greater")
      cond.mode = M::Greater, valid = type == T::Int || type == T::Float;
    else if (mode == "less")
      cond.mode = M::Less, valid = type == T::Int || type == T::Float;
    else
      return JR::Fail(error, cat + ".mode", "unknown mode '" + mode + "'");
    if (!valid) return JR::Fail(error, cat + ".mode", "'" + mode + "' does not apply to parameter '" + param + "'");
    // If and IfNot test the parameter alone, so a "value" beside them is ignored. The four
    // comparisons insist on one, so that a forgotten value is an error and not a silent comparison
    // with 0.
    if (cond.mode != M::If && cond.mode != M::IfNot) {
      if (!k.contains("value")) return JR::Fail(error, cat + ".value", "expected a number");
      if (!JR::Float(k, "value", cond.value, cat, error)) return false;
    }
    out.conditions.push_back(cond);
  }
  // An empty condition list would hold trivially, so without an exitTime to wait for nothing would
  // keep the transition from firing at once.
  if (out.conditions.empty() && !out.hasExitTime)
    return JR::Fail(error, at, "a transition needs conditions or an exitTime");
  return true;
}

// `st` is an element of c.states, so that vector must not grow during the call, or the reference
// would dangle. Clips must be parsed and all states named by then.
bool ParseState(Controller& c, const json& s, const std::string& at, Controller::State& st, std::string& error) {
  if (!s.is_object()) return JR::Fail(error, at, "expected an object");
  if (s.contains("clip")) {
    std::string clip;
    if (!JR::Text(s, "clip", clip, at, error)) return false;
    for (size_t i = 0; i < c.clips.size(); ++i)
      if (c.clips[i].name == clip) st.clip = int(i);
    if (st.clip < 0) return JR::Fail(error, at + ".clip", "unknown clip '" + clip + "'");
  }
  if (s.contains("skeletal") && !JR::Member(s, "skeletal").is_string())
    return JR::Fail(error, at + ".skeletal", "expected an animation name");
  if (!JR::Text(s, "skeletal", st.skeletal, at, error)) return false;
  // The clip's own loop setting is the default and "loop" in the state overrides it, so the clip
  // has to be resolved first. A state with a non-looping clip and no "loop" doesn't loop; one
  // without a clip does.
  st.loop = st.clip >= 0 ? c.clips[size_t(st.clip)].loop : true;
  if (!JR::Bool(s, "loop", st.loop, at, error)) return false;
  if (s.contains("track") && !JR::ToInt(JR::Member(s, "track"), st.track, 0, AnimatorController::MaxTrack))
    return JR::Fail(error, at + ".track", "expected a track from 0 to " + std::to_string(AnimatorController::MaxTrack));
  if (!JR::Float(s, "speed", st.speed, at, error, -1000, 1000)) return false;
  const json* behaviours = JR::List(s, "behaviours", at, error, MaxEntries);
  if (!behaviours) return false;
  for (size_t i = 0; i < behaviours->size(); ++i) {
    std::string bat = JR::Index(at + ".behaviours", i);
    const json& b = (*behaviours)[i];
    const json& type = JR::Member(b, "type");
    if (!type.is_string()) return JR::Fail(error, bat + ".type", "expected a behaviour type name");
    std::string e;
    // A trial run: the created behaviour is dropped at once and merely proves that the type and
    // its fields are accepted. The type name and JSON are stored instead, since the controller is
    // shared while every Animator holds its own behaviour objects.
    if (!StateMachineBehaviour::Create(type.get<std::string>(), b, e)) return JR::Fail(error, bat, e);
    st.behaviours.push_back({type.get<std::string>(), b});
  }
  const json* transitions = JR::List(s, "transitions", at, error, MaxEntries);
  if (!transitions) return false;
  for (size_t i = 0; i < transitions->size(); ++i) {
    Controller::Transition t;
    if (!ParseTransition(c, (*transitions)[i], JR::Index(at + ".transitions", i), t, error)) return false;
    st.transitions.push_back(std::move(t));
  }
  return true;
}

bool ParseController(const json& root, Controller& c, std::string& error) {
  if (!root.is_object()) return JR::Fail(error, "", "expected an object");
  const json* params = JR::Object(root, "parameters", "", error, MaxEntries);
  if (!params) return JR::Fail(error, "parameters", "expected an object of at most 1000 name: type");
  // nlohmann::json keeps object keys sorted by default, so indices follow the names and not the
  // text: "speed" written before "isHit" still gets index 1, and "isHit" 0.
  for (const auto& [name, type] : params->items()) {
    Controller::Parameter p;
    p.name = name;
    // A type that isn't a string becomes empty text, which no branch matches, so it ends in the
    // same error as an unknown word.
    std::string t = type.is_string() ? type.get<std::string>() : std::string();
    if (t == "bool")
      p.type = Controller::ParameterType::Bool;
    else if (t == "int")
      p.type = Controller::ParameterType::Int;
    else if (t == "float")
      p.type = Controller::ParameterType::Float;
    else if (t == "trigger")
      p.type = Controller::ParameterType::Trigger;
    else
      return JR::Fail(error, "parameters." + name, "expected bool, int, float or trigger");
    c.parameters.push_back(p);
  }
  const json* clips = JR::Object(root, "clips", "", error, MaxEntries);
  if (!clips) return false;
  for (const auto& [name, clip] : clips->items()) {
    AnimationClip parsed;
    std::string e;
    // The comma assigns the message and then yields false. The clip parser knows nothing of its
    // place in the document, so the clip's key is put in front here.
    if (!AnimationClip::FromJson(clip, parsed, e)) return error = "clips." + name + "." + e, false;
    parsed.name = name;
    c.clips.push_back(std::move(parsed));
  }
  const json* states = JR::Object(root, "states", "", error, MaxEntries);
  if (!states || states->empty()) return JR::Fail(error, "states", "expected at least one state (at most 1000)");
  // Names first, so that transitions may point forward.
  for (const auto& [name, s] : states->items()) {
    Controller::State st;
    st.name = name;
    c.states.push_back(st);
  }
  // Both loops walk the same unchanged object, so the nth key here belongs to the nth state pushed
  // above. The two must keep iterating alike, or states would get each other's contents.
  size_t index = 0;
  for (const auto& [name, s] : states->items())
    if (!ParseState(c, s, "states." + name, c.states[index++], error)) return false;
  const json* any = JR::List(root, "anyState", "", error, MaxEntries);
  if (!any) return false;
  // List order is kept because it decides priority: the first transition that holds is the one
  // taken.
  for (size_t i = 0; i < any->size(); ++i) {
    Controller::Transition t;
    if (!ParseTransition(c, (*any)[i], JR::Index("anyState", i), t, error)) return false;
    c.anyState.push_back(std::move(t));
  }
  const json& entry = JR::Member(root, "entry");
  if (!entry.is_string()) return JR::Fail(error, "entry", "expected the first state's name");
  c.entry = c.FindState(entry.get<std::string>());
  if (c.entry < 0) return JR::Fail(error, "entry", "unknown state '" + entry.get<std::string>() + "'");
  return true;
}
}  // namespace

// Returns the first match or -1, which the parsers test as < 0 to report an unknown name.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

// The index also picks the parameter's value in each Animator, which keeps one value per
// parameter.
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& source,
                                                                    std::string& error) {
  json root;
  if (!JsonRead::Parse(text, source, root, error)) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  std::string e;
  // Messages from here on carry a key path but no source, so the source is added once at this
  // point. With source "door" and no entry, the error reads "door: entry: expected the first
  // state's name".
  if (!ParseController(root, *c, e)) {
    error = source + ": " + e;
    return nullptr;
  }
  return c;
}
