// Writer and reader of JSON experiments. Both directions walk each record
// shape's field table (scene/kind_fields.h), so that the writer and the reader
// name every field alike; the kind names are the ray ledger's.
#include "project/project_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "geometry/plane_geometry.h"
#include "platform/convert.h"
#include "platform/message_text.h"
#include "scene/kind_fields.h"
#include "scene/thick_lens.h"

namespace project {

namespace {

// Numbers are kept as 32-bit floats, the scene's own storage: the library then
// reads a decimal straight to the nearest float and writes the shortest
// decimal that reads back to it. Keys stay in the order they were written.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBeam = "beam";
/// The key of a locked instrument, held by every kind beside its own fields.
constexpr const char* kLockedKey = "locked";
constexpr std::string_view kFan = "fan";
/// White light's key beside "wavelength", the colour mode field's own.
constexpr const char* kWhite = "white";
constexpr const char* kPreset = "preset";
constexpr const char* kCauchy = "cauchy";
constexpr const char* kSellmeier = "sellmeier";

// ---- Kind names and keys. IO is the writer or the reader: Number a float,
// Whole an int, Point two floats [x, y], Vertices three points, Text a
// string, Color three whole numbers [r, g, b].

/// The facts of the kind named `name` in "kind", or nullptr for a name no
/// kind has.
const scene::KindFacts* KindNamed(std::string_view name) {
  for (const scene::KindFacts& k : scene::kKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

/// Reads or writes field `index` of the record type's field table under its
/// key (the derived end points of a spherical mirror as they are).
template <size_t index, class IO, class R>
void KeyOf(IO& io, R& r) {
  using Rec = std::remove_const_t<R>;
  constexpr const auto& f = scene::kFieldsOf<Rec>[index];
  // Every key is a string literal (scene::KeysAreLiterals), so its data ends in a NUL.
  const char* key = f.key.data();
  if constexpr (f.key.empty()) {
    return;  // shown by a dialog only, never stored
  } else if constexpr (f.value == scene::FieldValue::Number) {
    io.Number(key, r.*f.numbers[0]);
  } else if constexpr (f.value == scene::FieldValue::Point) {
    io.Point(key, r.*f.numbers[0], r.*f.numbers[1]);
  } else if constexpr (f.value == scene::FieldValue::Triangle) {
    io.Vertices(key, r.*f.numbers[0], r.*f.numbers[1], r.*f.numbers[2], r.*f.numbers[3],
                r.*f.numbers[4], r.*f.numbers[5]);
  } else if constexpr (f.value == scene::FieldValue::Color) {
    io.Color(key, r.*f.wholes[0], r.*f.wholes[1], r.*f.wholes[2]);
  } else if constexpr (f.value == scene::FieldValue::WholeNumber) {
    io.Whole(key, r.*f.wholes[0]);
  } else if constexpr (f.value == scene::FieldValue::PointList) {
    io.PointList(key, r.*f.points, f.range == scene::FieldRange::OpenPath);
  } else if constexpr (f.value == scene::FieldValue::Material) {
    io.Material(key, r.*f.material);
  } else if constexpr (f.value == scene::FieldValue::Spectrum) {
    io.Spectrum(key, r.*f.spectrum);
  } else {
    static_assert(f.value == scene::FieldValue::Text);
    io.Text(key, r.*f.text);
  }
}

/// Reads or writes a record's keys in the order of its field table.
template <class IO, class R>
void Keys(IO& io, R& r) {
  using Rec = std::remove_const_t<R>;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (KeyOf<I>(io, r), ...);
  }
  (std::make_index_sequence<scene::kFieldsOf<Rec>.size()>{});
}

bool IsUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

/// A group as the file keeps it: its shape and its lights' positions in the
/// light list, in layout order.
struct SavedGroup {
  scene::GroupShape shape;
  std::vector<int32_t> members;
};

/// The groups whose lights are each still the light the group wrote, no
/// light in two groups; another command may have changed a group's lights,
/// and then it is no longer a group.
std::vector<SavedGroup> GroupsToSave(const scene::Scene& s, const scene::LightGroups& groups) {
  const int32_t lights = std::clamp(s.Lights.Count, 0, scene::kMaxPerKind);
  std::array<bool, scene::kMaxPerKind> claimed{};
  std::vector<SavedGroup> out;
  for (int32_t k = 0; k < std::clamp(groups.Count, 0, scene::LightGroups::kCapacity); ++k) {
    const scene::LightGroup& g = groups.Items[k];
    const int32_t n = g.Layout.Count;
    if (n < scene::kMinGroupRays || n > scene::kMaxGroupRays) continue;
    std::array<bool, scene::kMaxPerKind> mine{};
    SavedGroup saved{g.Layout.Shape, {}};
    for (int32_t j = 0; j < n; ++j) {
      const int32_t i = g.Index[j];
      if (i < 0 || i >= lights || claimed[i] || mine[i] || !(s.Lights.Items[i] == g.Written[j])) {
        break;
      }
      mine[i] = true;
      saved.members.push_back(i);
    }
    if (static_cast<int32_t>(saved.members.size()) != n) continue;
    for (const int32_t i : saved.members) claimed[i] = true;
    out.push_back(std::move(saved));
  }
  return out;
}

// ---- Writing

class JsonWriter {
 public:
  explicit JsonWriter(Json& out) : out_(out) {}

  /// What the following fields belong to, for the message of a refusal.
  void Record(std::string_view noun, int32_t index) {
    what_ = std::string(noun) + " " + platform::IntToStr(int64_t{index} + 1);
  }
  const std::string& Message() const { return message_; }
  void Refuse(const std::string& message) {
    if (message_.empty()) message_ = message;
  }

  void Number(const char* key, float v) { out_[key] = NumberOf(v); }
  void Whole(const char* key, int32_t v) { out_[key] = v; }
  void Point(const char* key, float x, float y) {
    out_[key] = Json::array({NumberOf(x), NumberOf(y)});
  }
  void Vertices(const char* key, float x1, float y1, float x2, float y2, float x3, float y3) {
    out_[key] = Json::array({Json::array({NumberOf(x1), NumberOf(y1)}),
                             Json::array({NumberOf(x2), NumberOf(y2)}),
                             Json::array({NumberOf(x3), NumberOf(y3)})});
  }
  void PointList(const char* key, const std::vector<scene::VertexPoint>& points, bool) {
    Json list = Json::array();
    for (const scene::VertexPoint& p : points) {
      list.push_back(Json::array({NumberOf(p.X), NumberOf(p.Y)}));
    }
    out_[key] = std::move(list);
  }
  void Text(const char* key, const std::string& text) {
    // A text that is not UTF-8 is refused and kept out of the document, whose
    // writing would throw on it.
    if (!IsUtf8(text)) {
      Refuse(what_ + " holds a text that is not UTF-8");
      return;
    }
    out_[key] = text;
  }
  void Color(const char* key, int32_t r, int32_t g, int32_t b) {
    for (const int32_t c : {r, g, b}) {
      if (c < 0 || c > 255) {
        Refuse(what_ + " holds a colour that cannot be saved (" + platform::IntToStr(c) + ")");
      }
    }
    out_[key] = Json::array({r, g, b});
  }
  /// A material only when it is not a constant index, which "index" holds.
  void Material(const char* key, const scene::Material& m) {
    Json law = Json::object();
    switch (m.Law) {
      case scene::MaterialLaw::Constant:
        return;
      case scene::MaterialLaw::Preset:
        law[kPreset] = m.Preset;
        break;
      case scene::MaterialLaw::Cauchy:
        law[kCauchy] = Numbers(m.Coefficients.data(), 3);
        break;
      case scene::MaterialLaw::Sellmeier:
        law[kSellmeier] = Numbers(m.Coefficients.data(), 6);
        break;
    }
    out_[key] = std::move(law);
  }
  /// The colour mode only when it is not RGB, which "color" holds.
  void Spectrum(const char* key, const scene::LightSpectrum& light) {
    if (light.Mode == scene::ColorMode::Wavelength) out_[key] = NumberOf(light.Wavelength);
    if (light.Mode == scene::ColorMode::White) {
      Json white = Json::object();
      white["count"] = light.Count;
      white["from"] = NumberOf(light.From);
      white["to"] = NumberOf(light.To);
      out_[kWhite] = std::move(white);
    }
  }

 private:
  Json Numbers(const float* v, size_t n) {
    Json a = Json::array();
    for (size_t i = 0; i < n; ++i) a.push_back(NumberOf(v[i]));
    return a;
  }
  /// A float written as a whole number when it is one, as the line format
  /// does ("100", not "100.0"); the reader refuses what is not finite, so the
  /// writer never writes it.
  Json NumberOf(float v) {
    if (!std::isfinite(v)) {
      Refuse(what_ + " holds a number that cannot be saved (" +
             platform::FloatToStr(static_cast<double>(v)) + ")");
      return Json(0);
    }
    const double d = v;
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0 && std::signbit(d))) {
      return Json(static_cast<int64_t>(d));
    }
    return Json(v);
  }

