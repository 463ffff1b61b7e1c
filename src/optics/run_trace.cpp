// Writing the run's trace as JSON while the run goes.
#include "optics/run_trace.h"

#include <charconv>
#include <cmath>

namespace optics {

namespace {

void AppendInt(std::string& out, int64_t v) {
  out += std::to_string(v);
}

void AppendPoint(std::string& out, float x, float y) {
  out += '[';
  out += JsonFloat(x);
  out += ", ";
  out += JsonFloat(y);
  out += ']';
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
  }
  return "free";
}

}  // namespace

std::string JsonFloat(float v) {
  if (!std::isfinite(v)) return "null";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

void TraceWriter::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  if (!firstRay_) rays_ += ", ";
  firstRay_ = false;
  firstHit_ = true;
  rays_ += "{\"light\": ";
  AppendInt(rays_, i);
  rays_ += ", \"start\": ";
  AppendPoint(rays_, ray.X, ray.Y);
  rays_ += ", \"angle\": ";
  rays_ += JsonFloat(ray.Angle);
  rays_ += ", \"medium\": ";
  AppendInt(rays_, ray.Medium);
  rays_ += ", \"hits\": [";
}

void TraceWriter::RayHit(int32_t, const StepReport& report, const scene::TSegmentRec& segment,
                         const scene::TRayRec& ray) {
  if (!firstHit_) rays_ += ", ";
  firstHit_ = false;
  rays_ += "{\"segment\": ";
  AppendInt(rays_, report.Segment);
  rays_ += ", \"kind\": ";
  AppendInt(rays_, segment.Kind);
  rays_ += ", \"index\": ";
  AppendInt(rays_, segment.Index);
  rays_ += ", \"point\": ";
  AppendPoint(rays_, report.X, report.Y);
  rays_ += ", \"angle\": ";
  rays_ += report.Absorbed ? std::string("null") : JsonFloat(ray.Angle);
  rays_ += ", \"medium\": ";
  AppendInt(rays_, ray.Medium);
  rays_ += '}';
}

void TraceWriter::RayEnded(int32_t, RayEnd end) {
  rays_ += "], \"end\": \"";
  rays_ += EndName(end);
  rays_ += "\"}";
}

std::string TraceWriter::Json() const {
  std::string out = "{\"segments\": ";
  AppendInt(out, wb_.sim.SegmentCount);
  out += ", \"rays\": [";
  out += rays_;
  out += "]}\n";
  return out;
}

}  // namespace optics
