// SlotTable: a fixed number of records, each value-initialised, whose memory is
// allocated and built only when the table is first reached. A run that never
// reaches a table (a run with no data, the layouts a download does not use)
// never touches its megabytes of records with strings; one that does takes
// the table's pages all at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#include "data/table_memory.h"

namespace tess {

template <typename Record, std::size_t N>
class SlotTable {
 public:
  using value_type = Record;
  using size_type = std::size_t;
  using reference = Record&;
  using const_reference = const Record&;
  using iterator = Record*;
  using const_iterator = const Record*;

  SlotTable() = default;
  SlotTable(const SlotTable& other) { CopyFrom(other); }
  SlotTable& operator=(const SlotTable& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  SlotTable(SlotTable&& other) noexcept : slots_(other.slots_.exchange(nullptr)) {}
  SlotTable& operator=(SlotTable&& other) noexcept {
    if (this != &other) Free(slots_.exchange(other.slots_.exchange(nullptr)));
    return *this;
  }
  ~SlotTable() { Free(slots_.load(std::memory_order_relaxed)); }

  static constexpr size_type size() { return N; }

  Record& operator[](size_type i) { return Slots()[i]; }
  const Record& operator[](size_type i) const { return Slots()[i]; }
  Record* data() { return Slots(); }
  const Record* data() const { return Slots(); }
  iterator begin() { return Slots(); }
  iterator end() { return Slots() + N; }
  const_iterator begin() const { return Slots(); }
  const_iterator end() const { return Slots() + N; }

 private:
  // Built on the first access of any kind, so a reference taken while reading
  // stays the slot a later write changes. Two threads reaching an unbuilt table
  // at once build one table each and keep the same one.
  Record* Slots() const {
    Record* p = slots_.load(std::memory_order_acquire);
    return p != nullptr ? p : Build();
  }
  static constexpr std::size_t kBytes = N * sizeof(Record);
  Record* Build() const {
    Record* built = static_cast<Record*>(TakeTablePages(kBytes));
    for (std::size_t i = 0; i < N; ++i) new (built + i) Record();
    Record* expected = nullptr;
    if (slots_.compare_exchange_strong(expected, built, std::memory_order_acq_rel)) return built;
    Free(built);
    return expected;
  }
  static void Free(Record* p) {
    if (p == nullptr) return;
    for (std::size_t i = 0; i < N; ++i) p[i].~Record();
    ReturnTablePages(p);
  }
  void CopyFrom(const SlotTable& other) {
    const Record* from = other.slots_.load(std::memory_order_acquire);
    if (from == nullptr) {
      Free(slots_.exchange(nullptr, std::memory_order_acq_rel));
      return;
    }
    Record* to = Slots();
    for (size_type i = 0; i < N; ++i) to[i] = from[i];
  }

  mutable std::atomic<Record*> slots_{nullptr};
};

}  // namespace tess
