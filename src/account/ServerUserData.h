#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player's save record. Kept as one compact JSON text in the stored
// preference "User_Data" and, unchanged, the body of the save-server upload.
// The key order of the JSON text is fixed (the order of the fields below);
// stored records and the server depend on it.
struct ServerUserData {
  // Balances, scores, distances, mission counts and house levels are kept
  // within 0 ... MaxCounter: the sum of any two still fits in 32 bits, and a
  // stored value beyond it can only be damage.
  static constexpr int32_t MaxCounter = 1'000'000'000;

  struct User {
    std::string user_key;  // reserved; never changed by the client
    int32_t coin = 0;
    int32_t score = 0;     // best total score of any run
    int32_t equip_id = 0;  // worn costume id; 0 = none chosen yet
    int32_t gem_1 = 0;
    int32_t gem_2 = 0;
    int32_t gem_3 = 0;
    int32_t gem_4 = 0;
    int32_t gem_5 = 0;
    int32_t gem_6 = 0;
    bool operator==(const User&) const = default;
  };
  struct House {
    int32_t part_lv_1 = 0;  // level of housing group 1; 0 = not built
    int32_t part_lv_2 = 0;
    int32_t part_lv_3 = 0;
    int32_t part_lv_4 = 0;
    int32_t part_lv_5 = 0;
    bool operator==(const House&) const = default;
  };
  struct Item {
    int32_t item_id = 0;  // a costume id
    int32_t count = 1;    // always written as 1
    bool operator==(const Item&) const = default;
  };
  struct Mission {
    int32_t mission_type_id = 0;     // MissionManager::MissionType value
    int32_t current_mission_id = 0;  // missionRow in force
    std::string state;               // "reward", "ing" or "done"
    int32_t count = 0;               // progress counter of the chain
    bool operator==(const Mission&) const = default;
  };
  struct Stage {
    int32_t stage_id = 0;  // stage group of the stage table
    int32_t cur_dist = 0;  // best distance reached
    int32_t score = 0;     // best score
    bool operator==(const Stage&) const = default;
  };
  struct Data {
    User user;
    House house;
    std::vector<Item> items;
    std::vector<Mission> missions;
    std::vector<Stage> stages;
    bool operator==(const Data&) const = default;
  };

  std::string id;  // assigned by the save server; empty on a new record
  Data user_data;
  std::string update_at;  // server time stamps; never set by the client
  std::string create_at;

  bool operator==(const ServerUserData&) const = default;

  // Compact JSON in the fixed key order.
  std::string ToJson() const;
  // Reads `text` into `out`. Absent keys keep their new-record values and
  // unknown keys are ignored. False, with `error` naming the key path
  // ("user_data.user.coin: expected a whole number"), when the text is not
  // JSON (or nested deeper than any record), a known key holds a value of
  // the wrong kind or an id outside 32 bits; `out` is then untouched. A
  // counter outside 0 ... MaxCounter is clamped into it, with one line per
  // value in `clamped` ("user_data.user.coin: -5 is outside ...").
  static bool FromJson(const std::string& text, ServerUserData& out, std::string& error,
                       std::vector<std::string>* clamped = nullptr);
  // `value` clamped into 0 ... MaxCounter.
  static int32_t ClampCounter(int64_t value);
};
