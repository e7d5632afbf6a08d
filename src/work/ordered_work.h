// Work done in batches on several cores with the order kept: the calling
// thread fills each batch and finishes it, in the order it filled them; the
// step between, which reads only the batch and data no one writes meanwhile,
// runs on any thread. The readers and writers of the text formats use it so
// that a large file is cut, read and written on every core the process has.
#pragma once

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tess::work {

// The threads that may help the calling one: one less than the cores this
// process may run on, and at most three (beyond that the batches wait on the
// calling thread's own steps).
inline unsigned HelperThreads() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  int count = 1;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) count = CPU_COUNT(&cores);
  return static_cast<unsigned>(std::clamp(count - 1, 0, 3));
}

// Runs fill, prepare and finish over batches until fill gives none:
//   bool fill(Batch&)   calling thread; fills the batch and says whether it
//                       holds work (false ends the run; that batch is dropped)
//   void prepare(Batch&) any thread, at most one thread per batch
//   void finish(Batch&)  calling thread, in the order of fill
// Batches are reused: a filled batch keeps the room its last use grew, so fill
// starts by clearing what it needs. With no helpers every step runs in turn on
// the calling thread. An exception from prepare reaches the caller from the
// finish step of its batch; from fill or finish it ends the run at once.
template <typename Batch, typename Fill, typename Prepare, typename Finish>
void RunOrdered(Fill&& fill, Prepare&& prepare, Finish&& finish, unsigned helpers = HelperThreads()) {
  if (helpers == 0) {
    Batch batch;
    while (fill(batch)) {
      prepare(batch);
      finish(batch);
    }
    return;
  }

  struct Slot {
    Batch batch;
    bool prepared = false;
    std::exception_ptr failure;
  };
  // Enough batches that every thread has one while the calling thread fills
  // and finishes others.
  const std::size_t slotCount = 2 * (static_cast<std::size_t>(helpers) + 1);
  std::vector<Slot> slot(slotCount);
  std::mutex m;
  std::condition_variable work;   // a batch waits to be prepared, or the run ends
  std::condition_variable ready;  // a batch was prepared
  std::deque<std::size_t> waiting;  // filled batches no thread has taken, oldest first
  bool ending = false;

  // Takes the oldest batch no thread has taken and prepares it; called and
  // returns with the lock held, which is let go while the batch is prepared.
  const auto prepareOldestWaiting = [&](std::unique_lock<std::mutex>& lock) {
    Slot& s = slot[waiting.front()];
    waiting.pop_front();
    lock.unlock();
    try {
      prepare(s.batch);
    } catch (...) {
      s.failure = std::current_exception();
    }
    lock.lock();
    s.prepared = true;
    ready.notify_all();
  };

  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) {
    threads.emplace_back([&] {
      std::unique_lock lock(m);
      for (;;) {
        work.wait(lock, [&] { return ending || !waiting.empty(); });
        if (ending) return;  // only after the last batch, or when the run failed
        prepareOldestWaiting(lock);
      }
    });
  }
  // The helpers are stopped and joined on every way out, an exception included.
  struct Join {
    std::vector<std::thread>& threads;
    std::mutex& m;
    std::condition_variable& work;
    bool& ending;
    ~Join() {
      {
        std::lock_guard lock(m);
        ending = true;
      }
      work.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } join{threads, m, work, ending};

  std::size_t filled = 0, finished = 0;
  bool more = true;
  for (;;) {
    while (more && filled - finished < slotCount) {
      Slot& s = slot[filled % slotCount];
      s.prepared = false;
      s.failure = nullptr;
      more = fill(s.batch);
      if (!more) break;
      {
        std::lock_guard lock(m);
        waiting.push_back(filled % slotCount);
      }
      work.notify_one();
      ++filled;
    }
    if (finished == filled) return;
    const std::size_t oldest = finished % slotCount;
    Slot& s = slot[oldest];
    {
      std::unique_lock lock(m);
      // Until the oldest batch is prepared, the batches no helper has taken
      // yet are prepared here, oldest first, rather than waited for: with one
      // helper the calling thread would otherwise idle while it works.
      while (!s.prepared && !waiting.empty()) prepareOldestWaiting(lock);
      ready.wait(lock, [&] { return s.prepared; });
    }
    ++finished;
    if (s.failure) std::rethrow_exception(s.failure);
    finish(s.batch);
  }
}

}  // namespace tess::work
