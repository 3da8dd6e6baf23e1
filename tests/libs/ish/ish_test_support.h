// Helpers shared by the ISH test programs: fixture files and their facts.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string FixturePath(const std::string& name) { return std::string(ISH_TESTDATA) + "/" + name; }

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 日本語.txt in cp932.
inline const std::string kTextName = "\x93\xfa\x96\x7b\x8c\xea.txt";
