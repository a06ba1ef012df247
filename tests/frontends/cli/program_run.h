// Runs the velnor-cli program itself (VELNOR_CLI_PROGRAM) through the shell.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct Outcome {
  int status;
  std::string out;
};

// input: the file for standard input. output: the file for standard
// output; empty to fold it into the outcome with standard error. A run that
// hangs is ended after a minute, and fails by its status.
inline Outcome RunProgram(const std::string& arguments, const std::string& input = "/dev/null",
                          const std::string& output = "") {
  const std::string command = std::string("timeout 60 '") + VELNOR_CLI_PROGRAM + "' " + arguments +
                              " <'" + input + "' 2>&1" +
                              (output.empty() ? "" : " >'" + output + "'");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string out;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
