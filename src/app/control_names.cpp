#include "app/control_names.h"

#include <cstdio>

namespace tess::app {
namespace {

struct NameParts {
  std::string base;  // "GpsNum"
  int index = -1;    // the (k) part, -1 when absent
  std::string property;  // "Caption", "Enabled", "BackColor" or ""
};

std::optional<NameParts> Parse(std::string_view name) {
  NameParts parts;
  std::size_t dot = name.find('.');
  std::string_view head = name.substr(0, dot);
  if (dot != std::string_view::npos) parts.property = std::string(name.substr(dot + 1));
  const std::size_t open = head.find('(');
  if (open != std::string_view::npos) {
    if (!head.ends_with(")") || open + 2 > head.size() - 1) return std::nullopt;
    std::string_view digits = head.substr(open + 1, head.size() - open - 2);
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return std::nullopt;
    parts.index = digits[0] - '0';
    head = head.substr(0, open);
  }
  parts.base = std::string(head);
  return parts;
}

struct CheckEntry {
  const char* name;
  CheckBox MainControls::*box;
};
constexpr CheckEntry kChecks[] = {
    {"CopyOption", &MainControls::CopyOption},     {"AutoFileName", &MainControls::AutoFileName},
    {"AutoDelete", &MainControls::AutoDelete},     {"AutoSave", &MainControls::AutoSave},
    {"AutoCopy", &MainControls::AutoCopy},         {"AutoUpload", &MainControls::AutoUpload},
    {"AutoDownload", &MainControls::AutoDownload},
};

struct ButtonEntry {
  const char* name;
  ButtonId id;
  Button MainControls::*button;
};
constexpr ButtonEntry kButtons[] = {
    {"Exit", ButtonId::Exit, &MainControls::Exit},
    {"Delete", ButtonId::Delete, &MainControls::Delete},
    {"FileImport", ButtonId::FileImport, &MainControls::FileImport},
    {"FileExport", ButtonId::FileExport, &MainControls::FileExport},
    {"Paste", ButtonId::Paste, &MainControls::Paste},
    {"Copy", ButtonId::Copy, &MainControls::Copy},
    {"GpsUpLoad", ButtonId::GpsUpLoad, &MainControls::GpsUpLoad},
    {"GpsDownLoad", ButtonId::GpsDownLoad, &MainControls::GpsDownLoad},
    {"Get_GpsInfo", ButtonId::Get_GpsInfo, &MainControls::Get_GpsInfo},
    {"Cancel", ButtonId::Cancel, &MainControls::Cancel},
};

struct GroupEntry {
  const char* name;
  OptionGroup MainControls::*group;
  void (TessaloranMain::*select)(int);
};
constexpr GroupEntry kGroups[] = {
    {"Datum", &MainControls::Datum, &TessaloranMain::SelectDatum},
    {"DegreeType", &MainControls::DegreeType, &TessaloranMain::SelectDegreeType},
    {"OutputTypeOption", &MainControls::OutputTypeOption, &TessaloranMain::SelectOutputType},
    {"PortNo", &MainControls::PortNo, &TessaloranMain::SelectPortNo},
};

std::string Flag(bool v) { return v ? "1" : "0"; }
std::string StateText(CheckState s) { return std::to_string(static_cast<int>(s)); }

std::string Hex(std::uint32_t colour) {
  char b[8];
  std::snprintf(b, sizeof b, "%06X", colour & 0xFFFFFFu);
  return b;
}

std::optional<CheckState> StateOf(std::string_view v, bool allowIndeterminate) {
  if (v == "0") return CheckState::Unchecked;
  if (v == "1") return CheckState::Checked;
  if (v == "2" && allowIndeterminate) return CheckState::Indeterminate;
  return std::nullopt;
}

bool KindIndex(int k) { return k >= 0 && k < kKinds; }

}  // namespace

std::vector<std::string> ControlNameHelp() {
  return {
      "  Caption                      window title (read only)",
      "  GpsInfo, FileName, StatusBar, Label1   labels (read only)",
      "  DataType(k)[.BackColor]      row label of kind k (0 Waypoint, 1 Route, 2 TrackLog)",
      "  GpsNum(k), GpsDataNum(k)     count boxes: set by text",
      "  UTCOffsetNum                 UTC box: set by text (+9)",
      "  DoCheck(k)                   0, 1 or 2 (indeterminate)",
      "  DownCheck(k)                 0 or 1",
      "  CopyOption, AutoFileName, AutoDelete, AutoSave, AutoCopy, AutoUpload, AutoDownload   0 or 1",
      "  Datum                        Tokyo | WGS84        (Datum(i).Enabled to read an option's state)",
      "  DegreeType                   D | DMS | MPS",
      "  OutputTypeOption             標準 | WPT+ | MPS | GPX   (GPX: FileExport writes GPX 1.1, as",
      "                               choosing GPX in the save dialog does; Copy keeps the button's",
      "                               format; selecting a button again ends it)",
      "  PortNo                       1 | 2 | 3 | 4",
      "  Exit.Caption                 終了, or 閉じる so that closing only hides the window",
      "  Exit, Delete, FileImport, FileExport, Paste, Copy, GpsUpLoad, GpsDownLoad, Get_GpsInfo, Cancel",
      "                               buttons (click NAME; NAME.Enabled to read)",
      "  Hidden                       1 when the close rule hid the window (read only)",
  };
}

std::optional<std::string> ReadControl(const TessaloranMain& main, std::string_view name) {
  const std::optional<NameParts> n = Parse(name);
  if (!n) return std::nullopt;
  const MainControls& c = main.Controls();
  const std::string& b = n->base;
  const std::string& prop = n->property;
  if (n->index < 0) {
    if (b == "Caption" && prop.empty()) return main.BaseCaption();
    if (b == "Hidden" && prop.empty()) return Flag(main.Hidden());
    if (prop.empty()) {
      if (b == "GpsInfo") return c.GpsInfo.caption;
      if (b == "FileName") return c.FileName.caption;
      if (b == "StatusBar") return c.StatusBar.caption;
      if (b == "Label1") return c.Label1.caption;
      if (b == "UTCOffsetNum") return c.UTCOffsetNum.text;
    }
    for (const CheckEntry& e : kChecks)
      if (b == e.name) {
        if (prop.empty()) return StateText((c.*e.box).state);
        if (prop == "Caption") return (c.*e.box).caption;
        if (prop == "Enabled") return Flag((c.*e.box).enabled);
      }
    for (const ButtonEntry& e : kButtons)
      if (b == e.name) {
        if (prop.empty() || prop == "Caption") return (c.*e.button).caption;
        if (prop == "Enabled") return Flag((c.*e.button).enabled);
      }
    if (b == "OutputTypeOption" && prop.empty() && main.ExportsGpx()) return std::string("GPX");
    for (const GroupEntry& e : kGroups)
      if (b == e.name && prop.empty()) {
        const OptionGroup& g = c.*e.group;
        return g.selected < 0 ? std::string() : g.captions[static_cast<std::size_t>(g.selected)];
      }
    return std::nullopt;
  }
  const int k = n->index;
  for (const GroupEntry& e : kGroups)
    if (b == e.name) {
      const OptionGroup& g = c.*e.group;
      if (k >= static_cast<int>(g.captions.size())) return std::nullopt;
      if (prop == "Enabled") return Flag(g.enabled[static_cast<std::size_t>(k)]);
      if (prop == "Caption") return g.captions[static_cast<std::size_t>(k)];
      if (prop.empty()) return Flag(g.selected == k);
      return std::nullopt;
    }
  if (!KindIndex(k)) return std::nullopt;
  if (b == "DataType") {
    if (prop.empty() || prop == "Caption") return c.DataType[k].caption;
    if (prop == "BackColor") return Hex(c.DataType[k].background);
  }
  if (b == "GpsNum" && prop.empty()) return c.GpsNum[k].text;
  if (b == "GpsDataNum" && prop.empty()) return c.GpsDataNum[k].text;
  if (b == "DoCheck" && prop.empty()) return StateText(c.DoCheck[k].state);
  if (b == "DownCheck" && prop.empty()) return StateText(c.DownCheck[k].state);
  return std::nullopt;
}

bool SetControl(TessaloranMain& main, std::string_view name, std::string_view value) {
  const std::optional<NameParts> n = Parse(name);
  if (!n) return false;
  const std::string& b = n->base;
  if (b == "Exit" && n->property == "Caption" && n->index < 0) {
    main.SetExitCaption(std::string(value));
    return true;
  }
  if (!n->property.empty()) return false;
  if (n->index < 0) {
    if (b == "UTCOffsetNum") {
      main.SetUtcOffsetText(std::string(value));
      return true;
    }
    for (const CheckEntry& e : kChecks)
      if (b == e.name) {
        std::optional<CheckState> s = StateOf(value, false);
        if (!s) return false;
        main.SetCheck(e.box, *s);
        return true;
      }
    if (b == "OutputTypeOption" && value == "GPX") {
      main.ChooseGpxExport();
      return true;
    }
    for (const GroupEntry& e : kGroups)
      if (b == e.name) {
        const OptionGroup& g = main.Controls().*e.group;
        for (std::size_t i = 0; i < g.captions.size(); ++i)
          if (g.captions[i] == value) {
            (main.*e.select)(static_cast<int>(i));
            return true;
          }
        return false;
      }
    return false;
  }
  const int k = n->index;
  if (!KindIndex(k)) return false;
  if (b == "GpsNum") {
    main.SetGpsNumText(k, std::string(value));
    return true;
  }
  if (b == "GpsDataNum") {
    main.SetGpsDataNumText(k, std::string(value));
    return true;
  }
  if (b == "DoCheck" || b == "DownCheck") {
    std::optional<CheckState> s = StateOf(value, b == "DoCheck");
    if (!s) return false;
    if (b == "DoCheck")
      main.SetDoCheck(k, *s);
    else
      main.SetDownCheck(k, *s);
    return true;
  }
  return false;
}

std::optional<ButtonId> ButtonByName(std::string_view name) {
  for (const ButtonEntry& e : kButtons)
    if (name == e.name) return e.id;
  return std::nullopt;
}

}  // namespace tess::app
