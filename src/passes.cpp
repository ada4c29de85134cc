#include "passes.hpp"

#include <cstring>

namespace passes {

int count_words(char* text, const char* delimiters) {
  int nr = 0;
  for_each_word(text, delimiters, [&nr](const char*) { ++nr; });
  return nr;
}

void squeeze_spaces(char* text) {
  char* q = std::strchr(text, ' ');
  while (q != nullptr) {
    char* p = std::strchr(q + 1, ' ');
    if (p == q + 1) {
      // Drop the space at q: the rest, terminator included, moves one place
      // left. The ranges overlap, hence memmove. q now holds the space that
      // was at p, so the same run is tested again.
      std::memmove(q, p, std::strlen(p) + 1);
    } else {
      q = p;
    }
  }
}

}  // namespace passes