  Json& out_;
  std::string what_;
  std::string message_;
};

/// The names a light's polarisation is saved by; an unpolarised light saves none.
constexpr const char* kPolarizationKey = "polarization";

// ---- Reading

/// Collects the keys of a key table, so that a field this version does not
/// know is named before any field it lacks (a newer version's field may stand
/// in for one).
struct KeyNames {
  std::vector<std::string> keys;
  void Number(const char* k, const float&) { keys.push_back(k); }
  void Whole(const char* k, const int32_t&) { keys.push_back(k); }
  void Point(const char* k, const float&, const float&) { keys.push_back(k); }
  void Vertices(const char* k, const float&, const float&, const float&, const float&, const float&,
                const float&) {
    keys.push_back(k);
  }
  void PointList(const char* k, const std::vector<scene::VertexPoint>&, bool) { keys.push_back(k); }
  void Text(const char* k, const std::string&) { keys.push_back(k); }
  void Color(const char* k, const int32_t&, const int32_t&, const int32_t&) { keys.push_back(k); }
  void Material(const char* k, const scene::Material&) { keys.push_back(k); }
  void Spectrum(const char* k, const scene::LightSpectrum&) {
    keys.push_back(k);
    keys.push_back(kWhite);
  }
};

/// A refusal: what it names and why. Thrown inside the reader only, caught
/// in ReadProjectJson.
struct Refusal {
  std::string message;
};

/// The fields of one JSON object: each read marks its key, and Finish refuses
/// any key that no read asked for.
class JsonReader {
 public:
  JsonReader(const Json& in, std::string what) : in_(in), what_(std::move(what)) {}

