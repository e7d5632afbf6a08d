/*
 * Checks the reading of MPS scripts step by step: text is cut into lines, lines are gathered into
 * statements, values are looked up by key, and a statement is sorted into a kind and numbered
 * slots. Line breaks remain inside a gathered statement, so the lookups and the parser are also
 * tried on texts that contain them. Most tests are tables whose legend names the failing case. The
 * last one reads the same statements as CP932 bytes and as decoded text and compares the two.
 */
#include "proatlas/mps_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proatlas/mps_statement.h"
#include "text/codec.h"

namespace {

using namespace tess::proatlas;

// Reads before it asks for the end, so an empty script still gives one statement, an empty one, as
// the table expects.
std::vector<std::string> Statements(const std::string& script) {
  MpsScriptLines lines(script);
  std::vector<std::string> out;
  do {
    out.push_back(ReadMpsStatement(lines));
  } while (!lines.AtEnd());
  return out;
}

// Starts from a fresh statement, so slots that the kind does not set read as empty. The test about
// kept values passes its own statement instead.
MpsStatement Parse(const std::string& text) {
  MpsStatement st;
  ParseMpsStatement(text, st);
  return st;
}

// The CR LF at the end closes the last line and opens no further empty one, so three reads reach
// the end.
TEST(MpsScriptLines, CrLfAndLoneCrEndLinesButLoneLfStays) {
  MpsScriptLines lines("a\r\nb\rc\nd\r\n");
  EXPECT_EQ(lines.ReadLine(), "a");
  EXPECT_EQ(lines.ReadLine(), "b");
  EXPECT_EQ(lines.ReadLine(), "c\nd");
  EXPECT_TRUE(lines.AtEnd());
}

// The list holds all statements of the script in order, so one too many fails as well as one
// missing.
struct ReadCase {
  const char* legend;
  const char* script;
  std::vector<std::string> statements;
};

TEST(ReadMpsStatement, Table) {
  // A statement ends at a line closing with a semicolon, at a comment line even without one, or at
  // the end of the script. For the comma case, "1,2," takes the trimmed "3,4," and then "5,6" with
  // no break between them, giving "1,2,3,4,5,6". A lone LF ends no line, so nothing is trimmed or
  // joined there even after a comma.
  const ReadCase cases[] = {
      {"one line with ;", "\t\tkanji\tcode=\"sjis\";\r\n", {"\t\tkanji\tcode=\"sjis\";"}},
      {"block lines joined with CR LF, raw indentation kept",
       "\t\tgroup\tgid=\"1\"\r\n\t\t\t\tgname=\"G\";\r\n",
       {"\t\tgroup\tgid=\"1\"\r\n\t\t\t\tgname=\"G\";"}},
      {"after a comma the trimmed line is joined directly, also the closing one",
       "point pos=\"1,2,\r\n\t3,4,\r\n  5,6\";\r\n", {"point pos=\"1,2,3,4,5,6\";"}},
      {"blank lines are skipped; a TAB-only line is not blank",
       "a\r\n   \r\n\t\r\nb;\r\n", {"a\r\n\t\r\nb;"}},
      {"a comment line ends what was pending, which is lost",
       "line oid=\"1\"\r\n// note\r\ngid=\"2\";\r\n", {"// note", "gid=\"2\";"}},
      {"a comment line after blanks is returned raw", "  \t//Header;\r\n", {"  \t//Header;"}},
      {"a script ending without ; returns what is pending", "a\r\nb", {"a\r\nb"}},
      {"an empty script gives one empty statement", "", {""}},
      {"a lone LF inside a value stays in the line", "line pos=\"1,2,\n3,4\";\r\n",
       {"line pos=\"1,2,\n3,4\";"}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Statements(c.script), c.statements) << c.legend;
}

// CR and LF do not count as blanks, so they also shield any blanks that lie behind them.
TEST(BlanksTrimmed, SpacesAndTabsAtBothEnds) {
  EXPECT_EQ(BlanksTrimmed(" \t a b \t "), "a b");
  EXPECT_EQ(BlanksTrimmed("\t\t"), "");
  EXPECT_EQ(BlanksTrimmed("\r\nx\r\n"), "\r\nx\r\n");
}

struct ValueCase {
  const char* legend;
  const char* statement;
  const char* key;
  const char* value;
};

// A missing key, a missing quote and an empty value all give an empty text, so a caller cannot
// tell them apart. A line break does not count as a delimiter before a key; keys on the further
// lines of a block are found because those lines are indented.
TEST(GetMpsValue, Table) {
  const ValueCase cases[] = {
      {"plain", "point oid=\"7\";", "oid", "7"},
      {"key after a TAB", "\t\tpoint\toid=\"7\"", "oid", "7"},
      {"no delimiter before: gid inside xgid is skipped", "x xgid=\"1\" gid=\"2\";", "gid", "2"},
      {"no delimiter after: str inside strformat is skipped", "p strformat=\"r\" str=\"s\";", "str", "s"},
      {"key with =", "mapserver script ver=\"1.0\";", "ver=", "1.0"},
      {"url= does not match urltype", "message urltype=\"a\" url=\"u\";", "url=", "u"},
      {"missing key", "point oid=\"1\";", "info", ""},
      {"missing closing quote", "point oid=\"1;", "oid", ""},
      {"no quote at all", "point oid=1;", "oid", ""},
      {"a key right after a line break is not found", "point\r\noid=\"1\";", "oid", ""},
      {"a key inside another attribute's value is no key",
       "point str=\"a pos b\" pos=\"1,2\";", "pos", "1,2"},
      {"nor after an equals sign inside a value", "point str=\"[WP]a=info\" info=\"i\";", "info", "i"},
      {"the first delimited occurrence outside the values wins", "point pos=\"1,2\" pos=\"3,4\";", "pos", "1,2"},
      {"empty value", "point oid=\"\";", "oid", ""},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(GetMpsValue(c.statement, c.key), c.value) << c.legend;
    // The one walk for several keys finds the same, whatever the keys beside it.
    const std::string_view keys[] = {"pos", c.key, "oid", "\"", ""};
    // The answer for keys[k] arrives in values[k]. The same key may stand in the list twice, as
    // "oid" or "pos" does in several cases, and both places must be filled. The views own no
    // characters, but the statements are literals and outlive them.
    std::string_view values[std::size(keys)];
    MpsValueViews(c.statement, keys, values);
    for (std::size_t k = 0; k < std::size(keys); ++k)
      EXPECT_EQ(values[k], MpsValueView(c.statement, keys[k])) << c.legend << ", key " << keys[k];
    // Index 1 is the place of the key under test, which ties the walk to the expected value and
    // not just to the single lookup.
    EXPECT_EQ(values[1], c.value) << c.legend;
  }
}

// Unlike the value lookup this needs no quotes. Space, TAB, the equals sign and the semicolon all
// end a word: "pos" stops at its equals sign, and "disp;" has no word left after the key.
TEST(GetMpsWord, SkipsSeparatorsAndStopsAtTheNext) {
  EXPECT_EQ(GetMpsWord("\t\tdisp\tall ;", "disp"), "all");
  EXPECT_EQ(GetMpsWord("disp pos=\"1,2\";", "disp"), "pos");
  EXPECT_EQ(GetMpsWord("disp;", "disp"), "");
  EXPECT_EQ(GetMpsWord("kanji code=sjis;", "code"), "sjis");
  EXPECT_EQ(GetMpsWord("nothing", "disp"), "");
}

// An attribute's slot depends on its name and not on its place in the text: the fourth attribute
// here lands in a[9] and the fifth in a[13].
TEST(ParseMpsStatement, GroupOverIndentedLines) {
  const MpsStatement st = Parse(
      "\t\tgroup\tgid=\"5131\"\r\n\t\t\t\tgname=\"Waypoint\"\r\n\t\t\t\ttextrgb=\"0,255,0\"\r\n"
      "\t\t\t\tpointstyle=\"mark#13024\"\r\n\t\t\t\tbodrwidth=\"1\";");
  EXPECT_EQ(st.kind, "group");
  EXPECT_EQ(st.a[0], "5131");
  EXPECT_EQ(st.a[1], "Waypoint");
  EXPECT_EQ(st.a[2], "0,255,0");
  EXPECT_EQ(st.a[9], "mark#13024");
  EXPECT_EQ(st.a[13], "1");
  EXPECT_EQ(st.a[14], "");
}

TEST(ParseMpsStatement, KindsAndSpecialSlots) {
  struct Case {
    const char* legend;
    const char* text;
    const char* kind;
    std::vector<std::pair<int, std::string>> slots;  // slot index from 0, value
  };
  // Only the slots listed are compared; an empty value states that the slot must stay unset. Slot
  // 0 of mapserver holds either the version or the word "end", so a reader of that slot has to
  // expect both.
  const Case cases[] = {
      {"closing statement", "mapserver end;", "mapserver", {{0, "end"}, {1, ""}}},
      {"header with savable", "mapserver script ver=\"1.0\" savable=\"no\";", "mapserver",
       {{0, "1.0"}, {1, "no"}}},
      {"disp all without scale", "\t\tdisp\tall ;", "disp", {{0, "all"}, {2, ""}}},
      {"disp pos with scale", "\t\tdisp\tpos=\"35/00/00.0,139/00/00.0\"\r\n\t\t\t\tscale=\"5000\";",
       "disp", {{0, "pos"}, {1, "35/00/00.0,139/00/00.0"}, {2, "5000"}}},
      {"disp of an unknown mode reads as all", "disp zoom;", "disp", {{0, "all"}, {1, ""}}},
      {"comment keeps the whole text", "  //Header:Prog:\"1\";", "comment",
       {{0, "  //Header:Prog:\"1\";"}}},
      {"kind after line breaks", "\r\n\t\ttheme\tstr=\"t\";", "theme", {{0, "t"}}},
      {"message url=", "\t\tmessage\tstr=\"m\"\r\n\t\t\t\turl=\"u\"\r\n\t\t\t\turltype=\"ap_scrpt\";",
       "message", {{0, "m"}, {1, "u"}, {2, "ap_scrpt"}}},
      {"point slots", "\t\tpoint\toid=\"1\"\r\n\t\t\t\tgid=\"5131\"\r\n\t\t\t\tpos=\"1,2\"\r\n\t\t\t\tstr=\"[WP]A\"\r\n\t\t\t\tinfo=\"i\";",
       "point", {{0, "1"}, {1, "5131"}, {2, "1,2"}, {3, "[WP]A"}, {4, ""}, {7, "i"}}},
      {"str holding the word pos does not mislead pos",
       "point oid=\"1\" str=\"at pos x\" pos=\"1,2\";", "point", {{2, "1,2"}, {3, "at pos x"}}},
      {"addon", "addon\ttitle=\"T\"\r\n\tauthor=\"A\";", "addon", {{0, "T"}, {1, "A"}}},
      {"empty statement", "", "", {}},
  };
  for (const Case& c : cases) {
    const MpsStatement st = Parse(c.text);
    EXPECT_EQ(st.kind, c.kind) << c.legend;
    // The message counts slots from 1, so a[0] is reported as a1.
    for (const auto& [slot, value] : c.slots) EXPECT_EQ(st.a[slot], value) << c.legend << " a" << slot + 1;
  }
}

TEST(ParseMpsStatement, UndefinedSlotsKeepTheCallersValuesUnknownKindsEmptyAll) {
  // One statement is used for all three parses on purpose: a caller that reuses one sees old
  // values in the slots that a known kind leaves unset.
  MpsStatement st;
  st.a.fill("keep");
  ParseMpsStatement("\t\tkanji\tcode=\"sjis\";", st);
  EXPECT_EQ(st.a[0], "sjis");
  EXPECT_EQ(st.a[1], "keep");
  ParseMpsStatement("\t\tdisp\tall ;", st);
  EXPECT_EQ(st.a[1], "keep");  // a2 is not set for all
  ParseMpsStatement("Point oid=\"1\";", st);  // kinds compare case-sensitively
  EXPECT_EQ(st.kind, "Point");
  // Before this parse a[0] held "all" from the disp statement and other slots still held "keep",
  // so each empty slot was cleared by the unknown kind.
  for (const std::string& slot : st.a) EXPECT_EQ(slot, "");
}

// Over CP932 bytes the statement is the same as over the decoded lines, and
// the length limit is the decoded text's: a half-width katakana byte decodes
// to three bytes, so a statement of 1.4 MB of them is too long and one of
// 1.2 MB, or of 1.4 MB of ASCII, is kept.
TEST(ReadMpsStatement, BytesLimitedByTheirDecodedLength) {
  // The statement holds perLine fill bytes twice. Decoded, the katakana cases come to 2 x 700000 x
  // 3 = 4200000 and 2 x 600000 x 3 = 3600000 bytes, so the limit lies between these; the ASCII
  // case stays at 1400000.
  const struct {
    char fill;
    std::size_t perLine;
    bool kept;
  } cases[] = {{'\xB1', 700000, false}, {'\xB1', 600000, true}, {'a', 700000, true}};
  for (const auto& c : cases) {
    const std::string half(c.perLine, c.fill);
    // The first line ends in neither a comma nor a semicolon, so the second is joined to it with
    // CR LF. The short third line is a statement of its own.
    const std::vector<std::string> bytes = {"\t\tpoint\tstr=\"" + half, half + "\";", "\t\tdisp\tall;"};
    std::vector<std::string> decoded;
    for (const std::string& line : bytes) decoded.push_back(tess::text::FromCp932(line));
    const auto source = [](const std::vector<std::string>& all) {
      // Each source counts its own lines from 0 and returns false once they run out. It refers to
      // the vector without copying it, so bytes and decoded must outlive the readers built on
      // them.
      return [&all, next = std::size_t{0}](std::string& line) mutable {
        if (next == all.size()) return false;
        line = all[next++];
        return true;
      };
    };
    MpsScriptLines fromBytes(source(bytes));
    MpsScriptLines fromText(source(decoded));
    const std::string statement = ReadMpsStatementBytes(fromBytes);
    // For the statement that is too long both sides are empty, so the next check is needed to show
    // which cases were kept.
    EXPECT_EQ(tess::text::FromCp932(statement), ReadMpsStatement(fromText)) << c.perLine;
    EXPECT_EQ(statement.empty(), !c.kept) << c.perLine;
    // The statement after it is read whole either way.
    EXPECT_EQ(ReadMpsStatementBytes(fromBytes), "\t\tdisp\tall;");
  }
}

}  // namespace
