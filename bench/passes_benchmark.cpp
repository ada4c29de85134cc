// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// How the cost of each pass grows with the text, up to the longest text a
// buffer holds. Each pass destroys or edits its buffer, so every iteration
// works on a fresh copy; the copy alone is measured too, to subtract.
//
// Splitting and counting are linear in the length of the text. The squeeze
// moves the rest of the text one place left for every space it drops, so
// on a run of n spaces it costs in the order of n² byte moves, and a text
// of spaces only grows fastest. The buffer bounds it: at most 254 moves of
// at most 255 bytes, a few microseconds at the very most.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "pass_helpers.hpp"
#include "passes.hpp"

namespace {

// Words of the sentence, with its runs of two and seven spaces, repeated
// to the length asked for.
std::string sentence_like(std::size_t length) {
  const std::string pattern = "Am  plecat       la  mare ";
  std::string text;
  while (text.size() < length) {
    text += pattern;
  }
  return text.substr(0, length);
}

std::string all_spaces(std::size_t length) {
  std::string text(length, ' ');  // braces would make a two-character string
  return text;
}

using TextMaker = std::string (*)(std::size_t);

// The text a benchmark starts from: as long as its argument asks.
TextBuffer source_text(const benchmark::State& state, TextMaker make_text) {
  return buffer_holding(make_text(static_cast<std::size_t>(state.range(0))));
}

template <TextMaker make_text>
void copy_only(benchmark::State& state) {
  const TextBuffer source = source_text(state, make_text);
  for (auto _ : state) {
    TextBuffer work = source;
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
}

template <TextMaker make_text>
void count_words(benchmark::State& state) {
  const TextBuffer source = source_text(state, make_text);
  for (auto _ : state) {
    TextBuffer work = source;
    benchmark::DoNotOptimize(passes::count_words(work.data(), report_delimiters));
  }
}

template <TextMaker make_text>
void list_words(benchmark::State& state) {
  const TextBuffer source = source_text(state, make_text);
  for (auto _ : state) {
    TextBuffer work = source;
    passes::for_each_word(work.data(), report_delimiters,
                          [](const char* word) { benchmark::DoNotOptimize(word); });
  }
}

template <TextMaker make_text>
void squeeze_spaces(benchmark::State& state) {
  const TextBuffer source = source_text(state, make_text);
  for (auto _ : state) {
    TextBuffer work = source;
    passes::squeeze_spaces(work.data());
    benchmark::DoNotOptimize(work.data());
  }
}

// A short text, a middling one and the longest a buffer holds.
void text_lengths(benchmark::internal::Benchmark* benchmark) {
  for (const int length : {16, 64, 255}) {
    benchmark->Arg(length);
  }
}

}  // namespace

BENCHMARK(copy_only<sentence_like>)->Apply(text_lengths);
BENCHMARK(count_words<sentence_like>)->Apply(text_lengths);
BENCHMARK(count_words<all_spaces>)->Apply(text_lengths);
BENCHMARK(list_words<sentence_like>)->Apply(text_lengths);
BENCHMARK(squeeze_spaces<sentence_like>)->Apply(text_lengths);
BENCHMARK(squeeze_spaces<all_spaces>)->Apply(text_lengths);

BENCHMARK_MAIN();
