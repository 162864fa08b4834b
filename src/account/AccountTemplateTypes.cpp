/*
 * Binds the type name "HousingImage" to six of that component's fields in the template registry,
 * so that a template can fill its picture lists and top piece by name.
 */
#include "account/AccountTemplateTypes.h"

#include "account/HousingImage.h"
#include "platform/TemplateRegistry.h"

void RegisterAccountTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<HousingImage>("HousingImage")
      .Field("part01", &HousingImage::part01)
      .Field("part02", &HousingImage::part02)
      .Field("part03", &HousingImage::part03)
      .Field("part04", &HousingImage::part04)
      .Field("part05", &HousingImage::part05)
      .Field("part01Obj", &HousingImage::part01Obj);
}
