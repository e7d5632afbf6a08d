// The commands that talk to the receiver: information, download, upload, Cancel.
#include "app/messages.h"
#include "app/program.h"
#include "app/tessaloran_main.h"
#include "garmin/transfer.h"
#include "text/numeric.h"

namespace tess::app {
namespace {

constexpr std::int32_t kBrokenOff = garmin::kTransferCancelled;  // AbortFlag was set during the transfer
constexpr std::int32_t kTimedOut = garmin::kReceiverSilent;      // the receiver stopped answering

}  // namespace

bool TessaloranMain::AnyChecked(const std::array<CheckBox, kKinds>& boxes) const {
  for (const CheckBox& b : boxes)
    if (b.checked()) return true;
  return false;
}

bool TessaloranMain::AnyPresent() const { return present_[0] || present_[1] || present_[2]; }

void TessaloranMain::EmptyKind(int k) {
  ClearKind(k);
  SetGpsNumText(k, "-");
  present_[k] = false;
  warned_[k] = false;
  c_.DataType[k].background = kNormalRowColour;
  Changed();
}

void TessaloranMain::Get_GpsInfo_Click() {
  if (busy_) return;
  busy_ = true;
  if (Init_GpsInfo() > 0) {
    for (int k = 0; k < kKinds && !closing_; ++k) {
      SetGpsDataNumText(k, "");
      SetStatus("Get Data Num of " + c_.DataType[k].caption);
      // Each kind is asked afresh: a count that failed before says nothing of this one.
      p_->link.AbortFlag = false;
      SetGpsDataNumText(k, std::to_string(CountOnly(k)));
      countKnown_[k] = true;
      SetStatus("");
    }
  }
  busy_ = false;
  p_->link.AbortFlag = false;
  if (closing_) return;
  if (c_.AutoDownload.checked()) {
    for (int k = 0; k < kKinds; ++k) SetDownCheck(k, CheckState::Checked);
    GpsDownLoad_Click();
  }
}

void TessaloranMain::GpsDownLoad_Click() {
  if (busy_) return;
  if (!(countKnown_[0] && countKnown_[1] && countKnown_[2])) return;
  if (!AnyChecked(c_.DownCheck)) {
    Message(kNoDownloadSelection);
    return;
  }
  busy_ = true;
  const std::int32_t productId = Init_GpsInfo();
  c_.Cancel.enabled = true;
  p_->link.AbortFlag = false;
  Changed();
  if (productId > 0) {
    for (int k = 0; k < kKinds && !closing_; ++k) {
      if (!c_.DownCheck[k].checked() || c_.GpsDataNum[k].text == "0") continue;
      if (present_[k]) {
        const std::string question =
            "現在の内部データ(" + c_.DataType[k].caption + ")は上書きされます．よろしいですか？";
        if (Message(question, MessageButtons::YesNo) == MessageAnswer::No) continue;
      }
      SetStatus("DownLoading : " + c_.DataType[k].caption);
      const std::int32_t r = DownloadKind(k);
      if (r == kBrokenOff) {
        EmptyKind(k);
      } else if (r == kTimedOut) {
        Message(kPowerOff);
        EmptyKind(k);
      } else if (r != 0) {
        present_[k] = true;
        SetGpsNumText(k, std::to_string(r));
      }
      if (p_->link.AbortFlag) break;
    }
  }
  SetStatus("");
  busy_ = false;
  p_->link.AbortFlag = false;
  c_.Cancel.enabled = false;
  Changed();
  if (closing_) return;  // the window was closed during the transfer: nothing follows
  if (c_.AutoSave.checked()) {
    for (int k = 0; k < kKinds; ++k) SetDoCheck(k, c_.DownCheck[k].state);
    // With a copy to follow, the automatic delete waits for it: the copy must
    // still find the data the export wrote.
    RunFileExport(!c_.AutoCopy.checked());
  }
  if (c_.AutoCopy.checked()) {
    for (int k = 0; k < kKinds; ++k) SetDoCheck(k, c_.DownCheck[k].state);
    Copy_Click();
  }
}

void TessaloranMain::GpsUpLoad_Click() {
  if (busy_) return;
  if (!AnyChecked(c_.DoCheck)) {
    Message(kNoUploadSelection);
    return;
  }
  if (!AnyPresent()) {
    Message(kNoInternalData);
    return;
  }
  busy_ = true;
  c_.Cancel.enabled = true;
  p_->link.AbortFlag = false;
  Changed();
  const std::int32_t productId = Init_GpsInfo();
  // A port in use (ProductId 0) sends nothing, so nothing may be deleted after it.
  const bool portInUse = productId == 0;
  if (!portInUse) {
    for (int k = 0; k < kKinds && !closing_; ++k) {
      if (!c_.DoCheck[k].checked() || !present_[k]) continue;
      const std::int32_t saved = text::ToInt32(text::NumericPrefix(c_.GpsNum[k].text)).value_or(0);
      SetGpsNumText(k, "");
      SetStatus("UpLoading : " + c_.DataType[k].caption);
      const std::int32_t r = UploadKind(k);
      if (r == kBrokenOff || r == 0) {
        SetGpsNumText(k, std::to_string(saved));
      } else if (r == kTimedOut) {
        SetGpsNumText(k, std::to_string(saved));
        Message(kPowerOff);
        // The receiver did not take this kind: the ones after it are not started.
        SetStatus("");
        break;
      } else {
        SetGpsNumText(k, std::to_string(r));
        SetGpsDataNumText(k, "");
        SetStatus("Get Data Num of " + c_.DataType[k].caption);
        SetGpsDataNumText(k, std::to_string(CountOnly(k)));
        countKnown_[k] = true;
      }
      SetStatus("");
    }
  }
  const bool brokenOff = p_->link.AbortFlag;
  busy_ = false;
  p_->link.AbortFlag = false;
  c_.Cancel.enabled = false;
  Changed();
  if (c_.AutoDelete.checked() && !brokenOff && !portInUse && !closing_) Delete_Click();
}

void TessaloranMain::Cancel_Click() {
  // The button is live only while a transfer runs its loop.
  if (c_.Cancel.enabled) p_->link.AbortFlag = true;
}

}  // namespace tess::app
