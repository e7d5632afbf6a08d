/*
 * Finds elements by name, both in raw XML text and in a parsed pugixml tree. Names are compared by
 * their local part, so a prefix does not matter; NamespaceOf tells which namespace a prefix stands
 * for. The string views returned point into the caller's text or the tree and last no longer than
 * it does, while ChildText returns a copy.
 */
#include "formats/gpx_xml.h"

namespace tess::formats::gpx {
namespace {

// Whether the character ends a name in a tag: white space, '>' or '/'.
bool EndsName(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/'; }

}  // namespace

std::string_view LocalPart(std::string_view qualified) {
  const std::size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

std::string_view FirstElementName(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at + 1);
    // Passes over the declaration, comments and a DOCTYPE, which start with "<?" or "<!".
    if (rest.starts_with("?") || rest.starts_with("!")) continue;
    return NameAt(rest, 0);
  }
  return "";
}

// A name cut off by the end of the text is returned as far as it goes; at must not exceed
// text.size().
std::string_view NameAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && !EndsName(text[end])) ++end;
  return text.substr(at, end - at);
}

std::string_view LocalName(const pugi::xml_node& node) { return LocalPart(node.name()); }

std::string_view NamespaceOf(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  // "xmlns" for the default namespace, "xmlns:" + prefix for a prefix.
  const auto binds = [&prefix](std::string_view attribute) {
    if (prefix.empty()) return attribute == "xmlns";
    // 6 is the length of "xmlns:", so prefix "tsl" matches only the 9 characters "xmlns:tsl".
    return attribute.size() == 6 + prefix.size() && attribute.starts_with("xmlns:") && attribute.substr(6) == prefix;
  };
  // Goes from the node outwards, so the nearest declaration wins; the document node is no element
  // and ends the walk.
  for (pugi::xml_node n = node; n.type() == pugi::node_element; n = n.parent()) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
      if (binds(a.name())) return a.value();
  }
  return "";
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && LocalName(c) == localName) return c;
  }
  return {};
}

namespace {

// A null node or one without text gives "", so callers need not check that the child exists.
std::string_view TrimmedText(const pugi::xml_node& node) {
  const std::string_view text = node.text().get();
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string ChildText(const pugi::xml_node& node, std::string_view localName) {
  return std::string(TrimmedText(Child(node, localName)));
}

Children::Children(const pugi::xml_node& node) {
  // Only distinct names count towards kMost; once it is reached, later children are not found.
  for (pugi::xml_node c = node.first_child(); c && count_ < kMost; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view local = LocalName(c);
    // Keeps the first child of a name, as Child does.
    if (!Find(local)) found_[count_++] = {local, c};
  }
}

pugi::xml_node Children::Find(std::string_view localName) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (found_[i].first == localName) return found_[i].second;
  return {};
}


std::string_view Children::View(std::string_view localName) const { return TrimmedText(Find(localName)); }

}  // namespace tess::formats::gpx
