#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/AdService.h"

// A service that records every request and shows without reporting: the
// test delivers the reports itself, in the order it chooses.
class ScriptedAdService : public AdService {
 public:
  // Makes one the service in use (owned there) and returns it.
  static ScriptedAdService* Install() {
    auto service = std::make_unique<ScriptedAdService>();
    ScriptedAdService* s = service.get();
    AdService::SetCurrent(std::move(service));
    return s;
  }
  template <class Base>
  struct Ad : Base {
    Ad(ScriptedAdService* s, std::string unit) : service(s), unitId(std::move(unit)) {}
    void Load(const AdRequest& r) override {
      service->requests.push_back({unitId, r, this->sharedEvents()});
      loaded = service->fill;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      loaded = false;
      service->shown.push_back({unitId, this->sharedEvents()});
    }
    ScriptedAdService* service;
    std::string unitId;
    bool loaded = false;
  };
  struct Interstitial : Ad<InterstitialAd> {
    using Ad::Ad;
    ~Interstitial() override {
      if (service->interstitial == this) service->interstitial = nullptr;
    }
    void Destroy() override { ++service->destroyed; }
  };
  struct Request {
    std::string unitId;
    AdRequest request;
    std::shared_ptr<AdEvents> events;  // of the advertisement that asked
  };
  struct Shown {
    std::string unitId;
    std::shared_ptr<AdEvents> events;  // as a device SDK keeps them past a replace
  };
  void Initialize(std::function<void(const std::string&)> done) override { done("ok"); }
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unit) override {
    return std::make_unique<Ad<RewardedAd>>(this, unit);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
    auto ad = std::make_unique<Interstitial>(this, unit);
    interstitial = ad.get();
    return ad;
  }
  Interstitial* interstitial = nullptr;  // the newest, while it lives
  std::vector<Request> requests;
  std::vector<Shown> shown;
  int destroyed = 0;
  bool fill = true;
};
