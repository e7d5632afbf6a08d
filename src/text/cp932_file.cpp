#include "text/cp932_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "text/codec.h"

namespace tess::text {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsLead(char c) { return IsCp932LeadByte(static_cast<std::uint8_t>(c)); }

// Bytes of the UTF-8 sequence the encoder takes from b, whatever follows it:
// a piece cut on this walk encodes as the whole text would.
std::size_t Utf8Step(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

#if !defined(__SSE2__)
// True when some byte of word is b.
constexpr bool HasByte(std::uint64_t word, unsigned char b) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = word ^ (kOnes * b);
  return ((x - kOnes) & ~x & kHighBits) != 0;
}
#endif

std::uint64_t WordAt(std::string_view bytes, std::size_t i) {
  std::uint64_t word;
  std::memcpy(&word, bytes.data() + i, sizeof word);
  return word;
}

// The first byte from j on that is a CR, or an LF when lfEnds; n when none.
// Sixteen bytes are compared at a time where the processor can.
std::size_t NextEndByte(std::string_view bytes, std::size_t j, bool lfEnds) {
  const std::size_t n = bytes.size();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8(lfEnds ? '\n' : '\r');
  for (; j + 16 <= n; j += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + j));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (hits != 0) return j + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
  }
#else
  for (; j + 8 <= n; j += 8) {
    const std::uint64_t word = WordAt(bytes, j);
    if (HasByte(word, '\r') || (lfEnds && HasByte(word, '\n'))) break;
  }
#endif
  while (j < n && bytes[j] != '\r' && !(lfEnds && bytes[j] == '\n')) ++j;
  return j;
}

// Where the line from i ends: the first CR (or LF, when lfEnds) that is not
// the trail of a lead byte (when leads, the bytes being CP932). bytes.size()
// when the piece ends first, one more when it ends between a lead byte and
// its trail. i starts a character. A CP932 candidate is the trail of a lead
// byte exactly when an odd run of lead bytes stands right before it (the byte
// before such a run, or i, ends a character, and each lead byte takes the
// byte after it).
std::size_t LineEnd(std::string_view bytes, std::size_t i, bool lfEnds, bool leads) {
  const std::size_t n = bytes.size();
  const auto isTrail = [&](std::size_t j) {
    std::size_t k = j;
    while (k > i && IsLead(bytes[k - 1])) --k;
    return ((j - k) & 1) != 0;
  };
  for (std::size_t j = i;; ++j) {
    j = NextEndByte(bytes, j, lfEnds);
    if (j >= n) break;
    if (!leads || !isTrail(j)) return j;
  }
  return leads && isTrail(n) ? n + 1 : n;
}

// The length of the longest prefix of text that the encoder's walk of
// Utf8Step ends on exactly; runs of ASCII go by eight bytes at a time.
std::size_t WholeUtf8Prefix(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    for (; i + 8 <= n && (WordAt(text, i) & kHighBits) == 0; i += 8) {
    }
    if (i >= n) break;
    const std::size_t next = i + Utf8Step(static_cast<unsigned char>(text[i]));
    if (next > n) break;
    i = next;
  }
  return i;
}

// Whether the file holds a CR byte (a CP932 trail byte is never one).
bool FileHoldsCr(std::ifstream& in) {
  std::vector<char> piece(Cp932LineReader::kPieceSize);
  bool found = false;
  while (!found && in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    found = std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())).find('\r') != std::string_view::npos;
  }
  in.clear();
  in.seekg(0);
  return found;
}

}  // namespace

LineEnds EndsFor(LineEnds ends, bool holdsCr) {
  if (ends != LineEnds::CrLfOrCrElseLf) return ends;
  return holdsCr ? LineEnds::CrLfOrCr : LineEnds::CrLfCrOrLf;
}

void Cp932LineCutter::Feed(std::string_view bytes) { FeedBytes(bytes, false); }

void Cp932LineCutter::FeedKept(std::string_view bytes) { FeedBytes(bytes, true); }

