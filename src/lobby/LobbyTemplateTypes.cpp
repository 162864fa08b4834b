#include "lobby/LobbyTemplateTypes.h"

#include "lobby/HousingItem.h"
#include "lobby/HousingPartRoot.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/Label.h"

void RegisterLobbyTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<HousingPartRoot>("HousingPartRoot")
      .Field("stepFront", &HousingPartRoot::stepFront)
      .Field("stepCheck", &HousingPartRoot::stepCheck);
  r.Register<HousingItem>("HousingItem")
      .Field("housingRoot", &HousingItem::housingRoot)
      .Field("needsRoot", &HousingItem::needsRoot)
      .Field("needsTypeObj1", &HousingItem::needsTypeObj1)
      .Field("needsTypeObj2", &HousingItem::needsTypeObj2)
      .Field("needsPrice", &HousingItem::needsPrice)
      .Field("labelMax", &HousingItem::labelMax)
      .Handler("AddLevel", &HousingItem::AddLevel);
}
