// Every localised text of the shipped screens and popups, in every
// language, laid out in its own box on the real engine: it fits, at no less
// than the label's minimum size. A translation that is too long fails here
// (naming the template, label, key and language) instead of running into
// the art around its box.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ScreensFixture.h"
#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/TemplateLibrary.h"
#include "platform/Transform.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/HouseAdOverlay.h"
#include "ui/Accessibility.h"
#include "ui/UILocalizeText.h"
#include "ui/UIMainRoot.h"

namespace {

constexpr const char* Languages[] = {"ko", "en", "de", "hi", "ru", "br", "tw", "it", "fr", "es", "jp", "tr"};

struct TemplateTexts {
  const char* path;
  bool popup;  // shown on the interface root's popup layer (else a screen with its own canvas)
  // Texts the code puts into a label, by the label's path under the root;
  // labels with a UILocalizeText are found by themselves.
  std::vector<std::pair<const char*, std::vector<const char*>>> codeTexts;
};

const TemplateTexts Templates[] = {
    {"UI/Prefab/LobbyScreen",
     false,
     {{"StageRoot/Panel/Tab0/Label", {"text_diff_hard"}},
      {"StageRoot/Panel/Tab1/Label", {"text_diff_normal"}},
      {"StageRoot/Panel/Tab2/Label", {"text_diff_infinity"}}}},
    {"UI/Prefab/StageItem", true, {}},  // a list row: laid out under a canvas
    {"UI/Prefab/Popup_BattleResult",
     true,
     {{"Panel/Title", {"text_result_clear", "text_result_fail"}},
      {"Panel/ScoreRow/Caption", {"text_result_score"}},
      {"Panel/DistanceRow/Caption", {"text_result_distance"}},
      {"Panel/CoinRow/Caption", {"text_result_coin"}},
      {"Panel/BoxRoot/EmptyBox/Label", {"text_result_no_box"}},
      {"Panel/Buttons/AdsButton/Hint", {"text_double_reward"}},
      {"Panel/Buttons/Doubled/Label", {"text_result_doubled"}},
      {"Panel/Buttons/BtnOK/Label", {"text_ok"}}}},
    {"UI/Prefab/Popup_ReplayBattle",
     true,
     {{"Panel/Title", {"text_revive_title"}},
      {"Panel/Desc", {"text_revive_desc"}},
      {"Panel/BtnPlay/Label", {"text_revive_play"}},
      {"Panel/BtnSkip/Label", {"text_revive_skip"}}}},
    {"UI/Prefab/Popup_InGameTalkBox",
     true,
     {{"TalkBox/Label",
       {"tutorial_text_01", "tutorial_text_02", "tutorial_text_03", "tutorial_text_08", "tutorial_text_04",
        "tutorial_text_05", "tutorial_text_06", "tutorial_text_07"}},
      {"Breakable/Label", {"text_breakable"}}}},
    {"UI/Prefab/Popup_SystemMessage",
     true,
     {{"Panel/Contents", {"text_gdpr", "request_review", "token_failed", "text_quit_game", "text_login_failed"}},
      {"Panel/BtnOK/Label", {"text_ok"}}}},
    {"UI/Prefab/HouseAd",
     false,
     {{"Badge/Label", {"text_ad_badge"}},
      {"Card/Tagline", {"text_house_ad_tagline"}},
      {"Count", {"text_ad_reward_in", "text_ad_reward_earned"}}}},
    {"UI/Prefab/Popup_Setting", true, {}},
    {"UI/Prefab/Popup_Controls",
     true,
     {{"Waiting/Box/Title",
       {"text_controls_left", "text_controls_right", "text_controls_attack", "text_controls_back"}},
      {"Waiting/Box/Prompt", {"text_controls_press_key", "text_controls_press_button"}},
      {"Panel/Message", {"text_controls_in_use", "text_controls_swapped", "text_controls_reset_done"}}}},
    {"UI/Prefab/Popup_Language",
     true,
     {{"Panel/L0/Label", {"text_language_english"}},
      {"Panel/L1/Label", {"text_language_korean"}},
      {"Panel/L2/Label", {"text_language_german"}},
      {"Panel/L3/Label", {"text_language_india"}},
      {"Panel/L4/Label", {"text_language_russian"}},
      {"Panel/L5/Label", {"text_language_portuguese"}},
      {"Panel/L6/Label", {"text_language_chinese"}},
      {"Panel/L7/Label", {"text_language_italiano"}},
      {"Panel/L8/Label", {"text_language_french"}},
      {"Panel/L9/Label", {"text_language_spanish"}},
      {"Panel/L10/Label", {"text_language_japanese"}},
      {"Panel/L11/Label", {"text_language_turkish"}}}},
    {"UI/Prefab/Popup_AdsBox",
     true,
     {{"Panel/Title", {"text_random_gift"}},
      {"Panel/Desc", {"text_drop_rate"}},
      {"Panel/BtnWatch/Label", {"text_watch_Ads"}},
      {"Panel/BtnClose/Label", {"text_exit"}},
      {"Panel/Slot6/Count", {"text_max_count"}},
      {"Panel/Slot0/Count", {"text_max_count"}}}},
    {"UI/Prefab/OtherGameButton", true, {}},
    {"UI/Prefab/IntroScreen", false, {}},
    {"UI/Prefab/TitleScreen", false, {}},
    {"UI/Prefab/EndingScreen", false, {}},
};

struct Entry {
  std::string where;
  Label* label;
  std::string key;
};

class LocalisedTextFitTest : public ScreensFixture {
 protected:
  void TearDown() override {
    Label::SetTextScale(1);
    LocalString::ForceInitialize(LocalString::Language::en);
    FontLibrary::SetCurrentLanguage("");
    ScreensFixture::TearDown();
  }
  // Every text of Templates laid out at `textScale` (the larger-text option).
  void CheckEveryText(float textScale);
};

void ShowWithParents(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent()) o->SetActive(true);
}

