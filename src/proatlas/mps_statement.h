// One statement of an MPS script as the reader sees it: its kind and the
// attribute values the kind carries, found by a tolerant key search.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tess::proatlas {

inline constexpr std::size_t kMpsSlotCount = 16;
using MpsSlots = std::array<std::string, kMpsSlotCount>;

struct MpsStatement {
  std::string kind;  // "comment", the first word, or empty for an empty statement
  MpsSlots a;        // a[0] is a1 ... a[15] is a16, in the order the kind defines

  void Clear() {
    kind.clear();
    for (auto& slot : a) slot.clear();
  }
};

// Spaces and TABs removed at both ends, as a view into text.
std::string_view BlanksTrimmed(std::string_view text);

// The value of key: the text between the first two double quotes at or after
// the first occurrence of key that has a space, "=", TAB or double quote on
// both sides. Empty when there is no such occurrence or a quote is missing.
std::string GetMpsValue(std::string_view statement, std::string_view key);
// The same value as a view into statement.
std::string_view MpsValueView(std::string_view statement, std::string_view key);
// MpsValueView of each of keys into values (as many), found in one walk of
// the statement that jumps over each quoted value: a long pos value is passed
// once, not once for every key. Over CP932 bytes the values are the bytes of
// the values of the decoded statement, since no byte a character is decoded
// from reads as a quote or a key's delimiter.
void MpsValueViews(std::string_view statement, std::span<const std::string_view> keys,
                   std::span<std::string_view> values);

// The first bare word after the first occurrence of key; separators are space,
// TAB, double quote, ";" and "=".
std::string GetMpsWord(std::string_view statement, std::string_view key);

// The kind ParseMpsStatement gives text: "comment", else the first word.
std::string MpsStatementKind(std::string_view text);

// Sets statement.kind and fills the slots of that kind from text. Slots the kind
// does not define keep their values; a kind outside the table empties all.
void ParseMpsStatement(std::string_view text, MpsStatement& statement);

}  // namespace tess::proatlas
