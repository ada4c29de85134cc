// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The name of each row of a table of cases, as GoogleTest shows it.

#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a case table after its name field, so that a failure
// reads Texts/Split.ListsEveryWordInOrder/tab_inside_word, not .../8.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};