void CollectLocalised(GameObject* obj, const std::string& path, std::vector<Entry>& out) {
  if (auto* localize = obj->GetComponent<UILocalizeText>())
    if (auto* label = obj->GetComponent<Label>()) out.push_back({path, label, localize->key});
  for (const auto& child : obj->children()) CollectLocalised(child.get(), path + "/" + child->name(), out);
}

// Placeholders take a number as wide as the game shows there.
std::string Filled(std::string text) {
  for (size_t at; (at = text.find("{0}")) != std::string::npos;) text.replace(at, 3, "10");
  return text;
}

TEST_F(LocalisedTextFitTest, EveryTextFitsItsBoxInEveryLanguage) { CheckEveryText(1); }

// The larger-text option: every layout keeps its texts inside their boxes
// in every language, and none is drawn smaller than at the normal size.
TEST_F(LocalisedTextFitTest, EveryTextFitsItsBoxInEveryLanguageWithLargerText) {
  CheckEveryText(Accessibility::LargeTextScale);
}

void LocalisedTextFitTest::CheckEveryText(float textScale) {
  Label::SetTextScale(textScale);
  UIMainRoot* root = UIMainRoot::Instance();
  ASSERT_NE(root, nullptr);
  int checked = 0;
  for (const TemplateTexts& t : Templates) {
    GameObject* obj = nullptr;
    HouseAdOverlay* ad = nullptr;
    if (std::string_view(t.path) == HouseAdOverlay::TemplatePath) {
      // Its behaviour needs its opening; an advertisement long enough that its countdown stays still.
      ad = HouseAdOverlay::Open(600, false, {}, {});
      obj = ad ? ad->gameObject() : nullptr;
    } else if (const Template* tpl = TemplateLibrary::Get().LoadFromResources(t.path)) {
      obj = tpl->Instantiate(t.popup ? root->GetUIRoot(UIMainRoot::UIRootType::Popup) : nullptr);
    }
    ASSERT_NE(obj, nullptr) << t.path;
    std::vector<Entry> entries;
    CollectLocalised(obj, t.path, entries);
    for (const auto& [labelPath, keys] : t.codeTexts) {
      Transform* labelObj = obj->transform()->Find(labelPath);
      Label* label = labelObj ? labelObj->gameObject()->GetComponent<Label>() : nullptr;
      ASSERT_NE(label, nullptr) << t.path << "/" << labelPath;
      for (const char* key : keys) entries.push_back({std::string(t.path) + "/" + labelPath, label, key});
    }
    ASSERT_FALSE(entries.empty()) << t.path;
    for (const Entry& e : entries) {
      ShowWithParents(e.label->gameObject());
      for (size_t lang = 0; lang < std::size(Languages); ++lang) {
        LocalString::ForceInitialize(LocalString::Language(lang));
        FontLibrary::SetCurrentLanguage(Languages[lang]);
        const std::string text = Filled(LocalString::Get(e.key));
        e.label->SetText(text);
        Step();
        ASSERT_EQ(e.label->text(), text) << e.where << ": something else writes this label";
        const Rect box = e.label->gameObject()->GetComponent<RectTransform>()->screenRect();
        const float scale = e.label->gameObject()->GetComponent<RectTransform>()->screenScale().y;
        const Vec2 drawn = e.label->renderedSize();
        SCOPED_TRACE(e.where + " " + e.key + " [" + Languages[lang] + "] \"" + text + "\"");
        EXPECT_LE(drawn.x, box.width + 1) << "too wide at " << e.label->drawnFontSize() << " px";
        EXPECT_LE(drawn.y, box.height + 1) << "too tall at " << e.label->drawnFontSize() << " px";
        const int least = e.label->bestFit ? e.label->minFontSize : e.label->fontSize;
        EXPECT_GE(e.label->drawnFontSize() + 1, int(least * scale)) << "smaller than the label's minimum";
        if (textScale != 1) {
          // The same text at the normal size, for comparison.
          const int larger = e.label->drawnFontSize();
          Label::SetTextScale(1);
          Step();
          EXPECT_GE(larger, e.label->drawnFontSize()) << "larger text drawn smaller than normal";
          Label::SetTextScale(textScale);
        }
        ++checked;
      }
    }
    if (ad)
      ad->OnCloseAd();
    else
      GameObject::Destroy(obj);
    Step();
  }
  EXPECT_GT(checked, 12 * 40);
}

