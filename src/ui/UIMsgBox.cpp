/*
 * Fills a dialog from a request and delivers one answer to it. Set stores the request in m_info,
 * dresses the title, panel, texts and buttons, and picks the button group. The button, close and
 * back-key handlers pass a callback to Answer, while OnExit answers for a box that is hidden from
 * outside. Each of these clears the stored callbacks before calling one, so the closing that
 * follows cannot answer again.
 */
#include "ui/UIMsgBox.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void UIMsgBox::Set(MsgBoxInfo info) {
  m_info = std::move(info);
  if (goTitle) goTitle->SetActive(!m_info.m_title.empty());
  if (panelImage) {
    // Read before the first change and then kept: once an untitled request has replaced the
    // picture, a later titled one needs it back.
    if (!m_panelRead) m_titledPanelSprite = panelImage->sprite();
    m_panelRead = true;
    const bool plain = m_info.m_title.empty() && !panelNoTitleSprite.empty();
    panelImage->SetSprite(plain ? panelNoTitleSprite : m_titledPanelSprite);
  }
  // The caller's title is shown (the template's own text would be the same
  // for every box and every language).
  if (labelTitle && !m_info.m_title.empty()) labelTitle->SetText(m_info.m_title);
  if (labelContents) labelContents->SetText(m_info.m_msg);
  ApplyLooks();
  auto only = [this](GameObject* shown) {
    for (GameObject* g : {goBtnOK, goBtnYesno, goBtnApply})
      if (g) g->SetActive(g == shown);
  };
  switch (m_info.buttonType) {
    case MsgBoxButtonType::OK:
      if (labelOK) labelOK->SetText(m_info.m_btn1);
      // With one button there is no separate "no", so hiding the box, or closing it without an
      // m_eventClose, runs the button's own callback.
      m_info.m_event2 = m_info.m_event1;
      only(goBtnOK);
      break;
    case MsgBoxButtonType::YesNo:
      if (labelYes) labelYes->SetText(m_info.m_btn1.empty() ? "Yes" : m_info.m_btn1);
      if (labelNo) labelNo->SetText(m_info.m_btn2.empty() ? "No" : m_info.m_btn2);
      only(goBtnYesno);
      break;
    case MsgBoxButtonType::Apply:
      if (labelApply) labelApply->SetText(m_info.m_btn1);
      m_info.m_event2 = m_info.m_event1;
      only(goBtnApply);
      break;
    case MsgBoxButtonType::OkCancel:
      // No caller uses it: the yes/no labels are filled, no group is shown.
      if (labelYes) labelYes->SetText(m_info.m_btn1);
      if (labelNo) labelNo->SetText(m_info.m_btn2);
      only(nullptr);
      break;
    case MsgBoxButtonType::TwoButtons:
      only(nullptr);
      break;
  }
}

void UIMsgBox::ApplyLooks() {
  // Read only once, because the lines below overwrite these values; a second reading would take an
  // earlier request's look for the template's.
  if (!m_looksRead) {
    if (buttonYes) m_yesLook = {buttonYes->normalSprite(), buttonYes->pressedSprite};
    if (buttonNo) m_noLook = {buttonNo->normalSprite(), buttonNo->pressedSprite};
    if (labelContents) m_msgFontSize = labelContents->fontSize;
    m_looksRead = true;
  }
  // InviteNo swaps only the pictures of the two buttons; their texts and callbacks stay in place.
  const bool swap = m_info.m_buttonStyle == MsgBoxButtonStyle::InviteNo;
  if (buttonYes) buttonYes->SetSprites((swap ? m_noLook : m_yesLook).normal, (swap ? m_noLook : m_yesLook).pressed);
  if (buttonNo) buttonNo->SetSprites((swap ? m_yesLook : m_noLook).normal, (swap ? m_yesLook : m_noLook).pressed);
  // A requested size of 0 or less selects the template's size, which also undoes the size of an
  // earlier request.
  if (labelContents) labelContents->fontSize = m_info.m_msgFontSize > 0 ? m_info.m_msgFontSize : m_msgFontSize;
}

// Clearing comes before ClosePopup because hiding leads to OnExit, which would otherwise run
// m_event2 on top of the picked callback. The parameter is a copy, so it survives the clearing. It
// is called last, when this box is already closing or gone, so that it can ask for another box.
void UIMsgBox::Answer(OnMsgBoxEvent picked) {
  m_info.m_event1 = m_info.m_event2 = m_info.m_eventClose = nullptr;
  ClosePopup(false);
  if (picked) picked();
}

void UIMsgBox::EventYes() { Answer(m_info.m_event1); }

void UIMsgBox::EventNo() { Answer(m_info.m_event2); }

// A separate close callback wins; without one, closing counts as "no".
void UIMsgBox::EventClose(GameObject*) { Answer(m_info.m_eventClose ? m_info.m_eventClose : m_info.m_event2); }

void UIMsgBox::OnAndroidEscape() { EventClose(nullptr); }

// Takes the box away without any answer: OnExit then finds no callback to run.
void UIMsgBox::SetHide() {
  m_info.m_event1 = m_info.m_event2 = m_info.m_eventClose = nullptr;
  ClosePopup(false);
}

void UIMsgBox::OnExit() {
  // Only m_event2 counts here: a box taken away from outside answers "no" even if it has an
  // m_eventClose. After a button press it is already empty.
  if (!m_info.m_event2) return;
  OnMsgBoxEvent no = m_info.m_event2;
  m_info.m_event1 = m_info.m_event2 = m_info.m_eventClose = nullptr;
  no();
}

namespace {
const TemplateTypeRegistrar<UIMsgBox, UIPopupScale> registrar("UIMsgBox", [](auto& type) {
  type.Field("goTitle", &UIMsgBox::goTitle)
      .Field("goBtnOK", &UIMsgBox::goBtnOK)
      .Field("goBtnYesno", &UIMsgBox::goBtnYesno)
      .Field("goBtnApply", &UIMsgBox::goBtnApply)
      .Field("goBtnClose", &UIMsgBox::goBtnClose)
      .Field("panelImage", &UIMsgBox::panelImage)
      .Field("panelNoTitleSprite", &UIMsgBox::panelNoTitleSprite)
      .Field("labelTitle", &UIMsgBox::labelTitle)
      .Field("labelOK", &UIMsgBox::labelOK)
      .Field("labelYes", &UIMsgBox::labelYes)
      .Field("labelNo", &UIMsgBox::labelNo)
      .Field("labelApply", &UIMsgBox::labelApply)
      .Field("labelContents", &UIMsgBox::labelContents)
      .Field("buttonYes", &UIMsgBox::buttonYes)
      .Field("buttonNo", &UIMsgBox::buttonNo)
      .Handler("EventYes", &UIMsgBox::EventYes)
      .Handler("EventNo", &UIMsgBox::EventNo)
      .Handler("EventClose", &UIMsgBox::EventClose);
});
}  // namespace
