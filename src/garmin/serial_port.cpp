/*
 * Parses the settings string and derives line timing from it, plus the fallback wait for ports
 * without a known rate. ParseSerialSettings splits at commas and checks field by field, giving
 * nothing at the first bad one; CharacterSeconds then falls back to the defaults.
 */
#include "garmin/serial_port.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace tess::garmin {
namespace {

std::string_view Strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<int> WholeNumber(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole field must be consumed: "1.5" stops at the point and is refused.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

bool SerialPort::WaitForBytes(int count, double maxSeconds) {
  static_cast<void>(count);
  // Rounded up, so that a wait of 0.0004 s becomes 1 ms instead of 0.
  return WaitForInput(static_cast<int>(std::ceil(maxSeconds * 1000.0)));
}

std::optional<SerialSettings> ParseSerialSettings(const std::string& text) {
  std::vector<std::string_view> fields;
  std::string_view rest(text);
  for (;;) {
    auto comma = rest.find(',');
    // A trailing comma still adds an empty field, so "9600,N,8," has four fields and fails at the
    // stop bits.
    fields.push_back(Strip(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (fields.size() != 4) return std::nullopt;

  SerialSettings s;
  auto baud = WholeNumber(fields[0]);
  // A positive rate also keeps the division in CharacterSeconds valid.
  if (!baud || *baud <= 0) return std::nullopt;
  s.baud = *baud;

  if (fields[1].size() != 1) return std::nullopt;
  char p = fields[1][0];
  if (p >= 'a' && p <= 'z') p = static_cast<char>(p - 'a' + 'A');
  if (p != 'N' && p != 'E' && p != 'O') return std::nullopt;
  s.parity = p;

  auto data = WholeNumber(fields[2]);
  if (!data || *data < 5 || *data > 8) return std::nullopt;
  s.dataBits = *data;

  auto stop = WholeNumber(fields[3]);
  if (!stop || (*stop != 1 && *stop != 2)) return std::nullopt;
  s.stopBits = *stop;
  return s;
}

double CharacterSeconds(const std::string& settings) {
  const SerialSettings s = ParseSerialSettings(settings).value_or(SerialSettings{});
  // The leading 1 is the start bit: "9600,N,8,1" gives 1 + 8 + 0 + 1 = 10 bits, about 1.04 ms.
  const int bits = 1 + s.dataBits + (s.parity != 'N' ? 1 : 0) + s.stopBits;
  return static_cast<double>(bits) / s.baud;
}

}  // namespace tess::garmin
