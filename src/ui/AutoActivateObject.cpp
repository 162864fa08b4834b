/*
 * Shows an object for a set time, then runs a callback and hides it; Begin starts the wait and
 * Update ends it.
 */
#include "ui/AutoActivateObject.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"

void AutoActivateObject::Begin(std::function<void()> cb) {
  startTime = Time::time();
  length = DefaultLength;
  gameObject()->SetActive(true);
  callback = std::move(cb);
}

void AutoActivateObject::Update() {
  if (!length || Time::time() < startTime + *length) return;
  // A copy, so the function being run survives if it calls Begin, which replaces callback.
  auto cb = callback;
  if (cb) cb();
  gameObject()->SetActive(false);
}

namespace {
const TemplateTypeRegistrar<AutoActivateObject> registrar("AutoActivateObject", [](auto& type) {
  type.Field("startTime", &AutoActivateObject::startTime).Field("length", &AutoActivateObject::length);
});
}  // namespace
