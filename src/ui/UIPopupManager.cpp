/*
 * Opens, stacks and closes popups, with one record per PopupType in m_popups. Show creates or
 * reuses the object, gives it a depth and enters it at once or after a scale-in. HidePopup marks
 * the record as closing and ends, at once or after a fade, in HidePopupForce, which calls OnExit
 * and removes the record. A request for a type that is closing waits in a task until that record
 * is gone. The ShowMsgBox overloads all build a MsgBoxInfo for the one pooled message box.
 */
#include "ui/UIPopupManager.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "ui/GlobalUtils.h"
#include "ui/UIMsgBox.h"

// Defined here because it needs the manager, which finds the record by the popup's pointer; a
// popup without a record is ignored.
void UIPopup::ClosePopup(bool forcequit) { UIPopupManager::Instance()->HidePopup(this, forcequit); }

UIPopup* UIPopupManager::Show(PopupType type, bool objectpool, bool showimmediate, UIMainRoot::UIRootType rootType,
                              GameObject* parentObj) {
  m_last += TermDepth;
  popupdata data;
  if (auto it = m_popups.find(type); it != m_popups.end()) {
    // A closing popup cannot be reused, since its pending close would take the new showing away.
    // The request is repeated later, and the caller gets the popup that is still closing.
    if (it->second.m_isClosing) {
      StartTask(coDelayedShow(type, objectpool, showimmediate));
      return it->second.m_popup.Get();
    }
    // Showing an open popup again moves it to the new depth. The record is taken out and put back
    // with m_entered intact, so OnEnter does not run a second time.
    data = it->second;
    m_depths.erase(data.depth());
    m_popups.erase(it);
    // The -1 stands in for a depth: the call is for the case where no other popup is open and
    // m_last returns to MinDepth.
    UpdateLastDepth(-1);
  } else {
    data.m_type = type;
    data.m_objectpool = objectpool;
    const char* path = PathAttribute::GetPath(type);
    data.m_respath = path ? path : "";
    GameObject* go = nullptr;
    // The pool keeps one object per type after its popup has closed. If that object has been
    // destroyed, Get yields null and a new one is made.
    if (objectpool)
      if (auto pit = m_pools.find(type); pit != m_pools.end()) go = pit->second.Get();
    if (!go) {
      const Template* t = path ? TemplateLibrary::Get().LoadFromResources(path) : nullptr;
      if (t) {
        go = t->Instantiate();
        // Only a new object is placed; a pooled one stays under the parent it was first given.
        if (parentObj)
          UIMainRoot::SetChild(parentObj, go);
        else if (UIMainRoot* root = UIMainRoot::Instance())
          root->SetChild(rootType, go);
        if (objectpool) m_pools[type] = go;
      }
    }
    if (!go) {
      Log::Error("popup resources load fail... type = ", int(type), ", path = ", data.m_respath);
      return nullptr;
    }
    data.m_go = go;
    data.m_popup = go->GetComponent<UIPopup>();
    // Runs for pooled objects as well as new ones, before the popup has its depth and before it is
    // activated here.
    if (UIPopup* created = data.m_popup.Get(); created && m_popupCreated) m_popupCreated(created);
  }
  UIPopup* popup = data.m_popup.Get();
  if (!popup) return nullptr;
  popup->InitPopup(m_last, type);
  m_depths.insert(m_last);
  popupdata& rec = m_popups[type] = data;
  GameObject* go = rec.m_go.Get();
  if (popup->animType() == PopupAnimateType::None || showimmediate) {
    go->SetActive(true);
    if (!rec.m_entered) {
      // Set before the call, so that if OnEnter closes this popup, HidePopupForce sees it as
      // entered and runs OnExit.
      rec.m_entered = true;
      popup->OnEnter();
    }
  } else {
    // Hidden first; coScaleIn activates it only after setting the scale to 0.1, so it does not
    // flash up at full size.
    go->SetActive(false);
    if (popup->animType() == PopupAnimateType::Scale) StartTask(coScaleIn(type));
  }
  return popup;
}

