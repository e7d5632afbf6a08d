/*
 * Walks the line once, gathering characters into a word until an unquoted blank ends it. Quoted
 * and bare pieces that touch join up, so a'b c'"d" is the single word "ab cd".
 */
#include "host/shell_words.h"

namespace tess::host {

std::optional<std::vector<std::string>> SplitShellWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word.empty() so that '' yields an empty word. It also makes # a comment only
  // at the start of a word: a#b stays whole.
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (ch == '#' && !inWord) {
      break;
    } else if (ch == '\'') {
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(line.substr(i + 1, close - i - 1));
      i = close;
      inWord = true;
    } else if (ch == '"') {
      std::size_t j = i + 1;
      for (; j < line.size() && line[j] != '"'; ++j) {
        if (line[j] == '\\' && j + 1 < line.size() &&
            (line[j + 1] == '"' || line[j + 1] == '\\' || line[j + 1] == '$'))
          ++j;
        word += line[j];
      }
      if (j >= line.size()) return std::nullopt;
      i = j;
      // A backslash that ends the line falls through to the last branch and is kept.
      inWord = true;
    } else if (ch == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace tess::host
