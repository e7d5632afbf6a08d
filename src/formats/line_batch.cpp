#include "formats/line_batch.h"

namespace tess::formats {

bool LineBatch::Fill(const LineSource& source) {
  count = 0;
  while (count < kBatchLines) {
    if (count == lines.size()) lines.emplace_back();
    if (!source.Next(lines[count])) break;
    ++count;
  }
  // Known once a line has been cut.
  utf8 = source.Utf8();
  return count > 0;
}

}  // namespace tess::formats
