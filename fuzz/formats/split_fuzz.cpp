// SplitFields on any text: at most 256 fields, none with an outer space, none
// holding a separator unless it is quoted text (=".." or ".."), and joining
// them again splits back to the same fields; the split into views gives the
// same fields. Split as CP932 bytes, a line gives the fields of its decoded
// text, each field decoding to the decoded line's, and the same line kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "formats/fields.h"
#include "formats/line_kind.h"
#include "formats/text_file.h"
#include "formats/wptplus_reader.h"

using namespace tess::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const FieldArray f = SplitFields(line);
  if (f.Count() < 1 || f.Count() > FieldArray::kMaxFields) std::abort();
  std::string joined = f[1];
  for (int i = 1; i <= f.Count(); ++i) {
    const std::string& field = f[i];
    const bool quoted = (field.starts_with("\"") || field.starts_with("=\"")) && field.size() >= 2 &&
                        field.back() == '"';
    if (!quoted && field.find_first_of(",\t") != std::string::npos) std::abort();
    if (!field.empty() && (field.front() == ' ' || field.back() == ' ')) std::abort();
    if (i > 1) joined += "\t" + field;
  }
  if (!f.TooMany()) {
    const FieldArray again = SplitFields(joined);
    if (again.Count() != f.Count()) std::abort();
    for (int i = 1; i <= f.Count(); ++i) {
      if (again[i] != f[i]) std::abort();
    }
  }
  // The views of a split are the fields a FieldArray holds, and the unquoted
  // view of a field, where there is one, is its unquoted text.
  FieldViews views;
  SplitFields(line, views);
  if (views.Count() != f.Count() || views.TooMany() != f.TooMany()) std::abort();
  for (int i = 1; i <= f.Count(); ++i) {
    if (views[i] != f[i]) std::abort();
    const std::optional<std::string_view> inPlace = UnquotedInPlace(f[i]);
    if (inPlace && *inPlace != UnquoteField(f[i])) std::abort();
  }
  (void)UnquoteField(line);

  std::string decodedRoom, fieldRoom;
  const std::string_view decoded = DecodeLine(line, false, decodedRoom);
  FieldViews text;
  SplitFields(decoded, text);
  if (text.Count() != views.Count() || text.TooMany() != views.TooMany()) std::abort();
  for (int i = 1; i <= text.Count(); ++i) {
    if (DecodeLine(views[i], false, fieldRoom) != text[i]) std::abort();
  }
  if (ClassifyLine(views) != ClassifyLine(text) || StartsSegmentFlag(views) != StartsSegmentFlag(text)) std::abort();
  return 0;
}
