/*
 * Connects the overlays to the pool, the interface root and the log, so the header's templates
 * need none of those includes.
 */
#include "ui/LoadingOverlay.h"

#include "platform/Log.h"
#include "resources/InstanceManager.h"
#include "ui/UIMainRoot.h"

void LoadingOverlay::PlaceOnTop() {
  // Without a root the overlay keeps the parent it has.
  if (UIMainRoot* root = UIMainRoot::Instance()) root->SetChild(UIMainRoot::UIRootType::Top, gameObject());
}

GameObject* LoadingOverlay::TakeFromPool(const char* path) {
  return InstanceManager::Instance()->GetFromResources(path);
}

void LoadingOverlay::ReportMissing(const std::string& type, const char* path) {
  Log::Error(type, ": template '", path, "' has no ", type);
}