// Grows the popup from a tenth to full size, then enters it. The popup can be closed or destroyed
// during the waits, so it is reached through a Ref and its record is looked up again at the end.
Task UIPopupManager::coScaleIn(PopupType type) {
  auto popupOf = [this, type]() -> UIPopup* {
    auto it = m_popups.find(type);
    return it == m_popups.end() ? nullptr : it->second.m_popup.Get();
  };
  UIPopup* p = popupOf();
  if (!p) co_return;
  Ref<UIPopup> ref = p;
  p->SetPopupScale(0.1f);
  p->gameObject()->SetActive(true);
  co_await GlobalUtils::CustomTweenValue(
      [ref](float s) {
        if (UIPopup* q = ref.Get()) q->SetPopupScale(s);
      },
      FadeinAlphaTime, 0.1f, 1.0f);
  co_await EndOfFrame{};
  auto it = m_popups.find(type);
  // OnEnter is skipped when the record is gone, when the type now belongs to another popup, or
  // when an overlapping scale-in has already entered this one.
  if (it == m_popups.end() || it->second.m_popup != ref || it->second.m_entered) co_return;
  it->second.m_entered = true;
  if (UIPopup* q = ref.Get()) q->OnEnter();
}

Task UIPopupManager::coDelayedShow(PopupType type, bool objectpool, bool showimmediate) {
  while (true) {
    // Looked up afresh each frame, because HidePopupForce erases the record and an iterator kept
    // across the wait would dangle.
    auto it = m_popups.find(type);
    if (it == m_popups.end() || !it->second.m_isClosing) break;
    co_await NextFrame{};
  }
  co_await EndOfFrame{};
  ShowPopup<UIPopup>(type, objectpool, showimmediate, UIMainRoot::UIRootType::Popup);
}

void UIPopupManager::HidePopup(UIPopup* popup, bool forcequit) {
  if (!popup) return;
  for (auto& [type, data] : m_popups)
    if (data.m_popup.Get() == popup) {
      // The loop must end right after this call, since hiding may erase the very entry it stands
      // on.
      HidePopup(data, forcequit);
      return;
    }
}

void UIPopupManager::HidePopup(PopupType type, bool forcequit) {
  auto it = m_popups.find(type);
  if (it != m_popups.end()) HidePopup(it->second, forcequit);
}

void UIPopupManager::HidePopup(popupdata& data, bool forcequit) {
  // Marked before anything else: from here on a Show of this type waits instead of reusing the
  // popup.
  data.m_isClosing = true;
  UIPopup* p = data.m_popup.Get();
  // Only a live popup of the Scale kind gets a closing fade; the others, and forced closes, go at
  // once.
  if (forcequit || !p || p->animType() != PopupAnimateType::Scale) {
    HidePopupForce(data.m_type);
    return;
  }
  StartTask(coCloseDelay(data.m_type));
}

Task UIPopupManager::coCloseDelay(PopupType type) {
  Ref<UIPopup> ref;
  if (auto it = m_popups.find(type); it != m_popups.end()) ref = it->second.m_popup;
  co_await GlobalUtils::CustomTweenValue(
      [ref](float a) {
        if (UIPopup* p = ref.Get()) p->SetPopupAlpha(a);
      },
      0.01f, 1.0f, 0.1f);
  co_await EndOfFrame{};
  // Forced this time, as an unforced call would start another fade instead of removing the popup.
  HidePopup(type, true);
}

void UIPopupManager::HidePopupForce(PopupType type) {
  auto it = m_popups.find(type);
  if (it == m_popups.end()) return;
  // OnExit runs while the record is still registered (and closing), so a
  // box shown from it waits for this close to finish.
  if (it->second.m_entered) {
    // Cleared before OnExit, so that a close made from inside it cannot call OnExit again. Such a
    // nested close may also erase the record, hence the new lookup afterwards.
    it->second.m_entered = false;
    if (UIPopup* p = it->second.m_popup.Get()) p->OnExit();
    it = m_popups.find(type);
    if (it == m_popups.end()) return;
  }
  // The copy outlives the erase. The record and its depth must both be gone before
  // UpdateLastDepth, which tests for an empty map and reads the greatest depth left.
  popupdata data = it->second;
  int depth = data.depth();
  m_popups.erase(it);
  m_depths.erase(depth);
  if (GameObject* go = data.m_go.Get()) {
    // A pooled object is only hidden, as m_pools hands it out again at the next Show.
    if (data.m_objectpool)
      go->SetActive(false);
    else
      GameObject::Destroy(go);
  }
  UpdateLastDepth(depth);
}

