/*
 * Runs the cell converters on single strings, then whole row lists on small CSV texts. SetRow
 * hands back an optional error, so ASSERT_FALSE on it means the text loaded; rows are then read
 * back by key through GetRow or in table order through Data. The last test feeds broken texts and
 * checks where the error points and which rows were kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CellConverter.h"
#include "data/heroRow.h"
#include "data/local_stringRow.h"
#include "data/moduleRow.h"
#include "data/stage_balanceRow.h"

namespace {

struct IntCase {
  const char* cell;
  bool ok;
  int32_t value;
};

TEST(CellConverter, Integers) {
  // An empty cell counts as 0, but a cell holding just blanks is refused. Blanks around a number
  // are dropped, blanks inside it are not.
  const IntCase cases[] = {
      {"", true, 0},
      {"42", true, 42},
      {"-7", true, -7},
      {"+7", true, 7},
      {" 12 ", true, 12},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"1.5", false, 0},
      {"1x", false, 0},
      {"x", false, 0},
      {"+-1", false, 0},
      {"1 2", false, 0},
      {"  ", false, 0},
      {"0x10", false, 0},
  };
  for (const IntCase& c : cases) {
    // No case expects -99, so a converter that reports success without writing its output fails
    // the value check.
    int32_t v = -99;
    EXPECT_EQ(CellConverter::ToInt(c.cell, v), c.ok) << '"' << c.cell << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.cell;
    }
  }
}

struct FloatCase {
  const char* cell;
  bool ok;
  float value;
};

TEST(CellConverter, FloatsInOneFixedFormat) {
  // A decimal comma is refused rather than read as 1, and 1e999 is an error rather than infinity
  // because it does not fit a float.
  const FloatCase cases[] = {
      {"", true, 0.0f},       {"1.5", true, 1.5f},   {"-0.25", true, -0.25f}, {"+2", true, 2.0f},  {".5", true, 0.5f},
      {"1e3", true, 1000.0f}, {" 3.0 ", true, 3.0f}, {"1,5", false, 0},       {"abc", false, 0},   {"inf", false, 0},
      {"nan", false, 0},      {"1e999", false, 0},   {"1.5f", false, 0},      {"1.2.3", false, 0},
  };
  for (const FloatCase& c : cases) {
    float v = -99;
    EXPECT_EQ(CellConverter::ToFloat(c.cell, v), c.ok) << '"' << c.cell << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.cell;
    }
  }
}

TEST(TableList, FillsFieldsByColumnAndIgnoresExtraCells) {
  heroList list;
  // Eleven cells: dead_sound_perfect takes the ninth, and the two after it must neither fail the
  // row nor shift a field.
  ASSERT_FALSE(list.SetRow("7,Char/Obstacle/rock,10,3,2,1,Effect/ef_Rock,rock_hit,rock_perfect,extra,cells\n"));
  const heroRow* row = list.GetRow(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rsc, "Char/Obstacle/rock");
  EXPECT_EQ(row->type, 10);
  EXPECT_EQ(row->game_item_group_id, 3);
  EXPECT_EQ(row->width, 2);
  EXPECT_EQ(row->dead_sound_perfect, "rock_perfect");
  EXPECT_EQ(list.GetRow(8), nullptr);
}

TEST(TableList, EmptyCellsGiveZeroAndEmptyString) {
  stage_balanceList balance;
  // Six cells, five of them empty. An empty cell still counts as present, unlike the missing cells
  // of a short record, which are an error.
  ASSERT_FALSE(balance.SetRow("1,,,,,\n"));
  const stage_balanceRow* b = balance.GetRow(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->stage_index, 0);
  EXPECT_EQ(b->speed_factor, 0.0f);
  moduleList modules;
  ASSERT_FALSE(modules.SetRow("3,,,,,,,,,,\n"));
  EXPECT_EQ(modules.GetRow(3)->rsc, "");
}

TEST(TableList, DuplicateKeyReplacesInPlace) {
  stage_balanceList list;
  // The second row 5 overwrites the first in its old slot, so the order stays 5, 9 while
  // stage_index becomes 2 and speed_factor 3.
  ASSERT_FALSE(list.SetRow("5,1,0,0,0,1\n9,1,0,0,0,2\n5,2,0,0,0,3\n"));
  ASSERT_EQ(list.Data.size(), 2u);
  std::vector<int32_t> order;
  for (const stage_balanceRow& r : list.Data) order.push_back(r.id);
  EXPECT_EQ(order, (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(list.GetRow(5)->stage_index, 2);
  EXPECT_FLOAT_EQ(list.GetRow(5)->speed_factor, 3.0f);
}

TEST(TableList, StringKeysAreExactAndCaseSensitive) {
  local_stringList list;
  ASSERT_FALSE(list.SetRow("text_ok,k,OK,d,h,r,b,t,i,f,e,j,tr\n"));
  ASSERT_NE(list.GetRow("text_ok"), nullptr);
  EXPECT_EQ(list.GetRow("text_ok")->text_en, "OK");
  EXPECT_EQ(list.GetRow("TEXT_OK"), nullptr);
  EXPECT_EQ(list.GetRow("text_ok "), nullptr);
}

struct ErrorCase {
  const char* name;
  const char* text;
  size_t line;
  size_t column;
  const char* field;
  size_t rowsKept;
};

TEST(TableList, ContentErrorsStopAtTheRecordAndNameLineAndField) {
  const ErrorCase cases[] = {
      {"letter in an int column", "1,1,0,0,0,1\n2,x,0,0,0,1\n3,1,0,0,0,1\n", 2, 2, "stage_index", 1},
      {"fraction in an int column", "1,1.5,0,0,0,1\n", 1, 2, "stage_index", 0},
      {"letter in a float column", "1,1,0,0,0,1\n\n2,1,0,0,0,1.2a\n", 3, 6, "speed_factor", 1},
      {"int out of range", "1,1,0,0,0,1\r\n4294967296,1,0,0,0,1\r\n", 2, 1, "id", 1},
      {"short record", "1,1,0,0,0,1\n2,1,0,0\n", 2, 5, "distance_repeat", 1},
  };
  for (const ErrorCase& c : cases) {
    stage_balanceList list;
    const auto error = list.SetRow(c.text);
    ASSERT_TRUE(error.has_value()) << c.name;
    EXPECT_EQ(error->line, c.line) << c.name;
    EXPECT_EQ(error->column, c.column) << c.name;
    EXPECT_EQ(error->field, c.field) << c.name;
    // Records before the bad one stay in Data; the bad one and those after it do not.
    EXPECT_EQ(list.Data.size(), c.rowsKept) << c.name;
    EXPECT_NE(error->ToString().find(c.field), std::string::npos) << error->ToString();
  }
}

}  // namespace
