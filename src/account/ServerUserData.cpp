/*
 * Converts the save record to JSON text and back. Writing builds the tree in a fixed key order and
 * dumps it on one line. Reading walks the parsed tree with nested Readers that share one error
 * text and one list of clamp notes: the first damaged field sets the error and the && chains stop
 * there. An absent key keeps the field's default, so {} is a valid record; the caller's record is
 * replaced only after the whole read succeeded.
 */
#include "account/ServerUserData.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/JsonRead.h"

using ordered_json = nlohmann::ordered_json;
using JsonRead::json;

namespace {

// The keys must match those in ReadUser: an absent key is no error when reading, so a name changed
// on one side only would silently lose the value.
ordered_json UserJson(const ServerUserData::User& u) {
  return ordered_json{{"user_key", u.user_key}, {"coin", u.coin},   {"score", u.score}, {"equip_id", u.equip_id},
                      {"gem_1", u.gem_1},       {"gem_2", u.gem_2}, {"gem_3", u.gem_3}, {"gem_4", u.gem_4},
                      {"gem_5", u.gem_5},       {"gem_6", u.gem_6}};
}

ordered_json HouseJson(const ServerUserData::House& h) {
  return ordered_json{{"part_lv_1", h.part_lv_1},
                      {"part_lv_2", h.part_lv_2},
                      {"part_lv_3", h.part_lv_3},
                      {"part_lv_4", h.part_lv_4},
                      {"part_lv_5", h.part_lv_5}};
}

// Walks one parsed object; the first field of a wrong kind stops the read
// and names its key path. Counters out of range are clamped and noted.
class Reader {
 public:
  // Only the path is a copy. The object, the error and the notes belong to the caller, so the
  // parsed tree must outlive the Reader.
  Reader(const json& obj, std::string path, std::string& error, std::vector<std::string>* clamped)
      : m_obj(obj), m_path(std::move(path)), m_error(error), m_clamped(clamped) {}

  // An id: any 32-bit whole number; anything else is damage.
  bool Id(const char* key, int32_t& out) {
    // A missing key passes and leaves out as it was, unless an earlier field already failed.
    if (!m_obj.contains(key)) return m_error.empty();
    const json& v = JsonRead::Member(m_obj, key);
    int n = 0;
    // A form such as 3.0 fails here too, because the parser keeps it as a floating-point number.
    if (!v.is_number_integer()) return Fail(key, "expected a whole number");
    if (!JsonRead::ToInt(v, n)) return Fail(key, "number out of range");
    out = n;
    return true;
  }

  // A balance, score, distance, count or level: a whole number, clamped
  // into 0 ... MaxCounter.
  bool Counter(const char* key, int32_t& out) {
    if (!m_obj.contains(key)) return m_error.empty();
    const json& v = JsonRead::Member(m_obj, key);
    if (!v.is_number_integer()) return Fail(key, "expected a whole number");
    // Numbers above INT64_MAX are capped before the cast. 18446744073709551615 would otherwise
    // become -1 and be clamped to 0, while capped it ends at MaxCounter.
    int64_t n = v.is_number_unsigned() ? int64_t(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX)) : v.get<int64_t>();
    int64_t kept = std::clamp<int64_t>(n, 0, ServerUserData::MaxCounter);
    // Clamping is no failure: -5 is read as 0, and a note with the path and both numbers is left
    // for the caller.
    if (kept != n && m_clamped)
      m_clamped->push_back(Path(key) + ": " + std::to_string(n) + " is outside 0 to " +
                           std::to_string(ServerUserData::MaxCounter) + "; using " + std::to_string(kept));
    out = int32_t(kept);
    return true;
  }

  bool String(const char* key, std::string& out) {
    if (!m_obj.contains(key)) return m_error.empty();
    const json& v = JsonRead::Member(m_obj, key);
    // A null string reads as empty: strings are never null in memory.
    if (v.is_null()) {
      out.clear();
      return true;
    }
    if (!v.is_string()) return Fail(key, "expected a text");
    out = v.get<std::string>();
    return true;
  }

  // The object under `key`, or nullptr when absent (or wrong: then error set).
  const json* Object(const char* key) {
    return m_obj.contains(key) ? JsonRead::Object(m_obj, key, m_path, m_error) : nullptr;
  }