  void Number(const char* key, float& out) { out = NumberAt(Field(key), key); }
  void Whole(const char* key, int32_t& out) {
    const Json& v = Field(key);
    const auto n = WholeOf(v);
    if (!n) Fail(key, "should be a whole number");
    out = *n;
  }
  void Point(const char* key, float& x, float& y) {
    const Json& v = Field(key);
    if (!v.is_array() || v.size() != 2) Fail(key, "should be a point [x, y]");
    x = NumberAt(v[0], key);
    y = NumberAt(v[1], key);
  }
  void Vertices(const char* key, float& x1, float& y1, float& x2, float& y2, float& x3, float& y3) {
    const Json& v = Field(key);
    if (!v.is_array() || v.size() != 3) Fail(key, "should be three points [[x, y], ...]");
    const std::array<std::pair<float*, float*>, 3> points{{{&x1, &y1}, {&x2, &y2}, {&x3, &y3}}};
    for (size_t i = 0; i < points.size(); ++i) {
      if (!v[i].is_array() || v[i].size() != 2) Fail(key, "should be three points [[x, y], ...]");
      *points[i].first = NumberAt(v[i][0], key);
      *points[i].second = NumberAt(v[i][1], key);
    }
  }
  /// The vertices of a polygon: 3 to 64 points making a simple polygon; or
  /// an open path's 2 to 64 points, in any course.
  void PointList(const char* key, std::vector<scene::VertexPoint>& out, bool openPath) {
    const Json& v = Field(key);
    const char* why = openPath ? "should be 2 to 64 points [[x, y], ...]"
                               : "should be 3 to 64 points [[x, y], ...]";
    const auto fewest =
        static_cast<size_t>(openPath ? scene::kMinPathPoints : scene::kMinPolygonVertices);
    if (!v.is_array() || v.size() < fewest ||
        v.size() > static_cast<size_t>(scene::kMaxPolygonVertices)) {
      Fail(key, why);
    }
    std::vector<scene::VertexPoint> points;
    for (const Json& p : v) {
      if (!p.is_array() || p.size() != 2) Fail(key, why);
      points.push_back({NumberAt(p[0], key), NumberAt(p[1], key)});
    }
    if (!openPath && !geometry::PolygonIsSimple(points)) {
      Fail(key, "should make an outline that neither crosses nor touches itself");
    }
    out = std::move(points);
  }
  void Text(const char* key, std::string& out) {
    const Json& v = Field(key);
    if (!v.is_string()) Fail(key, "should be a text in quotes");
    out = v.get<std::string>();
  }
  void Color(const char* key, int32_t& r, int32_t& g, int32_t& b) {
    const Json& v = Field(key);
    constexpr const char* kWhy = "should be three whole numbers [r, g, b] from 0 to 255";
    if (!v.is_array() || v.size() != 3) Fail(key, kWhy);
    std::array<int32_t*, 3> out{&r, &g, &b};
    for (size_t i = 0; i < out.size(); ++i) {
      const auto c = WholeOf(v[i]);
      if (!c || *c < 0 || *c > 255) Fail(key, kWhy);
      *out[i] = *c;
    }
  }

