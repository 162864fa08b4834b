#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimatorController.h"

class StateMachineBehaviour;

// Plays an animation state machine (AnimatorController) on its object:
// parameters, the current state, its motion (a property clip sampled on this
// object, or a skeletal animation started on this object's
// SkeletonAnimation), transitions and state hooks.
//
// Each frame, in the late update phase (after the game's Update has set
// parameters): the first frame enters the entry state; then the state's time
// advances, its clip is sampled, OnStateUpdate hooks run, and the first
// transition that holds (any-state transitions first, then the state's own,
// in order) enters its target: OnStateExit of the old state's hooks,
// OnStateEnter of the new one's. At most one transition per frame; a
// parameter set by an enter hook is seen from the next frame on.
//
// Setting an unknown parameter, or one of another type, does nothing and
// logs once. Scaled time unless `ignoreTimeScale`. Enabled again after it
// has played (a pooled object taken out anew), it starts over: parameters
// at their defaults, the entry state entered and sampled at once.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  bool ignoreTimeScale = false;
  float speed = 1;
  // While set, no transition is taken: the current state plays on, also
  // past its end (a preview of one state, whatever the parameters say).
  // Cleared when the animator is enabled again.
  bool holdState = false;

  // Starts over with the new controller (parameters at their defaults:
  // false, 0, 0, unset). nullptr clears it.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Parses and sets; false (logged, with the source and key path) keeps the
  // previous controller.
  bool LoadController(const std::string& jsonText, const std::string& source);
  const AnimatorController* controller() const { return m_controller.get(); }

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // Enters `state` at once (hooks run); false for an unknown state.
  bool Play(const std::string& state);
  // Empty before the first frame.
  const std::string& currentStateName() const;
  // Elapsed time of the current state divided by its length.
  float normalizedTime() const;

  // One step of `deltaTime` seconds (the engine calls it every frame).
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  int Param(const std::string& name, AnimatorController::ParameterType type) const;
  bool Holds(const AnimatorController::Transition& t) const;
  void Enter(int state);
  float StateLength(int state) const;
  void SampleMotion();

  std::shared_ptr<const AnimatorController> m_controller;
  std::vector<float> m_values;  // one per parameter; bools and triggers as 0/1
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> m_behaviours;  // per state
  int m_state = -1;
  float m_time = 0;
  float m_length = 1;
};
