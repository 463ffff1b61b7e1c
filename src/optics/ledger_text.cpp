// Formatting the ray ledger. std::to_chars is used throughout: it never looks
// at the C locale, which a Qt program sets from the user's environment.
#include "optics/ledger_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "scene/kinds.h"

namespace optics {

namespace {

struct ColumnInfo {
  const char* Field;
  const char* Heading;
  bool Number;
};

constexpr ColumnInfo kColumns[kLedgerColumnCount] = {
    {"light", "light", true},
    {"step", "step", true},
    {"event", "event", false},
    {"instrument", "instrument", false},
    {"x", "x", true},
    {"y", "y", true},
    {"incidence_deg", "incidence", true},
    {"exit_deg", "exit", true},
    {"n_before", "n before", true},
    {"n_after", "n after", true},
    {"length", "length", true},
    {"path_length", "path", true},
    {"source", "source", false},
    {"direction_deg", "direction", true},
    {"wavelength_nm", "wavelength", true},
    {"power", "power", true},
    {"parent", "parent", false},
};

const ColumnInfo& Info(LedgerColumn c) {
  const int i = static_cast<int>(c);
  return kColumns[i >= 0 && i < kLedgerColumnCount ? i : 0];
}

std::string WithSeparator(std::string text, char decimalSeparator) {
  if (decimalSeparator != '.') {
    for (char& ch : text) {
      if (ch == '.') ch = decimalSeparator;
    }
  }
  return text;
}

/// Room for any full-precision field: a shortest double takes at most 24
/// characters, an instrument's name and number fewer than 40.
constexpr size_t kFieldRoom = 64;
using FieldBuffer = std::array<char, kFieldRoom>;

std::string_view Written(const FieldBuffer& buffer, const char* end) {
  return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

template <typename T>
std::string_view WholeNumber(FieldBuffer& buffer, T v) {
  return Written(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr);
}

/// The shortest decimal of v in the buffer, with the given separator; empty
/// for NaN and infinities.
template <typename T>
std::string_view Shortest(FieldBuffer& buffer, T v, char decimalSeparator) {
  if (!std::isfinite(v)) return {};
  char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
  if (decimalSeparator != '.') std::replace(buffer.data(), end, '.', decimalSeparator);
  return Written(buffer, end);
}

std::string_view InstrumentText(FieldBuffer& buffer, const LedgerRow& row) {
  const std::string_view name = InstrumentKindName(row.Kind);
  if (name.empty() || row.Index < 0 || name.size() + 1 + 12 > buffer.size()) return {};
  char* at = std::copy(name.begin(), name.end(), buffer.data());
  *at++ = ' ';
  at = std::to_chars(at, buffer.data() + buffer.size(), int64_t{row.Index} + 1).ptr;
  return Written(buffer, at);
}

/// The instrument that emitted the ray: "light 2", "point source 1".
std::string_view SourceText(FieldBuffer& buffer, const LedgerRow& row) {
  const scene::KindFacts* facts = scene::FactsOf(row.SourceKind);
  if (!facts || row.SourceIndex < 0 || facts->noun.size() + 1 + 12 > buffer.size()) return {};
  char* at = std::copy(facts->noun.begin(), facts->noun.end(), buffer.data());
  *at++ = ' ';
  at = std::to_chars(at, buffer.data() + buffer.size(), int64_t{row.SourceIndex} + 1).ptr;
  return Written(buffer, at);
}

/// Where the ray was split off: "3:2", the light and step of that hit.
std::string_view ParentText(FieldBuffer& buffer, const LedgerRow& row) {
  if (row.ParentLight < 0) return {};
  char* at =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), int64_t{row.ParentLight} + 1).ptr;
  *at++ = ':';
  at = std::to_chars(at, buffer.data() + buffer.size(), row.ParentStep).ptr;
  return Written(buffer, at);
}

/// The text of the columns that are not measured values; empty for the
/// others. It may lie in `buffer`.
std::string_view PlainText(FieldBuffer& buffer, const LedgerRow& row, LedgerColumn c) {
  switch (c) {
    case LedgerColumn::Light:
      return WholeNumber(buffer, int64_t{row.Light} + 1);
    case LedgerColumn::Step:
      // An image row belongs to a group of rays, not to a step of one.
      return row.Step > 0 ? WholeNumber(buffer, row.Step) : std::string_view();
    case LedgerColumn::Event:
      return LedgerEventName(row.Event);
    case LedgerColumn::Instrument:
      return InstrumentText(buffer, row);
    case LedgerColumn::Source:
      return SourceText(buffer, row);
    case LedgerColumn::Parent:
      return ParentText(buffer, row);
    default:
      return {};
  }
}

double Value(const LedgerRow& row, LedgerColumn c) {
  switch (c) {
    case LedgerColumn::X:
      return row.X;
    case LedgerColumn::Y:
      return row.Y;
    case LedgerColumn::Incidence:
      return row.Incidence;
    case LedgerColumn::Exit:
      return row.Exit;
    case LedgerColumn::NBefore:
      return row.NBefore;
    case LedgerColumn::NAfter:
      return row.NAfter;
    case LedgerColumn::Length:
      return row.Length;
    case LedgerColumn::Path:
      return row.Path;
    case LedgerColumn::Direction:
      return row.Direction;
    case LedgerColumn::Wavelength:
      return row.Wavelength > 0 ? row.Wavelength : kNoValue;
    case LedgerColumn::Power:
      return row.Power;
    default:
      return kNoValue;
  }
}

bool IsMeasured(LedgerColumn c) {
  return c != LedgerColumn::Light && c != LedgerColumn::Step && c != LedgerColumn::Event &&
         c != LedgerColumn::Instrument && c != LedgerColumn::Source && c != LedgerColumn::Parent;
}

void AppendField(std::string& out, std::string_view field, char separator) {
  const char special[] = {separator, '"', '\n', '\r'};
  if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

/// A field with full precision; it may lie in `buffer`.
std::string_view FieldText(FieldBuffer& buffer, const LedgerRow& row, LedgerColumn c,
                           char decimalSeparator) {
  if (!IsMeasured(c)) return PlainText(buffer, row, c);
  // The points and indices are the run's floats: written as floats, the
  // points match the trace and an index 1.53 reads 1.53.
  switch (c) {
    case LedgerColumn::X:
      return Shortest(buffer, row.X, decimalSeparator);
    case LedgerColumn::Y:
      return Shortest(buffer, row.Y, decimalSeparator);
    case LedgerColumn::NBefore:
      return Shortest(buffer, row.NBefore, decimalSeparator);
    case LedgerColumn::NAfter:
      return Shortest(buffer, row.NAfter, decimalSeparator);
    case LedgerColumn::Wavelength:
      return row.Wavelength > 0 ? Shortest(buffer, row.Wavelength, decimalSeparator)
                                : std::string_view();
    default:
      return Shortest(buffer, Value(row, c), decimalSeparator);
  }
}

}  // namespace

const char* LedgerFieldName(LedgerColumn c) {
  return Info(c).Field;
}

const char* LedgerHeading(LedgerColumn c) {
  return Info(c).Heading;
}

const char* LedgerUnit(LedgerColumn c) {
  switch (c) {
    case LedgerColumn::X:
    case LedgerColumn::Y:
    case LedgerColumn::Length:
    case LedgerColumn::Path:
      return "units";
    case LedgerColumn::Incidence:
    case LedgerColumn::Exit:
    case LedgerColumn::Direction:
      return "\u00b0";
    case LedgerColumn::Wavelength:
      return "nm";
    default:
      return "";
  }
}

std::string LedgerHeadingWithUnit(LedgerColumn c) {
  const std::string unit = LedgerUnit(c);
  return unit.empty() ? LedgerHeading(c) : std::string(LedgerHeading(c)) + " (" + unit + ")";
}

bool IsNumberColumn(LedgerColumn c) {
  return Info(c).Number;
}

std::string ShortestDecimal(double v) {
  if (!std::isfinite(v)) return {};
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string ShortestDecimal(float v) {
  if (!std::isfinite(v)) return {};
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string FixedDecimals(double v, int decimals, char decimalSeparator) {
  if (!std::isfinite(v)) return {};
  // Room for the 309 digits of the largest double before the point.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return {};
  std::string text(buffer, result.ptr);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return WithSeparator(std::move(text), decimalSeparator);
}

std::string LedgerCell(const LedgerRow& row, LedgerColumn c, char decimalSeparator) {
  if (!IsMeasured(c)) {
    FieldBuffer buffer;
    return std::string(PlainText(buffer, row, c));
  }
  const bool index =
      c == LedgerColumn::NBefore || c == LedgerColumn::NAfter || c == LedgerColumn::Power;
  // A wavelength is given to a tenth of a nanometre, as the lines are named.
  const int decimals = index ? 4 : c == LedgerColumn::Wavelength ? 1 : 2;
  return FixedDecimals(Value(row, c), decimals, decimalSeparator);
}

std::string LedgerField(const LedgerRow& row, LedgerColumn c, char decimalSeparator) {
  FieldBuffer buffer;
  return std::string(FieldText(buffer, row, c, decimalSeparator));
}

void AppendLedgerHeader(std::string& out, char separator) {
  for (int c = 0; c < kLedgerColumnCount; ++c) {
    if (c > 0) out += separator;
    AppendField(out, LedgerFieldName(static_cast<LedgerColumn>(c)), separator);
  }
  out += '\n';
}

void AppendLedgerLine(std::string& out, const LedgerRow& row, char separator,
                      char decimalSeparator) {
  FieldBuffer buffer;
  for (int c = 0; c < kLedgerColumnCount; ++c) {
    if (c > 0) out += separator;
    AppendField(out, FieldText(buffer, row, static_cast<LedgerColumn>(c), decimalSeparator),
                separator);
  }
  out += '\n';
}

std::string LedgerLines(const std::vector<LedgerRow>& rows, char separator, char decimalSeparator) {
  std::string out;
  AppendLedgerHeader(out, separator);
  for (const LedgerRow& row : rows) AppendLedgerLine(out, row, separator, decimalSeparator);
  return out;
}

LedgerCsvWriter::LedgerCsvWriter(Write write) : write_(std::move(write)) {
  text_.reserve(2 * kPieceBytes);
  AppendLedgerHeader(text_, ',');
}

void LedgerCsvWriter::Row(const LedgerRow& row) {
  if (failed_) return;
  AppendLedgerLine(text_, row, ',', '.');
  if (text_.size() >= kPieceBytes) Flush();
}

bool LedgerCsvWriter::Finish() {
  Flush();
  return !failed_;
}

void LedgerCsvWriter::Flush() {
  if (!failed_ && !text_.empty() && !write_(text_)) failed_ = true;
  text_.clear();
}

}  // namespace optics