void UIPopupManager::HideAll() {
  // The types are gathered first, because hiding erases records and an OnExit may open or close
  // others; each is therefore looked up again before use. Popups already closing are left to their
  // own task, and the rest go without a fade.
  std::vector<PopupType> open;
  for (const auto& [type, data] : m_popups)
    if (!data.m_isClosing) open.push_back(type);
  for (PopupType t : open) {
    auto it = m_popups.find(t);
    if (it == m_popups.end()) continue;
    it->second.m_isClosing = true;
    HidePopupForce(t);
  }
}

UIPopup* UIPopupManager::GetPopup(PopupType type) const {
  auto it = m_popups.find(type);
  return it == m_popups.end() ? nullptr : it->second.m_popup.Get();
}

// The pointer leads into m_popups, so it must not be kept across a call that may hide or reshow
// this type.
const UIPopupManager::popupdata* UIPopupManager::Record(PopupType type) const {
  auto it = m_popups.find(type);
  return it == m_popups.end() ? nullptr : &it->second;
}

// Passes the back key to the popup with the greatest depth only. The result says whether the key
// was used up: true while any record exists, even if that popup is already closing.
bool UIPopupManager::AndroidEscape() {
  if (m_popups.empty()) return false;
  const popupdata* top = nullptr;
  for (const auto& [type, data] : m_popups)
    if (!top || data.depth() > top->depth()) top = &data;
  if (UIPopup* p = GetPopup(top->m_type)) p->OnAndroidEscape();
  return true;
}

void UIPopupManager::UpdateLastDepth(int depth) {
  if (m_popups.empty()) {
    m_last = MinDepth;
    return;
  }
  // m_last falls back only when the removed popup held it. If TermDepth were 10 and depths 10, 20
  // and 30 were open, closing 30 would give 20 + 10 = 30, and closing 20 would leave m_last alone.
  if (depth == m_last && !m_depths.empty()) m_last = *m_depths.rbegin() + TermDepth;
}

// Message boxes.

void UIPopupManager::ShowMsgBox(const std::string& msg) { ShowMsgBox(std::string(), msg); }

// A plain notice: no callback is set, so every way of answering it just closes the box.
void UIPopupManager::ShowMsgBox(const std::string& title, const std::string& msg) {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::Apply;
  info.m_title = title;
  info.m_msg = msg;
  info.m_btn1 = "OK";
  info.m_useCloseBtn = true;
  ShowMsgBox(std::move(info));
}

void UIPopupManager::ShowMsgBox(const std::string& msg, OnMsgBoxEvent onYes, bool useCloseBtn) {
  ShowMsgBox(std::string(), msg, std::move(onYes), useCloseBtn);
}

void UIPopupManager::ShowMsgBox(const std::string& title, const std::string& msg, OnMsgBoxEvent onYes,
                                bool useCloseBtn) {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::Apply;
  info.m_title = title;
  info.m_msg = msg;
  info.m_btn1 = "OK";
  info.m_event1 = std::move(onYes);
  info.m_useCloseBtn = useCloseBtn;
  ShowMsgBox(std::move(info));
}

// Uses the OK group with the caller's button text, where the shorter overloads use the Apply group
// with a fixed "OK".
void UIPopupManager::ShowMsgBox(const std::string& title, const std::string& msg, const std::string& okbtnstr,
                                OnMsgBoxEvent onYes, bool useCloseBtn) {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::OK;
  info.m_title = title;
  info.m_msg = msg;
  info.m_btn1 = okbtnstr;
  info.m_event1 = std::move(onYes);
  info.m_useCloseBtn = useCloseBtn;
  ShowMsgBox(std::move(info));
}

void UIPopupManager::ShowMsgBox(const std::string& msg, OnMsgBoxEvent onYes, OnMsgBoxEvent onNo, bool useCloseBtn) {
  ShowMsgBox(std::string(), msg, std::move(onYes), std::move(onNo), useCloseBtn);
}

void UIPopupManager::ShowMsgBox(const std::string& title, const std::string& msg, OnMsgBoxEvent onYes,
                                OnMsgBoxEvent onNo, bool useCloseBtn) {
  // The empty button texts make UIMsgBox::Set fall back to "Yes" and "No".
  ShowMsgBox(title, msg, std::string(), std::string(), std::move(onYes), std::move(onNo), useCloseBtn);
}

