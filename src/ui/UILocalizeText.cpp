/*
 * Looks up the label and its text anew on each Refresh, so nothing is cached across a language
 * change; an empty key or a missing label changes nothing.
 */
#include "ui/UILocalizeText.h"

#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"

void UILocalizeText::Refresh() {
  if (key.empty()) return;
  if (auto* label = gameObject()->GetComponent<Label>()) label->SetText(LocalString::Get(key));
}

namespace {
const TemplateTypeRegistrar<UILocalizeText> registrar("UILocalizeText",
                                                      [](auto& type) { type.Field("key", &UILocalizeText::key); });
}  // namespace
