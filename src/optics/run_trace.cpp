// Writing the run's trace as JSON while the run goes.
#include "optics/run_trace.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace optics {

namespace {

/// The pending text goes to the stream in pieces of about this size, so that
/// the writer holds no more than this whatever the run's length.
constexpr size_t kPieceBytes = 64 * 1024;

constexpr std::string_view kEnd = "]}\n";

void AppendInt(std::string& out, int64_t v) {
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, v);
  out.append(text, written.ptr);
}

void AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, v);
  out.append(text, written.ptr);
}

void AppendPoint(std::string& out, float x, float y) {
  out += '[';
  AppendFloat(out, x);
  out += ", ";
  AppendFloat(out, y);
  out += ']';
}

void AppendHeader(std::string& out, const scene::Workbench& wb) {
  out += "{\"segments\": ";
  AppendInt(out, wb.sim.SegmentCount);
  out += ", \"rays\": [";
}

const char* EndName(RayEnd end) {
  switch (end) {
    case RayEnd::Free:
      return "free";
    case RayEnd::Absorbed:
      return "absorbed";
    case RayEnd::Limit:
      return "limit";
    case RayEnd::Stopped:
      return "stopped";  // a traced run never waits, so never stops
    case RayEnd::Dropped:
      return "dropped";
  }
  return "free";
}

}  // namespace

std::string JsonFloat(float v) {
  std::string out;
  AppendFloat(out, v);
  return out;
}

TraceWriter::TraceWriter(const scene::Workbench& wb, std::FILE* out) : wb_(wb), out_(out) {
  if (out_) text_.reserve(kPieceBytes + 1024);
}

void TraceWriter::Begin() {
  // The segment count is known once the run has built its table, before the
  // first ray leaves.
  if (begun_) return;
  begun_ = true;
  AppendHeader(text_, wb_);
}

void TraceWriter::Flush(bool all) {
  if (!out_ || text_.empty() || (!all && text_.size() < kPieceBytes)) return;
  if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) failed_ = true;
  text_.clear();
}

void TraceWriter::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  Begin();
  if (!firstRay_) text_ += ", ";
  firstRay_ = false;
  firstHit_ = true;
  text_ += "{\"light\": ";
  AppendInt(text_, i);
  text_ += ", \"start\": ";
  AppendPoint(text_, ray.X, ray.Y);
  text_ += ", \"angle\": ";
  AppendFloat(text_, ray.Angle);
  text_ += ", \"medium\": ";
  AppendInt(text_, ray.Medium);
  text_ += ", \"hits\": [";
}

void TraceWriter::RayHit(int32_t, const Hit& hit, const scene::TSegmentRec& segment,
                         const scene::TRayRec& ray) {
  if (!firstHit_) text_ += ", ";
  firstHit_ = false;
  text_ += "{\"segment\": ";
  AppendInt(text_, hit.Segment);
  text_ += ", \"kind\": ";
  AppendInt(text_, segment.Kind);
  text_ += ", \"index\": ";
  AppendInt(text_, segment.Index);
  text_ += ", \"point\": ";
  AppendPoint(text_, hit.X, hit.Y);
  text_ += ", \"angle\": ";
  if (hit.Absorbed()) {
    text_ += "null";
  } else {
    AppendFloat(text_, ray.Angle);
  }
  text_ += ", \"medium\": ";
  AppendInt(text_, ray.Medium);
  text_ += '}';
  Flush(false);
}

void TraceWriter::RayEnded(int32_t, RayEnd end) {
  text_ += "], \"end\": \"";
  text_ += EndName(end);
  text_ += "\"}";
  Flush(false);
}

bool TraceWriter::Finish() {
  if (!finished_) {
    Begin();
    text_ += kEnd;
    finished_ = true;
  }
  Flush(true);
  if (out_ && std::fflush(out_) != 0) failed_ = true;
  return !failed_ && !(out_ && std::ferror(out_));
}

std::string TraceWriter::Json() const {
  std::string out;
  if (!begun_) AppendHeader(out, wb_);
  out += text_;
  if (!finished_) out += kEnd;
  return out;
}

}  // namespace optics
