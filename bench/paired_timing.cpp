/*
 * Selects the middle timing without a full sort.
 */
#include "paired_timing.h"

#include <algorithm>

namespace bench {

double Median(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  // An even count takes the upper middle: four samples give index 2.
  const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), mid, samples.end());
  return *mid;
}

}  // namespace bench
