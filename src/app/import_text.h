// The pure steps of the import sources: line ends, path parts, recognising the
// format of a pasted text, the map application's position block, and the safe
// local name of a downloaded document.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::app {

// Kinds that recognition chooses: the ending the pasted text is imported under.
inline constexpr std::string_view kKindStandard = ".tsl";
inline constexpr std::string_view kKindWptPlus = ".txt";
inline constexpr std::string_view kKindMps = ".mps";
inline constexpr std::string_view kKindMapBlock = ".pa";
inline constexpr std::string_view kKindGpx = ".gpx";  // a GPX document, told by its content

// The longest clipboard text a paste takes: twice the largest export of a
// full InternalData. A longer one is refused, so that memory stays bounded.
inline constexpr std::size_t kMaxPasteBytes = 16 * 1024 * 1024;
// The longest clipboard text looked at as a web address.
inline constexpr std::size_t kMaxAddressBytes = 64 * 1024;

// Comparisons of keywords, schemes and endings without regard to letter case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Every line end (CR LF, LF CR, lone CR, lone LF) becomes CR LF; a line end at
// the very end of the text is dropped.
std::string NormalizeLineEnds(std::string_view text);

// The same a piece at a time, for a text too large to copy whole: Feed hands
// out what the piece completes, Finish what is left at the end. Line ends are
// owed until a character follows them and then handed out in bounded pieces,
// so a run of empty lines costs a count, not memory.
class LineEndNormalizer {
 public:
  using Sink = std::function<void(std::string_view)>;
  void Feed(std::string_view piece, const Sink& out);
  void Finish(const Sink& out);

 private:
  void PayOwed(const Sink& out);

  char pending_ = 0;         // the CR or LF that opened a line end not yet closed
  std::size_t owed_ = 0;     // CR LF pairs not yet written
  bool endedInBreak_ = false;  // the last character seen was a CR or LF
};

// The part after the last "\" or "/" (the whole path when there is none), and
// the rest with the separator.
struct PathParts {
  std::string name;
  std::string folder;
};
PathParts SplitPath(std::string_view path);

// The kind of a text given as its lines: the twelve rules applied line by line
// until one line yields a kind; "" when none does. A WPT+ or standard record
// line is never taken for an MPS statement by the words in its fields.
std::string DetectTextFormat(const std::vector<std::string>& lines);
// The same over lines as they come (next puts the next line into its
// argument, false at the end); no line after the deciding one is read.
std::string DetectTextFormat(const std::function<bool(std::string&)>& next);

// The four corner texts of a map block ("DMS" notation): upper-left latitude
// and longitude, lower-right latitude and longitude. nullopt when a line lacks
// its markers.
std::optional<std::vector<std::string>> ParseMapBlock(std::string_view line1, std::string_view line2);

// "TSL" and the counter with at least three digits.
std::string ClipIdent(int counter);

// A name for the document at address inside folder: the last segment of the
// address with separators and leading dots stripped. A name that is empty, or
// would be one of the program's temporary files, or already exists in folder,
// is replaced by a fresh name with the same ending.
std::filesystem::path DownloadPath(const std::filesystem::path& folder, std::string_view address);

// True for the names of the program's own temporary files ("Temp.txt",
// "Temp.mps", "TempClip" with any ending), compared without regard to case.
bool IsTemporaryName(std::string_view name);

}  // namespace tess::app