  /// A medium's material, a constant index when the key is absent: one of
  /// {"preset": NAME}, {"cauchy": [A, B, C]}, {"sellmeier": [B1, B2, B3, C1, C2, C3]},
  /// refused unless it gives an index of at least 1 across the visible range.
  void Material(const char* key, scene::Material& out) {
    out = scene::Material{};
    if (!Has(key)) return;
    const Json& v = in_[key];
    constexpr const char* kWhy =
        "should be one of {\"preset\": NAME}, {\"cauchy\": [A, B, C]} or "
        "{\"sellmeier\": [B1, B2, B3, C1, C2, C3]}";
    if (!v.is_object() || v.size() != 1) Fail(key, kWhy);
    scene::Material m;
    if (v.contains(kPreset)) {
      const Json& name = v[kPreset];
      if (!name.is_string()) Fail(key, kWhy);
      m.Law = scene::MaterialLaw::Preset;
      m.Preset = name.get<std::string>();
      if (!scene::FindMaterialPreset(m.Preset)) {
        Fail(key, "names the material \"" + Shown(m.Preset) +
                      "\", which this version of Lumivex does not know");
      }
    } else if (v.contains(kCauchy) || v.contains(kSellmeier)) {
      const bool cauchy = v.contains(kCauchy);
      const Json& k = v[cauchy ? kCauchy : kSellmeier];
      const size_t n = cauchy ? 3 : 6;
      if (!k.is_array() || k.size() != n) Fail(key, kWhy);
      m.Law = cauchy ? scene::MaterialLaw::Cauchy : scene::MaterialLaw::Sellmeier;
      for (size_t i = 0; i < n; ++i) m.Coefficients[i] = NumberAt(k[i], key);
    } else {
      Fail(key, kWhy);
    }
    if (!scene::MaterialHoldsVisible(m)) {
      Fail(key, "gives no refractive index of at least 1 at some wavelength from 380 to 780 nm");
    }
    out = std::move(m);
  }
  /// A source's colour mode: RGB unless "wavelength" (nm) or "white"
  /// ({"count": N, "from": NM, "to": NM}) is there, never both.
  void Spectrum(const char* key, scene::LightSpectrum& out) {
    out = scene::LightSpectrum{};
    const bool one = Has(key), white = Has(kWhite);
    if (one && white) Fail(key, "and the field \"white\" cannot both be there");
    scene::LightSpectrum light;
    if (one) {
      light.Mode = scene::ColorMode::Wavelength;
      light.Wavelength = NumberAt(in_[key], key);
      if (!scene::SpectrumIsValid(light)) Fail(key, "should be a wavelength from 380 to 780 nm");
    }
    if (white) {
      const Json& v = in_[kWhite];
      constexpr const char* kWhy =
          "should be {\"count\": 2 to 64, \"from\": NM, \"to\": NM}, from below to, both "
          "from 380 to 780 nm";
      if (!v.is_object() || v.size() != 3 || !v.contains("count") || !v.contains("from") ||
          !v.contains("to")) {
        Fail(kWhite, kWhy);
      }
      light.Mode = scene::ColorMode::White;
      const auto count = WholeOf(v["count"]);
      if (!count) Fail(kWhite, kWhy);
      light.Count = *count;
      light.From = NumberAt(v["from"], kWhite);
      light.To = NumberAt(v["to"], kWhite);
      if (!scene::SpectrumIsValid(light)) Fail(kWhite, kWhy);
    }
    out = light;
  }

