// Small reading aids over pugixml nodes: GPX is matched by local names
// (GPX 1.0, 1.1 and prefixed documents alike), extensions by the namespace
// their prefix is bound to.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <string_view>

#include <pugixml.hpp>

namespace tess::formats::gpx {

// An element name without its prefix.
std::string_view LocalPart(std::string_view qualified);

// The qualified name of the first element that text (the start of a
// document) opens, after the declaration, comments and a document type: as
// much of it as text holds; "" when text opens none.
std::string_view FirstElementName(std::string_view text);
// The name that starts at `at` in text and runs to the first character that
// ends a name, or to the end of text.
std::string_view NameAt(std::string_view text, std::size_t at);
// The element's name without its prefix.
std::string_view LocalName(const pugi::xml_node& node);

// The namespace the element's prefix (or the default namespace) is bound to
// on the element or its ancestors; "" when none is declared.
std::string_view NamespaceOf(const pugi::xml_node& node);

// The first child element with this local name; an empty node when none.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName);

// The text of that child with white space at both ends removed; "" when none.
std::string ChildText(const pugi::xml_node& node, std::string_view localName);

// An element's child elements by local name, found in one pass over them (the
// first of each name counts): what the reader asks of every point.
class Children {
 public:
  explicit Children(const pugi::xml_node& node);
  pugi::xml_node Find(std::string_view localName) const;
  // Its text with white space at both ends removed, as a view into the
  // node's text; "" when there is none.
  std::string_view View(std::string_view localName) const;

 private:
  static constexpr std::size_t kMost = 24;  // a point has a dozen kinds of children at most
  std::array<std::pair<std::string_view, pugi::xml_node>, kMost> found_{};
  std::size_t count_ = 0;
};

}  // namespace tess::formats::gpx
