// c-library-reason N: prints the C library's text for errno N. It is built
// and linked as the program is, so that the tests expect the reason in the
// words of the program's own C library, not their own.

// Like the program, it includes only the C library's headers.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: c-library-reason ERRNO\n", stderr);
    return 2;
  }
  // NOLINTNEXTLINE(concurrency-mt-unsafe,cert-err34-c): one thread; the tests pass numbers
  fputs(strerror(atoi(argv[1])), stdout);
  return 0;
}
