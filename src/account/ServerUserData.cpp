/*
 * Converts the save record to JSON text and back. Writing builds ordered objects, whose keys keep
 * the order they are listed in. Reading parses without exceptions, then hands nested objects to
 * Reader instances that share one error string; that string is also the failure flag, so the first
 * error stops the chained reads up to FromJson. The result is collected in a separate record and
 * moved to the caller only when every read has succeeded.
 */
#include "account/ServerUserData.h"

#include <limits>
#include <nlohmann/json.hpp>

using ordered_json = nlohmann::ordered_json;

namespace {

// The keys here and in ReadUser must stay the same. An absent key is no error, so a name changed
// on one side only would silently load as the default.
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

// Walks one parsed object; the first bad field stops the read and names
// its key path.
class Reader {
 public:
  // Keeps references to the object and the error string, so both must outlive the reader. The path
  // is owned and serves only for messages.
  Reader(const ordered_json& obj, std::string path, std::string& error)
      : m_obj(obj), m_path(std::move(path)), m_error(error) {}

  // An absent key leaves `out` at its default and succeeds unless an error is already set. A null,
  // or a number written as 3.0, is refused as not whole.
  bool Int(const char* key, int32_t& out) {
    const ordered_json* v = Find(key);
    if (!v) return m_error.empty();
    if (!v->is_number_integer()) return Fail(key, "expected a whole number");
    // The parser stores non-negative whole numbers as unsigned, so each kind is compared in its
    // own type. Read as int64_t first, 18446744073709551615 would turn into -1 and pass; here it
    // fails, as does 2147483648, one above the limit.
    bool inRange = v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                           : (v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                              v->get<int64_t>() <= std::numeric_limits<int32_t>::max());
    if (!inRange) return Fail(key, "number out of range");
    int64_t n = v->is_number_unsigned() ? int64_t(v->get<uint64_t>()) : v->get<int64_t>();
    out = static_cast<int32_t>(n);
    return true;
  }

  bool String(const char* key, std::string& out) {
    const ordered_json* v = Find(key);
    if (!v) return m_error.empty();
    // A null string reads as empty: strings are never null in memory.
    if (v->is_null()) {
      out.clear();
      return true;
    }
    if (!v->is_string()) return Fail(key, "expected a text");
    out = v->get<std::string>();
    return true;
  }

  // The object under `key`, or nullptr when absent (or wrong: then error set).
  const ordered_json* Object(const char* key) {
    // Absent and wrong kind both give nullptr, so callers check ok() afterwards to tell them
    // apart. A null value counts as wrong.
    const ordered_json* v = Find(key);
    if (v && !v->is_object()) {
      Fail(key, "expected an object");
      return nullptr;
    }
    return v;
  }

  // Items gather in a local vector, so a bad element leaves `out` as it was. Each element starts
  // from its type's defaults: an item without "count" gets 1.
  template <class T, class ReadOne>
  bool List(const char* key, std::vector<T>& out, ReadOne readOne) {
    const ordered_json* v = Find(key);
    if (!v) return m_error.empty();
    if (!v->is_array()) return Fail(key, "expected a list");
    std::vector<T> items;
    for (size_t i = 0; i < v->size(); ++i) {
      const ordered_json& e = (*v)[i];
      // Gives paths such as "user_data.items[2].count" once the element's reader adds its key.
      std::string where = Path(key) + "[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        m_error = where + ": expected an object";
        return false;
      }
      T item;
      Reader r(e, where, m_error);
      if (!readOne(r, item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }

  // The root reader has an empty path, so its keys get no leading dot.
  std::string Path(const char* key) const { return m_path.empty() ? key : m_path + "." + key; }
  bool ok() const { return m_error.empty(); }

 private:
  const ordered_json* Find(const char* key) const {
    auto it = m_obj.find(key);
    return it == m_obj.end() ? nullptr : &*it;
  }
  bool Fail(const char* key, const char* what) {
    m_error = Path(key) + ": " + what;
    return false;
  }

  const ordered_json& m_obj;
  std::string m_path;
  std::string& m_error;
};

bool ReadUser(Reader& r, ServerUserData::User& u) {
  return r.String("user_key", u.user_key) && r.Int("coin", u.coin) && r.Int("score", u.score) &&
         r.Int("equip_id", u.equip_id) && r.Int("gem_1", u.gem_1) && r.Int("gem_2", u.gem_2) &&
         r.Int("gem_3", u.gem_3) && r.Int("gem_4", u.gem_4) && r.Int("gem_5", u.gem_5) && r.Int("gem_6", u.gem_6);
}

bool ReadHouse(Reader& r, ServerUserData::House& h) {
  return r.Int("part_lv_1", h.part_lv_1) && r.Int("part_lv_2", h.part_lv_2) && r.Int("part_lv_3", h.part_lv_3) &&
         r.Int("part_lv_4", h.part_lv_4) && r.Int("part_lv_5", h.part_lv_5);
}

// `error` must be the string `r` refers to, because the nested readers report into it and r.ok()
// tests it. On failure `d` may be half filled; FromJson then drops it.
bool ReadData(Reader& r, ServerUserData::Data& d, std::string& error) {
  if (const ordered_json* user = r.Object("user")) {
    Reader ur(*user, r.Path("user"), error);
    if (!ReadUser(ur, d.user)) return false;
  }
  // Catches a "user" that is present but not an object, for which the block above was skipped.
  if (!r.ok()) return false;
  if (const ordered_json* house = r.Object("house")) {
    Reader hr(*house, r.Path("house"), error);
    if (!ReadHouse(hr, d.house)) return false;
  }
  if (!r.ok()) return false;
  return r.List("items", d.items, [](Reader& e, ServerUserData::Item& it) {
    return e.Int("item_id", it.item_id) && e.Int("count", it.count);
  }) && r.List("missions", d.missions, [](Reader& e, ServerUserData::Mission& m) {
    return e.Int("mission_type_id", m.mission_type_id) && e.Int("current_mission_id", m.current_mission_id) &&
           e.String("state", m.state) && e.Int("count", m.count);
  }) && r.List("stages", d.stages, [](Reader& e, ServerUserData::Stage& s) {
    return e.Int("stage_id", s.stage_id) && e.Int("cur_dist", s.cur_dist) && e.Int("score", s.score);
  });
}

}  // namespace

std::string ServerUserData::ToJson() const {
  // Made an array explicitly: a default JSON value is null, so an empty list would be written as
  // null and List would refuse it on the next load.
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

bool ServerUserData::FromJson(const std::string& text, ServerUserData& out, std::string& error) {
  error.clear();
  // The last argument turns exceptions off; a syntax error gives a discarded value instead.
  ordered_json root = ordered_json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "the record is not a JSON object";
    return false;
  }
  // Starts from a new record, so absent keys take its defaults and not what `out` held before.
  ServerUserData read;
  Reader r(root, "", error);
  if (!r.String("id", read.id)) return false;
  if (const ordered_json* data = r.Object("user_data")) {
    Reader dr(*data, "user_data", error);
    if (!ReadData(dr, read.user_data, error)) return false;
  }
  // r.ok() comes first to stop on a "user_data" of the wrong kind, which Object reports only
  // through the error.
  if (!r.ok() || !r.String("update_at", read.update_at) || !r.String("create_at", read.create_at)) return false;
  out = std::move(read);
  return true;
}