  template <class T, class ReadOne>
  bool List(const char* key, std::vector<T>& out, ReadOne readOne) {
    if (!m_obj.contains(key)) return m_error.empty();
    const json* v = JsonRead::List(m_obj, key, m_path, m_error);
    if (!v) return false;
    // Gathered aside and moved into out at the end, so one bad element leaves the old list whole;
    // an empty array does empty it.
    std::vector<T> items;
    items.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      std::string where = JsonRead::Index(Path(key), i);
      if (!e.is_object()) return JsonRead::Fail(m_error, where, "expected an object");
      T item;
      // Each element gets a Reader with its index in the path, so an error names the exact entry.
      Reader r(e, where, m_error, m_clamped);
      if (!readOne(r, item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }

  // A reader of the object under `key` (see Object).
  Reader Child(const json& obj, const char* key) const { return Reader(obj, Path(key), m_error, m_clamped); }
  std::string Path(const char* key) const { return JsonRead::Key(m_path, key); }
  bool ok() const { return m_error.empty(); }

 private:
  bool Fail(const char* key, const char* what) { return JsonRead::Fail(m_error, Path(key), what); }

  const json& m_obj;
  std::string m_path;
  std::string& m_error;
  std::vector<std::string>* m_clamped;
};

bool ReadUser(Reader& r, ServerUserData::User& u) {
  return r.String("user_key", u.user_key) && r.Counter("coin", u.coin) && r.Counter("score", u.score) &&
         r.Id("equip_id", u.equip_id) && r.Counter("gem_1", u.gem_1) && r.Counter("gem_2", u.gem_2) &&
         r.Counter("gem_3", u.gem_3) && r.Counter("gem_4", u.gem_4) && r.Counter("gem_5", u.gem_5) &&
         r.Counter("gem_6", u.gem_6);
}

bool ReadHouse(Reader& r, ServerUserData::House& h) {
  return r.Counter("part_lv_1", h.part_lv_1) && r.Counter("part_lv_2", h.part_lv_2) &&
         r.Counter("part_lv_3", h.part_lv_3) && r.Counter("part_lv_4", h.part_lv_4) &&
         r.Counter("part_lv_5", h.part_lv_5);
}

bool ReadData(Reader& r, ServerUserData::Data& d) {
  if (const json* user = r.Object("user")) {
    Reader ur = r.Child(*user, "user");
    if (!ReadUser(ur, d.user)) return false;
  }
  // Object gives null for a user of the wrong kind as well; only this test tells that from an
  // absent one, which is allowed.
  if (!r.ok()) return false;
  if (const json* house = r.Object("house")) {
    Reader hr = r.Child(*house, "house");
    if (!ReadHouse(hr, d.house)) return false;
  }
  if (!r.ok()) return false;
  return r.List("items", d.items, [](Reader& e, ServerUserData::Item& it) {
    return e.Id("item_id", it.item_id) && e.Id("count", it.count);
  }) && r.List("missions", d.missions, [](Reader& e, ServerUserData::Mission& m) {
    return e.Id("mission_type_id", m.mission_type_id) && e.Id("current_mission_id", m.current_mission_id) &&
           e.String("state", m.state) && e.Counter("count", m.count);
  }) && r.List("stages", d.stages, [](Reader& e, ServerUserData::Stage& s) {
    return e.Id("stage_id", s.stage_id) && e.Counter("cur_dist", s.cur_dist) && e.Counter("score", s.score);
  });
}

}  // namespace

// Takes 64 bits so that callers can add first and narrow afterwards; -3 becomes 0 and anything
// above MaxCounter becomes MaxCounter.
int32_t ServerUserData::ClampCounter(int64_t value) { return int32_t(std::clamp<int64_t>(value, 0, MaxCounter)); }

std::string ServerUserData::ToJson() const {
  // Made an array from the start, because an untouched JSON value is null and an empty list would
  // be written as null instead of [].
  ordered_json items = ordered_json::array();
  for (const Item& it : user_data.items) items.push_back(ordered_json{{"item_id", it.item_id}, {"count", it.count}});
  ordered_json missions = ordered_json::array();
  for (const Mission& m : user_data.missions)
    missions.push_back(ordered_json{{"mission_type_id", m.mission_type_id},
                                    {"current_mission_id", m.current_mission_id},
                                    {"state", m.state},
                                    {"count", m.count}});
  ordered_json stages = ordered_json::array();
  for (const Stage& s : user_data.stages)
    stages.push_back(ordered_json{{"stage_id", s.stage_id}, {"cur_dist", s.cur_dist}, {"score", s.score}});

  ordered_json data{{"user", UserJson(user_data.user)},
                    {"house", HouseJson(user_data.house)},
                    {"items", std::move(items)},
                    {"missions", std::move(missions)},
                    {"stages", std::move(stages)}};
  ordered_json root{{"id", id}, {"user_data", std::move(data)}, {"update_at", update_at}, {"create_at", create_at}};
  // Invalid UTF-8 in a string (only a server could put it there) is
  // replaced rather than thrown: a save never fails.
  return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ServerUserData::FromJson(const std::string& text, ServerUserData& out, std::string& error,
                              std::vector<std::string>* clamped) {
  // Cleared first because the Reader takes any text in error as a failure; a leftover from an
  // earlier call would stop this read.
  error.clear();
  json root;
  if (!JsonRead::Parse(text, "", root, error)) {
    // The caller names the record; the reader's "<file>: " prefix is empty here.
    if (error.rfind(": ", 0) == 0) error.erase(0, 2);
    return false;
  }
  if (!root.is_object()) {
    error = "the record is not a JSON object";
    return false;
  }
  ServerUserData read;
  std::vector<std::string> notes;
  // The notes are collected locally, so that a read failing halfway hands none to the caller.
  Reader r(root, "", error, &notes);
  if (!r.String("id", read.id)) return false;
  if (const json* data = r.Object("user_data")) {
    Reader dr = r.Child(*data, "user_data");
    if (!ReadData(dr, read.user_data)) return false;
  }
  // ok() catches a user_data of the wrong kind, for which Object returned null without leaving the
  // method.
  if (!r.ok() || !r.String("update_at", read.update_at) || !r.String("create_at", read.create_at)) return false;
  out = std::move(read);
  // Replaces the caller's list, so after a read with nothing clamped it is empty.
  if (clamped) *clamped = std::move(notes);
  return true;
}
