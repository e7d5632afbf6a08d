#include "formats/text_file.h"

#include <algorithm>
#include <cstdint>

#include "text/codec.h"

namespace tess::formats {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsLeadByte(char c) { return text::IsCp932LeadByte(static_cast<std::uint8_t>(c)); }

// Bytes of the UTF-8 sequence the encoder takes from b: it walks a text by
// these lengths, so a piece cut on this walk encodes as the whole text would.
std::size_t Utf8Step(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

// The end of the next piece of text from at: the first character boundary
// after a line end at or beyond at + size, or the end of the text.
std::size_t PieceEnd(std::string_view text, std::size_t at, std::size_t size) {
  std::size_t i = at;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    i += std::min(text.size() - i, Utf8Step(b));
    if (b == '\n' && i - at >= size) return i;
  }
  return i;
}

}  // namespace

void TextLineCutter::Feed(std::string_view bytes) {
  if (!started_) {
    const std::size_t take = std::min(bytes.size(), kUtf8Bom.size() - head_.size());
    head_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (head_.size() < kUtf8Bom.size()) return;
    started_ = true;
    utf8_ = head_ == kUtf8Bom;
    if (!utf8_) Cut(head_);
    head_.clear();
  }
  Cut(bytes);
}

void TextLineCutter::Finish() {
  if (!started_) {
    started_ = true;
    Cut(head_);  // shorter than the mark: CP932
    head_.clear();
  }
  if (!pending_.empty()) EndLine();
  trailDue_ = false;
  lfAfterCr_ = false;
}

bool TextLineCutter::TakeLine(std::string& line) {
  if (next_ >= ready_.size()) {
    ready_.clear();
    next_ = 0;
    return false;
  }
  line = std::move(ready_[next_++]);
  return true;
}

void TextLineCutter::EndLine() {
  ready_.push_back(utf8_ ? pending_ : text::FromCp932(pending_));
  pending_.clear();
}

void TextLineCutter::Cut(std::string_view bytes) {
  std::size_t i = 0;
  if (trailDue_ && i < bytes.size()) {
    pending_ += bytes[i++];
    trailDue_ = false;
  }
  while (i < bytes.size()) {
    if (lfAfterCr_) {
      lfAfterCr_ = false;
      if (bytes[i] == '\n') {
        ++i;
        continue;
      }
    }
    // The bytes up to the next line end that is not the trail of a lead byte.
    std::size_t j = i;
    while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n') j += !utf8_ && IsLeadByte(bytes[j]) ? 2 : 1;
    if (j > bytes.size()) {  // the piece ends between a lead byte and its trail
      pending_.append(bytes.substr(i));
      trailDue_ = true;
      return;
    }
    pending_.append(bytes.substr(i, j - i));
    if (j == bytes.size()) return;
    lfAfterCr_ = bytes[j] == '\r';
    EndLine();
    i = j + 1;
  }
}

TextLineReader::TextLineReader(const std::string& path, std::size_t pieceSize)
    : in_(path, std::ios::binary), piece_(std::max<std::size_t>(pieceSize, 1)) {
  open_ = static_cast<bool>(in_);
  finished_ = !open_;
}

bool TextLineReader::Next(std::string& line) {
  while (!cutter_.TakeLine(line)) {
    if (finished_) return false;
    in_.read(piece_.data(), static_cast<std::streamsize>(piece_.size()));
    const std::streamsize got = in_.gcount();
    if (got > 0) cutter_.Feed(std::string_view(piece_.data(), static_cast<std::size_t>(got)));
    if (!in_) {
      cutter_.Finish();
      finished_ = true;
    }
  }
  return true;
}

std::vector<std::string> DecodeTextLines(std::string_view bytes) {
  TextLineCutter cutter;
  cutter.Feed(bytes);
  cutter.Finish();
  std::vector<std::string> lines;
  for (std::string line; cutter.TakeLine(line);) lines.push_back(std::move(line));
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; reader.Next(line);) lines.push_back(std::move(line));
  return lines;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
  // Encoded a piece at a time, so that a large text is never held twice.
  constexpr std::size_t kPiece = 256 * 1024;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (std::size_t at = 0; out && at < text.size();) {
    const std::size_t end = PieceEnd(text, at, kPiece);
    const std::string bytes = text::ToCp932String(text.substr(at, end - at));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    at = end;
  }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace tess::formats
