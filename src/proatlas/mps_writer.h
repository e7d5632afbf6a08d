// The written form of MPS statements: a kind and up to sixteen values turned
// into the text of one statement, ending in ";" without a line end.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "proatlas/mps_statement.h"

namespace tess::proatlas {

// template with the first occurrence of placeholder replaced by the value in
// double quotes; unchanged when the placeholder does not occur. Nothing is
// escaped.
std::string FillPlaceholder(std::string_view templ, std::string_view placeholder,
                            std::string_view value);

// The statement text of statement.kind with the values statement.a. For
// "comment" the finished text also replaces statement.a[0]. A kind the writer
// does not know gives "// Not Suport [kind]".
std::string FormatMpsStatement(MpsStatement& statement);

// Shorthand for a statement built in place.
std::string FormatMpsStatement(std::string_view kind, MpsSlots values);

// The slot values as views into texts the caller holds.
using MpsSlotViews = std::array<std::string_view, kMpsSlotCount>;

// Appends the statement text of kind with the values a, as FormatMpsStatement
// writes it, without copying the values first: a script of many statements is
// written into one text. Every kind but "comment", which changes its value.
void AppendMpsStatement(std::string& out, std::string_view kind, const MpsSlotViews& a);

}  // namespace tess::proatlas
