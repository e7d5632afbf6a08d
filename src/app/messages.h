// The texts the window shows in message boxes, as the person reads them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tess::app {

inline constexpr std::string_view kProgramTitle = "Tessaloran";
inline constexpr std::string_view kDropTitle = "Drag&Drop";

inline constexpr std::string_view kNoDownloadSelection = "DownLoadするDataSetが選択されていません．";
inline constexpr std::string_view kNoUploadSelection = "UpLoadするDataSetが選択されていません．";
inline constexpr std::string_view kNoInternalData = "内部データがありません．";
inline constexpr std::string_view kPowerOff = "電源が切れたか，コードが外れました．";
inline constexpr std::string_view kNotDownloaded = "DataSetがDownLoadされていません．";
inline constexpr std::string_view kNotSelected = "DataSetが選択されていません．";
inline constexpr std::string_view kEmptyExport = "DatasetがDownLoadされていません．";
inline constexpr std::string_view kNothingToSave = "保存するデータがありません．";
inline constexpr std::string_view kUnsupportedFile = "未対応のファイルです．";
inline constexpr std::string_view kFtpRefused = "現時点ではFTPには対応していません（http://かfile://）";

// Failures the program reports beyond the classic set, in the same style.
inline constexpr std::string_view kCannotRead = "ファイルを読み込めません．";
inline constexpr std::string_view kCannotWrite = "ファイルに書き込めません．";
inline constexpr std::string_view kFetchFailed = "データを取得できません．";
inline constexpr std::string_view kBadMapBlock = "地図の範囲データが正しくありません．";
inline constexpr std::string_view kMpsFailed = "MPSの変換に失敗しました．";
inline constexpr std::string_view kMpsEmpty = "MPSファイルに取り込めるデータがありません．";
inline constexpr std::string_view kPasteTooLarge = "クリップボードのデータが大きすぎます．";
inline constexpr std::string_view kFetchTimedOut = "データの取得が時間切れになりました．";

// The message after an import that left records out: a heading with the
// total, then one line per reason with its count.
inline constexpr std::string_view kSkippedHeading = "読み込めなかったデータがあります（計";
inline constexpr std::string_view kSkippedHeadingEnd = "件）．";
inline constexpr std::string_view kSkippedCount = "件";
inline constexpr std::string_view kSkippedCapacity = "内部データ容量の限界を超えた";
inline constexpr std::string_view kSkippedBadTime = "日付・時刻が正しくない";
inline constexpr std::string_view kSkippedOutOfRange = "値が範囲外";
inline constexpr std::string_view kSkippedNoHeader = "ルート・トラックの見出しがない";
inline constexpr std::string_view kSkippedTooManyFields = "項目が多すぎる";
inline constexpr std::string_view kSkippedLineTooLong = "行が長すぎる";

inline constexpr std::string_view kGpxTooLarge = "GPXファイルが大きすぎます（64MBまで）．何も取り込みませんでした．";

// A GPX document that is not well-formed XML, with the line the fault is on.
inline std::string BadGpxMessage(std::size_t line) {
  return "GPXファイルのXMLが正しくありません（" + std::to_string(line) + "行目）．何も取り込みませんでした．";
}

// What a port number stands for, as the window's tooltips and the host show
// it: its device, or this when there is none.
inline constexpr std::string_view kNoPortDevice = "(なし)";
inline std::string PortDeviceText(const std::string& device) {
  return device.empty() ? std::string(kNoPortDevice) : device;
}

}  // namespace tess::app