// A banner's text sits between its ornaments: the part of the art (in the
// art's own pixels, from its top left) that a title's box must stay inside.
struct BannerArea {
  const char* path;
  const char* label;
  const char* banner;
  Rect area;  // x, y, width, height
};

TEST_F(LocalisedTextFitTest, TitlesStayInsideTheirBannersClearArea) {
  // The result ribbons: stars at both ends of the face (x 72..100 and 460..488 of 560).
  const BannerArea cases[] = {
      {"UI/Prefab/Popup_BattleResult", "Panel/Title", "Panel/RibbonClear", {102, 10, 356, 94}},
      {"UI/Prefab/Popup_BattleResult", "Panel/Title", "Panel/RibbonFail", {102, 10, 356, 94}},
  };
  UIMainRoot* root = UIMainRoot::Instance();
  ASSERT_NE(root, nullptr);
  for (const BannerArea& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.label + " on " + c.banner);
    const Template* tpl = TemplateLibrary::Get().LoadFromResources(c.path);
    ASSERT_NE(tpl, nullptr);
    GameObject* obj = tpl->Instantiate(root->GetUIRoot(UIMainRoot::UIRootType::Popup));
    Transform* label = obj->transform()->Find(c.label);
    Transform* banner = obj->transform()->Find(c.banner);
    ASSERT_TRUE(label && banner);
    ShowWithParents(banner->gameObject());
    ShowWithParents(label->gameObject());
    Step();
    auto* bannerRect = banner->gameObject()->GetComponent<RectTransform>();
    const Rect b = bannerRect->screenRect();
    const Rect t = label->gameObject()->GetComponent<RectTransform>()->screenRect();
    const float k = bannerRect->screenScale().x;
    // Screen rectangles have their origin at the bottom left, the art at its top left.
    const Rect area = {b.x + c.area.x * k, b.y + b.height - (c.area.y + c.area.height) * k, c.area.width * k,
                       c.area.height * k};
    EXPECT_GE(t.x, area.x);
    EXPECT_LE(t.x + t.width, area.x + area.width);
    EXPECT_GE(t.y, area.y);
    EXPECT_LE(t.y + t.height, area.y + area.height);
    GameObject::Destroy(obj);
    Step();
  }
}

}  // namespace
