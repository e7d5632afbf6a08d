// The file writer encodes each text as it is handed over, a character cut
// between two texts included: the file holds, byte for byte, what the
// encoder gives for the whole text at once. The texts are the input as it
// stands (broken UTF-8 as well) and the input decoded from CP932 (stand-ins
// of lone lead bytes and invalid pairs), handed over in pieces of sizes the
// first input bytes choose.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_bytes.h"
#include "text/codec.h"
#include "text/cp932_file.h"

using namespace tess::text;

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("tess-writer-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

std::string Written(std::string_view text, std::string_view sizes) {
  const std::filesystem::path path = Folder() / "out.txt";
  Cp932Writer out(path.string());
  if (!out.IsOpen()) std::abort();
  for (std::size_t k = 0; !text.empty(); ++k) {
    const std::size_t take = sizes.empty() ? text.size() : 1 + static_cast<unsigned char>(sizes[k % sizes.size()]) % 7;
    out.Write(text.substr(0, take));
    text.remove_prefix(std::min(take, text.size()));
  }
  if (!out.Close()) std::abort();
  return tess::support::ReadBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = 1 + data[0] % 8;
  if (split > size) return 0;
  const std::string_view sizes(reinterpret_cast<const char*>(data) + 1, split - 1);
  const std::string_view input(reinterpret_cast<const char*>(data) + split, size - split);
  for (const std::string& text : {std::string(input), FromCp932(input)}) {
    const std::vector<std::uint8_t> whole = ToCp932(text);
    const std::string expected(whole.begin(), whole.end());
    if (ToCp932String(text) != expected) std::abort();
    if (Written(text, sizes) != expected || Written(text, {}) != expected) std::abort();
  }
  return 0;
}
