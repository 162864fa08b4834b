/*
 * Matches an open message box's text against a fixed table of rules and finds the button that
 * gives the rule's answer. OpenBox supplies the box, RuleFor its rule, and that rule's yes value
 * goes to Button; each of these can return null, which leaves nothing to tap. No state is kept
 * between calls, and the tap itself is left to the caller.
 */
#include "tools/AutoMsgBoxAnswer.h"

#include <iterator>

#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/TitleScreen.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {
using Rule = AutoMsgBoxAnswer::Rule;

// Boxes are told apart by their text: the requests carry no other name.
// The pause box's text and buttons are those GameScreen::Pause writes.
const Rule Rules[] = {
    {"consent", true, [](const MsgBoxInfo& i) { return i.m_msg == LocalString::Get("text_gdpr"); }},
    {"review", false, [](const MsgBoxInfo& i) { return i.m_msg == LocalString::Get("request_review"); }},
    {"pause", false,
     [](const MsgBoxInfo& i) { return i.m_msg == "PAUSE" && i.m_btn1 == "EXIT" && i.m_btn2 == "PLAY"; }},
    {"reset data", false, [](const MsgBoxInfo& i) { return i.m_msg == TitleScreen::ResetText; }},
};

bool Live(const GameObject* obj) { return obj && obj->activeInHierarchy() && !obj->isDestroying(); }
}  // namespace

UIMsgBox* AutoMsgBoxAnswer::OpenBox() {
  UIPopupManager* popups = UIPopupManager::Instance();
  if (!popups->IsShow(PopupType::MsgBox)) return nullptr;
  auto* box = popups->GetPopup<UIMsgBox>(PopupType::MsgBox);
  return box && Live(box->gameObject()) ? box : nullptr;
}

const Rule* AutoMsgBoxAnswer::RuleFor(const UIMsgBox& box) {
  // The first match wins, so a rule that overlaps an earlier one must stand before it to take
  // effect.
  for (const Rule& r : Rules)
    if (r.matches(box.info())) return &r;
  return nullptr;
}

GameObject* AutoMsgBoxAnswer::Button(const UIMsgBox& box, bool yes) {
  GameObject* target = nullptr;
  switch (box.info().buttonType) {
    case MsgBoxButtonType::YesNo: {
      // The leading :: is needed: inside this class plain Button names this method, not the UI
      // type.
      const ::Button* b = yes ? box.buttonYes : box.buttonNo;
      target = b ? b->gameObject() : nullptr;
      break;
    }
    case MsgBoxButtonType::OK:
      target = box.goBtnOK;  // its one button answers both ways
      break;
    case MsgBoxButtonType::Apply:
      target = box.goBtnApply;
      break;
    default:
      break;
  }
  return Live(target) ? target : nullptr;
}

std::string AutoMsgBoxAnswer::Describe(const UIMsgBox& box) {
  if (const Rule* r = RuleFor(box)) return r->name;
  std::string text = box.info().m_msg;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  constexpr size_t Shown = 40;
  if (text.size() > Shown) {
    // text[cut] is the first byte dropped. If a three-byte character fills bytes 39 to 41, byte 40
    // is a continuation byte, so cut steps back to 39 and the whole character is left out.
    size_t cut = Shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    text = text.substr(0, cut) + "...";
  }
  return text;
}
