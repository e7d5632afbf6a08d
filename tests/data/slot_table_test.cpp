/*
 * Checks a fixed-size table whose records are built when something first reaches them, and how it
 * reads, copies, moves and behaves under several threads. A table not yet built must look just
 * like one full of default records.
 */
#include "data/slot_table.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tess {
namespace {

// The default 7 tells a properly constructed record from zeroed memory.
struct Row {
  std::string text;
  int number = 7;
};
using Table = SlotTable<Row, 5000>;

TEST(SlotTable, ReadsAsFreshRecordsAndAReadReferenceSeesLaterWrites) {
  Table t;
  const Table& view = t;
  // A const read must hand out the real record; a reference to a shared blank would miss the write
  // below.
  const Row& read = view[4999];
  EXPECT_EQ(read.text, "");
  EXPECT_EQ(read.number, 7);
  t[4999].text = "written";
  EXPECT_EQ(read.text, "written");
  EXPECT_EQ(view.end() - view.begin(), 5000);
  EXPECT_EQ(&*view.begin(), &t[0]);
}

TEST(SlotTable, CopiesAreDeepAndMovesTakeTheRecords) {
  Table written;
  written[3].text = "three";
  Table copy = written;
  copy[3].text = "changed";
  EXPECT_EQ(written[3].text, "three");

  Table fresh;
  copy = fresh;  // an unbuilt table copies as fresh records
  EXPECT_EQ(copy[3].text, "");
  EXPECT_EQ(copy[3].number, 7);

  Table moved = std::move(written);
  EXPECT_EQ(moved[3].text, "three");
  copy = std::move(moved);
  EXPECT_EQ(copy[3].text, "three");
}

TEST(SlotTable, ThreadsReachingAFreshTableShareOneTable) {
  // Only the first access can race, so each round starts with a new table.
  for (int round = 0; round < 20; ++round) {
    Table t;
    std::vector<const Row*> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
      threads.emplace_back([&t, &seen, i] { seen[i] = &static_cast<const Table&>(t)[0]; });
    for (std::thread& th : threads) th.join();
    for (const Row* p : seen) EXPECT_EQ(p, &t[0]);
  }
}

}  // namespace
}  // namespace tess
