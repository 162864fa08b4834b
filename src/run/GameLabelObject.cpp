/*
 * Turns a pooled object into a floating text and gives it back by itself. Create fills in text,
 * size and colours and resets the timing state; Update then counts the appear animation and calls
 * OnEnd, which starts coReturn for the remaining display time. An animation event may call OnEnd
 * earlier, and m_ending makes whichever comes first the only one that counts.
 */
#include "run/GameLabelObject.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "resources/InstanceManager.h"
#include "ui/GlobalUtils.h"
#include "ui/TextEffect.h"
#include "ui/UIMainRoot.h"

const std::vector<Color>& GameLabelObject::TextEffectColor_Red() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid; the other palettes work the same way.
  static const std::vector<Color> c = {{0.97f, 0.25f, 0.25f, 1}, {1, 1, 1, 1}};
  return c;
}

const std::vector<Color>& GameLabelObject::TextEffectColor_Yellow() {
  static const std::vector<Color> c = {{0.97f, 0.74f, 0.25f, 1}, {1, 1, 1, 1}};
  return c;
}

const std::vector<Color>& GameLabelObject::TextEffectColor_Green() {
  static const std::vector<Color> c = {{0.35f, 0.91f, 0.25f, 1}, {1, 1, 1, 1}};
  return c;
}

const std::vector<Color>& GameLabelObject::TextEffectColor_Rainbow() {
  static const std::vector<Color> c = {{1, 1, 1, 1},
                                       {0.97f, 0.25f, 0.25f, 1},
                                       {0.94f, 0.53f, 0.08f, 1},
                                       {0.99f, 0.83f, 0.13f, 1},
                                       {0.12f, 0.96f, 0.16f, 1},
                                       {0.16f, 0.48f, 0.97f, 1},
                                       {0.47f, 0.36f, 1, 1}};
  return c;
}

Vec3 GameLabelObject::WorldToUIPosition(Vec3 worldPos) { return GlobalUtils::WorldToUIPosition(worldPos); }

GameLabelObject* GameLabelObject::Create(Vec3 worldPosition, const std::string& text, EffecType effectType,
                                         int fontSize, float fDuration) {
  GameObject* obj = InstanceManager::Instance()->GetFromResources(TemplatePath);
  if (!obj) return nullptr;
  auto* label = obj->GetComponent<GameLabelObject>();
  // Both are checked because labelGame is dereferenced below; a template lacking either gives its
  // object back to the pool instead of leaving it taken.
  if (!label || !label->labelGame) {
    Log::ErrorOnce("GameLabelObject.template", "GameLabelObject: template '", TemplatePath,
                   "' lacks its GameLabelObject or its labelGame label; no label is shown");
    InstanceManager::Instance()->Return(obj);
    return nullptr;
  }
  // Parented before it is placed, since an anchored position is relative to the parent's
  // rectangle.
  if (UIMainRoot* root = UIMainRoot::Instance()) root->SetChild(UIMainRoot::UIRootType::BG_Front, obj);
  if (auto* rect = obj->GetComponent<RectTransform>()) {
    Vec3 p = WorldToUIPosition(worldPosition);
    rect->SetAnchoredPosition({p.x, p.y});
  }
  label->labelGame->SetText(text);
  label->labelGame->fontSize = fontSize;
  label->Duration = fDuration;
  // A reused label still has m_ending set from its last showing. Left so, Update would return at
  // once and the label would never start its way back to the pool.
  label->m_ending = false;
  label->m_elapsed = 0;
  GameObject* textObj = label->labelGame->gameObject();
  if (auto* effect = textObj->GetComponent<TextEffect>()) {
    switch (effectType) {
      case EffecType::rainbow:
        effect->SetEffectColor(TextEffectColor_Rainbow());
        break;
      case EffecType::yellow:
        effect->SetEffectColor(TextEffectColor_Yellow());
        break;
      case EffecType::red:
        effect->SetEffectColor(TextEffectColor_Red());
        break;
      case EffecType::none:
        break;
    }
    // Set in both directions, because a pooled label may come from a showing with a different
    // effect; none switches the colour cycle off.
    effect->SetEnabled(effectType != EffecType::none);
  }
  // Restarts the appear animation and the colour cycle.
  textObj->SetActive(false);
  textObj->SetActive(true);
  return label;
}

void GameLabelObject::OnEnable() { rect = gameObject()->GetComponent<RectTransform>(); }

void GameLabelObject::Update() {
  // Without an animation event in the template, the appear animation's
  // length stands in for it (real time: labels also run in a slow moment).
  if (m_ending) return;
  m_elapsed += Time::unscaledDeltaTime();
  if (m_elapsed >= appearLength) OnEnd();
}

void GameLabelObject::OnEnd() {
  // The animation event and the timer can both arrive; a second pass would start another coReturn
  // and return the same object twice.
  if (m_ending) return;
  m_ending = true;
  StartTask(coReturn());
}

// Waits frame by frame in unscaled time. With Duration 0.5 and frames of 0.25 s the loop ends
// after two frames; a Duration of 0 or less skips the wait.
Task GameLabelObject::coReturn() {
  float waited = 0;
  while (waited < Duration) {
    co_await NextFrame{};
    waited += Time::unscaledDeltaTime();
  }
  InstanceManager::Instance()->Return(gameObject());
}

namespace {
const TemplateTypeRegistrar<GameLabelObject> registrar("GameLabelObject", [](auto& type) {
  type.Field("labelGame", &GameLabelObject::labelGame)
      .Field("Duration", &GameLabelObject::Duration)
      .Field("appearLength", &GameLabelObject::appearLength);
});
}  // namespace
