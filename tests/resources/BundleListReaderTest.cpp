/*
 * Feeds hand-built byte strings to BundleListReader and BinaryReader and checks the entries,
 * status and error that come back. ListBytes appends fields through chained calls; Header and
 * CatalogHeader begin the two kinds of list, which differ in magic and header length. An entry
 * follows as name, size, version, asset count and asset names. Damage is made by cutting such a
 * string short, by a false count or by raw bytes in place of a proper field.
 */
#include "resources/BundleListReader.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/BinaryReader.h"

namespace {

// Builds list bytes field by field, as the packer writes them.
struct ListBytes {
  std::string bytes;
  ListBytes& I32(int32_t v) {
    // Lowest byte first: 1234 (0x4D2) becomes D2 04 00 00. The unsigned cast makes the shift bring
    // in zeros for negative values too.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  ListBytes& Str(const std::string& s) {
    size_t n = s.size();
    // The length goes first, seven bits to a byte, lowest group first, the top bit set while more
    // follow: 203 becomes CB 01. The body runs once even for 0, so an empty string still gets its
    // length byte.
    do {
      const unsigned char b = n & 0x7F;
      n >>= 7;
      bytes.push_back(static_cast<char>(n ? (b | 0x80) : b));
    } while (n);
    bytes += s;
    return *this;
  }
  // Adds no length, so a test can write a broken prefix or half a field.
  ListBytes& Raw(std::string s) {
    bytes += s;
    return *this;
  }
};

ListBytes Header(int32_t count) { return ListBytes().I32(BundleListReader::LocalListMagic).I32(7).I32(9).I32(count); }

TEST(BundleListReader, ReadsEntries) {
  const std::string longName(200, 'a');  // a length of two 7-bit groups
  const auto bytes = Header(2)
                         .Str("tables")
                         .I32(1234)
                         .I32(3)
                         .I32(2)
                         .Str("Assets/Bundles/Tables/heroFile.txt")
                         .Str("Assets/Bundles/Tables/stageFile.txt")
                         .Str("ui/" + longName)
                         .I32(5)
                         .I32(1)
                         .I32(0)
                         .bytes;
  const BundleListResult r = BundleListReader::ReadLocalList(bytes);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_EQ(r.entries[0].name, "tables");
  EXPECT_EQ(r.entries[0].size, 1234u);
  EXPECT_EQ(r.entries[0].version, 3);
  EXPECT_EQ(r.entries[0].assets,
            (std::vector<std::string>{"Assets/Bundles/Tables/heroFile.txt", "Assets/Bundles/Tables/stageFile.txt"}));
  EXPECT_EQ(r.entries[1].name, "ui/" + longName);
  EXPECT_TRUE(r.entries[1].assets.empty());
}

TEST(BundleListReader, CountOfZeroOrLessMeansNone) {
  EXPECT_TRUE(BundleListReader::ReadLocalList(Header(0).bytes).entries.empty());
  // A negative count reads as an empty list, while one larger than the data is damage.
  const BundleListResult negative = BundleListReader::ReadLocalList(Header(-5).bytes);
  EXPECT_TRUE(negative.ok());
  EXPECT_TRUE(negative.entries.empty());
}

TEST(BundleListReader, WrongMagicIsCorrupted) {
  const BundleListResult r = BundleListReader::ReadLocalList(ListBytes().I32(0x13572468).I32(0).I32(0).I32(0).bytes);
  EXPECT_EQ(r.status, BundleListResult::Status::BadMagic);
  EXPECT_EQ(r.error, "Inner data is corrupted");
}

struct BoundsCase {
  const char* name;
  std::string bytes;
  size_t entriesKept;
};

// Every length or count that runs past the data is a damaged list; entries
// completed before the damage are kept.
TEST(BundleListReader, LengthsAndCountsPastTheEndAreDamage) {
  const std::string good = Header(1).Str("a").I32(1).I32(1).I32(1).Str("Assets/Bundles/x").bytes;
  // A prefix of 0x40 promises 64 bytes where 3 follow. FF FF FF FF 0F decodes to 0xFFFFFFFF, which
  // fits 32 bits but not an int32; with 7F at the end it needs 35 bits. Some raw literals are
  // split because a hex escape would otherwise swallow the letters a to f after it.
  const BoundsCase cases[] = {
      {"empty file", "", 0},
      {"header cut short", Header(1).bytes.substr(0, 10), 0},
      {"count larger than the entries", Header(3).Str("a").I32(1).I32(1).I32(0).bytes, 1},
      {"huge bundle count", Header(INT32_MAX).bytes, 0},
      {"name length past the end",
       Header(1)
           .Raw("\x40"
                "abc")
           .bytes,
       0},
      {"name length of six 7-bit groups", Header(1).Raw("\xFF\xFF\xFF\xFF\xFF\x01").bytes, 0},
      {"name length above 32 bits", Header(1).Raw("\xFF\xFF\xFF\xFF\x7F").bytes, 0},
      {"name length above INT32_MAX", Header(1).Raw("\xFF\xFF\xFF\xFF\x0F").bytes, 0},
      {"length prefix cut off", Header(1).Raw("\x80").bytes, 0},
      {"size field cut short", Header(1).Str("a").Raw("\x01\x02").bytes, 0},
      {"huge asset count", Header(1).Str("a").I32(1).I32(1).I32(INT32_MAX).Str("x").bytes, 0},
      {"asset name past the end",
       Header(2)
           .Str("a")
           .I32(1)
           .I32(1)
           .I32(0)
           .Str("b")
           .I32(1)
           .I32(1)
           .I32(1)
           .Raw("\x09"
                "ab")
           .bytes,
       1},
      {"truncated good list", good.substr(0, good.size() - 3), 0},
  };
  for (const BoundsCase& c : cases) {
    const BundleListResult r = BundleListReader::ReadLocalList(c.bytes);
    EXPECT_EQ(r.status, BundleListResult::Status::Damaged) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_EQ(r.entries.size(), c.entriesKept) << c.name;
  }
  EXPECT_TRUE(BundleListReader::ReadLocalList(good).ok());
}

TEST(BinaryReader, StaysFailedAfterAShortRead) {
  // Two bytes are too few for an int32, yet they would make a valid string: length 1, then one
  // character. ReadString can therefore fail below only because the reader stays failed.
  BinaryReader reader(std::string_view("\x01\x02", 2));
  int32_t v = 0;
  EXPECT_FALSE(reader.ReadInt32(v));
  EXPECT_TRUE(reader.Failed());
  std::string s;
  EXPECT_FALSE(reader.ReadString(s));
}

}  // namespace

