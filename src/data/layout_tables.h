// Where each record layout lives in InternalData and what a clear leaves in
// its slots. The one place that turns a layout of a kind with more than one
// layout (waypoints, route headers, track points) into its table; the route
// links (D210) and track headers (D310) have one layout and one table each.
#pragma once

#include "data/internal_data.h"
#include "data/layouts.h"

namespace tess {

// The InternalData table each layout's records live in.
template <Layout L>
struct TableOf;
template <> struct TableOf<Layout::D103> { static constexpr auto table = &InternalData::wptD103; };
template <> struct TableOf<Layout::D104> { static constexpr auto table = &InternalData::wptD104; };
template <> struct TableOf<Layout::D107> { static constexpr auto table = &InternalData::wptD107; };
template <> struct TableOf<Layout::D108> { static constexpr auto table = &InternalData::wptD108; };
template <> struct TableOf<Layout::D201> { static constexpr auto table = &InternalData::rteD201; };
template <> struct TableOf<Layout::D202> { static constexpr auto table = &InternalData::rteD202; };
template <> struct TableOf<Layout::D300> { static constexpr auto table = &InternalData::trkD300; };
template <> struct TableOf<Layout::D301> { static constexpr auto table = &InternalData::trkD301; };

// fn(table) with the table of l when l is one of Ls; false, and fn not
// called, otherwise. Data is InternalData, const or not.
template <Layout... Ls, typename Data, typename Fn>
bool WithTableOf(Data& data, Layout l, Fn&& fn) {
  return ((l == Ls && (fn(data.*TableOf<Ls>::table), true)) || ...);
}

// fn(table) with the table of a layout of one kind; false when l is of another.
template <typename Data, typename Fn>
bool WithWaypointTable(Data& data, Layout l, Fn&& fn) {
  return WithTableOf<Layout::D103, Layout::D104, Layout::D107, Layout::D108>(data, l, fn);
}
template <typename Data, typename Fn>
bool WithRouteHeaderTable(Data& data, Layout l, Fn&& fn) {
  return WithTableOf<Layout::D201, Layout::D202>(data, l, fn);
}
template <typename Data, typename Fn>
bool WithTrackPointTable(Data& data, Layout l, Fn&& fn) {
  return WithTableOf<Layout::D300, Layout::D301>(data, l, fn);
}

// What a clear leaves in a slot of the table of Record's layout.
template <typename Record>
Record ClearedRecord();

template <> WaypointD103 ClearedRecord<WaypointD103>();
template <> WaypointD104 ClearedRecord<WaypointD104>();
template <> WaypointD107 ClearedRecord<WaypointD107>();
template <> WaypointD108 ClearedRecord<WaypointD108>();
template <> RouteHeaderD201 ClearedRecord<RouteHeaderD201>();
template <> RouteHeaderD202 ClearedRecord<RouteHeaderD202>();
template <> RouteLinkD210 ClearedRecord<RouteLinkD210>();
template <> TrackPointD300 ClearedRecord<TrackPointD300>();
template <> TrackPointD301 ClearedRecord<TrackPointD301>();
template <> TrackHeaderD310 ClearedRecord<TrackHeaderD310>();

}  // namespace tess
