// Writer and reader of project files. A file is one value per line with no
// field names: 16 header lines (magic line, counts, origin, scale), then the
// records list by list, then the introduction. Both directions walk each record
// shape's field table (scene/kind_fields.h), so they cannot drift apart.
#include "project/project_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/convert.h"
#include "platform/message_text.h"
#include "project/project_json.h"
#include "scene/kind_fields.h"

namespace project {

namespace {

constexpr std::string_view kMagic = "Lumivex V1.0 Quorvel";
/// The UTF-8 byte-order mark that some text editors write before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
/// Whether the line format lists kind `k`; a kind it does not list is kept
/// only by the JSON document.
constexpr bool InLineFormat(const scene::KindFacts& k) {
  return k.savedIn == scene::SavedIn::BothFormats;
}

// The magic line, one count line per kind code after the selection's up to
// the last kind the line format lists, then the origin and the scale.
constexpr int kOriginLine = [] {
  int32_t last = 0;
  for (const scene::KindFacts& k : scene::kKinds) {
    if (InLineFormat(k)) last = k.code;
  }
  return last + 1;
}();
constexpr int kHeaderLines = kOriginLine + 3;
static_assert(kHeaderLines == 16, "the line format's header keeps its 16 lines");

/// Calls fn(list, facts) for every kind the line format lists, in code order.
template <class S, class Fn>
void ForEachLineFormatKind(S& s, Fn&& fn) {
  scene::ForEachKind(s, [&](auto& list, const scene::KindFacts& k) {
    if (InLineFormat(k)) fn(list, k);
  });
}
// Long garbage lines are cut in messages so that a message box stays readable.
constexpr size_t kShownTextMax = 40;
constexpr size_t kWriterReserve = 48 * 1024;

// ---- A record's lines. IO is the writer or the reader: F float, I int, IF
// int written through the float notation, T one-line text. The fields and
// their lines come from the record shape's field table (scene/kind_fields.h).

/// Reads or writes field `index` of the record type's field table.
template <size_t index, class IO, class R>
void FieldLines(IO& io, R& r) {
  using Rec = std::remove_const_t<R>;
  constexpr const auto& f = scene::kFieldsOf<Rec>[index];
  if constexpr (f.value == scene::FieldValue::Color) {
    for (auto channel : f.wholes) io.I(r.*channel);
  } else if constexpr (f.value == scene::FieldValue::WholeNumber) {
    io.IF(r.*f.wholes[0]);
  } else if constexpr (f.value == scene::FieldValue::Text) {
    io.T(r.*f.text);
  } else if constexpr (f.value == scene::FieldValue::PointList) {
    // A kind with a list of points is saved in the JSON format only: the line
    // format never lists it, so no record of it reaches here.
    static_assert(f.value == scene::FieldValue::PointList);
  } else {
    static_assert(f.value != scene::FieldValue::Derived, "a derived field has no lines");
    for (int n = 0; n < f.Width(); ++n) io.F(r.*f.numbers[n]);
  }
}

/// Reads or writes a record's fields in the order of their lines.
template <class IO, class R>
void Fields(IO& io, R& r) {
  using Rec = std::remove_const_t<R>;
  static constexpr auto kOrder = scene::FileOrderOf<Rec>();
  [&]<size_t... I>(std::index_sequence<I...>) {
    (FieldLines<kOrder[I]>(io, r), ...);
  }
  (std::make_index_sequence<kOrder.size()>{});
}

// ---- Writing

class Writer {
 public:
  explicit Writer(char separator) : separator_(separator) {
    // About what a full scene's file takes, so that the text grows in place.
    out_.reserve(kWriterReserve);
  }

  /// What the following fields belong to, for the message of a refusal.
  void Record(std::string_view kind, int32_t index) {
    kind_ = kind;
    index_ = index;
  }
  bool Failed() const { return !message_.empty(); }
  const std::string& Message() const { return message_; }

