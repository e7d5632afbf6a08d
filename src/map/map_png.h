// The map as a PNG, drawn by a module of its own (tessaloran-map.so) that
// brings Qt's painting: programs load it only when they draw a map, so that
// runs without one never load Qt at all.
#pragma once

#include <string>

#include "map/map_data.h"

namespace tess::map {

inline constexpr char kMapModuleName[] = "tessaloran-map.so";
inline constexpr char kRenderMapPngSymbol[] = "TessRenderMapPng";

// Draws data fitted into width x height pixels and writes it to path as a
// PNG; false with the reason in error when it cannot.
using RenderMapPngFunction = bool (*)(const MapData& data, int width, int height, const std::string& path,
                                      std::string& error);

}  // namespace tess::map