  /// Whether the object has `key`; marks it as known.
  bool Has(const char* key) {
    known_.push_back(key);
    return in_.contains(key);
  }
  /// The value of a field that must be there.
  const Json& Field(const char* key) {
    if (!Has(key)) throw Refusal{what_ + " lacks the field \"" + key + "\"."};
    return in_[key];
  }
  /// Refuses a field this version does not know.
  void Finish() const {
    for (const auto& [key, value] : in_.items()) {
      if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
      throw Refusal{what_ + " has the field \"" + Shown(key) +
                    "\", which this version of Lumivex does not know."};
    }
  }
  [[noreturn]] void Fail(const char* key, std::string_view why) const {
    throw Refusal{what_ + ": the field \"" + key + "\" " + std::string(why) + "."};
  }

  static std::string Shown(const std::string& text) {
    constexpr size_t kShownTextMax = 40;
    const std::string_view kept = platform::Utf8Prefix(text, kShownTextMax);
    std::string shown = platform::EscapeControlCharacters(kept);
    if (kept.size() < text.size()) shown += "...";
    return shown;
  }

 private:
  static std::optional<int32_t> WholeOf(const Json& v) {
    if (v.is_number_unsigned()) {
      const auto n = v.get<uint64_t>();
      if (n > uint64_t{INT32_MAX}) return std::nullopt;
      return static_cast<int32_t>(n);
    }
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  float NumberAt(const Json& v, const char* key) const {
    if (!v.is_number()) Fail(key, "should hold numbers");
    const float f = v.get<float>();
    if (!std::isfinite(f)) Fail(key, "holds a number too large for this file");
    return f;
  }

  const Json& in_;
  std::string what_;
  std::vector<std::string> known_;
};

/// Lays a read group out from its lights, as the editor's layout would have
/// put them: a beam from its first and last light's feet and the lights'
/// length; a fan from the shared source, the first and last light's
/// directions and the lights' length.
scene::GroupLayout LayoutOfLights(scene::GroupShape shape, const scene::Scene& s,
                                  const std::vector<int32_t>& members) {
  const scene::TLightRec& first = s.Lights.Items[members.front()];
  const scene::TLightRec& last = s.Lights.Items[members.back()];
  scene::GroupLayout g;
  g.Shape = shape;
  g.Count = static_cast<int32_t>(members.size());
  const double length = std::hypot(static_cast<double>(first.X2) - first.X1,
                                   static_cast<double>(first.Y2) - first.Y1);
  g.X1 = first.X1, g.Y1 = first.Y1;
  if (shape == scene::GroupShape::ParallelBeam) {
    g.X2 = last.X1, g.Y2 = last.Y1;
    g.Length = length;
    return g;
  }
  // Angles counter-clockwise as seen on the screen (y down); the first light
  // is turned clockwise the most.
  const auto angle = [](const scene::TLightRec& l) {
    return std::atan2(static_cast<double>(l.Y1) - l.Y2, static_cast<double>(l.X2) - l.X1);
  };
  constexpr double kTurn = 2 * 3.141592653589793;
  double spread = angle(last) - angle(first);
  if (spread < 0) spread += kTurn;
  g.Spread = spread;
  const double middle = angle(first) + spread / 2;
  g.X2 = g.X1 + length * std::cos(middle);
  g.Y2 = g.Y1 - length * std::sin(middle);
  return g;
}

/// Reads "groups": each a beam or a fan of 2 to 15 distinct lights, no light
/// in two groups. lightOf maps an instrument's position to its place in the
/// light list, or -1 for an instrument of another kind.
void ReadGroups(const Json& list, const std::vector<int32_t>& lightOf, const scene::Scene& s,
                scene::LightGroups& out) {
  if (!list.is_array()) throw Refusal{"The field \"groups\" should be a list [...]."};
  std::vector<bool> grouped(lightOf.size(), false);
  out.Count = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    const std::string what = "Group " + platform::IntToStr(static_cast<int64_t>(k) + 1);
    if (!list[k].is_object()) throw Refusal{what + " is not an object {...}."};
    JsonReader rd(list[k], what);
    std::string kind;
    rd.Text("kind", kind);
    if (kind != kBeam && kind != kFan) {
      throw Refusal{what + " has the kind \"" + JsonReader::Shown(kind) +
                    "\", which this version of Lumivex does not know."};
    }
    const Json& members = rd.Field("members");
    rd.Finish();
    constexpr const char* kWhy = "should list 2 to 15 instruments, each a light in no other group";
    if (!members.is_array() || members.size() < scene::kMinGroupRays ||
        members.size() > scene::kMaxGroupRays) {
      rd.Fail("members", kWhy);
    }
    std::vector<int32_t> lights;
    for (const Json& m : members) {
      if (!m.is_number_unsigned() && !(m.is_number_integer() && m.get<int64_t>() >= 0)) {
        rd.Fail("members", kWhy);
      }
      const auto at = m.get<uint64_t>();
      if (at >= lightOf.size() || lightOf[at] < 0 || grouped[at]) rd.Fail("members", kWhy);
      grouped[at] = true;
      lights.push_back(lightOf[at]);
    }
    if (out.Count >= scene::LightGroups::kCapacity) {
      throw Refusal{"The experiment holds more groups than the lights allow."};
    }
    scene::LightGroup& g = out.Items[out.Count++];
    g.Layout = LayoutOfLights(
        kind == kBeam ? scene::GroupShape::ParallelBeam : scene::GroupShape::Fan, s, lights);
    for (size_t j = 0; j < lights.size(); ++j) {
      g.Index[j] = lights[j];
      g.Written[j] = s.Lights.Items[lights[j]];
    }
  }
}

/// The introduction's line breaks (CR LF, CR or LF) as "\n", as JSON texts
/// are written, and back as CR LF, as the scene holds them after reading a
/// file of either format.
std::string WithBreaks(std::string_view text, std::string_view lineBreak) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += lineBreak;
  }
  return out;
}
std::string WithLf(std::string_view text) {
  return WithBreaks(text, "\n");
}
std::string WithCrLf(std::string_view text) {
  return WithBreaks(text, "\r\n");
}