  // The reader refuses a number that is not finite, so the writer never
  // writes one: the file could not be opened again.
  void F(float v) {
    if (!std::isfinite(v) && !Failed()) {
      message_ = kind_ + " " + platform::IntToStr(int64_t{index_} + 1) +
                 " holds a number that cannot be saved (" +
                 platform::FloatToStr(static_cast<double>(v), separator_) + ")";
    }
    platform::AppendFloatToStr(out_, static_cast<double>(v), separator_);
    out_ += kCrLf;
  }
  void I(int32_t v) {
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, v);
    out_.append(text, written.ptr);
    out_ += kCrLf;
  }
  void IF(int32_t v) {
    platform::AppendFloatToStr(out_, static_cast<double>(v), separator_);
    out_ += kCrLf;
  }
  // A record text occupies exactly one line; a line break inside it would
  // shift every later line of the file, so it is written as a blank.
  void T(const std::string& text) {
    std::string oneLine = text;
    for (char& c : oneLine) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    Line(oneLine);
  }
  void Line(std::string_view text) {
    out_ += text;
    out_ += kCrLf;
  }
  /// Multi-line text: each of its line breaks (CR LF, CR or LF) becomes CR LF.
  void Lines(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out_ += kCrLf;
      } else if (text[i] == '\n') {
        out_ += kCrLf;
      } else {
        out_ += text[i];
      }
    }
    out_ += kCrLf;
  }
  std::string Take() { return std::move(out_); }

 private:
  char separator_;
  std::string out_;
  std::string kind_;
  int32_t index_ = 0;
  std::string message_;
};

// ---- Reading

/// The first lines of a file, and where the text after them begins.
struct FirstLines {
  std::vector<std::string_view> lines;
  size_t restAt = 0;  ///< offset of the first byte after them
};

/// Splits off at most maxLines lines. The introduction after the records may
/// be millions of short lines; it is taken from the bytes in one piece rather
/// than indexed line by line, which cost sixteen bytes per line.
FirstLines SplitLines(std::string_view bytes, size_t maxLines) {
  FirstLines out;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size() && out.lines.size() < maxLines; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    out.lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A line end at the very end of the file starts no further line.
  if (start < bytes.size() && out.lines.size() < maxLines) {
    out.lines.push_back(bytes.substr(start));
    start = bytes.size();
  }
  out.restAt = start;
  return out;
}

/// The lines of text joined by CR LF; a line end at the very end starts no
/// further line.
std::string JoinLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (i + 1 < text.size()) out += kCrLf;
  }
  return out;
}

/// A decimal number with either '.' or ',' as separator, so that a file
/// written under another locale reads as well.
std::optional<double> ParseDecimal(std::string_view text) {
  if (auto v = platform::StrToFloat(text, '.')) return v;
  return platform::StrToFloat(text, ',');
}

class Reader {
 public:
  Reader(std::string_view bytes, size_t maxLines)
      : bytes_(bytes), split_(SplitLines(bytes, maxLines)) {}

  bool Failed() const { return !message_.empty(); }
  const std::string& Message() const { return message_; }
  int Position() const { return pos_; }
  void Seek(int line) { pos_ = line; }

  /// The text of a line; beyond the end of the file, empty text.
  std::string_view At(int line) const {
    return line < static_cast<int>(split_.lines.size()) ? split_.lines[line] : std::string_view();
  }
  int LineCount() const { return static_cast<int>(split_.lines.size()); }

  /// The text from the start of `line` to the end of the file.
  std::string_view From(int line) const {
    if (line < LineCount()) return bytes_.substr(split_.lines[line].data() - bytes_.data());
    return bytes_.substr(split_.restAt);
  }

