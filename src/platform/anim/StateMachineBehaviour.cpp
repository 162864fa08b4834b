/*
 * Maps behaviour type names to factories, so that a state's JSON can name the hook it wants.
 * Create looks the name up in the registry that Register extends and passes the fields on to the
 * factory found.
 */
#include "platform/anim/StateMachineBehaviour.h"

#include <map>

#include "platform/anim/AnimationStateControl.h"
#include "platform/anim/AnimationStateControl_Int.h"
#include "platform/anim/AnimationStateControl_Random.h"

namespace {
// A function-local static is built on first use, so Register also works from another file's static
// initialiser.
std::map<std::string, StateMachineBehaviour::Factory>& Registry() {
  static std::map<std::string, StateMachineBehaviour::Factory> registry = {
      {"AnimationStateControl", &AnimationStateControl::FromJson},
      {"AnimationStateControl_Int", &AnimationStateControl_Int::FromJson},
      {"AnimationStateControl_Random", &AnimationStateControl_Random::FromJson},
  };
  return registry;
}
}  // namespace

// Registering a name again replaces its factory, the built-in ones included.
void StateMachineBehaviour::Register(const std::string& type, Factory factory) {
  Registry()[type] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& type,
                                                                     const nlohmann::json& fields, std::string& error) {
  auto it = Registry().find(type);
  if (it == Registry().end()) {
    error = "unknown behaviour type '" + type + "'";
    return nullptr;
  }
  // Bad fields are reported by the factory itself, through the same error string.
  return it->second(fields, error);
}
