#pragma once

#include <string>

namespace Borvane {

// The ad unit of one advertisement button, per platform (set in its
// template). The desktop house-ad provider takes any name.
struct DataObject_AdUnitID {
  std::string AdUnitID_Android;
  std::string AdUnitID_IOS;

  // The id in use: Android's (the desktop build stands in for it).
  const std::string& value() const { return AdUnitID_Android; }
};

}  // namespace Borvane
