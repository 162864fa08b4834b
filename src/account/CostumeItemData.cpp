/*
 * Joins one costume's ownership flag with its costume and name rows, both looked up by id once, in
 * the constructor. The getters work from those two pointers and return empty values when the row
 * they need is absent. Buying changes just the flag, so names and prices stay the same for the
 * object's life.
 */
#include "account/CostumeItemData.h"

#include "data/LocalString.h"
#include "data/TableManager.h"
#include "ui/GlobalUtils.h"

CostumeItemData::CostumeItemData(CostumeServerData data) : serverData(data) {
  if (GlobalUtils::Instance()->IsDefaultCostume(serverData.Id())) serverData.SetHas(true);
  TableManager* tables = TableManager::Instance();
  costumeData = tables->costumeList.GetRow(serverData.Id());
  costumeNameData = tables->costume_nameList.GetRow(serverData.Id());
}

std::string CostumeItemData::GetCostumeName() const {
  if (!costumeNameData) return {};
  const costume_nameRow& n = *costumeNameData;
  using L = LocalString::Language;
  switch (LocalString::CurrentLanguage()) {
    case L::ko:
      return n.name;
    case L::en:
      return n.name_en;
    case L::de:
      return n.name_de;
    case L::hi:
      return n.name_hi;
    case L::ru:
      return n.name_ru;
    case L::br:
      return n.name_br;
    case L::tw:
      return n.name_tw;
    case L::it:
      return n.name_it;
    case L::fr:
      return n.name_fr;
    case L::es:
      return n.name_es;
    case L::jp:
      return n.name_jp;
    case L::tr:
      return n.name_tr;
  }
  return n.name_en;
}

std::string CostumeItemData::Name_Newline() const {
  std::string name = GetCostumeName();
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // Turns the two characters backslash and n into one line break, so a name of four characters,
    // a, backslash, n, b, comes out as three. The extra step of `i` skips the n. The length test
    // lets a backslash at the very end be copied as it stands.
    if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::array<TokenPrice, 2> CostumeItemData::Prices() const {
  if (!costumeData) return {};
  return {TokenPrice{costumeData->needs_token_type_1, costumeData->needs_token_value_1},
          TokenPrice{costumeData->needs_token_type_2, costumeData->needs_token_value_2}};
}

bool CostumeItemData::CheckToken() const {
  std::array<TokenPrice, 2> prices = Prices();
  return TokenPrice::CanPayEach(prices);
}