void Cp932LineCutter::FeedBytes(std::string_view bytes, bool kept) {
  if (!started_ && bytes_ == TextBytes::ProgramText) {
    started_ = true;
    utf8_ = true;
  }
  if (!started_) {
    if (bytes_ == TextBytes::Utf8AfterMark) {
      const std::size_t take = std::min(bytes.size(), kUtf8Bom.size() - head_.size());
      head_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (head_.size() < kUtf8Bom.size()) return;
      utf8_ = head_ == kUtf8Bom;
    }
    started_ = true;
    if (!utf8_) Cut(head_);
    head_.clear();
  }
  kept_ = kept;
  Cut(bytes);
  kept_ = false;
}

void Cp932LineCutter::Finish() {
  if (!started_) {
    utf8_ = bytes_ == TextBytes::ProgramText;
    started_ = true;
    Cut(head_);  // shorter than the mark: CP932
    head_.clear();
  }
  if (!pending_.empty() || overlong_) EndLine({});
  trailDue_ = false;
  lfAfterCr_ = false;
}

bool Cp932LineCutter::TakeLine(std::string& line) {
  if (next_ >= readyLines_.size()) {
    ready_.clear();
    readyLines_.clear();
    next_ = 0;
    return false;
  }
  const ReadyLine& r = readyLines_[next_++];
  // The caller's buffer is reused; clear and append, as the general assign
  // also guards against a source inside the string.
  line.clear();
  line.append((r.kept != nullptr ? r.kept : ready_.data()) + r.start, r.size);
  return true;
}

void Cp932LineCutter::Append(std::string_view bytes) {
  if (overlong_) return;
  if (pending_.size() + bytes.size() > maxLine_) {
    overlong_ = true;
    std::string().swap(pending_);  // its memory goes too
    return;
  }
  pending_.append(bytes);
}

void Cp932LineCutter::EndLine(std::string_view tail) {
  if (overlong_ || pending_.size() + tail.size() > maxLine_) {
    ++skipped_;
    overlong_ = false;
    std::string().swap(pending_);
    return;
  }
  // A line that lies whole in one piece is decoded from it without a copy.
  std::string_view bytes = tail;
  if (!pending_.empty()) {
    pending_.append(tail);
    bytes = pending_;
  }
  const bool asTheyStand = utf8_ || cut_ == CutLines::Bytes;
  if (asTheyStand && kept_ && pending_.empty()) {
    readyLines_.push_back({bytes.data(), 0, bytes.size()});
    return;
  }
  const std::size_t start = ready_.size();
  if (asTheyStand) {
    ready_.append(bytes);
  } else {
    AppendFromCp932(ready_, bytes);
  }
  readyLines_.push_back({nullptr, start, ready_.size() - start});
  pending_.clear();
}

void Cp932LineCutter::Cut(std::string_view bytes) {
  const bool lfEnds = ends_ == LineEnds::CrLfCrOrLf;
  std::size_t i = 0;
  if (trailDue_ && i < bytes.size()) {
    Append(bytes.substr(i++, 1));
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
    const std::size_t j = LineEnd(bytes, i, lfEnds, !utf8_);
    if (j >= bytes.size()) {  // the line goes on in the next piece
      Append(bytes.substr(i));
      trailDue_ = j > bytes.size();  // the piece ends between a lead byte and its trail
      return;
    }
    lfAfterCr_ = bytes[j] == '\r';
    EndLine(bytes.substr(i, j - i));
    i = j + 1;
  }
}

std::function<bool(std::string&)> LinesOfText(std::string_view text, LineEnds ends) {
  ends = EndsFor(ends, text.find('\r') != std::string_view::npos);
  // Fed a piece at a time as lines are taken, so that a text of many short
  // lines never lies in memory as that many strings at once.
  struct State {
    std::string text;
    std::size_t fed = 0;
    Cp932LineCutter cutter;
  };
  auto state = std::make_shared<State>(State{std::string(text), 0, Cp932LineCutter(ends, TextBytes::ProgramText)});
  return [state](std::string& line) {
    while (!state->cutter.TakeLine(line)) {
      if (state->fed > state->text.size()) return false;
      if (state->fed == state->text.size()) {
        state->cutter.Finish();
        ++state->fed;
        continue;
      }
      const std::size_t take = std::min(Cp932LineReader::kPieceSize, state->text.size() - state->fed);
      state->cutter.FeedKept(std::string_view(state->text).substr(state->fed, take));
      state->fed += take;
    }
    return true;
  };
}

