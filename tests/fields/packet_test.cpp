#include "garmin/packet.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tess::garmin {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Packet, PayloadOfReadsTheDeclaredSize) {
  // DLE, Pid_Records, size 2, payload 10 03, checksum, DLE ETX
  const PacketBuffer frame = PacketOf(Bytes{0x10, 0x1B, 0x02, 0x10, 0x03, 0xD0, 0x10, 0x03});
  EXPECT_EQ(BytesOf(PayloadOf(frame)), (Bytes{0x10, 0x03}));
  EXPECT_EQ(PayloadOf(PacketOf(Bytes{0x10, 0x06, 0x00, 0xFA, 0x10, 0x03})).Size, 0);
}

TEST(Packet, PayloadOfTheLargestSizeStaysInside) {
  PacketBuffer frame;
  frame.Data[2] = 255;
  frame.Data[255] = 0x77;
  const PacketBuffer p = PayloadOf(frame);
  EXPECT_EQ(p.Size, 255);
  EXPECT_EQ(p.Data[252], 0x77);
  EXPECT_EQ(p.Data[253], 0);  // past the area: zero
}

TEST(Packet, SliceOf) {
  const PacketBuffer p = PacketOf(Bytes{1, 2, 3, 4, 5});
  // legend: offset, length -> bytes
  struct Case { int offset, length; Bytes want; } cases[] = {
      {0, 2, {1, 2}},
      {3, 2, {4, 5}},
      {4, 3, {5, 0, 0}},      // past Size: the zero bytes of the area
      {2, 0, {}},
      {254, 4, {0, 0, 0, 0}}, // past the area: zeros, no overrun
      {-1, 2, {0, 1}},
      {std::numeric_limits<int>::max(), 2, {0, 0}},  // far offsets: zeros, no overflow
      {std::numeric_limits<int>::min(), 2, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BytesOf(SliceOf(p, c.offset, c.length)), c.want) << c.offset << "," << c.length;
  }
}

TEST(Packet, PlaceAtGrowsTheSize) {
  PacketBuffer dest;
  PlaceAt(dest, 2, PacketOf(Bytes{7, 8}));
  EXPECT_EQ(BytesOf(dest), (Bytes{0, 0, 7, 8}));
  PlaceAt(dest, 0, PacketOf(Bytes{1}));  // inside: the size stays
  EXPECT_EQ(BytesOf(dest), (Bytes{1, 0, 7, 8}));
  PlaceAt(dest, 3, PacketOf(Bytes{9, 9, 9}));  // overwrites and grows
  EXPECT_EQ(BytesOf(dest), (Bytes{1, 0, 7, 9, 9, 9}));
  PlaceAt(dest, 8, PacketBuffer{});  // no bytes, but the size reaches the offset
  EXPECT_EQ(BytesOf(dest), (Bytes{1, 0, 7, 9, 9, 9, 0, 0}));
  PlaceAt(dest, 300, PacketBuffer{});  // never past the area
  EXPECT_EQ(dest.Size, 256);
}

TEST(Packet, PlaceAtDropsBytesPastTheArea) {
  PacketBuffer dest;
  PlaceAt(dest, 254, PacketOf(Bytes{1, 2, 3, 4}));
  EXPECT_EQ(dest.Size, 256);
  EXPECT_EQ(dest.Data[254], 1);
  EXPECT_EQ(dest.Data[255], 2);
  PlaceAt(dest, std::numeric_limits<int>::max(), PacketOf(Bytes{5}));  // dropped, no overflow
  EXPECT_EQ(dest.Size, 256);
  EXPECT_EQ(dest.Data[255], 2);
}

TEST(Packet, ClearPacket) {
  PacketBuffer p = PacketOf(Bytes{1, 2, 3});
  p.Data[200] = 5;
  ClearPacket(p);
  EXPECT_EQ(p.Size, 0);
  for (auto b : p.Data) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace tess::garmin