  void F(float& out) {
    const int line = pos_++;
    if (Failed()) return;
    const auto v = ParseDecimal(At(line));
    if (!v) return Fail(line, "which is not a number");
    // The writer shows FLT_MAX rounded to 15 digits, a little above it; what
    // still rounds to a finite float is accepted, so such a file reopens.
    if (!platform::RoundsToFiniteFloat(*v)) {
      return Fail(line, "which is too large for this file");
    }
    out = static_cast<float>(*v);
  }
  void I(int32_t& out) {
    const int line = pos_++;
    if (Failed()) return;
    const auto v = platform::StrToInt(At(line));
    if (!v) return Fail(line, "which is not a whole number");
    out = *v;
  }
  /// A decimal number truncated toward zero.
  void IF(int32_t& out) {
    const int line = pos_++;
    if (Failed()) return;
    const auto v = ParseDecimal(At(line));
    if (!v) return Fail(line, "which is not a number");
    if (!(*v > -2147483649.0 && *v < 2147483648.0)) {
      return Fail(line, "which is too large for a whole number");
    }
    out = static_cast<int32_t>(*v);
  }
  void T(std::string& out) {
    const int line = pos_++;
    if (Failed()) return;
    out.assign(At(line));
  }

  /// Stops the reading at `line` with the text found there and why it is wrong.
  void Fail(int line, std::string_view why) {
    if (Failed()) return;
    // Lines are numbered from 1 here, as a text editor shows them.
    const std::string number = platform::IntToStr(static_cast<int64_t>(line) + 1);
    if (line >= LineCount()) {
      message_ = "The file ends before line " + number + ", which should hold a number.";
      return;
    }
    // Control characters are shown escaped: a NUL would end the message.
    const std::string_view kept = platform::Utf8Prefix(At(line), kShownTextMax);
    std::string shown = platform::EscapeControlCharacters(kept);
    if (kept.size() < At(line).size()) shown += "...";
    message_ = "Line " + number + " holds '" + shown + "', " + std::string(why) + ".";
  }

 private:
  std::string_view bytes_;
  FirstLines split_;
  int pos_ = 0;
  std::string message_;
};

/// Counts the lines of a record instead of reading them.
struct LineCounter {
  int lines = 0;
  void F(const float&) { ++lines; }
  void I(const int32_t&) { ++lines; }
  void IF(const int32_t&) { ++lines; }
  void T(const std::string&) { ++lines; }
};

/// The line after the last record of a scene whose lists are all full: the
/// reader never reads a record line beyond it.
size_t MaxRecordLines() {
  static const size_t lines = [] {
    LineCounter c;
    const scene::Scene s;
    ForEachLineFormatKind(
        s, [&](const auto& list, const scene::KindFacts&) { Fields(c, list.Items[0]); });
    return static_cast<size_t>(kHeaderLines + kLinesMaxPerKind * c.lines);
  }();
  return lines;
}

}  // namespace

std::string TooManyForLines(const scene::Scene& s) {
  std::string message;
  ForEachLineFormatKind(s, [&](const auto& list, const scene::KindFacts& k) {
    if (message.empty() && list.Count > kLinesMaxPerKind) {
      message = "the experiment holds " + platform::IntToStr(list.Count) +
                " instruments of the kind \"" + std::string(k.noun) + "\", more than the " +
                platform::IntToStr(kLinesMaxPerKind) +
                " of a kind format 1 holds; only format 2 holds them";
    }
  });
  return message;
}

WriteResult WriteProject(const scene::Scene& s, char decimalSeparator) {
  if (std::string tooMany = TooManyForLines(s); !tooMany.empty()) {
    return {false, {}, std::move(tooMany)};
  }
  Writer w(decimalSeparator);
  w.Line(kMagic);
  // The count of kind k is on line k; the codes without a list hold "0".
  int32_t line = 1;
  ForEachLineFormatKind(s, [&](const auto& list, const scene::KindFacts& k) {
    for (; line < k.code; ++line) w.Line("0");
    w.I(list.Count);
    ++line;
  });
  w.I(s.OriginX);
  w.I(s.OriginY);
  w.IF(s.Scale);
  ForEachLineFormatKind(s, [&](const auto& list, const scene::KindFacts& k) {
    for (int32_t i = 0; i < list.Count; ++i) {
      w.Record(k.noun, i);
      Fields(w, list.Items[i]);
    }
  });
  w.Lines(s.Intro);
  if (w.Failed()) return {false, {}, w.Message()};
  return {true, w.Take(), {}};
}

