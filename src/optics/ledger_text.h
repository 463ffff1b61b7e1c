// The ray ledger as text: the cells the ray table shows (fixed decimals in the
// user's separator), and the full-precision lines that copying and the CSV
// carry (every number the shortest decimal that reads back to the stored
// value, so the CSV agrees with the JSON trace digit for digit).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "optics/ray_ledger.h"

namespace optics {

enum class LedgerColumn {
  Light,
  Step,
  Event,
  Instrument,
  X,
  Y,
  Incidence,
  Exit,
  NBefore,
  NAfter,
  Length,
  Path,
  Source,
  Direction,
  Wavelength,  ///< nm; empty for a ray of an RGB light
  Power,
  Parent,
};
inline constexpr int kLedgerColumnCount = 17;

/// The CSV header's name of a column: "light" ... "incidence_deg" ... "path_length".
const char* LedgerFieldName(LedgerColumn c);

/// The table's heading of a column: "light" ... "n before" ... "path".
const char* LedgerHeading(LedgerColumn c);

/// The unit of a column's numbers: "units" (experiment units) for the
/// coordinates and lengths, "\u00b0" for the angles (the direction too),
/// empty for the others.
const char* LedgerUnit(LedgerColumn c);

/// A printed table's heading of a column: the heading with its unit after it,
/// "x (units)", "incidence (\u00b0)", "n before".
std::string LedgerHeadingWithUnit(LedgerColumn c);

/// Whether the column holds numbers (the table aligns them to the right).
bool IsNumberColumn(LedgerColumn c);

/// The shortest decimal that reads back as the same double ("0.1", "1e-07");
/// empty for NaN and infinities.
std::string ShortestDecimal(double v);
/// The same for a float, read back as a float.
std::string ShortestDecimal(float v);

/// v with `decimals` digits after the separator, rounded half to even on the
/// binary value ("19.47"); no minus sign on a value that shows as zero; empty
/// for NaN and infinities.
std::string FixedDecimals(double v, int decimals, char decimalSeparator);

/// A cell as the table shows it: coordinates, angles and lengths with two
/// decimals, indices and power with four; empty where the row has no value.
/// The parent is "light:step" of the hit the ray was split off at.
std::string LedgerCell(const LedgerRow& row, LedgerColumn c, char decimalSeparator);

/// A cell with full precision (ShortestDecimal), for copying and the CSV.
std::string LedgerField(const LedgerRow& row, LedgerColumn c, char decimalSeparator);

/// The header line of field names, ended by a line feed and fields separated
/// by `separator`, appended to `out`.
void AppendLedgerHeader(std::string& out, char separator);

/// One row's line of full-precision fields, as LedgerLines writes it.
void AppendLedgerLine(std::string& out, const LedgerRow& row, char separator,
                      char decimalSeparator);

/// A header line of field names and one line per row, each ended by a line
/// feed, fields separated by `separator`. A field that holds the separator, a
/// double quote or a line break is put in double quotes with its quotes
/// doubled (RFC 4180).
std::string LedgerLines(const std::vector<LedgerRow>& rows, char separator, char decimalSeparator);

/// The CSV file: commas, and a dot as the decimal separator whatever the locale.
inline std::string LedgerCsv(const std::vector<LedgerRow>& rows) {
  return LedgerLines(rows, ',', '.');
}

/// The CSV file written while the run goes: the header, then each row's line
/// as the ledger hands it on, passed to `write` a piece of some tens of
/// kilobytes at a time, so that a ledger of any length takes the same memory.
/// The bytes are LedgerCsv's.
class LedgerCsvWriter : public LedgerRowSink {
 public:
  /// Writes a piece; false when it could not, after which nothing more is written.
  using Write = std::function<bool(std::string_view bytes)>;

  explicit LedgerCsvWriter(Write write);

  void Row(const LedgerRow& row) override;
  /// Writes what is left; false when any piece could not be written.
  bool Finish();

 private:
  static constexpr size_t kPieceBytes = size_t{1} << 16;
  void Flush();

  Write write_;
  std::string text_;  ///< not yet written
  bool failed_ = false;
};

}  // namespace optics
