#include "platform/anim/AnimatorController.h"

#include "platform/anim/StateMachineBehaviour.h"

namespace {
using json = nlohmann::json;
using Controller = AnimatorController;

bool ParseTransition(const Controller& c, const json& j, const std::string& at, Controller::Transition& out,
                     std::string& error) {
  if (!j.is_object()) return error = at + ": expected an object", false;
  std::string to = j.value("to", std::string());
  out.target = c.FindState(to);
  if (out.target < 0) return error = at + ".to: unknown state '" + to + "'", false;
  if (j.contains("exitTime")) {
    if (!j["exitTime"].is_number()) return error = at + ".exitTime: expected a number", false;
    out.hasExitTime = true;
    out.exitTime = j["exitTime"].get<float>();
  }
  const json conditions = j.value("conditions", json::array());
  if (!conditions.is_array()) return error = at + ".conditions: expected a list", false;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const json& k = conditions[i];
    std::string cat = at + ".conditions[" + std::to_string(i) + "]";
    if (!k.is_object()) return error = cat + ": expected an object", false;
    Controller::Condition cond;
    std::string param = k.value("param", std::string());
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) return error = cat + ".param: unknown parameter '" + param + "'", false;
    Controller::ParameterType type = c.parameters[size_t(cond.parameter)].type;
    std::string mode = k.value("mode", std::string("if"));
    using M = Controller::ConditionMode;
    using T = Controller::ParameterType;
    bool valid = true;
    if (mode == "if") cond.mode = M::If, valid = type == T::Bool || type == T::Trigger;
    else if (mode == "ifNot") cond.mode = M::IfNot, valid = type == T::Bool || type == T::Trigger;
    else if (mode == "equals") cond.mode = M::Equals, valid = type == T::Int;
    else if (mode == "notEqual") cond.mode = M::NotEqual, valid = type == T::Int;
    else if (mode == "greater") cond.mode = M::Greater, valid = type == T::Int || type == T::Float;
    else if (mode == "less") cond.mode = M::Less, valid = type == T::Int || type == T::Float;
    else return error = cat + ".mode: unknown mode '" + mode + "'", false;
    if (!valid) return error = cat + ".mode: '" + mode + "' does not apply to parameter '" + param + "'", false;
    if (cond.mode != M::If && cond.mode != M::IfNot) {
      if (!k.contains("value") || !k["value"].is_number()) return error = cat + ".value: expected a number", false;
      cond.value = k["value"].get<float>();
    }
    out.conditions.push_back(cond);
  }
  if (out.conditions.empty() && !out.hasExitTime)
    return error = at + ": a transition needs conditions or an exitTime", false;
  return true;
}

bool ParseController(const json& root, Controller& c, std::string& error) {
  if (!root.is_object()) return error = "expected an object", false;
  const json params = root.value("parameters", json::object());
  if (!params.is_object()) return error = "parameters: expected an object of name: type", false;
  for (const auto& [name, type] : params.items()) {
    Controller::Parameter p;
    p.name = name;
    std::string t = type.is_string() ? type.get<std::string>() : std::string();
    if (t == "bool") p.type = Controller::ParameterType::Bool;
    else if (t == "int") p.type = Controller::ParameterType::Int;
    else if (t == "float") p.type = Controller::ParameterType::Float;
    else if (t == "trigger") p.type = Controller::ParameterType::Trigger;
    else return error = "parameters." + name + ": expected bool, int, float or trigger", false;
    c.parameters.push_back(p);
  }
  const json clips = root.value("clips", json::object());
  if (!clips.is_object()) return error = "clips: expected an object", false;
  for (const auto& [name, clip] : clips.items()) {
    AnimationClip parsed;
    std::string e;
    if (!AnimationClip::FromJson(clip, parsed, e)) return error = "clips." + name + "." + e, false;
    parsed.name = name;
    c.clips.push_back(std::move(parsed));
  }
  const json states = root.value("states", json::object());
  if (!states.is_object() || states.empty()) return error = "states: expected at least one state", false;
  // Names first, so that transitions may point forward.
  for (const auto& [name, s] : states.items()) {
    Controller::State st;
    st.name = name;
    c.states.push_back(st);
  }
  size_t index = 0;
  for (const auto& [name, s] : states.items()) {
    Controller::State& st = c.states[index++];
    std::string at = "states." + name;
    if (!s.is_object()) return error = at + ": expected an object", false;
    if (s.contains("clip")) {
      std::string clip = s["clip"].is_string() ? s["clip"].get<std::string>() : std::string();
      for (size_t i = 0; i < c.clips.size(); ++i)
        if (c.clips[i].name == clip) st.clip = int(i);
      if (st.clip < 0) return error = at + ".clip: unknown clip '" + clip + "'", false;
    }
    if (s.contains("skeletal")) {
      if (!s["skeletal"].is_string()) return error = at + ".skeletal: expected an animation name", false;
      st.skeletal = s["skeletal"].get<std::string>();
    }
    if (s.contains("loop") && !s["loop"].is_boolean()) return error = at + ".loop: expected true or false", false;
    st.loop = s.value("loop", st.clip >= 0 ? c.clips[size_t(st.clip)].loop : true);
    if (s.contains("track") && !s["track"].is_number_integer()) return error = at + ".track: expected 0 or 1", false;
    st.track = s.value("track", 0);
    if (s.contains("speed") && !s["speed"].is_number()) return error = at + ".speed: expected a number", false;
    st.speed = s.value("speed", 1.0f);
    const json behaviours = s.value("behaviours", json::array());
    if (!behaviours.is_array()) return error = at + ".behaviours: expected a list", false;
    for (size_t i = 0; i < behaviours.size(); ++i) {
      std::string bat = at + ".behaviours[" + std::to_string(i) + "]";
      const json& b = behaviours[i];
      if (!b.is_object() || !b.contains("type") || !b["type"].is_string())
        return error = bat + ".type: expected a behaviour type name", false;
      std::string e;
      if (!StateMachineBehaviour::Create(b["type"].get<std::string>(), b, e)) return error = bat + ": " + e, false;
      st.behaviours.push_back({b["type"].get<std::string>(), b});
    }
    const json transitions = s.value("transitions", json::array());
    if (!transitions.is_array()) return error = at + ".transitions: expected a list", false;
    for (size_t i = 0; i < transitions.size(); ++i) {
      Controller::Transition t;
      if (!ParseTransition(c, transitions[i], at + ".transitions[" + std::to_string(i) + "]", t, error)) return false;
      st.transitions.push_back(std::move(t));
    }
  }
  const json any = root.value("anyState", json::array());
  if (!any.is_array()) return error = "anyState: expected a list", false;
  for (size_t i = 0; i < any.size(); ++i) {
    Controller::Transition t;
    if (!ParseTransition(c, any[i], "anyState[" + std::to_string(i) + "]", t, error)) return false;
    c.anyState.push_back(std::move(t));
  }
  if (!root.contains("entry") || !root["entry"].is_string()) return error = "entry: expected the first state's name", false;
  std::string entry = root["entry"].get<std::string>();
  c.entry = c.FindState(entry);
  if (c.entry < 0) return error = "entry: unknown state '" + entry + "'", false;
  return true;
}
}  // namespace

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& source,
                                                                    std::string& error) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = source + ": not valid JSON";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  std::string e;
  if (!ParseController(root, *c, e)) {
    error = source + ": " + e;
    return nullptr;
  }
  return c;
}
