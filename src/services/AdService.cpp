/*
 * Keeps one service for the whole program in a function-local static, creating the house-ad
 * provider when Current finds it empty.
 */
#include "services/AdService.h"

#include "services/HouseAdService.h"

namespace {
std::unique_ptr<AdService>& Slot() {
  static std::unique_ptr<AdService> service;
  return service;
}
}  // namespace

AdService* AdService::Current() {
  if (!Slot()) Slot() = std::make_unique<HouseAdService>();
  return Slot().get();
}

// Destroys the previous service, so pointers obtained earlier from Current must not be used
// afterwards. Setting null makes the next Current create the house-ad provider again.
void AdService::SetCurrent(std::unique_ptr<AdService> service) { Slot() = std::move(service); }
