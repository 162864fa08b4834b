#pragma once

#include "platform/TemplateRegistry.h"
#include "platform/anim/AnimationCurve.h"

// Registers the engine's components (transform-level, render, interface,
// tweens, skeletons, lines) and their field readers with the template
// registry. Engine::Init runs it once per registry, as the set "engine".
void RegisterEngineTemplateTypes();

// Field readers of engine types that game components use too; each is
// defined once, in TemplateEngineTypes.cpp.

// A curve as AnimationCurve::FromJson reads it: [[time, value, in, out], ...].
template <>
struct TemplateCodec<AnimationCurve> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err);
  static void Apply(const nlohmann::json& v, AnimationCurve& out, const TemplateApplyContext&);
};
