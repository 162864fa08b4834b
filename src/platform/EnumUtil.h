#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

// Names (and, where they have one, resource paths) of an enumeration's
// members, given by specialising EnumInfo<T>:
//
//   template <> struct EnumInfo<ScreenState> {
//     static constexpr EnumEntry<ScreenState> entries[] = {{ScreenState::Intro, "Intro", "UI/Prefab/IntroScreen"},
//     ...};
//   };
template <class T>
struct EnumEntry {
  T value;
  const char* name;
  const char* path = nullptr;
};

template <class T>
struct EnumInfo;

template <class T>
class EnumUtil {
 public:
  // The member named `text` (exact case) or whose number `text` spells.
  static std::optional<T> Parse(std::string_view text) {
    for (const auto& e : EnumInfo<T>::entries)
      if (text == e.name) return e.value;
    long long n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc() && p == text.data() + text.size() && !text.empty())
      for (const auto& e : EnumInfo<T>::entries)
        if (static_cast<long long>(e.value) == n) return e.value;
    return std::nullopt;
  }
  static const char* Name(T value) {
    for (const auto& e : EnumInfo<T>::entries)
      if (e.value == value) return e.name;
    return nullptr;
  }
};

// The resource path attached to an enumeration member, or nullptr.
class PathAttribute {
 public:
  template <class T>
  static const char* GetPath(T value) {
    for (const auto& e : EnumInfo<T>::entries)
      if (e.value == value) return e.path;
    return nullptr;
  }
};
