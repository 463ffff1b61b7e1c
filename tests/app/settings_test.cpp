// The remembered settings: every value comes back as it was set, and a
// missing, damaged or unreadable file, or a value of the wrong kind, gives the
// defaults instead of a crash.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

using app::Settings;
using Paths = std::vector<std::string>;

class SettingsTest : public ::testing::Test {
 protected:
  QString Path() const { return folder.filePath("lumivex.ini"); }
  void WriteFile(const QByteArray& bytes) {
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  /// The settings as a program started afresh reads them from the disk: Qt
  /// keeps the contents of a file it has read for the process, so the bytes
  /// are read from a copy.
  std::unique_ptr<Settings> Restarted() {
    const QString copy = folder.filePath(QString("copy%1.ini").arg(++copies));
    EXPECT_TRUE(QFile::copy(Path(), copy));
    return std::make_unique<Settings>(copy);
  }
  /// Every value at its default, as a fresh program sees them.
  static void ExpectDefaults(const Settings& s, const std::string& what) {
    EXPECT_TRUE(s.WindowGeometry().isEmpty()) << what;
    EXPECT_TRUE(s.WindowState().isEmpty()) << what;
    EXPECT_TRUE(s.SlowMode()) << what;
    EXPECT_EQ(s.LastFolder(), "") << what;
    EXPECT_EQ(s.RecentFiles(), Paths{}) << what;
    EXPECT_TRUE(s.Flag(Settings::kGrid, true)) << what;
    EXPECT_FALSE(s.Flag(Settings::kSnap, false)) << what;
    EXPECT_EQ(s.Number(Settings::kZoom, 100, 10, 800), 100) << what;
  }

  QTemporaryDir folder;
  int copies = 0;
};

TEST_F(SettingsTest, EveryValueComesBackAfterARestart) {
  static const char kGeometry[] = "\x01\xd9\xd0\xcb\x00\x03geometry\n\r\0";
  const QByteArray geometry(kGeometry, sizeof kGeometry - 1);
  const Paths recent = {"/home/u/a b.lmx", "/tmp/ü,x=y;z.lmx", "/r/[section].lmx"};
  {
    Settings s(Path());
    s.SetWindowGeometry(geometry);
    s.SetWindowState("state bytes");
    s.SetSlowMode(false);
    s.SetLastFolder("/home/u/experiments, old");
    s.SetRecentFiles(recent);
    s.SetFlag(Settings::kLiveRays, true);
    s.SetFlag(Settings::kGrid, false);
    s.SetNumber(Settings::kZoom, 250);
    s.SetNumber(Settings::kFitMode, 2);
  }
  const auto restarted = Restarted();
  const Settings& s = *restarted;
  EXPECT_EQ(s.WindowGeometry(), geometry);
  EXPECT_EQ(s.WindowState(), "state bytes");
  EXPECT_FALSE(s.SlowMode());
  EXPECT_EQ(s.LastFolder(), "/home/u/experiments, old");
  EXPECT_EQ(s.RecentFiles(), recent);
  EXPECT_TRUE(s.Flag(Settings::kLiveRays, false));
  EXPECT_FALSE(s.Flag(Settings::kGrid, true));
  EXPECT_EQ(s.Number(Settings::kZoom, 100, 10, 800), 250);
  EXPECT_EQ(s.Number(Settings::kFitMode, 0, 0, 3), 2);
}

TEST_F(SettingsTest, AListOfOneFileComesBackAsAList) {
  Settings(Path()).SetRecentFiles({"/only.lmx"});
  EXPECT_EQ(Restarted()->RecentFiles(), Paths{"/only.lmx"});
}

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  ExpectDefaults(Settings(Path()), "no file");
}

