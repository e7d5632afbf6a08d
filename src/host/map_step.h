// The host's map step: the map of what InternalData holds, fitted into a PNG
// of the given size, drawn by the renderer module (loaded on first use, so
// that scripts without a map never load Qt).
#pragma once

#include <string>

#include "app/tessaloran_main.h"

namespace tess::host {

inline constexpr int kDefaultMapWidth = 800;
inline constexpr int kDefaultMapHeight = 600;

// WIDTHxHEIGHT, each 16..8192 pixels.
bool ParseMapSize(const std::string& text, int& width, int& height);

// Writes the PNG; false with the reason in error.
bool WriteMapPng(app::TessaloranMain& main, const std::string& path, int width, int height, std::string& error);

}  // namespace tess::host