/// The message of a document the JSON parser refused, without the library's
/// own prefix "[json.exception...] ".
std::string SyntaxMessage(const nlohmann::json::exception& e) {
  std::string_view text = e.what();
  if (const size_t end = text.find("] "); text.starts_with("[json.") && end != text.npos) {
    text.remove_prefix(end + 2);
  }
  std::string message = platform::EscapeControlCharacters(text);
  if (!message.empty()) message[0] = static_cast<char>(std::toupper(message[0]));
  return "The experiment cannot be read: " + message + ".";
}

}  // namespace

bool IsJsonDocument(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != bytes.npos && bytes[first] == '{';
}

bool HoldsSavedGroups(const scene::Scene& s, const scene::LightGroups& groups) {
  return !GroupsToSave(s, groups).empty();
}

WriteResult WriteProjectJson(const scene::Scene& s, const scene::LightGroups& groups) {
  std::string message;
  const auto refuse = [&](const std::string& m) {
    if (message.empty()) message = m;
  };
  // One instrument a line, so that a file reads and compares well as text.
  std::vector<std::string> instruments;
  std::vector<int32_t> firstOfKind;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& k) {
    firstOfKind.push_back(static_cast<int32_t>(instruments.size()));
    for (int32_t i = 0; i < list.Count && i < scene::kMaxPerKind; ++i) {
      Json one = Json::object();
      one["kind"] = k.name;
      JsonWriter w(one);
      w.Record(k.noun, i);
      Keys(w, list.Items[i]);
      if constexpr (requires { list.Items[i].Polarized; }) {
        const scene::Polarization light = list.Items[i].Polarized;
        if (light != scene::Polarization::Unpolarised) {
          one[kPolarizationKey] = light == scene::Polarization::S ? "s" : "p";
        }
      }
      // Written only when set, so that an unlocked bench reads as before.
      if (list.Items[i].Locked) one[kLockedKey] = true;
      refuse(w.Message());
      instruments.push_back(one.dump());
    }
  });
  std::vector<std::string> groupLines;
  for (const SavedGroup& g : GroupsToSave(s, groups)) {
    Json one = Json::object();
    one["kind"] = g.shape == scene::GroupShape::ParallelBeam ? kBeam : kFan;
    Json list = Json::array();
    // The lights come first among the instruments, in list order.
    for (const int32_t i : g.members) list.push_back(firstOfKind[0] + i);
    one["members"] = std::move(list);
    groupLines.push_back(one.dump());
  }
  const std::string intro = WithLf(s.Intro);
  if (!IsUtf8(intro)) refuse("the introduction holds a text that is not UTF-8");
  if (!message.empty()) return {false, {}, message};

  const auto listOf = [](const std::vector<std::string>& lines) {
    if (lines.empty()) return std::string("[]");
    std::string out = "[\n";
    for (size_t i = 0; i < lines.size(); ++i) {
      out += "    " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    }
    return out + "  ]";
  };
  std::string out = "{\n";
  out += "  \"format\": " + Json(kJsonFormatName).dump() + ",\n";
  out += "  \"version\": " + Json(kJsonVersion).dump() + ",\n";
  out += "  \"origin\": " + Json::array({s.OriginX, s.OriginY}).dump(-1) + ",\n";
  out += "  \"scale\": " + Json(s.Scale).dump() + ",\n";
  out += "  \"slowDelay\": " + Json(s.SlowDelay).dump() + ",\n";
  // Written only where they differ from an experiment without them, so that
  // such a file stays as it was.
  if (s.Fresnel) out += "  \"fresnel\": true,\n";
  if (s.PowerThreshold != scene::kDefaultPowerThreshold) {
    out += "  \"powerThreshold\": " + Json(s.PowerThreshold).dump() + ",\n";
  }
  out += "  \"introduction\": " + Json(intro).dump() + ",\n";
  // Only a lesson that hides its rays has the section, so that every other
  // experiment is written as before.
  if (s.HideRays) out += "  \"lesson\": {\"hideRays\": true},\n";
  out += "  \"instruments\": " + listOf(instruments) + ",\n";
  out += "  \"groups\": " + listOf(groupLines) + "\n";
  out += "}\n";
  return {true, std::move(out), {}};
}

