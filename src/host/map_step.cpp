/*
 * Checks a map size given as text and draws the internal data into a PNG through a function
 * fetched from a shared module at run time. ParseMapSize stands alone and needs no module.
 * WriteMapPng gets the drawing function from LoadRenderer, which keeps it for later calls, and
 * then hands it the collected map data.
 */
#include "host/map_step.h"

#include <dlfcn.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/program.h"
#include "map/map_png.h"
#include "map/map_source.h"

namespace tess::host {
namespace {

constexpr int kMinSide = 16, kMaxSide = 8192;

// The end check refuses leftovers, so "800 " fails. A number out of range has already been stored
// in value when false is returned.
bool Side(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= kMinSide && value <= kMaxSide;
}

// The module beside the program (the build's bin folder), else where it is
// installed, relative to the program's folder.
map::RenderMapPngFunction LoadRenderer(std::string& error) {
  // A success is remembered, a failure is not: the next call then tries both places again.
  static map::RenderMapPngFunction loaded = nullptr;
  if (loaded != nullptr) return loaded;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
  std::string tried;
  for (const std::filesystem::path& candidate :
       {folder / map::kMapModuleName, folder / TESS_MAP_MODULE_FROM_BIN / map::kMapModuleName}) {
    // The joined path holds a slash, so dlopen takes it as a file and does not search the library
    // folders. RTLD_NOW makes an unresolved function fail here and not in the middle of drawing.
    void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      tried += std::string(tried.empty() ? "" : "; ") + ::dlerror();
      continue;
    }
    loaded = reinterpret_cast<map::RenderMapPngFunction>(::dlsym(module, map::kRenderMapPngSymbol));
    if (loaded != nullptr) return loaded;
    tried += std::string(tried.empty() ? "" : "; ") + candidate.string() + " has no map renderer";
  }
  error = "the map renderer cannot be loaded (" + tried + ")";
  return nullptr;
}

}  // namespace

bool ParseMapSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // Locals keep the caller's size unchanged when a side is refused. In "800x600x2" the second part
  // is "600x2", which Side refuses.
  int w = 0, h = 0;
  if (!Side(std::string_view(text).substr(0, x), w) || !Side(std::string_view(text).substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

bool WriteMapPng(app::TessaloranMain& main, const std::string& path, int width, int height, std::string& error) {
  const map::RenderMapPngFunction render = LoadRenderer(error);
  if (render == nullptr) return false;
  const app::Program& p = main.program();
  return render(map::CollectMapData(p.data, p.protocols), width, height, path, error);
}

}  // namespace tess::host