// Catches a rewrite of the file for values it holds already (each costs a
// lock, a copy and two flushes to the disk, at every close of the window).
TEST_F(SettingsTest, SettingTheValuesTheFileHoldsLeavesTheFileAsItWas) {
  // A comment and spaces that a rewrite would not keep.
  const QByteArray bytes =
      "; kept by hand\n[window]\ngeometry = @ByteArray(geometry)\nstate = @ByteArray(state)\n"
      "[files]\nlastFolder = /home/u\nrecent = /a.lmx, /b.lmx\n";
  WriteFile(bytes);
  const auto contents = [this] {
    QFile f(Path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  {
    Settings s(Path());
    s.SetWindowGeometry("geometry");
    s.SetWindowState("state");
    s.SetLastFolder("/home/u");
    s.SetRecentFiles({"/a.lmx", "/b.lmx"});
    s.Sync();
  }
  EXPECT_EQ(contents(), bytes);
  {
    Settings s(Path());
    s.SetLastFolder("/home/v");
  }
  EXPECT_NE(contents(), bytes) << "a changed value is written";
  EXPECT_EQ(Restarted()->LastFolder(), "/home/v");
  EXPECT_EQ(Restarted()->WindowGeometry(), "geometry");
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaultsAndCanBeWrittenAgain) {
  const std::pair<const char*, QByteArray> cases[] = {
      {"binary", QByteArray("\0\xff\xfe\x01[\0]=\n\x80\x81", 11)},
      {"unclosed section", "[window\ngeometry=@ByteArray(abc\n"},
      {"unclosed byte array", "[window]\ngeometry=@ByteArray(\xff\x00"},
      {"no equals signs", "just some words\nand more\n"},
      {"only equals signs", "=\n==\n===\n"},
      {"a long line", QByteArray(1 << 20, 'x')},
      {"odd escapes", "[run]\nslowMode=\\x\\u12\\\n"},
  };
  for (const auto& [what, bytes] : cases) {
    WriteFile(bytes);
    {
      Settings s(Path());
      ExpectDefaults(s, what);
      s.SetSlowMode(false);
      s.SetRecentFiles({"/a.lmx"});
    }
    const auto again = Restarted();
    EXPECT_FALSE(again->SlowMode()) << what;
    EXPECT_EQ(again->RecentFiles(), Paths{"/a.lmx"}) << what;
  }
}

TEST_F(SettingsTest, AValueOfTheWrongKindGivesItsDefault) {
  WriteFile(
      "[window]\ngeometry=not bytes\nstate=1, 2, 3\n"
      "[run]\nslowMode=banana\n"
      "[files]\nlastFolder=a, b\n"
      "[view]\nzoom=abc\nfitMode=99999999999\ngrid=@ByteArray(x)\nsnap=2\n");
  const Settings s(Path());
  ExpectDefaults(s, "wrong kinds");
  EXPECT_EQ(s.Number(Settings::kFitMode, 1, 0, 3), 1);
}

TEST_F(SettingsTest, ANumberOutsideItsRangeGivesItsDefault) {
  Settings s(Path());
  const std::pair<int, int> cases[] = {{9, 100}, {10, 10}, {800, 800}, {801, 100}, {-5, 100}};
  for (const auto& [stored, read] : cases) {
    s.SetNumber(Settings::kZoom, stored);
    EXPECT_EQ(s.Number(Settings::kZoom, 100, 10, 800), read) << stored;
  }
}

TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaultsAndWritingItFailsQuietly) {
  // A folder where the file should be: no reading, no writing, whoever runs.
  ASSERT_TRUE(QDir().mkpath(Path()));
  Settings s(Path());
  ExpectDefaults(s, "a folder");
  s.SetSlowMode(false);
  s.SetRecentFiles({"/a.lmx"});
  s.Sync();
  EXPECT_EQ(s.Path(), Path());
  EXPECT_TRUE(QFileInfo(Path()).isDir());
}

// Catches: a settings file that was a named pipe held the start-up before the
// window showed, waiting for a writer.
TEST_F(SettingsTest, WhatIsNotARegularFileGivesTheDefaultsAndIsLeftAlone) {
  const QString pipe = folder.filePath("pipe.ini");
  const QString link = folder.filePath("link.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(pipe, link));
  // A watchdog, not a measurement: a read that blocks ends the test.
  ::alarm(60);
  for (const QString& path : {pipe, link}) {
    {
      Settings s(path);
      ExpectDefaults(s, path.toStdString());
      s.SetRecentFiles({"/a.lmx"});
      EXPECT_EQ(s.RecentFiles(), Paths{"/a.lmx"}) << "kept while the program runs";
      EXPECT_EQ(s.Path(), path);
      s.Sync();
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path.toStdString();
  }
  ::alarm(0);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
            QStringList({"link.ini", "pipe.ini"}));
}

TEST(SettingsPlace, TheFileIsInTheDesktopsConfigurationFolder) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(Settings::DefaultPath(), folder + "/lumivex.ini");
  EXPECT_EQ(Settings().Path(), Settings::DefaultPath());
}

}  // namespace
