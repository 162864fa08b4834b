#pragma once

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Reading JSON content (templates, skeletons, state machines, clips, atlases,
// stored preferences) without exceptions, deep recursion or unbounded sizes.
// Every failure is one line: "<file>: <key path>: <what is wrong>", or for
// text that does not parse "<file>: not valid JSON at line L, column C: <why>".
//
// The getters read an optional member of an object: absent leaves `out`
// unchanged and succeeds; present with the wrong type or outside the range
// fails with "<at>.<key>: expected ...". `at` is the key path so far ("" at
// the top level); the caller prefixes the file when it reports.
namespace JsonRead {

using json = nlohmann::json;

// Nesting of lists and objects beyond this is refused before parsing, so no
// reader (nor a copy of a value) recurses deeper than this.
inline constexpr int MaxDepth = 64;
// Lists read into memory hold at most this many elements unless the reader
// gives a tighter bound.
inline constexpr size_t MaxListSize = 100000;

// Parses `text` (comments allowed when `comments`); false with `error` set.
bool Parse(std::string_view text, const std::string& file, json& out, std::string& error, bool comments = false);

// "a.b", "b" when `at` is empty.
std::string Key(std::string_view at, std::string_view key);
// "a[3]".
std::string Index(std::string_view at, size_t i);

// Sets `error` to "<at>: <problem>" (just the problem when `at` is empty); returns false.
bool Fail(std::string& error, std::string_view at, std::string_view problem);

// Value-level conversions: false when `v` is not of that kind or not in range.
bool ToFloat(const json& v, float& out);  // a finite number within float range
bool ToInt(const json& v, int& out, int min = INT_MIN, int max = INT_MAX);

// Optional members (see above). Number/Float refuse NaN and infinities.
bool Float(const json& obj, const char* key, float& out, std::string_view at, std::string& error, float min = -3.0e38f,
           float max = 3.0e38f);
bool Int(const json& obj, const char* key, int& out, std::string_view at, std::string& error, int min = INT_MIN,
         int max = INT_MAX);
bool Bool(const json& obj, const char* key, bool& out, std::string_view at, std::string& error);
bool Text(const json& obj, const char* key, std::string& out, std::string_view at, std::string& error);

// The member `key` of `obj` when it is a list of at most `maxSize` elements,
// an empty list when absent; nullptr with `error` set otherwise.
const json* List(const json& obj, const char* key, std::string_view at, std::string& error,
                 size_t maxSize = MaxListSize);
// The member `key` of `obj` when it is an object, an empty object when absent.
const json* Object(const json& obj, const char* key, std::string_view at, std::string& error,
                   size_t maxSize = MaxListSize);

// False with "<at>.<key>: unknown key" for a member not in `keys`, or
// "<at>: expected an object" when `v` is not an object.
bool OnlyKeys(const json& v, std::initializer_list<const char*> keys, std::string_view at, std::string& error);

// The member or a null value, without copying and without throwing.
const json& Member(const json& obj, const char* key);

}  // namespace JsonRead
