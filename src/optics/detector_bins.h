// What each detector of a scene counted in a run: the power of the rays that
// crossed it, summed bin by bin along its length, and the CSV of the bins
// that the Detector dock exports and `--detectors` prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "optics/ray_images.h"
#include "optics/traced_run.h"
#include "scene/scene.h"

namespace optics {

/// One detector's count. Lengths and positions are experiment units, measured
/// from the detector's first end; powers are shares of one source ray.
struct DetectorReading {
  int32_t Index = 0;         ///< the detector's place in its list
  double Length = 0;         ///< from the first end to the second
  std::vector<double> Bins;  ///< DetectorBinCount bins, the first at the first end
  double Total = 0;          ///< every crossing's power

  /// The middle of bin k (0-based) as its distance from the first end.
  double BinMiddle(size_t k) const;
};

/// The readings of every detector of `s`, in list order, from the hits of a
/// run's rays: each crossing of a detector adds its ray's power to the bin
/// its point falls in (a point beyond an end, by rounding, to the end's bin).
std::vector<DetectorReading> ReadDetectors(const scene::Scene& s,
                                           const std::vector<LightPath>& paths);
std::vector<DetectorReading> ReadDetectors(const scene::Scene& s, const TracedRun& run);

/// The header line of the bins' CSV, without its line end.
inline constexpr const char* kDetectorCsvHeader = "detector,bin,position,power";

/// The CSV of the readings' bins: the header, then one line per bin,
/// "detector N" (1-based), the bin (1-based from the first end), its middle's
/// distance from the first end and its power, each number the shortest
/// decimal that reads back to it. Lines end in "\n".
std::string DetectorCsv(const std::vector<DetectorReading>& readings);

}  // namespace optics
