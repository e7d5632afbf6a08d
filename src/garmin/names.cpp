/*
 * Turns the symbol and display numbers of a waypoint layout into readable text. BuildSymbolNames
 * and BuildDisplayNames ask Describe which number set the layout uses, blank the caller's table
 * and write that set's names into the slots with the same numbers. The At lookups then index the
 * table directly and give an empty string for a number that has no name or lies outside the table.
 * A table holds one layout at a time, so it has to be built again when the layout changes, before
 * At is used for the new one.
 */
#include "garmin/names.h"

#include <span>

namespace tess::garmin {

namespace {

// One row of a name set. Rows need no particular order and may leave gaps, because Fill goes by
// the number and not by the position in the array.
struct Entry {
  // Used directly as the slot index, so it must not be negative and must be below
  // kSymbolNameCount.
  int number;
  const char* name;
};

// The classic symbol set of D103 and D107.
constexpr Entry kClassicSymbols[] = {
    {0, "dot symbol"},
    {1, "house symbol"},
    {2, "gas symbol"},
    {3, "car symbol"},
    {4, "fish symbol"},
    {5, "boat symbol"},
    {6, "anchor symbol"},
    {7, "wreck symbol"},
    {8, "exit symbol"},
    {9, "skull symbol"},
    {10, "flag symbol"},
    {11, "camp symbol"},
    {12, "circle with x symbol"},
    {13, "deer symbol"},
    {14, "first aid symbol"},
    {15, "back track symbol"},
};

// The extended symbol set of D104 and D108: marine, land, road and aviation ranges.
constexpr Entry kExtendedSymbols[] = {
    {0, "white anchor symbol"},
    {1, "white bell symbol"},
    {2, "green diamond symbol"},
    {3, "red diamond symbol"},
    {4, "diver down flag 1"},
    {5, "diver down flag 2"},
    {6, "white dollar symbol"},
    {7, "white fish symbol"},
    {8, "white fuel symbol"},
    {9, "white horn symbol"},
    {10, "white house symbol"},
    {11, "white knife & fork symbol"},
    {12, "white light symbol"},
    {13, "white mug symbol"},
    {14, "white skull and crossbones symbol*/"},
    {15, "green square symbol"},
    {16, "red square symbol"},
    {17, "white buoy waypoint symbol"},
    {18, "waypoint dot"},
    {19, "white wreck symbol"},
    {20, "null symbol (transparent)"},
    {21, "man overboard symbol"},
    {22, "amber map buoy symbol"},
    {23, "black map buoy symbol"},
    {24, "blue map buoy symbol"},
    {25, "green map buoy symbol"},
    {26, "green/red map buoy symbol"},
    {27, "green/white map buoy symbol"},
    {28, "orange map buoy symbol"},
    {29, "red map buoy symbol"},
    {30, "red/green map buoy symbol"},
    {31, "red/white map buoy symbol"},
    {32, "violet map buoy symbol"},
    {33, "white map buoy symbol"},
    {34, "white/green map buoy symbol"},
    {35, "white/red map buoy symbol"},
    {36, "white dot symbol"},
    {37, "radio beacon symbol"},
    {150, "boat ramp symbol"},
    {151, "campground symbol"},
    {152, "restrooms symbol"},
    {153, "shower symbol"},
    {154, "drinking water symbol"},
    {155, "telephone symbol"},
    {156, "first aid symbol"},
    {157, "information symbol"},
    {158, "parking symbol"},
    {159, "park symbol"},
    {160, "picnic symbol"},
    {161, "scenic area symbol"},
    {162, "skiing symbol"},
    {163, "swimming symbol"},
    {164, "dam symbol"},
    {165, "controlled area symbol"},
    {166, "danger symbol"},
    {167, "restricted area symbol"},
    {168, "null symbol"},
    {169, "ball symbol"},
    {170, "car symbol"},
    {171, "deer symbol"},
    {172, "shopping cart symbol"},
    {173, "lodging symbol"},
    {174, "mine symbol"},
    {175, "trail head symbol"},
    {176, "truck stop symbol"},
    {177, "user exit symbol"},
    {178, "flag symbol"},
    {179, "circle with x in the center"},
    {8192, "interstate hwy symbol"},
    {8193, "us hwy symbol"},
    {8194, "state hwy symbol"},
    {8195, "mile marker symbol"},
    {8196, "TracBack (feet) symbol"},
    {8197, "golf symbol"},
    {8198, "small city symbol"},
    {8199, "medium city symbol"},
    {8200, "large city symbol"},
    {8201, "intl freeway hwy symbol"},
    {8202, "intl national hwy symbol"},
    {8203, "capitol city symbol (star)"},
    {8204, "amusement park symbol"},
    {8205, "bowling symbol"},
    {8206, "car rental symbol"},
    {8207, "car repair symbol"},
    {8208, "fast food symbol"},
    {8209, "fitness symbol"},
    {8210, "movie symbol"},
    {8211, "museum symbol"},
    {8212, "pharmacy symbol"},
    {8213, "pizza symbol"},
    {8214, "post office symbol"},
    {8215, "RV park symbol"},
    {8216, "school symbol"},
    {8217, "stadium symbol"},
    {8218, "dept. store symbol"},
    {8219, "zoo symbol"},
    {8220, "convenience store symbol"},
    {8221, "live theater symbol"},
    {8222, "ramp intersection symbol"},
    {8223, "street intersection symbol"},
    {8226, "inspection/weigh station symbol"},
    {8227, "toll booth symbol"},
    {8228, "elevation point symbol"},
    {8229, "exit without services symbol"},
    {8230, "Geographic place name, man-made"},
    {8231, "Geographic place name, water"},
    {8232, "Geographic place name, land"},
    {8233, "bridge symbol"},
    {8234, "building symbol"},
    {8235, "cemetery symbol"},
    {8236, "church symbol"},
    {8237, "civil location symbol"},
    {8238, "crossing symbol"},
    {8239, "historical town symbol"},
    {8240, "levee symbol"},
    {8241, "military location symbol"},
    {8242, "oil field symbol"},
    {8243, "tunnel symbol"},
    {8244, "beach symbol"},
    {8245, "forest symbol"},
    {8246, "summit symbol"},
    {8247, "large ramp intersection symbol"},
    {8248, "large exit without services smbl"},
    {8249, "police/official badge symbol"},
    {8250, "gambling/casino symbol"},
    {8251, "snow skiing symbol"},
    {8252, "ice skating symbol"},
    {8253, "tow truck (wrecker) symbol"},
    {8254, "border crossing (port of entry)"},
    {16384, "airport symbol"},
    {16385, "intersection symbol"},
    {16386, "non-directional beacon symbol"},
    {16387, "VHF omni-range symbol"},
    {16388, "heliport symbol"},
    {16389, "private field symbol"},
    {16390, "soft field symbol"},
    {16391, "tall tower symbol"},
    {16392, "short tower symbol"},
    {16393, "glider symbol"},
    {16394, "ultralight symbol"},
    {16395, "parachute symbol"},
    {16396, "VOR/TACAN symbol"},
    {16397, "VOR-DME symbol"},
    {16398, "first approach fix"},
    {16399, "localizer outer marker"},
    {16400, "missed approach point"},
    {16401, "TACAN symbol"},
    {16402, "Seaplane Base"},
};

// Copies each name into the slot of its number and leaves other slots as they are, so the caller
// blanks the table first. There is no range check here: the highest number in the sets above is
// 16402, which needs at least 16403 slots. If two rows shared a number, the later one would win.
void Fill(SymbolNames& names, std::span<const Entry> entries) {
  for (const Entry& e : entries) names.Names[static_cast<std::size_t>(e.number)] = e.name;
}

// Gives At something to refer to when there is no slot. The string is static because At returns a
// reference, and one to a local string would dangle once the call ended.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

// Accepts any long, so a number read from a record can be passed unchecked. A number in a gap of
// the set, such as 8224 in the extended one, reaches a blank slot and gives the same empty text as
// a number out of range. The result refers into the table, so copy it if it must outlive the next
// BuildSymbolNames.
const std::string& SymbolNames::At(long n) const {
  // The sign is tested before the cast, which would turn -1 into the largest size_t.
  if (n < 0 || static_cast<std::size_t>(n) >= Names.size()) return Empty();
  return Names[static_cast<std::size_t>(n)];
}

// Works like the symbol lookup, on the much smaller display table. The returned reference shows
// different text after the next BuildDisplayNames, since that overwrites the strings.
const std::string& DisplayNames::At(long n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= Names.size()) return Empty();
  return Names[static_cast<std::size_t>(n)];
}

// Can be called repeatedly on the same table; each call replaces the previous layout's names
// completely.
void BuildSymbolNames(SymbolNames& names, Layout layout) {
  // Sizes the table for Fill and removes old names. Without this, going from the extended to the
  // classic set would overwrite slots 0 to 15 only, and 8197 would still read "golf symbol".
  names.Names.assign(kSymbolNameCount, std::string());
  switch (Describe(layout).symbols) {
    case SymbolSet::Classic: Fill(names, kClassicSymbols); break;
    case SymbolSet::Extended: Fill(names, kExtendedSymbols); break;
    // The table keeps its full size with blank slots, so At returns empty text for every number.
    case SymbolSet::None: break;
  }
}

// The same display choice has different numbers in the two sets: the waypoint name is 0 in Common
// but 3 in D104, and the comment is 2 in Common but 5 in D104. A layout with neither set ends up
// with blank names only.
void BuildDisplayNames(DisplayNames& names, Layout layout) {
  // The sets fill different slots, so a switch from D104 to Common would otherwise leave the D104
  // texts in slots 3 and 5.
  names.Names.fill(std::string());
  const DisplaySet set = Describe(layout).displays;
  if (set == DisplaySet::Common) {
    names.Names[0] = "Display symbol with waypoint name";
    names.Names[1] = "Display symbol by itself";
    names.Names[2] = "Display symbol with comment";
  } else if (set == DisplaySet::D104) {
    // This set skips 2 and 4, which stay blank, and its highest number needs a table of at least
    // six slots.
    names.Names[0] = "Display symbol non";
    names.Names[1] = "Display symbol by itself";
    names.Names[3] = "Display symbol with waypoint name";
    names.Names[5] = "Display symbol with comment";
  }
}

}  // namespace tess::garmin
