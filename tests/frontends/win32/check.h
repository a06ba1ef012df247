// A tiny check harness for the Win32 test programs, which run under Wine
// where GoogleTest is not part of the cross toolchain. A failed check prints
// where it failed and what it saw and goes on; RunChecks prints the closing
// "N passed, N failed" line and gives the exit code.
#pragma once

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Counts {
  int passed = 0;
  int failed = 0;
};

inline Counts& counts() {
  static Counts c;
  return c;
}

inline bool Record(bool ok, const char* file, int line, const std::string& what) {
  if (ok) {
    ++counts().passed;
  } else {
    ++counts().failed;
    std::printf("%s:%d: FAILED: %s\n", file, line, what.c_str());
    std::fflush(stdout);
  }
  return ok;
}

template <typename A, typename B>
std::string Describe(const char* a, const char* b, const A& va, const B& vb) {
  std::ostringstream out;
  out << a << " == " << b << " (" << va << " vs " << vb << ")";
  return out.str();
}

struct Case {
  const char* name;
  std::function<void()> body;
};

inline std::vector<Case>& cases() {
  static std::vector<Case> all;
  return all;
}

struct Register {
  Register(const char* name, std::function<void()> body) {
    cases().push_back({name, std::move(body)});
  }
};

// Runs every case, or only those whose name contains the first argument.
inline int RunChecks(int argc, char** argv) {
  const std::string filter = argc > 1 ? argv[1] : "";
  for (const Case& c : cases()) {
    if (!filter.empty() && std::string(c.name).find(filter) == std::string::npos) continue;
    const int failedBefore = counts().failed;
    std::printf("[ RUN  ] %s\n", c.name);
    std::fflush(stdout);
    c.body();
    std::printf("[ %s ] %s\n", counts().failed == failedBefore ? " OK " : "FAIL", c.name);
    std::fflush(stdout);
  }
  std::printf("%d passed, %d failed\n", counts().passed, counts().failed);
  return counts().failed == 0 && counts().passed > 0 ? 0 : 1;
}

}  // namespace check

#define CHECK_CONCAT_(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT_(a, b)

// CHECK_CASE(name) { ... } defines and registers one case.
#define CHECK_CASE(name)                                                   \
  static void name();                                                      \
  static const check::Register CHECK_CONCAT(register_, name){#name, name}; \
  static void name()

#define CHECK(cond) check::Record(static_cast<bool>(cond), __FILE__, __LINE__, #cond)

#define CHECK_EQ(a, b)                                                                       \
  [&](const auto& va_, const auto& vb_) {                                                    \
    return check::Record(va_ == vb_, __FILE__, __LINE__, check::Describe(#a, #b, va_, vb_)); \
  }((a), (b))