ReadResult ReadProjectJson(std::string_view bytes, scene::Scene& s, scene::LightGroups* groups) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  Json doc;
  try {
    doc = Json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception& e) {
    return {false, SyntaxMessage(e)};
  }
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kJsonFormatName) {
    return {false, kNotAProject};
  }
  // Read into a scene of its own: a refusal anywhere leaves s as it was.
  auto read = std::make_unique<scene::Scene>(s);
  auto readGroups = std::make_unique<scene::LightGroups>();
  try {
    JsonReader top(doc, "The experiment");
    std::string format;
    top.Text("format", format);
    int32_t version = 0;
    top.Whole("version", version);
    if (version > kJsonVersion) {
      throw Refusal{"The experiment was saved in format version " + platform::IntToStr(version) +
                    " by a newer Lumivex; this version reads format versions up to " +
                    platform::IntToStr(kJsonVersion) + "."};
    }
    if (version != kJsonVersion) top.Fail("version", "should be 2");
    const Json& origin = top.Field("origin");
    if (!origin.is_array() || origin.size() != 2) top.Fail("origin", "should be a point [x, y]");
    std::array<int32_t, 2> xy{};
    for (size_t i = 0; i < 2; ++i) {
      const Json& v = origin[i];
      if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
        top.Fail("origin", "should be two whole numbers [x, y]");
      }
      xy[i] = static_cast<int32_t>(v.get<int64_t>());
    }
    read->OriginX = xy[0], read->OriginY = xy[1];
    int32_t scale = 0;
    top.Whole("scale", scale);
    // Scale divides in the coordinate conversions.
    if (scale < 1) top.Fail("scale", "should be a whole number of 1 or more");
    read->Scale = scale;
    // Optional: without it the window's delay stays.
    if (top.Has("slowDelay")) {
      int32_t delay = 0;
      top.Whole("slowDelay", delay);
      if (delay < 0 || delay > 1000)
        top.Fail("slowDelay", "should be a whole number from 0 to 1000");
      read->SlowDelay = delay;
    }
    read->Fresnel = false;
    if (top.Has("fresnel")) {
      const Json& on = top.Field("fresnel");
      if (!on.is_boolean()) top.Fail("fresnel", "should be true or false");
      read->Fresnel = on.get<bool>();
    }
    read->PowerThreshold = scene::kDefaultPowerThreshold;
    if (top.Has("powerThreshold")) {
      float threshold = 0;
      top.Number("powerThreshold", threshold);
      if (!(threshold > 0 && threshold <= 1)) {
        top.Fail("powerThreshold", "should be a number above 0 and at most 1");
      }
      read->PowerThreshold = threshold;
    }
    read->Intro.clear();
    if (top.Has("introduction")) {
      std::string intro;
      top.Text("introduction", intro);
      read->Intro = WithCrLf(intro);
    }
    read->HideRays = false;
    if (top.Has("lesson")) {
      const Json& lesson = doc["lesson"];
      if (!lesson.is_object()) top.Fail("lesson", "should be an object {...}");
      JsonReader rd(lesson, "The lesson");
      if (rd.Has("hideRays")) {
        const Json& hide = lesson["hideRays"];
        if (!hide.is_boolean()) rd.Fail("hideRays", "should be true or false");
        read->HideRays = hide.get<bool>();
      }
      rd.Finish();
    }
    const Json& instruments = top.Field("instruments");
    const bool hasGroups = top.Has("groups");
    top.Finish();
    if (!instruments.is_array()) top.Fail("instruments", "should be a list [...]");

    scene::ForEachKind(*read, [](auto& list, const scene::KindFacts&) { list.Count = 0; });
    std::vector<int32_t> lightOf;
    for (size_t n = 0; n < instruments.size(); ++n) {
      const std::string what = "Instrument " + platform::IntToStr(static_cast<int64_t>(n) + 1);
      const Json& one = instruments[n];
      if (!one.is_object()) throw Refusal{what + " is not an object {...}."};
      if (!one.contains("kind") || !one["kind"].is_string()) {
        throw Refusal{what + " lacks the field \"kind\"."};
      }
      const std::string& kind = one["kind"].get_ref<const std::string&>();
      const scene::KindFacts* named = KindNamed(kind);
      if (!named) {
        throw Refusal{what + " has the kind \"" + JsonReader::Shown(kind) +
                      "\", which this version of Lumivex does not know."};
      }
      const scene::KindFacts& facts = *named;
      JsonReader rd(one, what + " (" + kind + ")");
      rd.Has("kind");
      lightOf.push_back(facts.code == scene::tlLight ? read->Lights.Count : -1);
      scene::VisitList(*read, facts.code, [&](auto& list) {
        if (list.Count >= scene::kMaxPerKind) {
          throw Refusal{what + " (" + kind + ") is one more than the " +
                        platform::IntToStr(scene::kMaxPerKind) +
                        " instruments of a kind an experiment holds."};
        }
        // A fresh record, so that the fields the file does not store start empty.
        typename std::remove_reference_t<decltype(list)>::Record rec{};
        KeyNames names;
        Keys(names, rec);
        for (const std::string& key : names.keys) rd.Has(key.c_str());
        const bool polarized = rd.Has(kPolarizationKey);
        const bool hasLock = rd.Has(kLockedKey);
        rd.Finish();
        Keys(rd, rec);
        if (hasLock) {
          const Json& locked = one[kLockedKey];
          if (!locked.is_boolean()) rd.Fail(kLockedKey, "should be true or false");
          rec.Locked = locked.get<bool>();
        }
        if constexpr (requires { rec.Polarized; }) {
          if (polarized) {
            std::string name;
            rd.Text(kPolarizationKey, name);
            if (name == "s") {
              rec.Polarized = scene::Polarization::S;
            } else if (name == "p") {
              rec.Polarized = scene::Polarization::P;
            } else if (name != "none") {
              rd.Fail(kPolarizationKey, "should be \"s\", \"p\" or \"none\"");
            }
          }
        } else if (polarized) {
          rd.Fail(kPolarizationKey, "is a field of lights and point sources");
        }
        if constexpr (std::is_same_v<decltype(rec), scene::TThickLensRec>) {
          // As the dialog does: faces that cannot be cut at the diameter make
          // no lens the run could trace as drawn.
          switch (scene::CheckLens(rec)) {
            case scene::LensFault::Buildable:
              break;
            case scene::LensFault::NotPositive:
              rd.Fail("thickness", "and the diameter should be above 0");
            case scene::LensFault::TooWide:
              rd.Fail("diameter", "is larger than the sphere of a face (2 times its radius)");
            case scene::LensFault::FacesCross:
              rd.Fail("thickness", "leaves the faces crossing inside the diameter");
          }
        }
        list.Items[list.Count++] = std::move(rec);
      });
    }
    if (hasGroups) ReadGroups(doc["groups"], lightOf, *read, *readGroups);
  } catch (const Refusal& r) {
    return {false, r.message};
  } catch (const nlohmann::json::exception& e) {
    // A value of an unexpected type the checks above did not foresee.
    return {false, SyntaxMessage(e)};
  }
  s = std::move(*read);
  if (groups) {
    readGroups->LastFanSpread = groups->LastFanSpread;
    *groups = *readGroups;
  }
  return {true, {}};
}

}  // namespace project
