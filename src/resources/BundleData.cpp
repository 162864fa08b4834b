/*
 * Cuts a bundle name to its base: "ui/shop.ab" gives "shop", while ".ab" stays whole.
 */
#include "resources/BundleData.h"

std::string BundleData::ShortName() const {
  const size_t slash = Name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? Name : Name.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}
