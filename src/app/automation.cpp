// The entries a hosting caller drives the window through.
#include "app/program.h"
#include "app/tessaloran_main.h"
#include "text/chars.h"
#include "text/numeric.h"

namespace tess::app {

void TessaloranMain::TessaloranCmd(std::string_view verb, std::string_view arg1, std::string_view arg2) {
  if (text::EqualsNoCase(verb, "Delete")) {
    if (!text::EqualsNoCase(arg1, "ALL")) return;
    for (int k = 0; k < kKinds; ++k) SetDoCheck(k, CheckState::Checked);
    Delete_Click();
    for (int k = 0; k < kKinds; ++k) SetDoCheck(k, CheckState::Unchecked);
    return;
  }
  if (text::EqualsNoCase(verb, "GetFile")) {
    if (arg1 == kDialogCancelled) return;  // what a cancelled file dialog hands on
    // Importing in the middle of a running command would mix its data into a
    // transfer or an export: refused while one runs.
    if (busy_) return;
    const std::string path(arg1);
    SetStatus("Import from " + path);
    ImportFile(path);
    SetStatus("");
    busy_ = false;
    AutoUploadAfterImport();
    return;
  }
  if (text::EqualsNoCase(verb, "SetDoCheck")) {
    if (arg1.empty()) return;
    const auto k = text::ToInt32(text::NumericPrefix(arg1));
    const auto v = text::ToInt32(text::NumericPrefix(arg2));
    if (!k || !v || *k < 0 || *k >= kKinds || *v < 0 || *v > 2) return;
    SetDoCheck(*k, static_cast<CheckState>(*v));
  }
}

void TessaloranMain::Init_GpsInfo2(std::int16_t& productId, std::string& description) {
  Init_GpsInfo();
  productId = DeviceProductId();
  description = DeviceDescription();
}

}  // namespace tess::app
