// The shared text helpers that every file conversion leans on, each against
// the C library doing a comparable job on the same input: the general number
// form against snprintf("%.15G"), a digit pattern against snprintf("%04.1f"),
// a degree conversion against two snprintf calls, and the CP932 codec against
// plain iconv over the same bytes (a script: mostly ASCII, some Japanese).
// Prints nanoseconds per call and the ratio (below 1 is faster than libc).
#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "geo/degree_text.h"
#include "text/codec.h"
#include "text/number_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// Best of five runs of n calls, in nanoseconds per call.
double NsPerCall(int n, const std::function<void(int)>& call) {
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) call(i);
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / n);
  }
  return best;
}

std::size_t sink = 0;  // keeps results alive

void Report(const char* what, double ours, const char* libc_what, double libc) {
  std::printf("%-30s %8.1f ns   %-32s %8.1f ns   ratio %.2f\n", what, ours, libc_what, libc, ours / libc);
}

std::string ScriptText() {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text += "\t\tpoint\toid=\"" + std::to_string(i) + "\"\r\n\t\t\t\tgid=\"5135\"\r\n\t\t\t\tpos=\"35/40/12.3,139/45/06.7\"\r\n";
    text += i % 10 == 0 ? "\t\t\t\tstr=\"[WP]東京タワー\";\r\n" : "\t\t\t\tstr=\"End\";\r\n";
  }
  return text;
}

// The same conversion with one iconv descriptor for the whole text.
std::size_t PlainIconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  std::vector<char> out(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char* dst = out.data();
  std::size_t room = out.size();
  iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  return out.size() - room;
}

}  // namespace

int main() {
  using namespace tess;
  // The decoder's table is taken from iconv at the first text that needs it.
  const auto first = Clock::now();
  sink += text::FromCp932(std::string_view("\x93\x8C")).size();
  std::printf("first CP932 decode (builds the table): %.2f ms\n",
              std::chrono::duration<double, std::milli>(Clock::now() - first).count());
  constexpr int kCalls = 200000;
  std::vector<double> values;
  for (int i = 0; i < 1000; ++i) values.push_back(35.0 + i * 0.0123456789 + i / 7.0);
  auto value = [&](int i) { return values[static_cast<std::size_t>(i) % values.size()]; };
  char buf[64];

  Report("GeneralNumber", NsPerCall(kCalls, [&](int i) { sink += text::GeneralNumber(value(i)).size(); }),
         "snprintf %.15G", NsPerCall(kCalls, [&](int i) { sink += std::snprintf(buf, sizeof buf, "%.15G", value(i)); }));
  Report("DigitPattern 00.0", NsPerCall(kCalls, [&](int i) { sink += text::DigitPattern(value(i), "00.0").size(); }),
         "snprintf %04.1f", NsPerCall(kCalls, [&](int i) { sink += std::snprintf(buf, sizeof buf, "%04.1f", value(i)); }));

  std::vector<std::string> dms;
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(buf, sizeof buf, "%d.%02d%02d%02d", 35 + i % 3, i % 60, (i * 7) % 60, i % 100);
    dms.emplace_back(buf);
  }
  Report("ConvertDegreeText DMS to MPS",
         NsPerCall(kCalls, [&](int i) { sink += geo::ConvertDegreeText(dms[static_cast<std::size_t>(i) % 1000], "DMS", "MPS").size(); }),
         "2 x snprintf %d/%02d/%04.1f", NsPerCall(kCalls, [&](int i) {
           sink += std::snprintf(buf, sizeof buf, "%d/%02d/%04.1f", 35, i % 60, value(i));
           sink += std::snprintf(buf, sizeof buf, "%d/%02d/%04.1f", 139, i % 60, value(i));
         }));

  const std::string utf8 = ScriptText();
  const std::string cp932 = text::ToCp932String(utf8);
  constexpr int kTexts = 200;
  Report("FromCp932, per KiB", NsPerCall(kTexts, [&](int) { sink += text::FromCp932(cp932).size(); }) * 1024 / static_cast<double>(cp932.size()),
         "iconv CP932 to UTF-8", NsPerCall(kTexts, [&](int) { sink += PlainIconv("UTF-8", "CP932", cp932); }) * 1024 / static_cast<double>(cp932.size()));
  Report("ToCp932, per KiB", NsPerCall(kTexts, [&](int) { sink += text::ToCp932(utf8).size(); }) * 1024 / static_cast<double>(utf8.size()),
         "iconv UTF-8 to CP932", NsPerCall(kTexts, [&](int) { sink += PlainIconv("CP932", "UTF-8", utf8); }) * 1024 / static_cast<double>(utf8.size()));
  const std::string name = "東京タワー";
  const std::string name_cp932 = text::ToCp932String(name);
  Report("FromCp932, short Japanese text", NsPerCall(kCalls, [&](int) { sink += text::FromCp932(name_cp932).size(); }),
         "iconv_open, iconv, iconv_close", NsPerCall(kCalls, [&](int) { sink += PlainIconv("UTF-8", "CP932", name_cp932); }));
  Report("ToCp932, short Japanese text", NsPerCall(kCalls, [&](int) { sink += text::ToCp932(name).size(); }),
         "iconv_open, iconv, iconv_close", NsPerCall(kCalls, [&](int) { sink += PlainIconv("CP932", "UTF-8", name); }));
  return sink == 0 ? 1 : 0;
}
