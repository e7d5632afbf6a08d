// The memory of a table of records: whole pages taken from the system and
// faulted in by one call, since the table is filled at once, and handed back
// whole when the table goes.
#pragma once

#include <cstddef>

namespace tess {

// Zero-filled pages for bytes bytes, every one already present. Throws
// std::bad_alloc when the system has none.
void* TakeTablePages(std::size_t bytes);

// Gives back what TakeTablePages(bytes) returned.
void ReturnTablePages(void* pages, std::size_t bytes);

}  // namespace tess
