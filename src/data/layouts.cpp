#include "data/layouts.h"

#include "text/chars.h"

namespace tess {
namespace {

// The entry of table whose name is `name` in any letter case; entry 0 (None)
// when there is none.
template <typename Info, std::size_t N>
const Info& Named(const Info (&table)[N], std::string_view name) {
  for (const Info& info : table) {
    if (!info.name.empty() && text::EqualsNoCase(info.name, name)) return info;
  }
  return table[0];
}

}  // namespace

Protocol ParseProtocol(std::string_view name) { return Named(kProtocols, name).protocol; }
Layout ParseLayout(std::string_view name) { return Named(kLayouts, name).layout; }

}  // namespace tess
