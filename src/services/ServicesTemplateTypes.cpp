/*
 * Ties the names of HouseAdOverlay's fields and its close handler to the C++ members, so that the
 * template registry can find them by string. The strings are separate from the identifiers:
 * renaming a member in C++ does not change its registered name.
 */
#include "services/ServicesTemplateTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/HouseAdOverlay.h"

void RegisterServicesTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<HouseAdOverlay>("HouseAdOverlay")
      .Field("labelCount", &HouseAdOverlay::labelCount)
      .Field("labelBadge", &HouseAdOverlay::labelBadge)
      .Field("labelTitle", &HouseAdOverlay::labelTitle)
      .Field("labelTagline", &HouseAdOverlay::labelTagline)
      .Field("progressFill", &HouseAdOverlay::progressFill)
      .Field("goHero", &HouseAdOverlay::goHero)
      .Field("goTitle", &HouseAdOverlay::goTitle)
      .Field("goGems", &HouseAdOverlay::goGems)
      .Handler("OnCloseAd", &HouseAdOverlay::OnCloseAd);
}
