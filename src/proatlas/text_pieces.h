// A text made a little at a time and handed to its sink in large pieces, so
// that a conversion neither calls the sink for every few bytes nor holds its
// whole output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "proatlas/convert_mps.h"

namespace tess::proatlas {

class TextPieces {
 public:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  explicit TextPieces(const TextSink& out) : out_(out) { text_.reserve(kPieceSize + kPieceSize / 4); }
  TextPieces(const TextPieces&) = delete;
  TextPieces& operator=(const TextPieces&) = delete;

  // The text to append to; Written hands it on once it is large.
  std::string& text() { return text_; }
  void Written() {
    if (text_.size() >= kPieceSize) Flush();
  }
  // Hands on what is still held: at the end of the output.
  void Flush() {
    if (!text_.empty()) out_(text_);
    text_.clear();
  }

 private:
  const TextSink& out_;
  std::string text_;
};

}  // namespace tess::proatlas
