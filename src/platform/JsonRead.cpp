/*
 * Parsing happens in two passes: a linear scan refuses text nested too deeply, then nlohmann's
 * parser runs and its exceptions are turned into one-line messages with a position. The readers
 * for optional members share one pattern: absent succeeds, otherwise the value is checked and a
 * mismatch goes through Fail with a path built by Key. Absent lists, objects and members come back
 * as references or pointers to static empty values, so callers can iterate without a special case.
 */
#include "platform/JsonRead.h"

#include <cmath>

namespace JsonRead {
namespace {

// A static value, so that Member can return a reference that outlives the call.
const json& Null() {
  static const json null;
  return null;
}

void LineColumn(std::string_view text, size_t offset, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

std::string At(const std::string& file, std::string_view text, size_t offset, std::string_view problem) {
  size_t line = 0, column = 0;
  LineColumn(text, offset, line, column);
  return file + ": not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
         std::string(problem);
}

// Offset of the first bracket that opens level MaxDepth + 1, or npos. Strings
// and comments are skipped the way the parser skips them.
size_t TooDeep(std::string_view text, bool comments) {
  // Unbalanced closing brackets may take this below zero; that is harmless because the parser
  // refuses such text afterwards.
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // Brackets inside a string are not nesting. A backslash skips the byte after it, so an
      // escaped quote does not end the string early.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) return std::string_view::npos;  // the parser reports it
      // Leaves i on the closing slash, and the loop's own increment steps past it.
      i = end + 1;
    } else if (c == '[' || c == '{') {
      // With MaxDepth at 64, the 64th open bracket passes and the 65th is reported.
      if (++depth > MaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool Parse(std::string_view text, const std::string& file, json& out, std::string& error, bool comments) {
  // Must come before json::parse, since the limit is meant to hold before any nested value is
  // built.
  if (size_t deep = TooDeep(text, comments); deep != std::string_view::npos) {
    error = At(file, text, deep, "nested deeper than " + std::to_string(MaxDepth) + " levels");
    return false;
  }
  try {
    out = json::parse(text, nullptr, /*allow_exceptions=*/true, comments);
    return true;
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ..."
    if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    // The parser counts bytes from 1 while At takes an offset from 0, hence the subtraction; 0 has
    // no byte before it and is kept as 0.
    error = At(file, text, e.byte > 0 ? e.byte - 1 : 0, what);
  } catch (const json::exception& e) {
    // Errors other than syntax, such as a number too large for a double, carry no byte position,
    // so only the library's bracketed prefix is cut off.
    std::string what = e.what();
    if (size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    error = file + ": not valid JSON: " + what;
  }
  out = json();
  return false;
}

std::string Key(std::string_view at, std::string_view key) {
  std::string r(at);
  if (!r.empty()) r += '.';
  r += key;
  return r;
}

std::string Index(std::string_view at, size_t i) { return std::string(at) + "[" + std::to_string(i) + "]"; }

bool Fail(std::string& error, std::string_view at, std::string_view problem) {
  error = at.empty() ? std::string(problem) : std::string(at) + ": " + std::string(problem);
  return false;
}

bool ToFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The bound lies just below the largest float, because converting a double outside float range
  // is undefined. 1e39 is refused here though it is a finite double.
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
  out = float(d);
  return true;
}

bool ToInt(const json& v, int& out, int min, int max) {
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
  // kind has its own range check.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // A negative max must be caught first: cast to uint64_t, -1 would become the largest value and
    // let everything through.
    if (max < 0 || u > uint64_t(max)) return false;
    out = int(u);
    return int(u) >= min;
  }
  // A number written with a fraction or exponent, even 3.0, is stored as floating point and
  // refused.
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  if (i < min || i > max) return false;
  out = int(i);
  return true;
}

const json& Member(const json& obj, const char* key) {
  if (!obj.is_object()) return Null();
  auto it = obj.find(key);
  return it == obj.end() ? Null() : *it;
}

bool Float(const json& obj, const char* key, float& out, std::string_view at, std::string& error, float min,
           float max) {
  // contains() is also false when obj is not an object, so such a value counts as having no
  // members; OnlyKeys is the check that reports it.
  if (!obj.contains(key)) return true;
  // Read into a local first, so a value outside the range leaves out as it was.
  float f = 0;
  if (!ToFloat(Member(obj, key), f)) return Fail(error, Key(at, key), "expected a finite number");
  if (f < min || f > max)
    return Fail(error, Key(at, key), "expected a number from " + json(min).dump() + " to " + json(max).dump());
  out = f;
  return true;
}

bool Int(const json& obj, const char* key, int& out, std::string_view at, std::string& error, int min, int max) {
  if (!obj.contains(key)) return true;
  if (!ToInt(Member(obj, key), out, min, max))
    return Fail(error, Key(at, key),
                "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return true;
}

bool Bool(const json& obj, const char* key, bool& out, std::string_view at, std::string& error) {
  if (!obj.contains(key)) return true;
  const json& v = Member(obj, key);
  if (!v.is_boolean()) return Fail(error, Key(at, key), "expected true or false");
  out = v.get<bool>();
  return true;
}

bool Text(const json& obj, const char* key, std::string& out, std::string_view at, std::string& error) {
  if (!obj.contains(key)) return true;
  const json& v = Member(obj, key);
  if (!v.is_string()) return Fail(error, Key(at, key), "expected a text");
  out = v.get<std::string>();
  return true;
}

const json* List(const json& obj, const char* key, std::string_view at, std::string& error, size_t maxSize) {
  static const json empty = json::array();
  if (!obj.contains(key)) return &empty;
  const json& v = Member(obj, key);
  // The comma operator lets Fail set the error while the expression itself yields nullptr.
  if (!v.is_array()) return Fail(error, Key(at, key), "expected a list"), nullptr;
  if (v.size() > maxSize)
    return Fail(error, Key(at, key), "more than " + std::to_string(maxSize) + " entries"), nullptr;
  // Points into obj, so it is valid only while obj lives unchanged.
  return &v;
}

const json* Object(const json& obj, const char* key, std::string_view at, std::string& error, size_t maxSize) {
  static const json empty = json::object();
  if (!obj.contains(key)) return &empty;
  const json& v = Member(obj, key);
  if (!v.is_object()) return Fail(error, Key(at, key), "expected an object"), nullptr;
  if (v.size() > maxSize)
    return Fail(error, Key(at, key), "more than " + std::to_string(maxSize) + " entries"), nullptr;
  return &v;
}

bool OnlyKeys(const json& v, std::initializer_list<const char*> keys, std::string_view at, std::string& error) {
  if (!v.is_object()) return Fail(error, at, "expected an object");
  for (const auto& [k, _] : v.items()) {
    bool known = false;
    // Compares a std::string with each C string, so contents are compared, not pointers.
    for (const char* key : keys) known = known || k == key;
    if (!known) return Fail(error, Key(at, k), "unknown key");
  }
  return true;
}

}  // namespace JsonRead
