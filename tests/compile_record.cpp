// Compiled as the program is, and with -frecord-gcc-switches, so that the
// target options the compiler was given can be read back from the object
// (tests/compiled_for_the_baseline.sh). Nothing links it.
int compile_record() { return 0; }
