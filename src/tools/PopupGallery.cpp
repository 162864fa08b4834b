#include "tools/PopupGallery.h"

#include "platform/Engine.h"
#include "platform/EnumUtil.h"
#include "platform/Log.h"
#include "tools/PopupSamples.h"
#include "ui/FadeLoading.h"
#include "ui/PopupType.h"
#include "ui/UIPopupManager.h"

namespace {
// Keep PopupGallerySamples.txt in step: the font subset keeps its characters.
struct Sample {
  const char* lang;
  const char* title;
  const char* text;
  const char* yes;
  const char* no;
};
constexpr Sample Samples[] = {
    {"en", "Notice", "Not enough coins.\nWatch a short video to get 100 coins?", "Yes", "No"},
    {"ko", "알림", "코인이 부족합니다.\n짧은 영상을 보고 코인 100개를 받으시겠습니까?", "예", "아니요"},
    {"hi", "सूचना", "आपके पास पर्याप्त सिक्के नहीं हैं।\nक्या आप 100 सिक्के पाने के लिए छोटा वीडियो देखना चाहेंगे?", "हाँ", "नहीं"},
    {"ru", "Внимание", "Недостаточно монет.\nПосмотреть короткое видео и получить 100 монет?", "Да", "Нет"},
    {"jp", "お知らせ", "コインが足りません。\n短い動画を見てコイン100枚をもらいますか？", "はい", "いいえ"},
    {"de", "Hinweis", "Nicht genug Münzen.\nKurzes Video ansehen und 100 Münzen erhalten?", "Ja", "Nein"},
    {"tw", "通知", "金幣不足。\n要觀看短片領取100枚金幣嗎？", "是", "否"},
};

const Sample& SampleFor(const std::string& lang) {
  for (const auto& s : Samples)
    if (lang == s.lang) return s;
  return Samples[0];
}
}  // namespace

const char* PopupGallery::SampleText(const std::string& lang) { return SampleFor(lang).text; }
const char* PopupGallery::SampleTitle(const std::string& lang) { return SampleFor(lang).title; }

void PopupGallery::Start() {
  // Opened under the boot's black fade, so it is in place when the fade lifts.
  FadeLoading::Process([this] { Open(); });
}

void PopupGallery::Open() {
  // Popups that need content of a run, and the advertisement overlay.
  if (OpenPopupSample(popupType)) return;
  auto type = EnumUtil<PopupType>::Parse(popupType);
  if (!type || *type == PopupType::None) {
    Engine::Current()->FailRun("--show-popup: unknown popup type '" + popupType + "'");
    return;
  }
  UIPopupManager* popups = UIPopupManager::Instance();
  if (*type == PopupType::MsgBox) {
    const Sample& s = SampleFor(lang);
    // The answers are logged (--log) so scripted runs can check the buttons.
    popups->ShowMsgBox(
        s.title, s.text, s.yes, s.no, [] { Log::Info("gallery: yes pressed"); },
        [] { Log::Info("gallery: no pressed"); }, true);
    return;
  }
  if (!popups->ShowPopup(*type))
    Engine::Current()->FailRun("--show-popup: popup '" + popupType + "' could not be shown (no template for it)");
}
