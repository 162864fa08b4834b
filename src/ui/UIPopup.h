#pragma once

#include "platform/Component.h"
#include "ui/PopupType.h"

// The behaviour on the root of every popup template. The popup manager
// records its type and depth, and calls OnEnter once when it becomes
// visible and OnExit when it hides it.
class UIPopup : public Component {
 public:
  virtual PopupAnimateType animType() const { return PopupAnimateType::None; }
  virtual void SetPopupScale(float) {}
  virtual void SetPopupAlpha(float) {}
  virtual void OnEnter() {}
  virtual void OnExit() {}
  // The back key reached this popup; default closes it.
  virtual void OnAndroidEscape() { ClosePopup(false); }

  bool useFadeAnimation() const { return animType() != PopupAnimateType::None; }
  PopupType popupType() const { return m_PopupType; }
  int popupDepth() const { return m_depth; }
  void InitPopup(int depth, PopupType type) {
    m_depth = depth;
    m_PopupType = type;
  }
  void ClosePopup(bool forcequit);
  // A close button's handler: the same as the back key.
  void ButtonEvent_Close(GameObject*) { OnAndroidEscape(); }
  void Invalidate() {}

 private:
  PopupType m_PopupType = PopupType::None;
  int m_depth = 0;
};
