/*
 * Steps an animation state machine and applies the motion of its current state to the object. The
 * controller is shared and read-only, so each animator keeps its own arrays parallel to the
 * controller's lists: an index found from a name addresses `m_values` or `m_behaviours` directly.
 * `LateUpdate` feeds `Advance`, which moves the clock, samples, runs the update hooks and picks a
 * transition, while `Enter` does the actual switch. Hooks receive the animator and may call
 * `Play`, so a state change can happen in the middle of a step.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace {
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

const char* TypeName(Type t) {
  switch (t) {
    case Type::Bool:
      return "bool";
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    default:
      return "trigger";
  }
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Leaves `m_state` at -1, so the old state's exit hooks do not run and the new entry state waits
// for the next `Advance` or `Play`. The arrays are sized here once, which is what lets the other
// methods index them without a bounds check.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_controller = std::move(controller);
  m_values.clear();
  m_behaviours.clear();
  m_state = -1;
  m_time = 0;
  if (!m_controller) return;
  m_values.assign(m_controller->parameters.size(), 0.0f);
  m_behaviours.resize(m_controller->states.size());
  for (size_t s = 0; s < m_controller->states.size(); ++s)
    for (const auto& entry : m_controller->states[s].behaviours) {
      std::string error;
      // An entry for which `Create` returns null is left out; the others keep their order, which
      // is the order their hooks run in.
      if (auto b = StateMachineBehaviour::Create(entry.type, entry.fields, error))
        m_behaviours[s].push_back(std::move(b));
    }
}

bool Animator::LoadController(const std::string& jsonText, const std::string& source) {
  std::string error;
  auto c = AnimatorController::Parse(jsonText, source, error);
  if (!c) {
    Log::Error("Animator: ", error);
    return false;
  }
  SetController(std::move(c));
  return true;
}

// Resolves a name to an index into `m_values`, or -1 without a controller, for an unknown name or
// for a type mismatch. The setters then do nothing and the getters return false or 0.
int Animator::Param(const std::string& name, Type type) const {
  if (!m_controller) return -1;
  int i = m_controller->FindParameter(name);
  if (i < 0) {
    Log::Once("Animator.missing." + name, "Animator on '", gameObject() ? gameObject()->name() : std::string("?"),
              "': parameter '", name, "' does not exist");
    return -1;
  }
  Type actual = m_controller->parameters[size_t(i)].type;
  if (actual != type) {
    Log::Once("Animator.type." + name, "Animator: parameter '", name, "' is a ", TypeName(actual), ", not a ",
              TypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Param(name, Type::Bool); i >= 0) m_values[size_t(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Param(name, Type::Bool);
  return i >= 0 && m_values[size_t(i)] != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  // Every parameter is stored as a float, which holds whole numbers exactly up to 16777216.
  if (int i = Param(name, Type::Int); i >= 0) m_values[size_t(i)] = float(value);
}
int Animator::GetInteger(const std::string& name) const {
  int i = Param(name, Type::Int);
  return i >= 0 ? int(m_values[size_t(i)]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Param(name, Type::Float); i >= 0) m_values[size_t(i)] = value;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Param(name, Type::Float);
  return i >= 0 ? m_values[size_t(i)] : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  // Stays set across frames until a transition that tests it fires, `ResetTrigger` is called or
  // the animator starts over.
  if (int i = Param(name, Type::Trigger); i >= 0) m_values[size_t(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Param(name, Type::Trigger); i >= 0) m_values[size_t(i)] = 0;
}
bool Animator::HasParameter(const std::string& name) const {
  return m_controller && m_controller->FindParameter(name) >= 0;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return m_controller && m_state >= 0 ? m_controller->states[size_t(m_state)].name : none;
}

// Not wrapped for loops: 1.25 seconds into a state of length 0.5 gives 2.5, so an exit time above
// 1 counts several plays.
float Animator::normalizedTime() const { return m_length > 0 ? m_time / m_length : 0.0f; }

bool Animator::Play(const std::string& state) {
  int s = m_controller ? m_controller->FindState(state) : -1;
  if (s < 0) {
    Log::Once("Animator.state." + state, "Animator: state '", state, "' does not exist");
    return false;
  }
  Enter(s);
  return true;
}

// A clip takes precedence over a skeletal animation. An unknown animation reports 0 and falls
// through to 1 second, which keeps exit times reachable.
float Animator::StateLength(int state) const {
  const auto& st = m_controller->states[size_t(state)];
  if (st.clip >= 0) return m_controller->clips[size_t(st.clip)].length;
  if (!st.skeletal.empty())
    if (auto* skeleton = gameObject()->GetComponent<SkeletonAnimation>()) {
      float d = skeleton->AnimationDuration(st.skeletal);
      if (d > 0) return d;
    }
  return 1;
}

// Exit hooks run first, while `m_state`, the clock and the length still describe the old state.
// The new motion is started and sampled before the enter hooks, so they see the object already in
// its new pose.
void Animator::Enter(int state) {
  if (m_state >= 0) {
    AnimatorStateInfo info{m_controller->states[size_t(m_state)].name, normalizedTime(), m_length};
    for (auto& b : m_behaviours[size_t(m_state)]) b->OnStateExit(*this, info);
  }
  m_state = state;
  m_time = 0;
  // Fixed for the whole stay in the state; skeletal data loaded later counts from the next entry.
  m_length = StateLength(state);
  const auto& st = m_controller->states[size_t(state)];
  // `hasSkeleton` must be checked first, because `state()` dereferences a pointer that is null
  // until data is set.
  if (!st.skeletal.empty())
    if (auto* skeleton = gameObject()->GetComponent<SkeletonAnimation>(); skeleton && skeleton->hasSkeleton())
      skeleton->state().SetAnimation(st.track, st.skeletal, st.loop);
  SampleMotion();
  AnimatorStateInfo info{st.name, 0, m_length};
  // A hook may enter another state (Play); stop at the first that does.
  for (auto& b : m_behaviours[size_t(state)]) {
    b->OnStateEnter(*this, info);
    if (m_state != state) return;
  }
}

void Animator::SampleMotion() {
  const auto& st = m_controller->states[size_t(m_state)];
  if (st.clip < 0) return;
  const AnimationClip& clip = m_controller->clips[size_t(st.clip)];
  // A clip that does not loop holds its last pose: with length 0.4 and time 0.55 it is sampled at
  // 0.4.
  clip.Sample(*gameObject(), st.loop ? m_time : std::min(m_time, clip.length));
}

// All parts must hold together. With a length of 2 seconds and `exitTime` 0.5, the conditions
// start to matter after 1 second.
bool Animator::Holds(const AnimatorController::Transition& t) const {
  // Frame times summed in floats fall a hair short of a whole play.
  if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    float v = m_values[size_t(c.parameter)];
    switch (c.mode) {
      case Mode::If:
        if (v == 0) return false;
        break;
      case Mode::IfNot:
        if (v != 0) return false;
        break;
      case Mode::Equals:
        if (int(v) != int(c.value)) return false;
        break;
      case Mode::NotEqual:
        if (int(v) == int(c.value)) return false;
        break;
      case Mode::Greater:
        if (!(v > c.value)) return false;
        break;
      case Mode::Less:
        if (!(v < c.value)) return false;
        break;
    }
  }
  return true;
}

// The first step only enters the entry state and drops its `deltaTime`, so that state is shown
// from time 0.
void Animator::Advance(float deltaTime) {
  if (!m_controller) return;
  if (m_state < 0) {
    Enter(m_controller->entry);
    return;
  }
  m_time += deltaTime * speed * m_controller->states[size_t(m_state)].speed;
  SampleMotion();
  {
    AnimatorStateInfo info{m_controller->states[size_t(m_state)].name, normalizedTime(), m_length};
    int state = m_state;
    for (auto& b : m_behaviours[size_t(state)]) {
      b->OnStateUpdate(*this, info);
      // A hook moved to another state, so the rest of this step, including the transition search,
      // no longer applies.
      if (m_state != state) return;
    }
  }
  if (holdState) return;
  const AnimatorController::Transition* fire = nullptr;
  // Skipping the current state as target keeps a condition that stays true, such as a "dead" flag,
  // from restarting that state every frame.
  for (const auto& t : m_controller->anyState)
    if (t.target != m_state && Holds(t)) {
      fire = &t;
      break;
    }
  if (!fire)
    for (const auto& t : m_controller->states[size_t(m_state)].transitions)
      if (Holds(t)) {
        fire = &t;
        break;
      }
  if (!fire) return;
  // Cleared before `Enter`, so a trigger that a hook sets during the switch survives for the next
  // step. Triggers of transitions that did not fire stay set.
  for (const auto& c : fire->conditions)
    if (m_controller->parameters[size_t(c.parameter)].type == Type::Trigger) m_values[size_t(c.parameter)] = 0;
  Enter(fire->target);
}

// Resetting `m_state` before `Enter` keeps the interrupted state's exit hooks from running. The
// values are cleared first so that what the enter hooks set is kept.
void Animator::OnEnable() {
  holdState = false;
  if (!m_controller || m_state < 0) return;
  std::fill(m_values.begin(), m_values.end(), 0.0f);
  m_state = -1;
  Enter(m_controller->entry);
}

void Animator::LateUpdate() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }
