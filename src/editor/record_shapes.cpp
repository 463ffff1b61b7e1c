// The quadrate's corner sorts: in whole pixels for placing, as they are for
// corner dragging.
#include "editor/record_shapes.h"

#include <utility>

#include "geometry/plane_geometry.h"

namespace editor {

void NormaliseQuadrate(scene::TQuadrateRec& q) {
  if (q.X1 >= q.X2) std::swap(q.X1, q.X2);
  q.X1 = static_cast<float>(geometry::ToPixel(q.X1));
  q.X2 = static_cast<float>(geometry::ToPixel(q.X2));
  if (q.Y1 >= q.Y2) std::swap(q.Y1, q.Y2);
  q.Y1 = static_cast<float>(geometry::ToPixel(q.Y1));
  q.Y2 = static_cast<float>(geometry::ToPixel(q.Y2));
}

void SortQuadrateCorners(scene::TQuadrateRec& q) {
  if (q.X1 > q.X2) std::swap(q.X1, q.X2);
  if (q.Y1 > q.Y2) std::swap(q.Y1, q.Y2);
}

}  // namespace editor