const scene::KindFacts* KindOnlyJsonHolds(const scene::Scene& s) {
  const scene::KindFacts* found = nullptr;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& k) {
    if (!found && !InLineFormat(k) && list.Count > 0) found = &k;
  });
  return found;
}

std::string FieldOnlyJsonHolds(const scene::Scene& s) {
  std::string found;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& k) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    for (int32_t i = 0; found.empty() && i < std::clamp(list.Count, 0, scene::kMaxPerKind); ++i) {
      for (const auto& f : scene::kFieldsOf<Rec>) {
        const bool set = (f.material && list.Items[i].*f.material != scene::Material{}) ||
                         (f.spectrum && list.Items[i].*f.spectrum != scene::LightSpectrum{});
        if (set && found.empty()) {
          found = std::string(k.noun) + " " + platform::IntToStr(int64_t{i} + 1) + " has a " +
                  std::string(f.name);
        }
      }
    }
  });
  return found;
}

std::string LightSettingOnlyJsonHolds(const scene::Scene& s) {
  if (s.Fresnel || s.PowerThreshold != scene::kDefaultPowerThreshold) {
    return "the experiment uses partial reflections, which only format 2 holds";
  }
  for (int32_t i = 0; i < std::clamp(s.Lights.Count, 0, scene::kMaxPerKind); ++i) {
    if (s.Lights.Items[i].Polarized != scene::Polarization::Unpolarised) {
      return "light " + platform::IntToStr(int64_t{i} + 1) +
             " is polarised, which only format 2 holds";
    }
  }
  return {};
}

ProjectFormat FormatFor(const scene::Scene& s, const scene::LightGroups& groups) {
  const bool linesHold = !HoldsSavedGroups(s, groups) && !KindOnlyJsonHolds(s) &&
                         !scene::AnyLocked(s) && TooManyForLines(s).empty() && !s.HideRays &&
                         FieldOnlyJsonHolds(s).empty() && LightSettingOnlyJsonHolds(s).empty();
  return linesHold ? ProjectFormat::Lines : ProjectFormat::Json;
}

WriteResult WriteProjectAs(ProjectFormat format, const scene::Scene& s,
                           const scene::LightGroups& groups, char decimalSeparator) {
  if (format == ProjectFormat::Json) return WriteProjectJson(s, groups);
  if (HoldsSavedGroups(s, groups)) return {false, {}, kGroupsNeedJson};
  if (s.HideRays) return {false, {}, kHiddenRaysNeedJson};
  if (scene::AnyLocked(s)) return {false, {}, kLocksNeedJson};
  if (const scene::KindFacts* k = KindOnlyJsonHolds(s)) {
    return {false,
            {},
            "the experiment holds a " + std::string(k->noun) + ", which only format 2 holds"};
  }
  if (const std::string field = FieldOnlyJsonHolds(s); !field.empty()) {
    return {false, {}, "the experiment's " + field + ", which only format 2 holds"};
  }
  if (std::string why = LightSettingOnlyJsonHolds(s); !why.empty()) return {false, {}, why};
  return WriteProject(s, decimalSeparator);
}

WriteResult WriteExperiment(const scene::Scene& s, const scene::LightGroups& groups,
                            char decimalSeparator) {
  return WriteProjectAs(FormatFor(s, groups), s, groups, decimalSeparator);
}

