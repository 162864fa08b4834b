#include "lobby/LobbyTemplateTypes.h"

#include "lobby/AdsBox.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/MissionItem.h"
#include "lobby/Popup_Mission.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/StateToggle.h"

void RegisterLobbyTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<Popup_Mission, UIPopup>("Popup_Mission")
      .Field("content", &Popup_Mission::content)
      .Field("labelTitle", &Popup_Mission::labelTitle)
      .Handler("OnClose", &Popup_Mission::OnClose);
  r.Register<MissionItem>("MissionItem")
      .Field("labelDesc", &MissionItem::labelDesc)
      .Field("labelProgress", &MissionItem::labelProgress)
      .Field("progressSlider", &MissionItem::progressSlider)
      .Field("getButton", &MissionItem::getButton)
      .Field("clearRoot", &MissionItem::clearRoot)
      .Field("rewardToggle", &MissionItem::rewardToggle)
      .Field("labelItemCount", &MissionItem::labelItemCount)
      .Handler("OnGetReward", &MissionItem::OnGetReward);
  r.Register<LuckboxLabel>("LuckboxLabel")
      .Field("labelCount", &LuckboxLabel::labelCount)
      .Field("toggle", &LuckboxLabel::toggle)
      .Field("group", &LuckboxLabel::group)
      .Field("lifetime", &LuckboxLabel::lifetime)
      .Field("rise", &LuckboxLabel::rise)
      .Handler("OnEnd", &LuckboxLabel::OnEnd);
  r.Register<AdsBox>("AdsBox");
}
