/*
 * Checks how ParseCli turns an argument list into CliOptions: settings for the simulated device go
 * to o.sim, the track flag form to o.data, and the two paths to the options themselves. It returns
 * false and fills the error text when an argument is refused. The tests cover one long valid
 * command line, a list of single mistakes and the values of one enumerated option.
 */
#include "sim/cli.h"

#include <gtest/gtest.h>

#include <optional>

namespace tess::sim {
namespace {

TEST(ParseCli, ReadsEveryOption) {
  CliOptions o;
  std::string error;
  // Covers both spellings, a value after a space and one after an equals sign. A repeated
  // description adds a line instead of replacing the first. Switches such as --strict take no
  // value, so the next word must be read as an option.
  ASSERT_TRUE(ParseCli({"--model", "gps3", "--product-id=72", "--description", "GPS III", "--description", "x",
                        "--baud", "9600", "--latency", "200", "--corrupt-every", "3", "--drop-packet", "2",
                        "--silent-after", "4", "--strict", "--ack-gap", "40", "--chunk", "16", "--nmea",
                        "--noise", "0.001", "--seed", "5", "--link", "/tmp/gps", "--log", "/tmp/log"},
                       o, error))
      << error;
  EXPECT_EQ(o.sim.model, "gps3");
  EXPECT_EQ(o.sim.productId, 72);
  EXPECT_EQ(o.sim.description, (std::vector<std::string>{"GPS III", "x"}));
  EXPECT_EQ(o.sim.baud, 9600);
  EXPECT_EQ(o.sim.latencyMs, 200);
  EXPECT_EQ(o.sim.corruptEvery, 3);
  EXPECT_EQ(o.sim.dropPacket, 2);
  EXPECT_EQ(o.sim.silentAfter, 4);
  EXPECT_TRUE(o.sim.strict);
  EXPECT_EQ(o.sim.ackGapMs, 40);
  EXPECT_EQ(o.sim.chunkMs, 16);
  EXPECT_TRUE(o.sim.nmea);
  EXPECT_DOUBLE_EQ(o.sim.noise, 0.001);
  EXPECT_EQ(o.sim.seed, 5u);
  EXPECT_EQ(o.linkPath, "/tmp/gps");
  EXPECT_EQ(o.logPath, "/tmp/log");
}

TEST(ParseCli, RefusesBadInput) {
  // Legend: each line is wrong in one way.
  const std::vector<std::vector<std::string>> bad = {
      {"--model", "gps99"},      // unknown model
      {"--baud", "fast"},        // not a number
      {"--latency", "-5"},       // negative
      {"--product-id", "70000"}, // does not fit 16 bits
      {"--corrupt-every"},       // value missing
      {"--colour"},              // unknown option
      {"--noise", "1.5"},        // not a probability
      {"--chunk", "0"},          // a burst every 0 ms
  };
  // The product id row uses 70000 because 16 bits end at 65535.
  for (const auto& args : bad) {
    CliOptions o;
    std::string error;
    EXPECT_FALSE(ParseCli(args, o, error)) << args[0];
    // A refusal must also give a reason.
    EXPECT_FALSE(error.empty());
  }
}

TEST(ParseCli, ReadsTheTrackFlagForms) {
  // Legend: the value, the form it selects (nullopt: refused).
  const std::vector<std::pair<std::string, std::optional<TrackFlags>>> cases = {
      {"none", TrackFlags::None}, {"wrapped", TrackFlags::Wrapped}, {"all", std::nullopt}, {"", std::nullopt}};
  for (const auto& [value, form] : cases) {
    CliOptions o;
    std::string error;
    // An empty value is refused like an unknown word; it does not fall back to a default form.
    EXPECT_EQ(ParseCli({"--track-flags", value}, o, error), form.has_value()) << value;
    if (form) {
      EXPECT_EQ(o.data.trackFlags, *form) << value;
    }
  }
}

TEST(CliHelp, ListsTheModels) { EXPECT_NE(CliHelp().find("gps12cx"), std::string::npos); }

}  // namespace
}  // namespace tess::sim
