#include <gtest/gtest.h>

#include "garmin/serial_port.h"

namespace tess::garmin {
namespace {

TEST(ParseSerialSettings, ReadsTheFourFields) {
  auto s = ParseSerialSettings("9600,N,8,1");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->baud, 9600);
  EXPECT_EQ(s->parity, 'N');
  EXPECT_EQ(s->dataBits, 8);
  EXPECT_EQ(s->stopBits, 1);
  auto t = ParseSerialSettings(" 4800 , e , 7 , 2 ");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->baud, 4800);
  EXPECT_EQ(t->parity, 'E');
  EXPECT_EQ(t->dataBits, 7);
  EXPECT_EQ(t->stopBits, 2);
}

TEST(ParseSerialSettings, RefusesWhatIsMalformed) {
  // Legend: each text breaks one field or the shape of the string.
  const char* malformed[] = {
      "",             // nothing
      "9600,N,8",     // a field missing
      "9600,N,8,1,1", // a field too many
      "96OO,N,8,1",   // rate not a number
      "0,N,8,1",      // no rate
      "9600,X,8,1",   // unknown parity
      "9600,N,9,1",   // nine data bits
      "9600,N,8,1.5", // one and a half stop bits
      "9600,,8,1",    // empty parity
  };
  for (const char* text : malformed) EXPECT_FALSE(ParseSerialSettings(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace tess::garmin
