// Record layouts as tables. A layout is a list of rows in wire order: offset,
// size, converter and field name. One encoder and one decoder walk any table,
// so a layout reads exactly like the record it describes.
//
// Sizes: a fixed size is the field's byte count on the wire; kVariable marks a
// text ended by one 0x00 whose length the bytes decide. Offsets: kFollows puts
// a field right after the terminator of the text before it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "garmin/fields.h"
#include "garmin/packet.h"
#include "text/chars.h"

namespace tess::garmin {

inline constexpr int kVariable = -1;
inline constexpr int kFollows = -1;
// The size byte of a frame holds at most 255.
inline constexpr int kMaxPayload = 255;

template <typename Record>
struct FieldConverter {
  PacketBuffer (*encode)(const Record&);
  void (*decode)(Record&, const PacketBuffer& field);
};

template <typename Record>
struct LayoutRow {
  int offset;
  int size;
  FieldConverter<Record> converter;
  const char* field;
};

namespace layout {

template <typename M>
struct MemberOf;
template <typename R, typename T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};
template <auto M>
using RecordOf = typename MemberOf<decltype(M)>::Record;

// Shift_JIS bytes cut to at most n bytes after the last whole character.
int WholeCharBytes(const PacketBuffer& text, int n);

}  // namespace layout

// ---- converters, one per kind of field ----

template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Byte() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) { return EncodeByte(r.*M); },
          [](R& r, const PacketBuffer& f) { r.*M = DecodeByte(f); }};
}

template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Int16() {
  using R = layout::RecordOf<M>;
  using T = typename layout::MemberOf<decltype(M)>::Type;
  return {[](const R& r) { return EncodeInt16(static_cast<std::int16_t>(r.*M)); },
          [](R& r, const PacketBuffer& f) { r.*M = static_cast<T>(DecodeInt16(f)); }};
}

template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Word() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) { return EncodeWord(r.*M); },
          [](R& r, const PacketBuffer& f) { r.*M = DecodeWord(f); }};
}

template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Longword() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) { return EncodeLongword(r.*M); },
          [](R& r, const PacketBuffer& f) { r.*M = DecodeLongword(f); }};
}

template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Float() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) { return EncodeFloat(r.*M); },
          [](R& r, const PacketBuffer& f) { r.*M = DecodeFloat(f); }};
}

template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Boolean() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) { return EncodeBoolean(r.*M); },
          [](R& r, const PacketBuffer& f) { r.*M = DecodeBoolean(f); }};
}

template <auto Lat, auto Lon>
constexpr FieldConverter<layout::RecordOf<Lat>> LatLon() {
  using R = layout::RecordOf<Lat>;
  return {[](const R& r) { return EncodePosition(r.*Lat, r.*Lon); },
          [](R& r, const PacketBuffer& f) {
            const Position p = DecodePosition(f);
            r.*Lat = p.lat;
            r.*Lon = p.lon;
          }};
}

// 18 raw bytes, one EncodeByte / DecodeByte each.
template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> RawBytes() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) {
            PacketBuffer out;
            const auto& bytes = r.*M;
            for (std::size_t i = 0; i < bytes.size(); ++i) PlaceAt(out, static_cast<int>(i), EncodeByte(bytes[i]));
            return out;
          },
          [](R& r, const PacketBuffer& f) {
            auto& bytes = r.*M;
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = DecodeByte(SliceOf(f, static_cast<int>(i), 1));
          }};
}

// A fixed-width text of N characters. On the wire: the first N bytes of the
// Shift_JIS form of the space-padded N characters (a double-byte character
// that straddles the end is cut in half). Received bytes fill the N-character
// field, cut or padded with spaces; 0x00 bytes stay as U+0000 characters.
template <auto M, int N>
constexpr FieldConverter<layout::RecordOf<M>> FixedText() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) {
            PacketBuffer out = EncodeText(text::FixedWidth(r.*M, N));
            out.Size = static_cast<std::int16_t>(std::min<int>(out.Size, N));
            return out;
          },
          [](R& r, const PacketBuffer& f) { r.*M = text::FixedWidth(DecodeText(f), N); }};
}

// The same field sent with its terminator: N bytes and one 0x00 (the route
// header comment, which nothing follows).
template <auto M, int N>
constexpr FieldConverter<layout::RecordOf<M>> FixedTextEnded() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) {
            PacketBuffer out = EncodeText(text::FixedWidth(r.*M, N));
            for (int i = N; i < static_cast<int>(out.Data.size()); ++i) out.Data[static_cast<std::size_t>(i)] = 0;
            out.Size = static_cast<std::int16_t>(N + 1);
            return out;
          },
          [](R& r, const PacketBuffer& f) { r.*M = text::FixedWidth(DecodeText(f), N); }};
}

// A variable-length text: its Shift_JIS bytes and one 0x00. The decoder is
// given the bytes before the terminator.
template <auto M>
constexpr FieldConverter<layout::RecordOf<M>> Text() {
  using R = layout::RecordOf<M>;
  return {[](const R& r) { return EncodeText(r.*M); },
          [](R& r, const PacketBuffer& f) { r.*M = DecodeText(f); }};
}

// ---- the walkers ----

namespace layout {

// The bytes [offset, offset + length) of a payload; bytes at or past its Size
// read as 0, so a short record never reads stale or foreign bytes.
PacketBuffer FieldBytes(const PacketBuffer& payload, int offset, int length);

// Index of the first 0x00 at or after offset within the payload, or its Size.
int TerminatorAt(const PacketBuffer& payload, int offset);

// A variable text's bytes cut so that it ends at or before kMaxPayload,
// terminator included, after a whole character.
PacketBuffer FitText(PacketBuffer text, int offset);

}  // namespace layout

template <typename Record>
PacketBuffer EncodeRecord(const Record& record, std::span<const LayoutRow<Record>> rows) {
  PacketBuffer out;
  ClearPacket(out);
  int next = 0;
  for (const LayoutRow<Record>& row : rows) {
    const int offset = row.offset == kFollows ? next : row.offset;
    PacketBuffer bytes = row.converter.encode(record);
    if (row.size == kVariable) bytes = layout::FitText(bytes, offset);
    PlaceAt(out, offset, bytes);
    next = offset + bytes.Size;
  }
  return out;
}

template <typename Record>
void DecodeRecord(const PacketBuffer& payload, Record& record, std::span<const LayoutRow<Record>> rows) {
  int next = 0;
  for (const LayoutRow<Record>& row : rows) {
    const int offset = row.offset == kFollows ? next : row.offset;
    if (row.size == kVariable) {
      const int end = layout::TerminatorAt(payload, offset);
      row.converter.decode(record, layout::FieldBytes(payload, offset, end - offset));
      next = end + 1;
    } else {
      row.converter.decode(record, layout::FieldBytes(payload, offset, row.size));
      next = offset + row.size;
    }
  }
}

// The rows of Record's layout, given beside its table in the file of its kind.
template <typename Record>
std::span<const LayoutRow<Record>> WireRows();

// Slot `slot` of a layout's table to and from a payload, through its rows.
template <typename Table>
PacketBuffer EncodeSlot(const Table& table, std::int32_t slot) {
  return EncodeRecord(table[static_cast<std::size_t>(slot)], WireRows<typename Table::value_type>());
}

template <typename Table>
void DecodeSlot(const PacketBuffer& frame, Table& table, std::int32_t slot) {
  DecodeRecord(PayloadOf(frame), table[static_cast<std::size_t>(slot)], WireRows<typename Table::value_type>());
}

}  // namespace tess::garmin
