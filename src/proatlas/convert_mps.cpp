#include "proatlas/convert_mps.h"

#include <cmath>
#include <optional>

#include "proatlas/script_file.h"
#include "text/chars.h"
#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// The leading number of an option text as a whole number, 0 when there is none
// or it is out of range.
long OptionNumber(std::string_view text) {
  return text::ToInt32(text::NumericPrefix(text)).value_or(0);
}

}  // namespace

std::string ConvertMps(const std::string& source, const std::string& destination,
                       std::string_view mode, std::string_view utcOffset,
                       std::string_view originName, std::string_view destinationName,
                       std::string_view rpNumbering, std::string_view step,
                       std::chrono::local_seconds now) {
  const bool to_mps = text::EqualsNoCase(mode, "MPS");
  if (!to_mps && !text::EqualsNoCase(mode, "WPT")) return destination;
  const std::optional<std::string> input = ReadCp932File(source);
  if (!input) return kConvertFailed;
  const std::string output =
      to_mps ? WptTextToMps(*input, OptionNumber(utcOffset), OptionNumber(step), now)
             : MpsTextToWpt(*input, originName, destinationName, rpNumbering, now);
  if (!WriteCp932File(destination, output)) return kConvertFailed;
  return destination;
}

}  // namespace tess::proatlas
