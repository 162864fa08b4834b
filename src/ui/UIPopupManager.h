#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/MonoSingleton.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/MsgBoxInfo.h"
#include "ui/PopupType.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopup.h"

class UIMsgBox;

// Opens and closes the popups. One reusable instance per type; every show
// hands out a depth above all depths in use (100 + 5, + 5, ...), so the back
// key goes to the popup shown last. Scale-in, close delay and delayed show
// are frame tasks on the manager's persistent object, in unscaled time.
class UIPopupManager : public MonoSingleton<UIPopupManager> {
 public:
  static constexpr int MinDepth = 100;
  static constexpr int TermDepth = 5;
  static constexpr float FadeinAlphaTime = 0.2f;

  struct popupdata {
    PopupType m_type = PopupType::None;
    std::string m_respath;
    Ref<GameObject> m_go;
    Ref<UIPopup> m_popup;
    bool m_objectpool = true;
    bool m_isClosing = false;
    bool m_entered = false;
    int depth() const {
      UIPopup* p = m_popup.Get();
      return p ? p->popupDepth() : 0;
    }
  };

  template <class T = UIPopup>
  T* ShowPopup(PopupType type, bool objectpool = true, bool showimmediate = false,
               UIMainRoot::UIRootType rootType = UIMainRoot::UIRootType::Popup) {
    return dynamic_cast<T*>(Show(type, objectpool, showimmediate, rootType, nullptr));
  }
  template <class T = UIPopup>
  T* ShowPopup(PopupType type, GameObject* parentObj, bool objectpool, bool showimmediate) {
    return dynamic_cast<T*>(Show(type, objectpool, showimmediate, UIMainRoot::UIRootType::Popup, parentObj));
  }

  void HidePopup(UIPopup* popup, bool forcequit);
  void HidePopup(PopupType type, bool forcequit);
  void HidePopupForce(PopupType type);
  void HideAll();
  // Runs on every popup taken from its template or pool, before it is
  // shown: where the app hands a popup what it works through.
  void SetPopupCreatedHook(std::function<void(UIPopup*)> hook) { m_popupCreated = std::move(hook); }
  bool IsShow(PopupType type) const { return m_popups.count(type) > 0; }
  UIPopup* GetPopup(PopupType type) const;
  template <class T>
  T* GetPopup(PopupType type) const {
    return dynamic_cast<T*>(GetPopup(type));
  }
  // The back key: the popup with the greatest depth gets it. False only
  // when no popup is open.
  bool AndroidEscape();
  void UpdateLastDepth(int depth);
  int PopupCount() const { return int(m_popups.size()); }
  int lastDepth() const { return m_last; }
  const popupdata* Record(PopupType type) const;

  // Message boxes (the System layer, pooled, scale-in).
  void ShowMsgBox(const std::string& msg);
  void ShowMsgBox(const std::string& title, const std::string& msg);
  void ShowMsgBox(const std::string& msg, OnMsgBoxEvent onYes, bool useCloseBtn);
  void ShowMsgBox(const std::string& title, const std::string& msg, OnMsgBoxEvent onYes, bool useCloseBtn);
  void ShowMsgBox(const std::string& title, const std::string& msg, const std::string& okbtnstr, OnMsgBoxEvent onYes,
                  bool useCloseBtn);
  void ShowMsgBox(const std::string& msg, OnMsgBoxEvent onYes, OnMsgBoxEvent onNo, bool useCloseBtn);
  void ShowMsgBox(const std::string& title, const std::string& msg, OnMsgBoxEvent onYes, OnMsgBoxEvent onNo,
                  bool useCloseBtn);
  void ShowMsgBox(const std::string& title, const std::string& msg, const std::string& okbtnstr,
                  const std::string& cancelbtnstr, OnMsgBoxEvent onYes, OnMsgBoxEvent onNo, bool useCloseBtn);
  void ShowMsgBox(const std::string& title, const std::string& msg, OnMsgBoxEvent onYes, OnMsgBoxEvent onNo,
                  OnMsgBoxEvent onClose, bool useCloseBtn);
  void ShowMsgBox(MsgBoxInfo info);
  // Shows a box and finishes when the player has answered it.
  Task ShowMsgBoxAsync(std::string message, std::string title, std::string yesText, std::string noText,
                       OnMsgBoxEvent onYes, OnMsgBoxEvent onNo, OnMsgBoxEvent onClose, bool useCloseBtn);

 private:
  UIPopup* Show(PopupType type, bool objectpool, bool showimmediate, UIMainRoot::UIRootType rootType,
                GameObject* parentObj);
  void HidePopup(popupdata& data, bool forcequit);
  Task coScaleIn(PopupType type);
  Task coCloseDelay(PopupType type);
  Task coDelayedShow(PopupType type, bool objectpool, bool showimmediate);
  Task coDelayedMsgBox(MsgBoxInfo info);

  std::map<PopupType, popupdata> m_popups;
  std::set<int> m_depths;
  std::map<PopupType, Ref<GameObject>> m_pools;
  std::function<void(UIPopup*)> m_popupCreated;
  int m_last = MinDepth;
};
