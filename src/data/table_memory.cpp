#include "data/table_memory.h"

#include <sys/mman.h>

#include <new>

namespace tess {

void* TakeTablePages(std::size_t bytes) {
  // MAP_POPULATE faults every page in one call instead of one fault per page.
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void ReturnTablePages(void* pages, std::size_t bytes) { ::munmap(pages, bytes); }

}  // namespace tess
