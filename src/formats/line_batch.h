// The lines of a pass over a text file, taken a batch at a time by the thread
// that reads the file and decoded by whichever thread prepares the batch
// (work/ordered_work.h), so that the cutting alone stays on the reading thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/fields.h"
#include "formats/line_kind.h"
#include "formats/text_file.h"

namespace tess::formats {

// Where a pass takes its lines: a file's reader that cuts bytes
// (text::CutLines::Bytes), or lines already decoded.
class LineSource {
 public:
  explicit LineSource(TextLineReader& file) : file_(&file) {}
  explicit LineSource(NextLine decoded) : decoded_(std::move(decoded)) {}
  bool Next(std::string& line) const { return file_ ? file_->Next(line) : decoded_(line); }
  // Whether the lines are program text as they stand.
  bool Utf8() const { return !file_ || file_->Utf8(); }

 private:
  TextLineReader* file_ = nullptr;
  NextLine decoded_;
};

// Lines a batch holds: enough that handing batches between threads costs
// little, few enough that the batches in flight take little memory.
inline constexpr std::size_t kBatchLines = 128;

// What every pass keeps of a line it split: whether it was empty (and so not
// counted) and its field 1, which the status line shows.
struct SplitLine {
  bool empty = true;
  std::string tag;
};

// The lines of one batch; their room is reused from batch to batch.
struct LineBatch {
  std::vector<std::string> lines;  // as the source gave them
  std::size_t count = 0;
  bool utf8 = true;

  // The next lines of source; false when it had none.
  bool Fill(const LineSource& source);
  bool Empty(std::size_t i) const { return lines[i].empty(); }
  // Line i as program text, valid until the next call.
  std::string_view Line(std::size_t i) { return DecodeLine(lines[i], utf8, decoded_); }

  // Any thread: one entry (a SplitLine) for each line, and each line that is
  // not empty split into f and handed to visit(entry, f); the views of f hold
  // until the next line is split.
  // asBytes: each line's bytes are split as they stand and only the tag is
  // decoded. Every byte that ends, quotes or trims a field is below 0x40, which
  // no CP932 character takes as its second byte, and no other byte decodes to
  // one below 0x80: the fields fall where they fall in the decoded line, and
  // one equals a word of plain letters (a tag, a datum name, a flag) or opens
  // with a number in the bytes exactly when it does decoded.
  template <typename Entry, typename Visit>
  void SplitEach(std::vector<Entry>& read, FieldViews& f, Visit&& visit, bool asBytes = false) {
    read.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      Entry& r = read[i];
      r.empty = Empty(i);
      if (r.empty) continue;
      SplitFields(asBytes ? std::string_view(lines[i]) : Line(i), f);
      r.tag = asBytes ? DecodeLine(f[1], utf8, decoded_) : f[1];
      visit(r, std::as_const(f));
    }
  }

 private:
  std::string decoded_;
};

}  // namespace tess::formats
