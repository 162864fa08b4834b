/*
 * Lets templates set up the state display that controls have in common. The enum table gives the
 * transition names, and the colour codec has two halves: Check reports the first problem in a tint
 * object, and Apply writes the values into a ColorBlock. SelectableFields then adds the shared
 * keys to the type builder of whichever control calls it.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/EnumUtil.h"
#include "platform/JsonRead.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

// The template fields every control shares (Button, Toggle), with their
// readers; each control's registrar adds them before its own.

template <>
struct EnumInfo<Selectable::Transition> {
  using T = Selectable::Transition;
  static constexpr EnumEntry<T> entries[] = {
      {T::None, "None"}, {T::ColorTint, "ColorTint"}, {T::SpriteSwap, "SpriteSwap"}};
};

// A control's tints: { "normalColor": "#ffffff", "pressedColor": ..., "colorMultiplier": 1 }.
template <>
struct TemplateCodec<ColorBlock> {
  // Unknown keys are refused, so a misspelt state name gives an error instead of being ignored. An
  // empty object passes.
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    if (!v.is_object()) {
      err = "expected an object of colours";
      return false;
    }
    for (const auto& [k, c] : v.items()) {
      if (k == "colorMultiplier") {
        float f = 0;
        // The comma operator sets the message first, then returns false.
        if (!JsonRead::ToFloat(c, f)) return err = "colorMultiplier: expected a number", false;
      } else if (k == "normalColor" || k == "highlightedColor" || k == "pressedColor" || k == "selectedColor" ||
                 k == "disabledColor") {
        // The inner reader has filled `err` by now, and the key is put in front to show which tint
        // is wrong.
        if (!TemplateCodec<Color>::Check(c, ctx, err)) return err = k + ": " + err, false;
      } else {
        return err = k + ": unknown colour state", false;
      }
    }
    return true;
  }
  static void Apply(const nlohmann::json& v, ColorBlock& out, const TemplateApplyContext& ctx) {
    std::pair<const char*, Color*> keys[] = {{"normalColor", &out.normalColor},
                                             {"highlightedColor", &out.highlightedColor},
                                             {"pressedColor", &out.pressedColor},
                                             {"selectedColor", &out.selectedColor},
                                             {"disabledColor", &out.disabledColor}};
    // Only keys that are present are written, so a template naming just "pressedColor" leaves the
    // other tints at the values `out` already had.
    for (auto& [k, c] : keys)
      if (v.contains(k)) TemplateCodec<Color>::Apply(v[k], *c, ctx);
    if (v.contains("colorMultiplier")) JsonRead::ToFloat(v["colorMultiplier"], out.colorMultiplier);
  }
};

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
  // `interactable` goes through its setter because the flag behind it is private.
  b.Field("targetGraphic", &T::targetGraphic)
      .Field("colors", &T::colors)
      .Field("transition", &T::transition)
      .Field("pressedSprite", &T::pressedSprite)
      .Field("disabledSprite", &T::disabledSprite)
      .Setter("interactable", &T::SetInteractable);
}
