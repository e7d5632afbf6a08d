/*
 * Checks the tables that turn symbol numbers and display options into names for a waypoint layout.
 * Building replaces the whole table, so the tests build one object several times to catch names
 * left over from the layout before. The same number can mean different things, or nothing, under
 * another layout.
 */
#include "garmin/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tess::garmin {
namespace {

std::size_t Filled(const SymbolNames& names) {
  return static_cast<std::size_t>(
      std::count_if(names.Names.begin(), names.Names.end(), [](const std::string& s) { return !s.empty(); }));
}

TEST(Names, SymbolTableSizesPerLayout) {
  // legend: layout -> number of named symbols
  struct Case { Layout layout; std::size_t named; } cases[] = {
      {Layout::D103, 16}, {Layout::D107, 16}, {Layout::D104, 148}, {Layout::D108, 148},
      {Layout::D300, 0},  {Layout::None, 0},
  };
  SymbolNames names;
  for (const Case& c : cases) {
    BuildSymbolNames(names, c.layout);
    // The table keeps its full size even for layouts without symbols; only the names go empty.
    EXPECT_EQ(names.Names.size(), kSymbolNameCount) << LayoutName(c.layout);
    EXPECT_EQ(Filled(names), c.named) << LayoutName(c.layout);
  }
}

TEST(Names, SymbolEntries) {
  SymbolNames names;
  BuildSymbolNames(names, Layout::D103);
  EXPECT_EQ(names.At(18), "");
  EXPECT_EQ(names.At(15), "back track symbol");
  EXPECT_EQ(names.At(0), "dot symbol");

  BuildSymbolNames(names, Layout::D108);
  EXPECT_EQ(names.At(18), "waypoint dot");
  EXPECT_EQ(names.At(14), "white skull and crossbones symbol*/");
  EXPECT_EQ(names.At(8224), "");
  EXPECT_EQ(names.At(8225), "");
  EXPECT_EQ(names.At(8226), "inspection/weigh station symbol");
  EXPECT_EQ(names.At(8254), "border crossing (port of entry)");
  EXPECT_EQ(names.At(16402), "Seaplane Base");
  EXPECT_EQ(names.At(179), "circle with x in the center");
  // Numbers such as -1 and 18001 give an empty name instead of failing.
  EXPECT_EQ(names.At(-1), "");
  EXPECT_EQ(names.At(18001), "");
}

TEST(Names, SwitchingToTheClassicSetEmptiesTheRest) {
  SymbolNames names;
  BuildSymbolNames(names, Layout::D108);
  BuildSymbolNames(names, Layout::D103);
  EXPECT_EQ(names.At(8192), "");
  // D108 names 148 entries and D103 only 16, so a leftover would push the count past 16.
  EXPECT_EQ(Filled(names), 16u);
  EXPECT_EQ(names.At(3), "car symbol");
}

TEST(Names, DisplayNames) {
  // legend: layout, option -> name
  struct Case { Layout layout; int option; const char* name; } cases[] = {
      {Layout::D103, 0, "Display symbol with waypoint name"},
      {Layout::D107, 1, "Display symbol by itself"},
      {Layout::D108, 2, "Display symbol with comment"},
      {Layout::D108, 3, ""},
      {Layout::D104, 0, "Display symbol non"},
      {Layout::D104, 1, "Display symbol by itself"},
      {Layout::D104, 2, ""},
      {Layout::D104, 3, "Display symbol with waypoint name"},
      {Layout::D104, 5, "Display symbol with comment"},
      {Layout::D104, 16, ""},
      {Layout::D300, 0, ""},
  };
  // D104 names options 0 and 3, so the D300 row for 0 and the D108 row for 3 would fail if the
  // first build showed through.
  for (const Case& c : cases) {
    DisplayNames names;
    BuildDisplayNames(names, Layout::D104);  // a previous layout must not leak through
    BuildDisplayNames(names, c.layout);
    EXPECT_EQ(names.At(c.option), c.name) << LayoutName(c.layout) << " " << c.option;
  }
}

}  // namespace
}  // namespace tess::garmin
