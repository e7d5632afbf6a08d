// The conversions between WPT+ text and MPS scripts, as one entry for files
// and as two functions on program text.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "proatlas/wpt_command.h"
#include "work/ordered_work.h"

namespace tess::proatlas {

// The result of ConvertMps when the source cannot be read or the destination
// cannot be written: the caller reports it instead of importing or exporting
// nothing.
inline const std::string kConvertFailed;

// mode "MPS" (any letter case): the WPT+ file source becomes the MPS script
// destination, track times moved by utcOffset hours and track points chosen by
// step. mode "WPT": the script source becomes the WPT+ file destination, route
// points named by originName, destinationName and rpNumbering ("1" up, "2"
// down). now is the local date and time that the outputs carry (script header,
// points without a creation stamp). Returns destination, or kConvertFailed.
// Any other mode does nothing and returns destination. longLines, when given,
// receives the number of source lines too long to read, which were skipped.
// written, when given, receives the script that mode "MPS" encoded into the
// destination (nothing for "WPT"), so that a caller need not decode it again.
std::string ConvertMps(const std::string& source, const std::string& destination,
                       std::string_view mode, std::string_view utcOffset,
                       std::string_view originName, std::string_view destinationName,
                       std::string_view rpNumbering, std::string_view step,
                       std::chrono::local_seconds now, std::size_t* longLines = nullptr,
                       unsigned helpers = work::HelperThreads(), std::string* written = nullptr);

// The conversions work on the calling thread and up to helpers others; the
// output is the same for any number.

// The MPS script of a WPT+ text; lines end in CR LF.
std::string WptTextToMps(std::string_view wpt, long utcOffset, long step,
                         std::chrono::local_seconds now, unsigned helpers = work::HelperThreads());

// The WPT+ text of an MPS script; lines end in CR LF.
std::string MpsTextToWpt(std::string_view script, std::string_view originName,
                         std::string_view destinationName, std::string_view rpNumbering,
                         std::chrono::local_seconds now, unsigned helpers = work::HelperThreads());

// Where a conversion puts its output: the pieces in order.
using TextSink = std::function<void(std::string_view)>;

// The same two conversions over lines as they come (a WPT+ text cut at CR LF,
// CR and LF; a script cut at CR LF and lone CR), writing the output a piece at
// a time: what ConvertMps runs, so that a large file is never held whole.
// cp932Lines: the lines are CP932 bytes as a file holds them, decoded on the
// thread that converts them.
void WptLinesToMps(LineSource wpt, const TextSink& out, long utcOffset, long step,
                   std::chrono::local_seconds now, unsigned helpers = work::HelperThreads(),
                   bool cp932Lines = false);
// cp932Out: the pieces are CP932 bytes, encoded on the thread that converts them.
// cp932Lines: as for WptLinesToMps.
void MpsLinesToWpt(LineSource script, const TextSink& out, std::string_view originName,
                   std::string_view destinationName, std::string_view rpNumbering,
                   std::chrono::local_seconds now, unsigned helpers = work::HelperThreads(),
                   bool cp932Out = false, bool cp932Lines = false);

}  // namespace tess::proatlas
