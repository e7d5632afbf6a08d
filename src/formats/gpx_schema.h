// The names GPX documents are written and read with: the GPX namespaces, this
// program's own extension namespace and its elements, and Garmin's extensions
// as GPSBabel and Garmin's programs write them.
//
// This program's extensions (prefix "tsl") carry the record fields GPX has no
// element for, one child element per field named as the Garmin field:
//
//   wpt, rtept  <tsl:WaypointExtension>   smbl dspl color wpt_class attr subclass dst dpth dist
//                                         state cc facility city addr cross_road
//   rtept       <tsl:RouteLinkExtension>  class subclass ident  (the link that follows the point)
//   trk         <tsl:TrackExtension>      dspl color
//   trkpt       <tsl:TrackPointExtension> dpth new_trk
//
// subclass is written as 36 hexadecimal digits (18 bytes); booleans as True / False.
// A field is left out where an import gives it its value anyway: the value of
// an absent field, and smbl where the <sym> name gives the number back.
#pragma once

#include <string_view>

namespace tess::formats::gpx {

inline constexpr std::string_view kGpx11Namespace = "http://www.topografix.com/GPX/1/1";
inline constexpr std::string_view kGpx11SchemaLocation =
    "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
inline constexpr std::string_view kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

inline constexpr std::string_view kOwnNamespace = "urn:tessaloran:gpx-extensions:1";
inline constexpr std::string_view kOwnPrefix = "tsl";

inline constexpr std::string_view kWaypointExtension = "WaypointExtension";
inline constexpr std::string_view kRouteLinkExtension = "RouteLinkExtension";
inline constexpr std::string_view kTrackExtension = "TrackExtension";
inline constexpr std::string_view kTrackPointExtension = "TrackPointExtension";

// Garmin's GPX extensions (GPSBabel writes them for data from a receiver).
inline constexpr std::string_view kGarminNamespace = "http://www.garmin.com/xmlschemas/GpxExtensions/v3";
inline constexpr std::string_view kGarminTrackPointNamespace = "http://www.garmin.com/xmlschemas/TrackPointExtension/v1";

}  // namespace tess::formats::gpx
