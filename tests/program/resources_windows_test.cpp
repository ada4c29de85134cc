// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The version resource and the manifest that sentence-report.exe carries,
// read back through the Windows API as Explorer and the loader read them.

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"

namespace {

// The tests open the built executable as a file, without running it, and compare what it carries
// with values from the same build. version_resource() and manifest() do the reading and return an
// empty result on failure, so each test asserts that it got something before looking inside. Each
// test reads afresh, and the tests share only constants.
const std::string program = SENTENCE_REPORT_PROGRAM;
const std::string version = SENTENCE_REPORT_VERSION;

// The whole version resource of the program.
std::vector<char> version_resource() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
  std::vector<char> data(size);
  // A size of 0 means there is no version resource to read, and testing it first keeps the second
  // call from getting an empty buffer.
  if (size == 0 || GetFileVersionInfoA(program.c_str(), 0, size, data.data()) == 0) {
    return {};
  }
  return data;
}

TEST(VersionResource, CarriesTheProjectVersionAsNumbers) {
  std::vector<char> data = version_resource();
  ASSERT_FALSE(data.empty()) << "no version resource in " << program;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // The root block holds the fixed binary part. The pointer set here leads into data, so data must
  // outlive every use of fixed.
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
  ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDU);
  const auto dotted = [](DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + '.' + std::to_string(LOWORD(high)) + '.' +
           std::to_string(HIWORD(low)) + '.' + std::to_string(LOWORD(low));
  };
  // The resource holds four numbers, so a version of 1.2.3 has to appear as 1.2.3.0.
  EXPECT_EQ(dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS), version + ".0");
  EXPECT_EQ(dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS), version + ".0");
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

struct StringCase {
  const char* name;
  std::string expected;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

// Copies version as it is initialized, so it has to stay below it.
const StringCase string_cases[] = {
    {"FileVersion", version},
    {"ProductVersion", version},
    {"FileDescription", SENTENCE_REPORT_DESCRIPTION},
    {"ProductName", "sentence-report"},
    {"OriginalFilename", "sentence-report.exe"},
};

class VersionString : public testing::TestWithParam<StringCase> {};

TEST_P(VersionString, ReadsAsExpectedInUsEnglish) {
  std::vector<char> data = version_resource();
  ASSERT_FALSE(data.empty()) << "no version resource in " << program;
  // 0409 is US English and 04B0 is code page 1200, Unicode; strings stored under another pair are
  // not found.
  const std::string key = std::string(R"(\StringFileInfo\040904B0\)") + GetParam().name;
  char* value = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &size))
      << "no " << key;
  EXPECT_EQ(std::string(value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Resource, VersionString, testing::ValuesIn(string_cases), CaseName());

// The manifest the loader reads: resource 1 of type RT_MANIFEST.
std::string manifest() {
  // Mapped as data only, so none of the program's code runs.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    return "";
  }
  std::string text;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  if (loaded != nullptr) {
    // Resource data has no terminating null, so its length comes from SizeofResource. The copy has
    // to precede FreeLibrary, which unmaps the bytes.
    text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

TEST(Manifest, AsksForNoElevationAndNamesWindows7To11) {
  const std::string text = manifest();
  ASSERT_FALSE(text.empty()) << "no manifest in " << program;
  EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
  for (const char* windows : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",     // 7
                              "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",     // 8
                              "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",     // 8.1
                              "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {  // 10 and 11
    // The match is on exact text, so even a space before the slash would fail it.
    EXPECT_NE(text.find(std::string("<supportedOS Id=\"") + windows + "\"/>"), std::string::npos)
        << windows;
  }
}

}  // namespace
