#include "data/table_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace tess {
namespace {

constexpr std::size_t kPage = 4096;

std::size_t WholePages(std::size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

}  // namespace

void* TakeTablePages(std::size_t bytes) {
  const std::size_t size = WholePages(bytes);
  void* pages = std::aligned_alloc(kPage, size);
  if (pages == nullptr) throw std::bad_alloc();
  // Faulting every page in one call costs less than one fault per page. A
  // system without it faults them one by one as they are written.
  ::madvise(pages, size, MADV_POPULATE_WRITE);
  return pages;
}

void ReturnTablePages(void* pages) { std::free(pages); }

}  // namespace tess
