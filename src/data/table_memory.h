// The memory of a table of records: whole pages, faulted in by one call when
// taken, since the table is built in them at once.
#pragma once

#include <cstddef>

namespace tess {

// Pages for bytes bytes, every one already present. Throws std::bad_alloc when
// there is no memory.
void* TakeTablePages(std::size_t bytes);

// Gives back what TakeTablePages returned.
void ReturnTablePages(void* pages);

}  // namespace tess
