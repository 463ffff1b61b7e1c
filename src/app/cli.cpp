// placeholder until the headless commands land
#include "app/cli.h"

#include <cstdio>
#include <cstring>

#include "app/build_config.h"

namespace app {

bool IsHeadlessCommand(int argc, char** argv) {
  return argc > 1 && std::strncmp(argv[1], "--", 2) == 0;
}

int RunHeadless(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("lumivex %s\n", kVersion);
    return 0;
  }
  std::fprintf(stderr, "usage: lumivex [FILE.lmx]\n");
  return 2;
}

}  // namespace app
