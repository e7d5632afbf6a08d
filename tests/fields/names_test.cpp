/*
 * Checks the tables that turn symbol numbers and display options into names for a given waypoint
 * layout. Building fills a table the caller owns and may reuse, so a build must also remove what
 * the previous layout left behind. A number without a name, or a layout without a table, yields an
 * empty string and no error.
 */
#include "garmin/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tess::garmin {
namespace {

// An unnamed entry is an empty string and the table keeps a fixed length, so its size says nothing
// about how many symbols have names.
std::size_t Filled(const SymbolNames& names) {
  return static_cast<std::size_t>(
      std::count_if(names.Names.begin(), names.Names.end(), [](const std::string& s) { return !s.empty(); }));
}

// Layout names must match in case here: "d108" names nothing. The one table is reused down the
// list, so the empty D110 also proves that the 148 names of D108 were removed.
TEST(Names, SymbolTableSizesPerLayout) {
  // legend: layout -> number of named symbols
  struct Case { const char* type; std::size_t named; } cases[] = {
      {"D103", 16}, {"D107", 16}, {"D104", 148}, {"D108", 148}, {"D110", 0}, {"", 0}, {"d108", 0},
  };
  SymbolNames names;
  for (const Case& c : cases) {
    BuildSymbolNames(names, c.type);
    EXPECT_EQ(names.Names.size(), kSymbolNameCount) << c.type;
    EXPECT_EQ(Filled(names), c.named) << c.type;
  }
}

TEST(Names, SymbolEntries) {
  SymbolNames names;
  BuildSymbolNames(names, "D103");
  EXPECT_EQ(names.At(18), "");
  EXPECT_EQ(names.At(15), "back track symbol");
  EXPECT_EQ(names.At(0), "dot symbol");

  BuildSymbolNames(names, "D108");
  EXPECT_EQ(names.At(18), "waypoint dot");
  EXPECT_EQ(names.At(14), "white skull and crossbones symbol*/");
  EXPECT_EQ(names.At(8224), "");
  EXPECT_EQ(names.At(8225), "");
  EXPECT_EQ(names.At(8226), "inspection/weigh station symbol");
  EXPECT_EQ(names.At(8254), "border crossing (port of entry)");
  EXPECT_EQ(names.At(16402), "Seaplane Base");
  EXPECT_EQ(names.At(179), "circle with x in the center");
  // Numbers as far out as -1 and 18001 give an empty name.
  EXPECT_EQ(names.At(-1), "");
  EXPECT_EQ(names.At(18001), "");
}

TEST(Names, SwitchingToTheClassicSetEmptiesTheRest) {
  SymbolNames names;
  BuildSymbolNames(names, "D108");
  BuildSymbolNames(names, "D103");
  EXPECT_EQ(names.At(8192), "");
  // The same 16 as from a new table, so none of the larger set remains.
  EXPECT_EQ(Filled(names), 16u);
  EXPECT_EQ(names.At(3), "car symbol");
}

TEST(Names, DisplayNames) {
  // legend: layout, option -> name
  struct Case { const char* type; int option; const char* name; } cases[] = {
      {"D103", 0, "Display symbol with waypoint name"},
      {"D107", 1, "Display symbol by itself"},
      {"D108", 2, "Display symbol with comment"},
      {"D108", 3, ""},
      {"D104", 0, "Display symbol non"},
      {"D104", 1, "Display symbol by itself"},
      {"D104", 2, ""},
      {"D104", 3, "Display symbol with waypoint name"},
      {"D104", 5, "Display symbol with comment"},
      {"D104", 16, ""},
      {"D300", 0, ""},
  };
  for (const Case& c : cases) {
    DisplayNames names;
    BuildDisplayNames(names, "D104");  // a previous layout must not leak through
    // D104 numbers its options differently: "with waypoint name" is 3 there but 0 in D103. The row
    // D108 with option 3 would therefore show a leftover D104 name.
    BuildDisplayNames(names, c.type);
    EXPECT_EQ(names.At(c.option), c.name) << c.type << " " << c.option;
  }
}

}  // namespace
}  // namespace tess::garmin
