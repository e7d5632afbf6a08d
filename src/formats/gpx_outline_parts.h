// A large document outlined in parts on several threads, each part by a
// parser of its own, and the parts joined into the outline one pass over the
// whole document would give.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/gpx_outline.h"

namespace tess::formats::gpx {

// One stretch of a document and its outline: from begin (where a container's
// child starts, or 0) to the end of the document, or to stop where the next
// stretch takes over. A stretch after the first is parsed after the start
// tags of the containers open at its begin (their names alone: attributes
// play no part in whether the rest is well-formed), which the stretch
// before it must find open there, by those names, for the two to stand for
// the document outlined in one pass.
struct Part {
  std::size_t begin = 0;
  std::vector<std::string> wrap;  // the qualified names of the containers open at begin, outermost first
  std::size_t stop = std::string::npos;
  std::vector<std::string> stopNames;  // the next part's wrap
  GpxOutline outline;
  bool reachedStop = false;            // the containers open at stop were stopNames: outlined up to it
  // Then their Open events: indices into outline.events, where the first
  // wrap.size() are the wrap's, which the part before opened.
  std::vector<std::size_t> openAtStop;
};

// The parts of a document: two for each thread that may take one, each of
// at least a megabyte and beginning at the start tag of a point, route or
// track; one part, the whole document, when it is smaller or none is found.
std::vector<Part> PlanParts(ByteSource& source, unsigned helpers);

// The outline of the whole document from its outlined parts, in order: each
// part that reached its stop is followed by the next; the first that did not
// (it went on to the end, or found the document not outlined) ends it.
GpxOutline JoinParts(std::vector<Part>& parts);

}  // namespace tess::formats::gpx
