/*
 * Runs RunOrdered with three callbacks, one that fills a batch, one that prepares it and one that
 * finishes it, under different helper and batch counts. A recorder object supplies the callbacks,
 * numbers the batches as it fills them and notes finishing order, sums and thread identities,
 * which the tests compare with a plain sequential computation. Other tests force an overlap
 * between caller and helper with a condition variable, or throw from one callback and check how
 * far the run got.
 */
#include "work/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tess::work {
namespace {

struct Batch {
  int number = -1;
  std::vector<long> values;
  std::thread::id preparedBy;
  int preparedTimes = 0;
};

// Fills `batches` batches, the k-th holding (k * 37) % 500 values, so that
// neighbouring batches take very different times to prepare.
struct Batches {
  explicit Batches(int count) : batches(count) {}
  int batches;
  int filled = 0;
  std::vector<int> finishedOrder;
  std::vector<long> sums;
  // Plain bools suffice while filling and finishing stay on one thread, which is the very thing
  // the first two record.
  bool finishOffCaller = false, fillOffCaller = false, preparedTwice = false;
  // Taken at construction, so the object must be built on the thread that calls RunOrdered.
  std::thread::id caller = std::this_thread::get_id();

  // Numbers batches from 0 and resets values and preparedTimes, so a Batch object handed in again
  // carries nothing over. At the end it returns false and leaves the batch untouched.
  bool Fill(Batch& b) {
    if (std::this_thread::get_id() != caller) fillOffCaller = true;
    if (filled == batches) return false;
    b.number = filled++;
    b.values.clear();
    b.preparedTimes = 0;
    // Batch 13 gets 481 values, batch 14 only 18.
    for (int i = 0; i < (b.number * 37) % 500; ++i) b.values.push_back(i + b.number);
    return true;
  }
  static void Prepare(Batch& b) {
    ++b.preparedTimes;
    for (long& v : b.values) v = v * v % 1000003;
    b.preparedBy = std::this_thread::get_id();
  }
  void Finish(Batch& b) {
    if (std::this_thread::get_id() != caller) finishOffCaller = true;
    // Trips on a batch that was never prepared as well as on one prepared twice.
    if (b.preparedTimes != 1) preparedTwice = true;
    finishedOrder.push_back(b.number);
    sums.push_back(std::accumulate(b.values.begin(), b.values.end(), 0L));
  }
};

// Repeats the arithmetic of Fill and Prepare in one loop. Batch 0 is empty and sums to 0; batch 1
// holds 1 to 37, whose squares sum to 17575.
std::vector<long> ExpectedSums(int batches) {
  std::vector<long> sums;
  for (int k = 0; k < batches; ++k) {
    long sum = 0;
    for (int i = 0; i < (k * 37) % 500; ++i) sum += static_cast<long>(i + k) * (i + k) % 1000003;
    sums.push_back(sum);
  }
  return sums;
}

TEST(OrderedWork, EveryBatchIsPreparedOnceAndFinishedInOrderOnTheCallingThread) {
  for (unsigned helpers : {0u, 1u, 3u}) {
    for (int batches : {0, 1, 5, 200}) {
      Batches run(batches);
      // Atomic because several threads may be preparing at once.
      std::atomic<int> elsewhere{0};
      RunOrdered<Batch>([&](Batch& b) { return run.Fill(b); },
                        [&](Batch& b) {
                          Batches::Prepare(b);
                          if (b.preparedBy != run.caller) ++elsewhere;
                        },
                        [&](Batch& b) { run.Finish(b); }, helpers);
      SCOPED_TRACE(::testing::Message() << helpers << " helpers, " << batches << " batches");
      std::vector<int> order(static_cast<std::size_t>(batches));
      std::iota(order.begin(), order.end(), 0);
      EXPECT_EQ(run.finishedOrder, order);
      EXPECT_EQ(run.sums, ExpectedSums(batches));
      EXPECT_FALSE(run.fillOffCaller);
      EXPECT_FALSE(run.finishOffCaller);
      EXPECT_FALSE(run.preparedTwice);
      // With helpers, the split depends on scheduling, so only the run without them has a fixed
      // count.
      if (helpers == 0) {
        EXPECT_EQ(elsewhere, 0);
      }
    }
  }
}

TEST(OrderedWork, TheCallerPreparesLaterBatchesWhileAHelperHoldsTheOldest) {
  // The helper takes the first batch (the second is filled only once it has)
  // and keeps it until the calling thread has prepared another: with a single
  // helper the two threads share the work.
  Batches run(20);
  std::mutex m;
  std::condition_variable changed;
  bool helperHoldsFirst = false, callerPrepared = false, gaveUp = false;
  // One deadline serves both waits, so a missing overlap fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The flag is taken by reference so that each wakeup rereads it under the lock.
  const auto waitFor = [&](std::unique_lock<std::mutex>& lock, const bool& flag) {
    if (!changed.wait_until(lock, deadline, [&] { return flag; })) gaveUp = true;
  };
  RunOrdered<Batch>(
      [&](Batch& b) {
        // At 1, batch 0 is filled and the second is not. Waiting at 0 would stall, with no batch
        // yet for the helper to take.
        if (run.filled == 1) {
          std::unique_lock lock(m);
          waitFor(lock, helperHoldsFirst);
        }
        return run.Fill(b);
      },
      [&](Batch& b) {
        std::unique_lock lock(m);
        if (std::this_thread::get_id() == run.caller) {
          callerPrepared = true;
          changed.notify_all();
        } else if (b.number == 0) {
          helperHoldsFirst = true;
          changed.notify_all();
          // The wait releases the mutex, which lets the caller in to set its flag.
          waitFor(lock, callerPrepared);
        }
        // The squaring runs outside the mutex, so neither thread holds up the other.
        lock.unlock();
        Batches::Prepare(b);
      },
      [&](Batch& b) { run.Finish(b); }, 1);
  EXPECT_TRUE(callerPrepared);
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(run.sums, ExpectedSums(20));
}

TEST(OrderedWork, AFailedPrepareReachesTheCallerAfterTheBatchesBeforeIt) {
  for (unsigned helpers : {0u, 2u}) {
    Batches run(50);
    EXPECT_THROW(RunOrdered<Batch>([&](Batch& b) { return run.Fill(b); },
                                   [&](Batch& b) {
                                     if (b.number == 17) throw std::runtime_error("bad batch");
                                     Batches::Prepare(b);
                                   },
                                   [&](Batch& b) { run.Finish(b); }, helpers),
                 std::runtime_error);
    // Batches 0 to 16 come before the failing 17.
    std::vector<int> order(17);
    std::iota(order.begin(), order.end(), 0);
    EXPECT_EQ(run.finishedOrder, order) << helpers << " helpers";
  }
}

TEST(OrderedWork, AFailedFillOrFinishEndsTheRun) {
  Batches run(1000);
  EXPECT_THROW(RunOrdered<Batch>(
                   [&](Batch& b) {
                     if (run.filled == 30) throw std::runtime_error("cannot read");
                     return run.Fill(b);
                   },
                   [](Batch& b) { Batches::Prepare(b); }, [&](Batch& b) { run.Finish(b); }, 2),
               std::runtime_error);
  // Batches 0 to 29 were filled before the throw; at least one of them must stay unfinished.
  EXPECT_LT(run.finishedOrder.size(), 30u);
  Batches again(1000);
  EXPECT_THROW(RunOrdered<Batch>([&](Batch& b) { return again.Fill(b); }, [](Batch& b) { Batches::Prepare(b); },
                                 [&](Batch& b) {
                                   // Throws before anything is recorded, so just batches 0, 1 and
                                   // 2 count as finished.
                                   if (b.number == 3) throw std::runtime_error("cannot write");
                                   again.Finish(b);
                                 },
                                 2),
               std::runtime_error);
  EXPECT_EQ(again.finishedOrder.size(), 3u);
  // Filling must have stopped early too, not run through all 1000.
  EXPECT_LT(again.filled, 1000);
}

}  // namespace
}  // namespace tess::work
