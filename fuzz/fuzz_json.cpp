// Fuzz target: arbitrary bytes read as a JSON experiment (format 2). Whatever
// the bytes, the reader must refuse them whole or read them whole, restore
// only groups of lights that exist, and a document it accepts must save and
// reopen to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = testing_support::JsonReadProbe(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "JSON experiment reader: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
