/*
 * Turns command-line arguments into a CliOptions and renders the help text, both from one static
 * table. A row pairs an option's name and help line with a function that checks the value and
 * stores it. ParseCli splits an argument into name and value, finds the row and runs that
 * function; the limits live in the rows, through ToInt, ToRate and ParseRoutes. A row may store a
 * value before refusing it, so the options are fit for use only when ParseCli returns true.
 */
#include "sim/cli.h"

#include <charconv>
#include <functional>
#include <limits>

namespace tess::sim {
namespace {

// Leaves out untouched unless the whole text is a decimal integer within lo..hi, both ends
// included. from_chars takes a minus sign but no plus sign and no leading blank, so "-5" can pass
// while "+5" and " 5" fail.
bool ToInt(const std::string& text, int& out, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Comparing end with the end of the text refuses trailing characters: "12x" stops at the x and
  // fails. A number too large for int is reported through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A probability written as a decimal number from 0 to 1.
bool ToRate(const std::string& text, double& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The range test is a negated conjunction because from_chars also parses "nan", for which both
  // comparisons are false; v < 0 || v > 1 would let it through.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v >= 0.0 && v <= 1.0)) return false;
  out = v;
  return true;
}

// One row of the table. A non-null value has two uses: ParseCli then requires an argument, and the
// help shows it after the name.
struct Option {
  const char* name;
  const char* value;  // nullptr: a flag without value
  const char* help;
  // Applies the value; false when it is not acceptable.
  std::function<bool(CliOptions&, const std::string&)> apply;
};

// Builds the apply function for an int member of SimOptions. The member pointer selects the field
// when the function runs, so one lambda serves --baud as well as --latency, with the limits copied
// into the closure.
std::function<bool(CliOptions&, const std::string&)> IntInto(int SimOptions::*field, int lo, int hi) {
  return [field, lo, hi](CliOptions& o, const std::string& v) { return ToInt(v, o.sim.*field, lo, hi); };
}

// Built on the first call and kept until the program ends, so ParseCli can hold a pointer to a
// row. The order of the rows is the order of the help lines.
const std::vector<Option>& Table() {
  static const std::vector<Option> table = {
      {"--model", "NAME", "etrex, emap, gps12, gps12xl, gps48, gps2plus, gps12cx, gps3, gps3plus (default etrex)",
       [](CliOptions& o, const std::string& v) {
         // The name is stored even when FindModel does not know it; the false return is what keeps
         // it from being used.
         o.sim.model = v;
         return FindModel(v) != nullptr;
       }},
      {"--product-id", "N", "product id sent instead of the model's",
       [](CliOptions& o, const std::string& v) {
         int id = 0;
         // The limits are those of int16_t, so the cast that follows cannot change the value.
         // Negative ids are accepted.
         if (!ToInt(v, id, -32768, 32767)) return false;
         o.sim.productId = static_cast<std::int16_t>(id);
         return true;
       }},
      {"--description", "TEXT", "a text of the product data instead of the model's (repeat for a second text)",
       [](CliOptions& o, const std::string& v) {
         // Appends, where an option such as --baud overwrites: a second --description adds a text,
         // a second --baud replaces the first.
         o.sim.description.push_back(v);
         return true;
       }},
      {"--baud", "N", "pace the bytes sent as a line at N bit/s (default: no pacing)",
       IntInto(&SimOptions::baud, 1, 4'000'000)},
      {"--latency", "MS", "think time before each answer", IntInto(&SimOptions::latencyMs, 0, 60'000)},
      {"--corrupt-every", "N", "flip a byte in every Nth packet sent (ACK and NAK aside)",
       IntInto(&SimOptions::corruptEvery, 1, std::numeric_limits<int>::max())},
      {"--drop-packet", "N", "lose the Nth packet sent, once", IntInto(&SimOptions::dropPacket, 1, std::numeric_limits<int>::max())},
      {"--silent-after", "N", "answer nothing after N packets received",
       IntInto(&SimOptions::silentAfter, 1, std::numeric_limits<int>::max())},
      {"--strict", nullptr, "resend a packet not ACKed within 1 s, up to 3 times",
       [](CliOptions& o, const std::string&) {
         o.sim.strict = true;
         return true;
       }},
      {"--ack-gap", "MS", "pause before each packet: between an ACK and the answer, and after the host's ACK",
       IntInto(&SimOptions::ackGapMs, 0, 60'000)},
      {"--chunk", "MS", "hand bytes to the host in bursts every MS, as a USB adapter's latency timer does",
       IntInto(&SimOptions::chunkMs, 1, 10'000)},
      {"--nmea", nullptr, "a receiver left in NMEA mode: sentences every second, Garmin packets unanswered",
       [](CliOptions& o, const std::string&) {
         o.sim.nmea = true;
         return true;
       }},
      {"--noise", "RATE", "a noisy line: each byte, both ways, flipped, lost or preceded by a stray one at RATE (0..1)",
       [](CliOptions& o, const std::string& v) { return ToRate(v, o.sim.noise); }},
      {"--seed", "N", "seed of the noise (default 1)",
       [](CliOptions& o, const std::string& v) {
         int seed = 0;
         if (!ToInt(v, seed, 0, std::numeric_limits<int>::max())) return false;
         o.sim.seed = static_cast<unsigned>(seed);
         return true;
       }},
      {"--link", "PATH", "make PATH a symbolic link to the pseudo-terminal",
       [](CliOptions& o, const std::string& v) {
         o.linkPath = v;
         return !v.empty();
       }},
      {"--log", "FILE", "write every frame of both directions in hex to FILE",
       [](CliOptions& o, const std::string& v) {
         o.logPath = v;
         return !v.empty();
       }},
      {"--waypoints", "N", "hold N generated waypoints (at most 1999)",
       [](CliOptions& o, const std::string& v) { return ToInt(v, o.data.waypoints, 0, 1999); }},
      {"--routes", "R:P", "hold R generated routes of P points each (at most 79:99)",
       [](CliOptions& o, const std::string& v) {
         // The limits are tested on the fields ParseRoutes was given to fill, and the order of the
         // && keeps them from being looked at when it fails. 80:10 is refused for its number of
         // routes.
         return ParseRoutes(v, o.data.routes, o.data.routePoints) && o.data.routes <= 79 && o.data.routePoints <= 99;
       }},
      {"--track", "N", "hold a generated track log of N points (at most 29999)",
       [](CliOptions& o, const std::string& v) { return ToInt(v, o.data.trackPoints, 0, 29999); }},
      {"--track-flags", "FORM", "none (no point carries new_trk) or wrapped (the first segment lost its flag)",
       [](CliOptions& o, const std::string& v) {
         // The match is exact and case-sensitive; another word leaves trackFlags as it was and is
         // reported as a bad value.
         if (v == "none") o.data.trackFlags = TrackFlags::None;
         else if (v == "wrapped") o.data.trackFlags = TrackFlags::Wrapped;
         else return false;
         return true;
       }},
      {"--dump", "FILE", "write what a host uploads to FILE, one readable line per record",
       [](CliOptions& o, const std::string& v) {
         o.dumpPath = v;
         return !v.empty();
       }},
      {"--replay", "FILE", "answer as the receiver of a traffic log did (a --log or TESSALORAN_LOG file)",
       [](CliOptions& o, const std::string& v) {
         o.replayPath = v;
         return !v.empty();
       }},
      {"--help", nullptr, "this text",
       [](CliOptions& o, const std::string&) {
         // Sets a flag and lets parsing go on, so a bad option after --help is still an error.
         o.help = true;
         return true;
       }},
  };
  return table;
}

}  // namespace

// Walks the arguments once from left to right and stops at the first failure, with the earlier
// ones already applied to options. An empty list succeeds and changes nothing.
bool ParseCli(const std::vector<std::string>& args, CliOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=', so --log=a=b gives the value "a=b". In --baud=9600 the '=' is at
    // index 6, which leaves the name --baud and the value 9600.
    if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Option* option = nullptr;
    for (const auto& o : Table()) {
      if (name == o.name) option = &o;
    }
    if (option == nullptr) {
      error = "unknown option " + args[i];
      return false;
    }
    if (option->value != nullptr && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs " + option->value;
        return false;
      }
      // Takes the next argument as it stands, even with a leading dash, which lets --product-id -5
      // work. The increment keeps the loop from reading the value as an option.
      value = args[++i];
    }
    if (!option->apply(options, value)) {
      error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  return true;
}

std::string CliHelp() {
  std::string out =
      "garmin-sim: a Garmin serial receiver on a pseudo-terminal.\n"
      "Prints the terminal's path on the first line, then serves until interrupted.\n\n";
  for (const auto& o : Table()) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Pads the left column to 24 characters so that the help texts line up. The size test is
    // needed because resize would cut a longer entry short. The entry for --chunk MS has 12
    // characters with its indent and gets 12 blanks.
    if (left.size() < 24) left.resize(24, ' ');
    out += left + " " + o.help + "\n";
  }
  return out;
}

}  // namespace tess::sim