ReadResult ReadProject(const std::string& bytes, scene::Scene& s, scene::LightGroups* groups) {
  if (IsJsonDocument(bytes)) return ReadProjectJson(bytes, s, groups);
  ReadResult r = ReadProjectLines(bytes, s);
  if (r.Ok && groups) scene::DropLightGroups(*groups);
  return r;
}

ReadResult ReadProjectLines(const std::string& bytes, scene::Scene& s) {
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Reader rd(text, MaxRecordLines());
  if (rd.At(0) != kMagic) return {false, kNotAProject};
  // The line format holds no partial reflections and no polarised light.
  s.Fresnel = false;
  s.PowerThreshold = scene::kDefaultPowerThreshold;

  // Some counts may be decimal numbers (KindFacts::decimalCount), the others
  // are whole numbers; every count must fit a list.
  std::array<int32_t, scene::kKinds.size()> counts{};
  for (size_t i = 0; i < scene::kKinds.size(); ++i) {
    const scene::KindFacts& k = scene::kKinds[i];
    if (!InLineFormat(k)) continue;  // its list stays empty
    rd.Seek(k.code);
    if (k.decimalCount) {
      rd.IF(counts[i]);
    } else {
      rd.I(counts[i]);
    }
    if (rd.Failed()) return {false, rd.Message()};
    if (counts[i] < 0 || counts[i] > kLinesMaxPerKind) {
      rd.Fail(k.code, "which is not a count from 0 to 30");
      return {false, rd.Message()};
    }
  }

  rd.Seek(kOriginLine);
  rd.I(s.OriginX);
  rd.I(s.OriginY);
  if (rd.Failed()) return {false, rd.Message()};
  int32_t scale = 0;
  rd.IF(scale);
  if (rd.Failed()) return {false, rd.Message()};
  // Scale divides in the coordinate conversions.
  if (scale < 1) {
    rd.Fail(kOriginLine + 2, "which is not a scale of 1 or more");
    return {false, rd.Message()};
  }
  s.Scale = scale;

  // The lists follow in code order, the order of the counts above.
  rd.Seek(kHeaderLines);
  size_t list = 0;
  scene::ForEachKind(s, [&](auto& l, const scene::KindFacts&) {
    const int32_t count = counts[list++];
    if (rd.Failed()) return;
    for (int32_t i = 0; i < count; ++i) {
      // A fresh record, so that the fields the file does not store start empty.
      typename std::remove_reference_t<decltype(l)>::Record rec{};
      Fields(rd, rec);
      if (rd.Failed()) return;
      l.Items[i] = std::move(rec);
    }
    l.Count = count;
  });
  if (rd.Failed()) return {false, rd.Message()};

  // The introduction: the remaining lines joined by CR LF, so that what the
  // writer wrote comes back unchanged.
  s.Intro = JoinLines(rd.From(rd.Position()));
  return {true, {}};
}

ReadResult ReadProjectFile(const std::string& path, const std::string& bytes, scene::Scene& s,
                           scene::LightGroups* groups) {
  ReadResult r = ReadProject(bytes, s, groups);
  if (r.Ok || r.Message != kNotAProject) return r;
  const std::string file = "\"" + platform::EscapeControlCharacters(path) + "\"";
  if (IsJsonDocument(bytes)) {
    r.Message += "\n" + file + " is a JSON document, but not a \"" + kJsonFormatName + "\".";
    return r;
  }
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::string_view first = Reader(text, 1).At(0);
  const std::string_view kept = platform::Utf8Prefix(first, kShownTextMax);
  std::string shown = platform::EscapeControlCharacters(kept);
  if (kept.size() < first.size()) shown += "...";
  r.Message += "\n";
  r.Message += first.empty() ? "The first line of " + file + " is empty"
                             : "The first line of " + file + " holds '" + shown + "'";
  r.Message += ", not '" + std::string(kMagic) + "'.";
  return r;
}

}  // namespace project
