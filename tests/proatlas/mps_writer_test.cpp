/*
 * The tests pin the exact text the script writer produces for each kind of statement.
 * FormatMpsStatement picks the templates of a kind, fills slot values into them in table order and
 * closes the last line with a semicolon, while FillPlaceholder does a single replacement.
 * Comparing whole strings matters because TABs, line breaks and the order of attributes are part
 * of the result.
 */
#include "proatlas/mps_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tess::proatlas;

// The values use the slot numbering of the parser. Slots not listed are empty strings.
struct Case {
  const char* legend;
  const char* kind;
  MpsSlots values;
  const char* text;
};

TEST(FormatMpsStatement, Table) {
  // The first attribute of a block is written even when empty, and later ones are skipped if they
  // have no value. The urltype of a message appears only for ap_scrpt or ax_hlink; the comparison
  // ignores outer blanks, but the value is written with them. For mapserver, the first slot
  // decides between header and end, and any nonempty savable other than no becomes yes. A comment
  // gains slashes only if it has none anywhere, and a semicolon only if it does not end in one.
  const Case cases[] = {
      {"group with gid and gname: two lines", "group", {"5131", "Waypoint"},
       "\t\tgroup\tgid=\"5131\"\r\n\t\t\t\tgname=\"Waypoint\";"},
      {"point with an empty first value still writes oid", "point", {"", "5131"},
       "\t\tpoint\toid=\"\"\r\n\t\t\t\tgid=\"5131\";"},
      {"point skips empty values in table order", "point", {"1", "", "p", "", "right", "", "", "i"},
       "\t\tpoint\toid=\"1\"\r\n\t\t\t\tpos=\"p\"\r\n\t\t\t\tstrformat=\"right\"\r\n\t\t\t\tinfo=\"i\";"},
      {"message with ap_scrpt writes urltype", "message", {"s", "u", "ap_scrpt"},
       "\t\tmessage\tstr=\"s\"\r\n\t\t\t\turl=\"u\"\r\n\t\t\t\turltype=\"ap_scrpt\";"},
      {"message with another urltype does not", "message", {"s", "", "other"},
       "\t\tmessage\tstr=\"s\";"},
      {"message with ax_hlink between spaces", "message", {"", "", " ax_hlink "},
       "\t\tmessage\tstr=\"\"\r\n\t\t\t\turltype=\" ax_hlink \";"},
      {"addon indents differently", "addon", {"T", "A", "", "U"},
       "addon\ttitle=\"T\"\r\n\tauthor=\"A\"\r\n\turl=\"U\";"},
      {"init", "init", {"f.mps"}, "\t\tinit\tfile=\"f.mps\";"},
      {"kanji", "kanji", {"sjis"}, "\t\tkanji\tcode=\"sjis\";"},
      {"georef", "georef", {"tokyo"}, "\t\tgeoref\tsystem=\"tokyo\";"},
      {"theme", "theme", {}, "\t\ttheme\tstr=\"\";"},
      {"mapserver header", "mapserver", {"1.0"}, "mapserver script ver=\"1.0\";"},
      {"mapserver savable no", "mapserver", {"1.0", " no "},
       "mapserver script ver=\"1.0\" savable=\"no\";"},
      {"mapserver savable of any other value is yes", "mapserver", {"1.0", "maybe"},
       "mapserver script ver=\"1.0\" savable=\"yes\";"},
      {"mapserver end", "mapserver", {" end "}, "mapserver end;"},
      {"hedder", "hedder", {"1.0.8.0", "1.2", "2002/05/20"},
       "//Header:Prog:\"1.0.8.0\" Templ:\"1.2\" Date:\"2002/05/20\";"},
      {"disp all without scale", "disp", {"all"}, "\t\tdisp\tall ;"},
      {"disp first with scale", "disp", {"first", "", "5000"},
       "\t\tdisp\tfirst \r\n\t\t\t\tscale=\"5000\";"},
      {"disp last", "disp", {"last"}, "\t\tdisp\tlast ;"},
      {"disp pos", "disp", {"pos", "1,2"}, "\t\tdisp\tpos=\"1,2\";"},
      {"disp oid", "disp", {"oid", "3"}, "\t\tdisp\toid=\"3\";"},
      {"disp area", "disp", {"area", "a"}, "\t\tdisp\tarea=\"a\";"},
      {"disp of another mode is all", "disp", {"zoom"}, "\t\tdisp\tall ;"},
      {"comment gets // and ;", "comment", {"note"}, "//note;"},
      {"comment with // and ; is unchanged", "comment", {"a // b;"}, "a // b;"},
      {"unknown kind", "circlet", {"x"}, "// Not Suport [circlet]"},
      {"a value holding a placeholder is not filled again", "point", {"$GID$", "5"},
       "\t\tpoint\toid=\"$GID$\"\r\n\t\t\t\tgid=\"5\";"},
  };
  // This form takes kind and values apart, so nothing is written back to the table.
  for (const Case& c : cases) EXPECT_EQ(FormatMpsStatement(c.kind, c.values), c.text) << c.legend;
}

