#pragma once
// Readable names for table cases: "clipped left" becomes clipped_left.
#include <cctype>
#include <string>

namespace cirrolux::test {

inline std::string CaseName(const char* what) {
  std::string name;
  for (const char* c = what; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P, with cases that have a `what` field.
struct ByWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.What);
  }
};

}  // namespace cirrolux::test
