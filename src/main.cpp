// sentence-report: reports on one built-in sentence. It writes how many
// words the sentence holds, each word on a line of its own, and last the
// sentence with every run of spaces cut to one, with no line end after it.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "passes.hpp"

namespace {

// Each line is flushed as soon as it ends, so a reader sees it at once.
void write_count_line(int nr) {
  std::printf("contine %d cuvinte\n", nr);
  std::fflush(stdout);
}

void write_word_line(const char* word) {
  std::puts(word);
  std::fflush(stdout);
}

// Delivers what is still buffered and tells whether the whole report got
// out. C runtimes differ in where a failed write shows: in the flush (glibc
// on a full device), or only in the error flag and the close (Windows), so
// all three are checked. errno is read right after the call that failed.
int finish_output() {
  const bool flushed = std::fflush(stdout) == 0;
  int reason = errno;
  const bool clean = std::ferror(stdout) == 0;
  const bool closed = std::fclose(stdout) == 0;
  if (flushed && !closed) {
    reason = errno;
  }
  if (flushed && clean && closed) {
    return EXIT_SUCCESS;
  }
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the program runs on one thread
  std::fprintf(stderr, "sentence-report: write error: %s\n", std::strerror(reason));
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  // The rest of text is zero; a sentence too long for it would not compile.
  char text[passes::text_capacity] = "Am  plecat       la  mare";
  const char s[] = "., !?";
  char text2[passes::text_capacity];
  char text3[passes::text_capacity];

  // Splitting cuts its buffer into pieces, so every pass gets a copy of its
  // own, taken while the source still holds the whole sentence.
  // NOLINTNEXTLINE(clang-analyzer-security.insecureAPI.strcpy): buffers of one size
  std::strcpy(text2, text);
  const int nr = passes::count_words(text, s);
  write_count_line(nr);

  // NOLINTNEXTLINE(clang-analyzer-security.insecureAPI.strcpy): buffers of one size
  std::strcpy(text3, text2);
  passes::for_each_word(text2, s, write_word_line);

  passes::squeeze_spaces(text3);
  std::fputs(text3, stdout);
  return finish_output();
}
