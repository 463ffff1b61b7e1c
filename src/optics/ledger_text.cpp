// Formatting the ray ledger. std::to_chars is used throughout: it never looks
// at the C locale, which a Qt program sets from the user's environment.
#include "optics/ledger_text.h"

#include <charconv>
#include <cmath>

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

std::string InstrumentText(const LedgerRow& row) {
  const std::string name = InstrumentKindName(row.Kind);
  if (name.empty() || row.Index < 0) return {};
  return name + " " + std::to_string(int64_t{row.Index} + 1);
}

/// The text of the columns that are not measured values; empty for the others.
std::string PlainText(const LedgerRow& row, LedgerColumn c) {
  switch (c) {
    case LedgerColumn::Light:
      return std::to_string(int64_t{row.Light} + 1);
    case LedgerColumn::Step:
      // An image row belongs to a group of rays, not to a step of one.
      return row.Step > 0 ? std::to_string(row.Step) : std::string();
    case LedgerColumn::Event:
      return LedgerEventName(row.Event);
    case LedgerColumn::Instrument:
      return InstrumentText(row);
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
    default:
      return kNoValue;
  }
}

bool IsMeasured(LedgerColumn c) {
  return c != LedgerColumn::Light && c != LedgerColumn::Step && c != LedgerColumn::Event &&
         c != LedgerColumn::Instrument;
}

void AppendField(std::string& out, const std::string& field, char separator) {
  if (field.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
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

}  // namespace

const char* LedgerFieldName(LedgerColumn c) {
  return Info(c).Field;
}

const char* LedgerHeading(LedgerColumn c) {
  return Info(c).Heading;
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
  if (!IsMeasured(c)) return PlainText(row, c);
  const bool index = c == LedgerColumn::NBefore || c == LedgerColumn::NAfter;
  return FixedDecimals(Value(row, c), index ? 4 : 2, decimalSeparator);
}

std::string LedgerField(const LedgerRow& row, LedgerColumn c, char decimalSeparator) {
  if (!IsMeasured(c)) return PlainText(row, c);
  // The points and indices are the run's floats: written as floats, the
  // points match the trace and an index 1.53 reads 1.53.
  std::string text;
  switch (c) {
    case LedgerColumn::X:
      text = ShortestDecimal(row.X);
      break;
    case LedgerColumn::Y:
      text = ShortestDecimal(row.Y);
      break;
    case LedgerColumn::NBefore:
      text = ShortestDecimal(row.NBefore);
      break;
    case LedgerColumn::NAfter:
      text = ShortestDecimal(row.NAfter);
      break;
    default:
      text = ShortestDecimal(Value(row, c));
      break;
  }
  return WithSeparator(std::move(text), decimalSeparator);
}

std::string LedgerLines(const std::vector<LedgerRow>& rows, char separator, char decimalSeparator) {
  std::string out;
  for (int c = 0; c < kLedgerColumnCount; ++c) {
    if (c > 0) out += separator;
    AppendField(out, LedgerFieldName(static_cast<LedgerColumn>(c)), separator);
  }
  out += '\n';
  for (const LedgerRow& row : rows) {
    for (int c = 0; c < kLedgerColumnCount; ++c) {
      if (c > 0) out += separator;
      AppendField(out, LedgerField(row, static_cast<LedgerColumn>(c), decimalSeparator), separator);
    }
    out += '\n';
  }
  return out;
}

}  // namespace optics
