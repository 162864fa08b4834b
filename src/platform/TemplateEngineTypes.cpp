/*
 * Check and Apply both parse through AnimationCurve::FromJson, so validation and filling follow
 * the same rules; Check discards its parsed curve.
 */
#include "platform/TemplateEngineTypes.h"

bool TemplateCodec<AnimationCurve>::Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
  AnimationCurve probe;
  return AnimationCurve::FromJson(v, probe, err);
}

void TemplateCodec<AnimationCurve>::Apply(const nlohmann::json& v, AnimationCurve& out, const TemplateApplyContext&) {
  std::string err;
  AnimationCurve::FromJson(v, out, err);
}