Cp932LineReader::Cp932LineReader(const std::string& path, LineEnds ends, TextBytes bytes, std::size_t pieceSize,
                                 CutLines cut)
    : in_(path, std::ios::binary),
      piece_(std::max<std::size_t>(pieceSize, 1)),
      cutter_(ends, bytes, kMaxLineBytes, cut) {
  // A folder opens as a stream, but reading it fails: it is no file to read.
  std::error_code ec;
  open_ = static_cast<bool>(in_) && !std::filesystem::is_directory(path, ec);
  finished_ = !open_;
  if (open_ && ends == LineEnds::CrLfOrCrElseLf) {
    cutter_ = Cp932LineCutter(EndsFor(ends, FileHoldsCr(in_)), bytes, kMaxLineBytes, cut);
  }
}

bool Cp932LineReader::Next(std::string& line) {
  while (!cutter_.TakeLine(line)) {
    if (finished_) return false;
    in_.read(piece_.data(), static_cast<std::streamsize>(piece_.size()));
    const std::streamsize got = in_.gcount();
    // The piece is read again only once every line of it has been taken.
    if (got > 0) cutter_.FeedKept(std::string_view(piece_.data(), static_cast<std::size_t>(got)));
    if (!in_) {
      failed_ = in_.bad();
      cutter_.Finish();
      finished_ = true;
    }
  }
  return true;
}

Cp932Writer::Cp932Writer(const std::string& path, Sync sync, TextBytes bytes)
    : file_(path, sync), encode_(bytes != TextBytes::ProgramText) {}

void Cp932Writer::Write(std::string_view text) {
  if (!encode_) {
    // A long text goes out a piece at a time, never held whole.
    while (!text.empty()) {
      const std::size_t take = std::min(text.size(), kPieceSize - std::min(out_.size(), kPieceSize - 1));
      out_.append(text.substr(0, take));
      text.remove_prefix(take);
      Flush(false);
    }
    return;
  }
  // The character a last text left unfinished takes the first bytes of this
  // one; it is encoded once whole, as the whole text would encode it.
  if (!tail_.empty()) {
    const std::size_t step = Utf8Step(static_cast<unsigned char>(tail_[0]));
    const std::size_t take = std::min(text.size(), step - tail_.size());
    tail_.append(text.substr(0, take));
    text.remove_prefix(take);
    if (tail_.size() < step) return;
    AppendToCp932(out_, tail_);
    tail_.clear();
  }
  // Encoded straight from the text a piece at a time, each piece ending where
  // the encoder's walk of characters does, so a long text is never held whole.
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, kPieceSize);
    const std::size_t whole = WholeUtf8Prefix(piece);
    if (whole == 0) {  // the last bytes start a character not yet complete
      tail_.assign(piece);
      break;
    }
    AppendToCp932(out_, piece.substr(0, whole));
    text.remove_prefix(whole);
    Flush(false);
  }
}

void Cp932Writer::Flush(bool all) {
  if (out_.empty() || (!all && out_.size() < kPieceSize)) return;
  file_.Write(out_);
  out_.clear();
}

bool Cp932Writer::Close() {
  if (!file_.IsOpen()) return false;
  // An unfinished character at the very end encodes as it stands.
  AppendToCp932(out_, tail_);
  tail_.clear();
  Flush(true);
  return file_.Commit();
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  // istream::read turns a failing read into the bad state instead of throwing.
  std::vector<char> piece(Cp932LineReader::kPieceSize);
  do {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
  } while (in);
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadCp932File(const std::string& path) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return FromCp932(*bytes);
}

bool WriteCp932File(const std::string& path, std::string_view text, Sync sync, TextBytes bytes) {
  Cp932Writer out(path, sync, bytes);
  if (!out.IsOpen()) return false;
  out.Write(text);
  return out.Close();
}

}  // namespace tess::text