namespace {

// One field longer than the local header: the hash stands before the count, at bytes 12 to 15, so
// a cut at 14 goes through it.
ListBytes CatalogHeader(uint32_t hash, int32_t count) {
  return ListBytes().I32(BundleListReader::ServerCatalogMagic).I32(0).I32(0).I32(int32_t(hash)).I32(count);
}

}  // namespace

TEST(ServerCatalog, ReadsTheHashAndTheEntriesAndRejectsDamage) {
  // The hash has its top bit set, which shows that it survives the trip through a signed field.
  const std::string good = CatalogHeader(0xF00DBEEF, 1).Str("a").I32(40).I32(4).I32(1).Str("Assets/Bundles/x").bytes;
  const BundleListResult r = BundleListReader::ReadServerCatalog(good);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.catalogHash, 0xF00DBEEFu);
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].version, 4);
  EXPECT_EQ(r.entries[0].size, 40u);

  struct Case {
    const char* name;
    std::string bytes;
    BundleListResult::Status status;
  } cases[] = {
      {"the local list's magic", Header(0).bytes, BundleListResult::Status::BadMagic},
      {"header without its hash", CatalogHeader(1, 0).bytes.substr(0, 14), BundleListResult::Status::Damaged},
      {"cut inside an entry", good.substr(0, good.size() - 4), BundleListResult::Status::Damaged},
      {"bytes after the last entry", good + "zz", BundleListResult::Status::Damaged},
      {"huge count", CatalogHeader(1, INT32_MAX).bytes, BundleListResult::Status::Damaged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BundleListReader::ReadServerCatalog(c.bytes).status, c.status) << c.name;
  }
  EXPECT_TRUE(BundleListReader::ReadServerCatalog(CatalogHeader(1, -3).bytes).ok());
}
