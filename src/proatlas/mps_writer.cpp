#include "proatlas/mps_writer.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "text/chars.h"

namespace tess::proatlas {
namespace {

struct Attribute {
  constexpr Attribute(std::string_view t, std::string_view p)
      : templ(t), placeholder(p), at(p.empty() ? std::string_view::npos : t.find(p)) {}

  std::string_view templ;        // e.g. "gid=$GID$"
  std::string_view placeholder;  // e.g. "$GID$"
  std::size_t at;                // where the placeholder is, found once
};

struct BlockKind {
  std::string_view kind;
  std::initializer_list<Attribute> attributes;
};

// Points and lines carry the same attributes.
const std::initializer_list<Attribute> kPointOrLine = {
    {"oid=$OID$", "$OID$"},
    {"gid=$GID$", "$GID$"},
    {"pos=$POS$", "$POS$"},
    {"str=$STR$", "$STR$"},
    {"strformat=$STRFORMAT$", "$STRFORMAT$"},
    {"url=$URL$", "$URL$"},
    {"urltype=$URLTYPE$", "$URLTYPE$"},
    {"info=$INFO$", "$INFO$"}};

// The order of the attributes is the slot order and has to stay the same as in the parser's
// kKindKeys; otherwise a statement that is read and written again has its values under the wrong
// keys. The point and line entries share the one array behind kPointOrLine, which has to be
// defined before this table.
const BlockKind kBlockKinds[] = {
    {"group",
     {{"gid=$GID$", "$GID$"},
      {"gname=$GNAME$", "$GNAME$"},
      {"textrgb=$TEXTRGB$", "$TEXTRGB$"},
      {"linergb=$LINERGB$", "$LINERGB$"},
      {"areargb=$AREARGB$", "$AREARGB$"},
      {"bodrrgb=$BODRRGB$", "$BODRRGB$"},
      {"textstyle=$TEXTSTYLE$", "$TEXTSTYLE$"},
      {"linestyle=$LINESTYLE$", "$LINESTYLE$"},
      {"areastyle=$AREASTYLE$", "$AREASTYLE$"},
      {"pointstyle=$ICONSTYLE$", "$ICONSTYLE$"},
      {"bodrstyle=$BODRSTYLE$", "$BODRSTYLE$"},
      {"iconsize=$ICONSIZE$", "$ICONSIZE$"},
      {"linewidth=$LWIDTH$", "$LWIDTH$"},
      {"bodrwidth=$BODRWIDTH$", "$BODRWIDTH$"},
      {"textsize=$TEXTSIZE$", "$TEXTSIZE$"},
      {"textoff=$TEXTOFF$", "$TEXTOFF$"}}},
    {"icon", {{"name=$NAME$", "$NAME$"}, {"file=$FILE$", "$FILE$"}, {"format=$FORMAT$", "$FORMAT$"}}},
    {"message", {{"str=$STR$", "$STR$"}, {"url=$URL$", "$URL$"}, {"urltype=$URLTYPE$", "$URLTYPE$"}}},
    {"point", kPointOrLine},
    {"line", kPointOrLine},
    {"circle",
     {{"oid=$OID$", "$OID$"},
      {"gid=$GID$", "$GID$"},
      {"pos=$POS$", "$POS$"},
      {"r=$R$", "$R$"},
      {"rmax=$RMAX$", "$RMAX$"},
      {"str=$STR$", "$STR$"},
      {"strpos=$STRPOS$", "$STRPOS$"},
      {"strformat=$STRFORMAT$", "$STRFORMAT$"},
      {"url=$URL$", "$URL$"},
      {"urltype=$URLTYPE$", "$URLTYPE$"},
      {"info=$INFO$", "$INFO$"}}},
    {"rect",
     {{"oid=$OID$", "$OID$"},
      {"gid=$GID$", "$GID$"},
      {"pos=$POS$", "$POS$"},
      {"width=$WIDTH$", "$WIDTH$"},
      {"height=$HEIGHT$", "$HEIGHT$"},
      {"widthmax=$WIDTHMAX$", "$WIDTHMAX$"},
      {"heightmax=$HEIGHTMAX$", "$HEIGHTMAX$"},
      {"str=$STR$", "$STR$"},
      {"strpos=$STRPOS$", "$STRPOS$"},
      {"strformat=$STRFORMAT$", "$STRFORMAT$"},
      {"url=$URL$", "$URL$"},
      {"urltype=$URLTYPE$", "$URLTYPE$"},
      {"info=$INFO$", "$INFO$"}}},
    {"area",
     {{"oid=$OID$", "$OID$"},
      {"gid=$GID$", "$GID$"},
      {"pos=$POS$", "$POS$"},
      {"str=$STR$", "$STR$"},
      {"url=$URL$", "$URL$"},
      {"urltype=$URLTYPE$", "$URLTYPE$"},
      {"info=$INFO$", "$INFO$"}}},
    {"pick",
     {{"str=$STR$", "$STR$"},
      {"cgi=$CGI$", "$CGI$"},
      {"param=$PARAM$", "$PARAM$"},
      {"method=$METHOD$", "$METHOD$"}}},
    {"input",
     {{"type=$TYPE$", "$TYPE$"},
      {"str=$STR$", "$STR$"},
      {"cgi=$CGI$", "$CGI$"},
      {"param=$PARAM$", "$PARAM$"},
      {"method=$METHOD$", "$METHOD$"},
      {"format=$FORMAT$", "$FORMAT$"},
      {"precision=$PRECISION$", "$PRECISION$"}}},
    {"addon",
     {{"title=$TITLE$", "$TITLE$"},
      {"author=$AUTHOR$", "$AUTHOR$"},
      {"updatable=$UPDATABLE$", "$UPDATABLE$"},
      {"url=$URL$", "$URL$"}}},
};

// Statements of one attribute on one line.
struct SingleKind {
  std::string_view kind;
  Attribute attribute;
};

// These templates carry their own ";", unlike those of kBlockKinds, where Block adds it once after
// the last attribute. The value is written even when empty, as in file="";.
const SingleKind kSingleKinds[] = {
    {"init", {"file=$FILE$;", "$FILE$"}},
    {"kanji", {"code=$KCODE$;", "$KCODE$"}},
    {"georef", {"system=$GEOREF$;", "$GEOREF$"}},
    {"theme", {"str=$STR$;", "$STR$"}},
};

constexpr std::string_view kTab2 = "\t\t";
constexpr std::string_view kTab4 = "\t\t\t\t";

// A message's urltype is written only for the two link types the map knows.
bool WritesSlot(std::string_view kind, std::size_t slot, std::string_view value) {
  if (value.empty()) return false;
  if (kind == "message" && slot == 2) {
    const std::string type = text::Trim(value);
    return type == "ax_hlink" || type == "ap_scrpt";
  }
  return true;
}

// Puts texts one after another into room made at the end of out at once: a
// statement's many short pieces then cost no check of room each.
class Room {
 public:
  Room(std::string& out, std::size_t size) {
    const std::size_t from = out.size();
    out.resize(from + size);
    at_ = out.data() + from;
  }
  void Put(std::string_view text) {
    if (text.empty()) return;  // an empty view may have no data at all
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Put(char c) { *at_++ = c; }

 private:
  char* at_;
};

// The size of the attribute's template with its placeholder replaced by the quoted value.
std::size_t FilledSize(const Attribute& attribute, std::string_view value) {
  if (attribute.at == std::string_view::npos) return attribute.templ.size();
  return attribute.templ.size() - attribute.placeholder.size() + 2 + value.size();
}

void PutFilled(Room& room, const Attribute& attribute, std::string_view value) {
  const std::string_view templ = attribute.templ;
  const std::size_t at = attribute.at;
  if (at == std::string_view::npos) {
    room.Put(templ);
    return;
  }
  room.Put(templ.substr(0, at));
  room.Put('"');
  room.Put(value);
  room.Put('"');
  room.Put(templ.substr(at + attribute.placeholder.size()));
}

// Appends the attribute's template with its placeholder replaced by the quoted value.
void AppendFilled(std::string& out, const Attribute& attribute, std::string_view value) {
  Room room(out, FilledSize(attribute, value));
  PutFilled(room, attribute, value);
}

void AppendFilled(std::string& out, std::string_view templ, std::string_view placeholder,
                  std::string_view value) {
  AppendFilled(out, Attribute(templ, placeholder), value);
}

void Block(std::string& out, const BlockKind& block, const MpsSlotViews& a) {
  const bool addon = block.kind == "addon";
  const std::string_view head = addon ? std::string_view() : kTab2;
  const std::string_view indent = addon ? std::string_view("\r\n\t") : std::string_view("\r\n\t\t\t\t");
  // The first attribute always, the others when they are written: first
  // which they are and the size of the whole, then the text in one go.
  std::array<bool, kMpsSlotCount> written{};
  std::size_t size = head.size() + block.kind.size() + 1 + 1;  // the tab after the kind, the closing ';'
  std::size_t slot = 0;
  for (const Attribute& attribute : block.attributes) {
    written[slot] = slot == 0 || WritesSlot(block.kind, slot, a[slot]);
    if (written[slot]) size += (slot == 0 ? 0 : indent.size()) + FilledSize(attribute, a[slot]);
    ++slot;
  }
  Room room(out, size);
  room.Put(head);
  room.Put(block.kind);
  room.Put('\t');
  slot = 0;
  for (const Attribute& attribute : block.attributes) {
    if (written[slot]) {
      if (slot != 0) room.Put(indent);
      PutFilled(room, attribute, a[slot]);
    }
    ++slot;
  }
  room.Put(';');
}

std::string Mapserver(const MpsSlotViews& a) {
  if (text::Trim(a[0]) == "end") return "mapserver end;";
  if (text::Trim(a[1]).empty()) return FillPlaceholder("mapserver script ver=$VER$;", "$VER$", a[0]);
  const std::string savable = text::Trim(a[1]) == "no" ? "no" : "yes";
  return FillPlaceholder("mapserver script ver=$VER$", "$VER$", a[0]) +
         FillPlaceholder(" savable=$SAVABLE$;", "$SAVABLE$", savable);
}

std::string Disp(const MpsSlotViews& a) {
  std::string out = std::string(kTab2) + "disp\t";
  if (a[0] == "first") {
    out += "first ";
  } else if (a[0] == "last") {
    out += "last ";
  } else if (a[0] == "pos") {
    out += FillPlaceholder("pos=$POS$", "$POS$", a[1]);
  } else if (a[0] == "oid") {
    out += FillPlaceholder("oid=$OID$", "$OID$", a[1]);
  } else if (a[0] == "area") {
    out += FillPlaceholder("area=$AREA$", "$AREA$", a[1]);
  } else {
    out += "all ";
  }
  if (!a[2].empty()) {
    out += "\r\n";
    out += kTab4;
    out += FillPlaceholder("scale=$SCALE$", "$SCALE$", a[2]);
  }
  out += ';';
  return out;
}

// Completes the slot itself and returns a copy, so the caller's statement changes as well: "abc"
// becomes "//abc;". A second call adds nothing more.
std::string Comment(std::string& a1) {
  if (a1.find("//") == std::string::npos) a1.insert(0, "//");
  if (!a1.ends_with(';')) a1 += ';';
  return a1;
}

}  // namespace

std::string FillPlaceholder(std::string_view templ, std::string_view placeholder,
                            std::string_view value) {
  std::string out;
  out.reserve(templ.size() + value.size() + 2);
  AppendFilled(out, templ, placeholder, value);
  return out;
}

void AppendMpsStatement(std::string& out, std::string_view kind, const MpsSlotViews& a) {
  for (const auto& block : kBlockKinds) {
    if (block.kind == kind) return Block(out, block, a);
  }
  for (const auto& single : kSingleKinds) {
    if (single.kind == kind) {
      out += kTab2;
      out += kind;
      out += '\t';
      AppendFilled(out, single.attribute, a[0]);
      return;
    }
  }
  if (kind == "mapserver") {
    out += Mapserver(a);
  } else if (kind == "hedder") {
    // Each template piece is filled on its own, so a value that holds a
    // placeholder is never filled again.
    AppendFilled(out, "//Header:Prog:$PROGRAMVER$", "$PROGRAMVER$", a[0]);
    AppendFilled(out, " Templ:$TEMPLVER$", "$TEMPLVER$", a[1]);
    AppendFilled(out, " Date:$DATE$;", "$DATE$", a[2]);
  } else if (kind == "disp") {
    out += Disp(a);
  } else {
    out += "// Not Suport [";
    out += kind;
    out += ']';
  }
}

std::string FormatMpsStatement(MpsStatement& statement) {
  if (statement.kind == "comment") return Comment(statement.a[0]);
  MpsSlotViews views;
  for (std::size_t i = 0; i < kMpsSlotCount; ++i) views[i] = statement.a[i];
  std::string out;
  AppendMpsStatement(out, statement.kind, views);
  return out;
}

// Takes the slots by value, so the change made to a comment stays in the local statement and does
// not reach the caller's slots.
std::string FormatMpsStatement(std::string_view kind, MpsSlots values) {
  MpsStatement statement{std::string(kind), std::move(values)};
  return FormatMpsStatement(statement);
}

}  // namespace tess::proatlas
