#include "ui/BackKeyOverlay.h"

#include <algorithm>
#include <vector>

namespace {
// Observed, not owned: each overlay leaves the list when it is disabled or
// goes away.
std::vector<BackKeyOverlay*> g_shown;
}  // namespace

BackKeyOverlay* BackKeyOverlay::Top() { return g_shown.empty() ? nullptr : g_shown.back(); }

void BackKeyOverlay::OnEnable() {
  if (std::find(g_shown.begin(), g_shown.end(), this) == g_shown.end()) g_shown.push_back(this);
}

void BackKeyOverlay::OnDisable() { std::erase(g_shown, this); }

BackKeyOverlay::~BackKeyOverlay() { std::erase(g_shown, this); }
