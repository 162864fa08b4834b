#pragma once

#include <functional>
#include <string>

enum class MsgBoxButtonType : int { OK = 0, YesNo = 1, OkCancel = 2, Apply = 3, TwoButtons = 4 };

// Which button of a yes/no pair looks inviting (green; the other plain red).
// Most boxes invite "yes"; a box whose safe answer is "no" (the pause box:
// yes leaves the run) invites "no". Which answer is yes does not change.
enum class MsgBoxButtonStyle : int { InviteYes = 0, InviteNo = 1 };

using OnMsgBoxEvent = std::function<void()>;

// A message box request. m_event1 belongs to the first button (OK, apply or
// yes), m_event2 to "no", m_eventClose to the close control and the back key.
struct MsgBoxInfo {
  MsgBoxButtonType buttonType = MsgBoxButtonType::OK;
  std::string m_title;
  std::string m_msg;
  std::string m_desc;
  std::string m_btn1;
  std::string m_btn2;
  OnMsgBoxEvent m_eventClose;
  OnMsgBoxEvent m_event1;
  OnMsgBoxEvent m_event2;
  bool m_useCloseBtn = true;
  MsgBoxButtonStyle m_buttonStyle = MsgBoxButtonStyle::InviteYes;
  int m_msgFontSize = 0;  // the text's size; 0 keeps the template's
};
