// Draws every picture the program stores (see app/picture_store.h) and writes
// them as a C++ source file of pixel tables:
//   lumivex_store_pictures OUT.cpp
// It runs while the program is built, on Qt's offscreen platform, which is
// all the text in the pictures needs.
#include <QByteArray>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "app/icons.h"

namespace {

/// The bytes as a string literal of hex escapes, 32 to a line.
QByteArray Literal(const QByteArray& bytes) {
  static const char kHex[] = "0123456789abcdef";
  QByteArray out;
  out.reserve(bytes.size() * 4 + bytes.size() / 8 + 8);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i % 32 == 0) out += i == 0 ? "\n    \"" : "\"\n    \"";
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  out += bytes.isEmpty() ? "\"\"" : "\"";
  return out;
}

/// The about picture is shown at every start-up: it is stored as it is, since
/// decompressing it would cost more than building the rest of the window. The
/// others are small or seldom asked for, and stored compressed.
bool StoredCompressed(const QString& name) {
  return name != "about";
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumivex_store_pictures OUT.cpp\n");
    return 2;
  }

  QByteArray out =
      "// The program's pictures, drawn and stored by lumivex_store_pictures while the\n"
      "// program was built. Generated: do not edit.\n"
      "#include \"app/picture_store.h\"\n\nnamespace app {\n\nnamespace {\n\n";
  QByteArray table;
  int n = 0;
  for (const app::NamedPicture& picture : app::DrawEveryStoredPicture()) {
    const QImage& image = picture.image;
    const bool compressed = StoredCompressed(picture.name);
    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    const QByteArray stored = compressed ? qCompress(pixels, 9) : pixels;
    const QByteArray id = "kPicture" + QByteArray::number(n++);
    out += "alignas(16) const char " + id + "[] =" + Literal(stored) + ";\n\n";
    table += "    {\"" + picture.name.toUtf8() + "\", " + QByteArray::number(image.width()) + ", " +
             QByteArray::number(image.height()) + ", " +
             QByteArray::number(static_cast<int>(image.format())) + ", " +
             (compressed ? "true" : "false") + ", " + id + ", " +
             QByteArray::number(stored.size()) + "},\n";
  }
  out += "const StoredPictureData kTable[] = {\n" + table + "};\n\n}  // namespace\n\n";
  out += "std::span<const StoredPictureData> StoredPictureTable() {\n  return kTable;\n}\n\n";
  out += "}  // namespace app\n";

  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
    std::fprintf(stderr, "lumivex_store_pictures: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