void UIPopupManager::ShowMsgBox(const std::string& title, const std::string& msg, const std::string& okbtnstr,
                                const std::string& cancelbtnstr, OnMsgBoxEvent onYes, OnMsgBoxEvent onNo,
                                bool useCloseBtn) {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::YesNo;
  info.m_title = title;
  info.m_msg = msg;
  info.m_btn1 = okbtnstr;
  info.m_btn2 = cancelbtnstr;
  info.m_event1 = std::move(onYes);
  info.m_event2 = std::move(onNo);
  info.m_useCloseBtn = useCloseBtn;
  ShowMsgBox(std::move(info));
}

// Takes a close callback apart from onNo: the close control and the back key run onClose, while a
// box hidden by the manager still runs onNo.
void UIPopupManager::ShowMsgBox(const std::string& title, const std::string& msg, OnMsgBoxEvent onYes,
                                OnMsgBoxEvent onNo, OnMsgBoxEvent onClose, bool useCloseBtn) {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::YesNo;
  info.m_title = title;
  info.m_msg = msg;
  info.m_event1 = std::move(onYes);
  info.m_event2 = std::move(onNo);
  info.m_eventClose = std::move(onClose);
  info.m_useCloseBtn = useCloseBtn;
  ShowMsgBox(std::move(info));
}

void UIPopupManager::ShowMsgBox(MsgBoxInfo info) {
  // Checked before calling Show, which would return the box that is still closing; Set would then
  // fill a box about to vanish.
  if (auto it = m_popups.find(PopupType::MsgBox); it != m_popups.end() && it->second.m_isClosing) {
    StartTask(coDelayedMsgBox(std::move(info)));
    return;
  }
  // A box that is already open is reused, and Set replaces its whole request, callbacks included.
  if (UIMsgBox* box = ShowPopup<UIMsgBox>(PopupType::MsgBox, true, false, UIMainRoot::UIRootType::System))
    box->Set(std::move(info));
}

// Holds the request by value through the wait, and fills the box only once the closing one is gone
// and a new showing has succeeded.
Task UIPopupManager::coDelayedMsgBox(MsgBoxInfo info) {
  while (true) {
    auto it = m_popups.find(PopupType::MsgBox);
    if (it == m_popups.end() || !it->second.m_isClosing) break;
    co_await NextFrame{};
  }
  co_await EndOfFrame{};
  if (UIMsgBox* box = ShowPopup<UIMsgBox>(PopupType::MsgBox, true, false, UIMainRoot::UIRootType::System))
    box->Set(std::move(info));
}

Task UIPopupManager::ShowMsgBoxAsync(std::string message, std::string title, std::string yesText, std::string noText,
                                     OnMsgBoxEvent onYes, OnMsgBoxEvent onNo, OnMsgBoxEvent onClose, bool useCloseBtn) {
  // Shared with the callbacks, which are stored in the box and may outlive this task's own
  // variables.
  auto waiting = std::make_shared<bool>(true);
  MsgBoxInfo info;
  bool hasYes = bool(onYes), hasNo = bool(onNo);
  // Without onYes and onNo it is an Apply box, whatever noText says. With onYes alone, an empty
  // noText gives one OK button, while a noText such as "Later" gives the yes/no pair, as any onNo
  // does.
  info.buttonType = !hasYes && !hasNo            ? MsgBoxButtonType::Apply
                    : (!noText.empty() || hasNo) ? MsgBoxButtonType::YesNo
                                                 : MsgBoxButtonType::OK;
  info.m_title = std::move(title);
  info.m_msg = std::move(message);
  // Filled in here, so a yes/no box from this method reads "OK" and "Cancel" instead of the
  // defaults in UIMsgBox::Set.
  info.m_btn1 = yesText.empty() ? "OK" : yesText;
  info.m_btn2 = noText.empty() ? "Cancel" : noText;
  // All three callbacks are set even if the caller gave none, because clearing the flag in them is
  // what ends the wait below.
  info.m_event1 = [waiting, onYes] {
    *waiting = false;
    if (onYes) onYes();
  };
  info.m_event2 = [waiting, onNo] {
    *waiting = false;
    if (onNo) onNo();
  };
  // Must fall back to onNo itself: with m_eventClose set, UIMsgBox::EventClose no longer turns to
  // m_event2.
  info.m_eventClose = [waiting, onClose, onNo] {
    *waiting = false;
    if (onClose)
      onClose();
    else if (onNo)
      onNo();
  };
  info.m_useCloseBtn = useCloseBtn;
  ShowMsgBox(std::move(info));
  while (*waiting) co_await NextFrame{};
}