// Given a whole statement, the function stores the completed comment in a[0] as well. Formatting
// the same statement again then changes nothing, because slashes and semicolon are already there.
TEST(FormatMpsStatement, CommentReplacesTheCallersText) {
  MpsStatement st{"comment", {"x"}};
  EXPECT_EQ(FormatMpsStatement(st), "//x;");
  EXPECT_EQ(st.a[0], "//x;");
}

TEST(FormatMpsStatement, EveryBlockKindWritesItsTemplatesInOrder) {
  MpsSlots all;
  // Each slot holds its own number counted from 1, so r="4" in the output proves that r is read
  // from a[3].
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = std::to_string(i + 1);
  EXPECT_EQ(FormatMpsStatement("circle", all),
            "\t\tcircle\toid=\"1\"\r\n\t\t\t\tgid=\"2\"\r\n\t\t\t\tpos=\"3\"\r\n\t\t\t\tr=\"4\"\r\n"
            "\t\t\t\trmax=\"5\"\r\n\t\t\t\tstr=\"6\"\r\n\t\t\t\tstrpos=\"7\"\r\n"
            "\t\t\t\tstrformat=\"8\"\r\n\t\t\t\turl=\"9\"\r\n\t\t\t\turltype=\"10\"\r\n"
            "\t\t\t\tinfo=\"11\";");
  // The text after the last TAB is the last attribute, which shows that group reads sixteen slots
  // and ends there.
  EXPECT_EQ(FormatMpsStatement("group", all).substr(FormatMpsStatement("group", all).rfind('\t') + 1),
            "textoff=\"16\";");
  // The remaining kinds are checked by one late attribute each. Where the semicolon is part of the
  // searched text, the check also proves that this attribute comes last.
  EXPECT_NE(FormatMpsStatement("group", all).find("pointstyle=\"10\""), std::string::npos);
  EXPECT_NE(FormatMpsStatement("rect", all).find("heightmax=\"7\""), std::string::npos);
  EXPECT_NE(FormatMpsStatement("input", all).find("precision=\"7\";"), std::string::npos);
  EXPECT_NE(FormatMpsStatement("pick", all).find("method=\"4\";"), std::string::npos);
  EXPECT_NE(FormatMpsStatement("icon", all).find("format=\"3\";"), std::string::npos);
  EXPECT_NE(FormatMpsStatement("area", all).find("info=\"7\";"), std::string::npos);
}

// The quotes around a value come from FillPlaceholder and not from the template. A placeholder
// that is not found leaves the text as it is. Quotes inside the value are not escaped, so the
// caller has to replace them beforehand.
TEST(FillPlaceholder, FirstOccurrenceOnly) {
  EXPECT_EQ(FillPlaceholder("a=$A$ b=$A$", "$A$", "x"), "a=\"x\" b=$A$");
  EXPECT_EQ(FillPlaceholder("a=$A$", "$B$", "x"), "a=$A$");
  EXPECT_EQ(FillPlaceholder("a=$A$", "$A$", "q\"q"), "a=\"q\"q\"");
}

}  // namespace
