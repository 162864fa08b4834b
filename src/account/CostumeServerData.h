#pragma once

// Whether the player owns one costume (a costume row id). Built from the
// save record's items at load; the record's item list stays the stored form.
class CostumeServerData {
 public:
  CostumeServerData(int id, bool isHas) : id(id), isHas(isHas) {}

  int Id() const { return id; }
  bool IsHas() const { return isHas; }
  void SetHas(bool flag) { isHas = flag; }

 private:
  int id = 0;
  bool isHas = false;
};
