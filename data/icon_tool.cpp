// Build-time tool: writes the program icon as PNG files for the hicolor theme,
// OUT/<size>x<size>/apps/lumivex.png for every size named on the command line,
// from the same drawing the window icon uses.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/icons.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lumivex_icon_tool OUTDIR SIZE...\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
      std::fprintf(stderr, "lumivex_icon_tool: bad size '%s'\n", argv[i]);
      return 2;
    }
    const QString dir = QString("%1/%2x%2/apps").arg(out).arg(size);
    const QString file = dir + "/lumivex.png";
    if (!QDir().mkpath(dir) || !app::ProgramIconImage(size).save(file, "PNG")) {
      std::fprintf(stderr, "lumivex_icon_tool: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
