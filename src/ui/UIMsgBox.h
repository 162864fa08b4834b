#pragma once

#include "platform/TemplateRegistry.h"
#include "ui/MsgBoxInfo.h"
#include "ui/UIPopupScale.h"

class Button;
class Image;
class Label;

// The general-purpose dialog: a text, an optional title and one button
// group (OK, apply, or yes/no). A box is answered once: by a button, the
// close control or the back key, or as "no" when the manager takes it away.
class UIMsgBox : public UIPopupScale {
 public:
  GameObject* goTitle = nullptr;
  GameObject* goBtnOK = nullptr;
  GameObject* goBtnYesno = nullptr;
  GameObject* goBtnApply = nullptr;
  // The close control, on every box: a request's useCloseBtn is carried
  // with it but does not change the box (the close control answers "no").
  GameObject* goBtnClose = nullptr;
  // A box without a title shows `panelNoTitleSprite` (no empty title band)
  // on `panelImage`; a titled box the template's own picture.
  Image* panelImage = nullptr;
  SpriteRef panelNoTitleSprite;
  Label* labelTitle = nullptr;
  Label* labelOK = nullptr;
  Label* labelYes = nullptr;
  Label* labelNo = nullptr;
  Label* labelApply = nullptr;
  Label* labelContents = nullptr;
  // The yes/no pair, dressed per request (`MsgBoxInfo::m_buttonStyle`).
  Button* buttonYes = nullptr;
  Button* buttonNo = nullptr;

  void Set(MsgBoxInfo info);
  void EventYes();
  void EventNo();
  void EventClose(GameObject* obj);
  void SetHide();
  void OnAndroidEscape() override;
  void OnExit() override;

  const MsgBoxInfo& info() const { return m_info; }

 private:
  void Answer(OnMsgBoxEvent picked);
  void ApplyLooks();
  struct ButtonLook {
    SpriteRef normal, pressed;
  };
  MsgBoxInfo m_info;
  // The template's own looks, read once: a pooled box serves other requests.
  ButtonLook m_yesLook, m_noLook;
  int m_msgFontSize = 0;
  bool m_looksRead = false;
  SpriteRef m_titledPanelSprite;
  bool m_panelRead = false;
};
