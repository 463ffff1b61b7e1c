// Fuzz target: every scene the reader makes of arbitrary bytes (also the part
// kept when reading stops) is repainted and run as a fast run with the step
// cap, which must end every ray and stay inside the run's tables.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = testing_support::RunProbeOn(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "fast run: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
