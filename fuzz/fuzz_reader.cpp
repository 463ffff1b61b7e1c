// Fuzz target: arbitrary bytes opened as a project file. Whatever the bytes,
// the reader must stay inside the lists, leave a usable scene, and a project
// it accepts must save and reopen to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = testing_support::ReadProbe(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "project reader: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
