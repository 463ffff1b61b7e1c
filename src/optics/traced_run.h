// A traced run as plain data: for every ray the pieces its picture is made
// of, in the order they are drawn, and its hits with what the optical rules
// worked with there. The stepping hands each piece to a PieceSink as it makes
// it (the slow run's drawing shows it before the wait); a TraceRecorder keeps
// the whole run for the views that read it afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/pen.h"
#include "scene/workbench.h"

namespace optics {

/// What a piece of a ray's picture shows.
enum class PieceKind : uint8_t {
  Travelled,          ///< the ray from its start to the hit, or its free flight
  Normal,             ///< the normal at a hit
  PartialReflection,  ///< the reflected part at a medium's face
  Extension,          ///< the dotted backward extension of a leaving ray
  LensAxis,           ///< a diverging lens's axis between its focal points
};

/// One line of a ray's picture, in surface pixels (the end point is not
/// painted), with the pen colour and style it is drawn with; always in copy
/// mode on whatever mode the drawing's canvas holds.
struct Piece {
  PieceKind Kind = PieceKind::Travelled;
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  platform::TColor Color = 0;
  platform::PenStyle Style = platform::PenStyle::psSolid;
  /// The share of its source's power the ray carries here: the drawing fades
  /// a ray's own pieces by it. 1 without partial reflections.
  double Power = 1;
  /// The wavelength (nm) of the ray a Travelled or Extension piece belongs
  /// to; 0 for a ray of an RGB light and for the guide lines. A piece with a
  /// wavelength is light: the black surface adds it to what lies beneath.
  float Wavelength = 0;

  /// Two pieces that paint the same pixels in the same way.
  bool SameLine(const Piece& o) const {
    return X1 == o.X1 && Y1 == o.Y1 && X2 == o.X2 && Y2 == o.Y2 && Color == o.Color &&
           Style == o.Style && Power == o.Power && Wavelength == o.Wavelength;
  }
};

/// Takes each piece as the stepping makes it.
class PieceSink {
 public:
  virtual ~PieceSink() = default;
  virtual void Take(const Piece& piece) = 0;
};

/// A sink that keeps nothing: a run whose picture nobody looks at.
class NoPieces : public PieceSink {
 public:
  void Take(const Piece&) override {}
};

/// A sink that keeps every piece in order.
class PieceList : public PieceSink {
 public:
  void Take(const Piece& piece) override { pieces.push_back(piece); }
  std::vector<Piece> pieces;
};

/// What happened to a ray at a hit.
/// Split: a beam splitter's hit, the ray going on through it (or reflected
/// whole by one that reflects everything), its reflected share a branch.
/// Detected: the ray crossed a detector, which counted it and let it go on unturned.
enum class HitEvent : uint8_t {
  Refraction,
  TotalReflection,
  Reflection,
  Lens,
  Absorbed,
  Split,
  Detected
};

/// One hit of a ray (experiment coordinates, radians; degrees for the angles
/// to the normal).
struct Hit {
  float X = 0, Y = 0;    ///< the hit point
  int32_t Segment = -1;  ///< the entry of the segment table that was met
  int32_t Kind = 0;      ///< the instrument's kind code
  int32_t Index = -1;    ///< the instrument's position in its list
  HitEvent Event = HitEvent::Lens;
  float Normal = 0;    ///< the normal drawn at the hit
  float Arriving = 0;  ///< direction of the arriving ray
  float Leaving = 0;   ///< direction of the leaving ray (the arriving one when absorbed)
  /// Degrees between the arriving (leaving) ray and the line of the normal,
  /// 0..90; Exit is NaN when the ray was absorbed.
  double Incidence = std::numeric_limits<double>::quiet_NaN();
  double Exit = std::numeric_limits<double>::quiet_NaN();
  /// The indices on the two sides as the rule weighed them (NAfter NaN when absorbed).
  float NBefore = std::numeric_limits<float>::quiet_NaN();
  float NAfter = std::numeric_limits<float>::quiet_NaN();
  /// The ray's share of its source's power after the hit (what it carried
  /// when absorbed): less than 1 once a face split part of it off.
  double Power = 1;
  /// The light's wavelength in nanometres; 0: white light, no wavelength.
  float Wavelength = 0;
  int32_t Medium = -1;  ///< the ray's medium marker after the hit

  bool Absorbed() const { return Event == HitEvent::Absorbed; }
};

/// How a ray's trace ended.
/// Dropped: with partial reflections, the ray's power fell below the
/// experiment's threshold.
enum class RayEnd { Free, Absorbed, Limit, Stopped, Dropped };

/// One light's ray: its launch, its pieces and hits in order, and its end.
struct RayPath {
  scene::TRayRec Launch;
  std::vector<Piece> Pieces;
  std::vector<Hit> Hits;
  /// Pieces drawn once each hit's step was done (the hit's rule included).
  std::vector<size_t> PiecesAtHit;
  RayEnd End = RayEnd::Free;
  bool Ended = false;  ///< the trace reached the ray's end (a stopped run's last ray has not)
};

/// A whole run: ray i is light i's, then every point source's rays, then
/// the branches split off in the order they were made.
struct TracedRun {
  std::vector<RayPath> Rays;
  /// Whether every ray was traced to its end without a stop.
  bool Complete() const;
  /// Every piece in the order drawn, the first `count` of them (all when
  /// count is beyond), handed to `sink`.
  void Replay(PieceSink& sink, size_t count = std::numeric_limits<size_t>::max()) const;
  size_t PieceCount() const;
};

/// The degrees between a direction and the line of the normal, 0..90,
/// whichever way either points.
double DegreesToNormal(float direction, float normal);

}  // namespace optics
