#include "run/GameLabelObject.h"

const std::vector<Color>& GameLabelObject::TextEffectColor_Red() {
  static const std::vector<Color> c;
  return c;
}
const std::vector<Color>& GameLabelObject::TextEffectColor_Yellow() { return TextEffectColor_Red(); }
const std::vector<Color>& GameLabelObject::TextEffectColor_Green() { return TextEffectColor_Red(); }
const std::vector<Color>& GameLabelObject::TextEffectColor_Rainbow() { return TextEffectColor_Red(); }
GameLabelObject* GameLabelObject::Create(Vec3, const std::string&, EffecType, int, float) { return nullptr; }
Vec3 GameLabelObject::WorldToUIPosition(Vec3 worldPos) { return worldPos; }
void GameLabelObject::OnEnd() {}
void GameLabelObject::OnEnable() {}
Task GameLabelObject::coReturn() { co_return; }
