/*
 * Checks the run record's text form from both sides. One test fills a record, writes it with Text,
 * parses that into a second record and compares the two, first at the default speed and then at
 * 70. The parameterized test feeds Parse one malformed text per case and requires it to return
 * false with exactly the expected message, so rewording an error in the parser means updating the
 * table here.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/RunRecord.h"

namespace {

TEST(RunRecord, TextReadsBackTheSame) {
  RunRecord r;
  r.stage = 10102;
  r.hasEngineSeed = true;
  r.engineSeed = 7;
  // The largest 64-bit unsigned value, 2^64 - 1, which would not survive a trip through a signed
  // integer or a double.
  r.runSeed = 18446744073709551615ull;
  r.inputs = "12 press left\n13 release left\n40 down 360.00 1130.00\n41 up 360.00 1130.00\n";
  r.hasEnd = true;
  r.endFrame = 2950;
  r.endHash = 0x5a1c9e0d4f3b2a17ull;
  RunRecord back;
  std::string error;
  ASSERT_TRUE(back.Parse(r.Text(), "r.txt", error)) << error;
  EXPECT_EQ(back.stage, 10102);
  EXPECT_TRUE(back.hasEngineSeed);
  EXPECT_EQ(back.engineSeed, 7u);
  EXPECT_EQ(back.runSeed, r.runSeed);
  EXPECT_TRUE(back.hasEnd);
  EXPECT_EQ(back.endFrame, 2950);
  EXPECT_EQ(back.endHash, r.endHash);
  // The inputs have no check of their own, so a change to them can show up only in this comparison
  // of whole texts.
  EXPECT_EQ(back.Text(), r.Text());
  EXPECT_EQ(back.speedPercent, 100);
  EXPECT_EQ(r.Text().find("speed"), std::string::npos) << "a normal-speed record reads as before";

  // The same target is parsed into again while it still holds the first result, so its earlier
  // stage and end must not count as duplicates.
  r.speedPercent = 70;
  ASSERT_TRUE(back.Parse(r.Text(), "r.txt", error)) << error;
  EXPECT_EQ(back.speedPercent, 70);
  EXPECT_EQ(back.Text(), r.Text());
}

struct BadRecord {
  // Becomes the test's name suffix, so it must be unique in the table and use only letters, digits
  // and underscores.
  const char* name;
  const char* text;
  const char* error;  // the message, after the file name
};

class RunRecordErrors : public ::testing::TestWithParam<BadRecord> {};

TEST_P(RunRecordErrors, NameTheFileAndLine) {
  RunRecord r;
  std::string error;
  // Every expected message starts with this file name, so the two must change together.
  EXPECT_FALSE(r.Parse(GetParam().text, "r.txt", error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRecordErrors,
    ::testing::Values(BadRecord{"not_a_record", "12 press left\n", "r.txt: not a run record (no '#! record 1' line)"},
                      BadRecord{"newer_version", "#! record 2\n", "r.txt:1: unknown record version '2'"},
                      BadRecord{"no_stage", "#! record 1\n#! run-seed 4\n", "r.txt: the record names no stage"},
                      BadRecord{"bad_stage", "#! record 1\n#! stage ten\n", "r.txt:2: stage needs a stage id"},
                      BadRecord{"bad_end", "#! record 1\n#! stage 10101\n#! end 40 5a1c\n",
                                "r.txt:3: end needs a frame and a hash (0x...)"},
                      BadRecord{"negative_end", "#! record 1\n#! stage 10101\n#! end -40 0x5a1c\n",
                                "r.txt:3: end frame -40 is before the run's first frame (0)"},
                      BadRecord{"bad_speed", "#! record 1\n#! stage 10101\n#! speed 50\n",
                                "r.txt:3: speed '50' is not a game speed (100, 85, 70)"},
                      BadRecord{"negative_stage", "#! record 1\n#! stage -10101\n", "r.txt:2: stage needs a stage id"},
                      BadRecord{"second_stage", "#! record 1\n#! stage 10101\n#! stage 10102\n",
                                "r.txt:3: a second '#! stage' line (the first is line 2)"},
                      BadRecord{"second_end", "#! record 1\n#! stage 10101\n#! end 40 0x1\n#! end 50 0x2\n",
                                "r.txt:4: a second '#! end' line (the first is line 3)"},
                      BadRecord{"unknown_line", "#! record 1\n#! tempo 2\n", "r.txt:2: unknown record line 'tempo'"},
                      BadRecord{"bad_input", "#! record 1\n#! stage 10101\n12 press jump\n",
                                "r.txt:3: press needs a key name (left, escape, ...)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
