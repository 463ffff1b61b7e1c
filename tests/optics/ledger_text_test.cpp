// The ray ledger as text: the table's fixed decimals, the full-precision
// fields, CSV quoting and the header, and numbers that read back exactly.
#include "optics/ledger_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "optics_bench.h"

namespace {

using namespace optics;

LedgerRow Refraction() {
  LedgerRow r;
  r.Light = 1;
  r.Step = 3;
  r.Event = LedgerEvent::Refraction;
  r.Kind = scene::tlTriangle;
  r.Index = 1;
  r.X = -65.00007f;
  r.Y = 47.499878f;
  r.Incidence = 30.000000000000004;
  r.Exit = 19.471220634490695;
  r.NBefore = 1;
  r.NAfter = 1.53f;
  r.Length = 179.9999012637834;
  r.Path = 310.01188102882213;
  r.SourceKind = scene::tlLight;
  r.SourceIndex = 1;
  r.Direction = 340.52877936550933;
  // A part reflected off the first face of light 1's second hit.
  r.Power = 0.0384;
  r.ParentLight = 0;
  r.ParentStep = 2;
  return r;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == separator) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

TEST(LedgerText, HeaderNamesTheFields) {
  EXPECT_EQ(LedgerCsv({}),
            "light,step,event,instrument,x,y,incidence_deg,exit_deg,n_before,n_after,length,"
            "path_length,source,direction_deg,wavelength_nm,power,parent\n");
}

TEST(LedgerText, CellsShowTwoDecimalsAndFourForIndices) {
  const LedgerRow r = Refraction();
  const std::vector<std::string> cells = {
      "2",      "3",      "refraction", "prism 2", "-65.00", "47.50", "30.00",  "19.47", "1.0000",
      "1.5300", "180.00", "310.01",     "light 2", "340.53", "",      "0.0384", "1:2"};
  for (int c = 0; c < kLedgerColumnCount; ++c) {
    EXPECT_EQ(LedgerCell(r, static_cast<LedgerColumn>(c), '.'), cells[c]) << c;
  }
  EXPECT_EQ(LedgerCell(r, LedgerColumn::Exit, ','), "19,47");
}

TEST(LedgerText, FieldsKeepFullPrecision) {
  const std::string csv = LedgerCsv({Refraction()});
  const std::string line = csv.substr(csv.find('\n') + 1);
  EXPECT_EQ(line,
            "2,3,refraction,prism 2,-65.00007,47.499878,30.000000000000004,19.471220634490695,1,"
            "1.53,179.9999012637834,310.01188102882213,light 2,340.5287793655093,,0.0384,1:2\n");
}

TEST(LedgerText, ARayOfAWavelengthShowsItAndAnRgbRayLeavesItEmpty) {
  LedgerRow r = Refraction();
  r.Wavelength = 486.1f;
  EXPECT_EQ(LedgerCell(r, LedgerColumn::Wavelength, ','), "486,1");
  EXPECT_EQ(LedgerField(r, LedgerColumn::Wavelength, '.'), "486.1");
  EXPECT_EQ(LedgerHeadingWithUnit(LedgerColumn::Wavelength), "wavelength (nm)");
  r.Wavelength = 0;
  EXPECT_EQ(LedgerCell(r, LedgerColumn::Wavelength, '.'), "");
  EXPECT_EQ(LedgerField(r, LedgerColumn::Wavelength, '.'), "");
}

TEST(LedgerText, EmptyCellsForMissingValues) {
  LedgerRow r;
  r.Event = LedgerEvent::Left;
  r.Final = true;
  r.Step = 2;
  r.X = 1;
  r.Y = 2;
  r.Path = 5;
  const std::string csv = LedgerCsv({r});
  EXPECT_EQ(csv.substr(csv.find('\n') + 1), "1,2,left,,1,2,,,,,,5,,,,1,\n");
  EXPECT_EQ(LedgerCell(r, LedgerColumn::Incidence, '.'), "");
}

TEST(LedgerText, EveryNumberReadsBackToTheStoredValue) {
  // Values whose 17-digit and shortest forms differ, tiny and huge ones.
  LedgerRow r = Refraction();
  for (double v : {0.1, 1.0 / 3, 1e-7, 123456789.125, 5.0089563345308305e-06, 3e38}) {
    r.Length = v;
    r.Incidence = v / 7;
    r.X = static_cast<float>(v);
    const std::string csv = LedgerCsv({r});
    const auto fields = Split(csv.substr(csv.find('\n') + 1, csv.size() - csv.find('\n') - 2), ',');
    ASSERT_EQ(fields.size(), static_cast<size_t>(kLedgerColumnCount));
    EXPECT_EQ(std::strtod(fields[10].c_str(), nullptr), r.Length) << fields[10];
    EXPECT_EQ(std::strtod(fields[6].c_str(), nullptr), r.Incidence) << fields[6];
    EXPECT_EQ(std::strtof(fields[4].c_str(), nullptr), r.X) << fields[4];
  }
}

TEST(LedgerText, CsvIgnoresTheLocale) {
  // A comma locale, where the C library would write "0,5", if one is installed.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = before ? before : "C";
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  LedgerRow r = Refraction();
  r.Length = 0.5;
  const std::string csv = LedgerCsv({r});
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_NE(csv.find(",0.5,"), std::string::npos) << csv;
  if (!comma) GTEST_SKIP() << "no comma locale installed; checked in the C locale only";
}

TEST(LedgerText, QuotesFieldsThatNeedIt) {
  // A tab-separated copy keeps plain fields bare; a field holding the
  // separator, a quote or a line break is quoted with doubled quotes.
  LedgerRow r = Refraction();
  const std::string tsv = LedgerLines({r}, '\t', ',');
  EXPECT_EQ(Split(tsv.substr(tsv.find('\n') + 1), '\t')[6], "30,000000000000004");
  const std::string csv = LedgerLines({r}, ',', ',');
  EXPECT_NE(csv.find(",\"30,000000000000004\","), std::string::npos) << csv;
}

/// Rows of every sort, with the widest values a field can hold.
std::vector<LedgerRow> ManyRows(size_t count) {
  std::vector<LedgerRow> rows;
  for (size_t i = 0; i < count; ++i) {
    LedgerRow r = Refraction();
    switch (i % 5) {
      case 0:
        r.Length = -std::numeric_limits<double>::max();
        r.Path = std::numeric_limits<double>::denorm_min();
        r.X = -std::numeric_limits<float>::max();
        break;
      case 1:
        r.Event = LedgerEvent::Left;
        r.Final = true;
        r.Kind = 0;
        r.Incidence = r.Exit = r.Length = kNoValue;
        r.NBefore = r.NAfter = kNoIndex;
        break;
      case 2:
        r.Event = LedgerEvent::TotalReflection;
        r.Kind = scene::tlConcaveMirror;
        r.Index = std::numeric_limits<int32_t>::max();
        r.Light = std::numeric_limits<int32_t>::max();
        r.Y = -0.0f;
        break;
      case 3:
        r.Event = LedgerEvent::VirtualImage;
        r.Step = 0;
        r.Path = kNoValue;
        break;
      default:
        r.Step = static_cast<int32_t>(i);
        r.Incidence = 1.0 / static_cast<double>(i);
        break;
    }
    rows.push_back(r);
  }
  return rows;
}

// Catches a streamed CSV that differs from the whole one anywhere, at the
// seams between pieces in particular, or that gathers it all before writing.
TEST(LedgerCsvWriter, WritesTheBytesOfTheWholeCsvPieceByPiece) {
  const std::vector<LedgerRow> rows = ManyRows(5000);
  std::vector<std::string> pieces;
  LedgerCsvWriter writer([&](std::string_view bytes) {
    pieces.emplace_back(bytes);
    return true;
  });
  for (const LedgerRow& r : rows) writer.Row(r);
  EXPECT_TRUE(writer.Finish());

  std::string joined;
  size_t largest = 0;
  for (const std::string& piece : pieces) {
    joined += piece;
    largest = std::max(largest, piece.size());
  }
  EXPECT_EQ(joined, LedgerCsv(rows));
  EXPECT_GT(pieces.size(), 4u);
  EXPECT_LT(largest, joined.size() / 4);
}

TEST(LedgerCsvWriter, AFailedPieceFailsTheWholeAndEndsTheWriting) {
  int calls = 0;
  LedgerCsvWriter writer([&](std::string_view) { return ++calls < 2; });
  for (const LedgerRow& r : ManyRows(5000)) writer.Row(r);
  EXPECT_FALSE(writer.Finish());
  EXPECT_EQ(calls, 2);

  LedgerCsvWriter empty([&](std::string_view bytes) {
    EXPECT_EQ(std::string(bytes), LedgerCsv({}));
    return false;
  });
  EXPECT_FALSE(empty.Finish()) << "the header alone could not be written";
}

TEST(ShortestDecimal, RoundTripsWithoutNoise) {
  EXPECT_EQ(ShortestDecimal(0.1), "0.1");
  EXPECT_EQ(ShortestDecimal(1.53f), "1.53");
  EXPECT_EQ(ShortestDecimal(static_cast<double>(1.53f)), "1.5299999713897705");
  EXPECT_EQ(ShortestDecimal(-0.0), "-0");
  EXPECT_EQ(ShortestDecimal(std::nan("")), "");
  EXPECT_EQ(ShortestDecimal(INFINITY), "");
}

TEST(FixedDecimals, RoundsAndDropsTheSignOfZero) {
  EXPECT_EQ(FixedDecimals(19.4712206, 2, '.'), "19.47");
  EXPECT_EQ(FixedDecimals(1.99999, 2, '.'), "2.00");
  EXPECT_EQ(FixedDecimals(-0.004, 2, '.'), "0.00");
  EXPECT_EQ(FixedDecimals(-0.006, 2, '.'), "-0.01");
  EXPECT_EQ(FixedDecimals(1.5, 4, ','), "1,5000");
  EXPECT_EQ(FixedDecimals(1e300, 2, '.').size(), 304u);
  EXPECT_EQ(FixedDecimals(std::nan(""), 2, '.'), "");
}

// Catches the printed worksheet heading the ray's direction without its
// degrees, unlike the other angles.
TEST(LedgerText, APrintedHeadingCarriesItsColumnsUnit) {
  const std::pair<LedgerColumn, const char*> cases[] = {
      {LedgerColumn::Light, "light"},
      {LedgerColumn::Instrument, "instrument"},
      {LedgerColumn::X, "x (units)"},
      {LedgerColumn::Y, "y (units)"},
      {LedgerColumn::Incidence, "incidence (\u00b0)"},
      {LedgerColumn::Exit, "exit (\u00b0)"},
      {LedgerColumn::NBefore, "n before"},
      {LedgerColumn::Length, "length (units)"},
      {LedgerColumn::Path, "path (units)"},
      {LedgerColumn::Source, "source"},
      {LedgerColumn::Direction, "direction (\u00b0)"},
  };
  for (const auto& [column, heading] : cases) EXPECT_EQ(LedgerHeadingWithUnit(column), heading);
}

}  // namespace
