#pragma once

#include "platform/TemplateRegistry.h"
#include "platform/anim/AnimationCurve.h"

// Field readers of engine types that game components use too; each is
// defined once, in TemplateEngineTypes.cpp. (The components themselves
// register from their own source files: TemplateTypeRegistrar.)

// A curve as AnimationCurve::FromJson reads it: [[time, value, in, out], ...].
template <>
struct TemplateCodec<AnimationCurve> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err);
  static void Apply(const nlohmann::json& v, AnimationCurve& out, const TemplateApplyContext&);
};
