// Everything the main window owns besides its widgets, as one plain struct:
// the scene, the editor's working words, the simulation's working tables, the
// run control flags and the undo history. The core routines take it with the
// Canvas and Shell they need; MainWindow holds the one instance.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/editing_state.h"
#include "scene/light_group_links.h"
#include "scene/media_set.h"
#include "scene/scene.h"
#include "scene/undo_history.h"

namespace scene {

/// The editor's working words (surface pixels).
struct EditorWords {
  int32_t AnchorX = 0, AnchorY = 0;  ///< press point, or the grabbed handle's point
  int32_t PrevX = 0, PrevY = 0;      ///< where the current XOR outline was drawn; -1 none
  int32_t LastX = 0, LastY = 0;      ///< last pointer position seen on the surface
  int32_t DragDX = 0, DragDY = 0;    ///< pointer minus the grabbed instrument's reference point
  int32_t DragW = 0, DragH = 0;      ///< size of a remark or quadrate at the press
  int32_t HandleIndex = 0;           ///< grabbed handle, 1..4 (a polygon's vertex: 1..64)
  bool IgnoreNextMove = false;       ///< set by a double click; the next move is swallowed
};

/// One optical surface of a run, in experiment coordinates.
struct TSegmentRec {
  float X1 = 0, Y1 = 0;
  float X2 = 0, Y2 = 0;
  float Angle = 0;                 ///< direction of the instrument's two surface points
  float Slope = 0, Intercept = 0;  ///< valid only when HasSlope(Angle)
  int32_t Kind = 0;
  int32_t Index = 0;  ///< index of the instrument in its list
  /// A semicircle's curved face (met on its arc) rather than its flat one.
  bool Curved = false;
  /// A thick lens's curved face (1 or 2), met on its cap; 0 for a flat face or a rim.
  int8_t LensFace = 0;
  // Derived from the fields above when the entry is built
  // (geometry::PrepareSegment), so that a step does not work them out again for
  // every surface.
  float ReducedAngle = 0;    ///< Angle less pi when Angle >= pi
  bool Upright = false;      ///< the line counts as vertical (geometry::IsVerticalAngle)
  float MinX = 0, MaxX = 0;  ///< the end points' range of x; both NaN when one x is
  float MinY = 0, MaxY = 0;  ///< likewise for y
};

/// The ray of one light during a run, in experiment coordinates.
struct TRayRec {
  float X = 0, Y = 0;  ///< current start point
  float Slope = 0, Intercept = 0;
  float Angle = 0;  ///< direction of travel, 0..2 pi
  float IndexMultiple = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  /// nm; 0 for a ray of an RGB light, which sees a material's index at the d line
  float Wavelength = 0;
  int32_t Medium = -1;  ///< -1 outside every medium; anything else: inside one
  /// The media the ray travels in: which blocks, prisms and circles hold it, nested,
  /// overlapping or alone.
  MediaSet Inside;
  /// The instrument that emitted the ray: its kind and its place in its list.
  int32_t SourceKind = tlLight;
  int32_t SourceIndex = -1;
  /// The ray's share of its source's power: 1 at launch, less for each part a
  /// face reflected away with partial reflections on. In double, so that the
  /// shares of a run add up to what was emitted.
  double Power = 1;
  Polarization Polarized = Polarization::Unpolarised;
  /// The ray and the step of the hit this ray was split from; -1 and 0 for a
  /// ray that left its source.
  int32_t ParentRay = -1;
  int32_t ParentStep = 0;
};

/// Room for every surface of a full scene: a full list of plane mirrors, of
/// quadrates (4 faces), of triangles (3 faces), of each lens and spherical
/// mirror kind, of screens, of ideal mirrors, of circles of glass, of
/// semicircles (2 faces), of apertures (2 faces, one each side of the gap), of
/// thick lenses (2 faces and 2 rims), of parabolic mirrors, of polygons of
/// glass (up to 64 faces), of beam splitters and of detectors.
inline constexpr int32_t kMaxSegments =
    kMaxPerKind * (1 + 4 + 3 + 4 + 1 + 1 + 1 + 2 + 2 + 4 + 1 + kMaxPolygonVertices + 1 + 1);
/// The rays of a run: one per light (one per wavelength of a white light),
/// then every ray of each point source in list order. A full scene of white
/// lights and sources sends more than this; the table holds the first.
inline constexpr int32_t kMaxRays = kMaxPerKind * (1 + kMaxSourceRays);

/// The segment table as a step's nearest-hit search reads it, in arrays it
/// runs through in order; derived from Segments and the spherical mirrors
/// when the table is built (optics::BuildSegments).
struct HitSearchTable {
  /// The range of each entry's end points (NaN when one is NaN), by which a
  /// step drops the entries that lie wholly behind the ray. An entry met on
  /// a curve has the range of the part of the curve that counts, widened by
  /// more than the rounding of its hit test can carry a hit point off it
  /// (unbounded when its numbers are not finite).
  std::vector<float> MinX, MaxX, MinY, MaxY;
  /// Per entry, the kinds of ray for which its range does not hold, so that
  /// the step keeps it whatever its range says (optics::ArcTest bits; 0 for
  /// a segment, whose range holds for every ray).
  std::vector<uint8_t> Loose;
  /// The curves' ranges hold for rays that start within Reach of the origin
  /// (|x| + |y|, experiment units) and, for the spherical mirrors' test in
  /// slope and intercept, whose intercept is within Reach too.
  double Reach = 0;
  /// A spherical mirror's circle (experiment coordinates) and arc angles.
  struct Arc {
    bool Present = false;  ///< the entry is met on this arc, not on its chord
    float X = 0, Y = 0, Radius = 0;
    float Start = 0, End = 0;
    bool Whole = false;  ///< a circle of glass: met all round, also from inside
    bool Half = false;   ///< with Whole, only the half towards Start (a semicircle's facing)
    float Least = 0;     ///< with Half, how far towards Start the part met begins (a lens's cap)
    /// A parabolic mirror instead: (X, Y) its vertex, Radius its focal
    /// length, Start its axis, Width half its aperture (NearerParabolaHit).
    bool Parabola = false;
    float Width = 0;
    double AxisX = 0, AxisY = 0;  ///< the parabola's axis: cos Start, sin Start
  };
  std::vector<Arc> Arcs;
  int32_t Count = 0;  ///< entries prepared; each array holds at least this many
};

/// The run's tables, rebuilt by every run: the first SegmentCount entries of
/// Segments (at most kMaxSegments) and the first RayCount of Rays (at most
/// kMaxRays) are in use. The tables grow with the scene and never shrink, so
/// entries beyond the counts keep what they held.
struct SimTables {
  std::vector<TSegmentRec> Segments;
  int32_t SegmentCount = 0;
  HitSearchTable Search;
  std::vector<TRayRec> Rays;
  int32_t RayCount = 0;
  /// Some two media of the run touch or overlap (optics::MediaMeet, noted by
  /// LaunchRays); while none do, a ray is in one medium at most.
  bool MediaMeet = false;
  /// Of the last run with partial reflections: the branches not traced
  /// because their power fell below the threshold, and those beyond the
  /// run's limit of branches.
  int32_t DroppedBranches = 0;
  int32_t CappedBranches = 0;
  /// The power of the parts split off and never traced, as a share of one
  /// source ray (a ray that ends below the threshold keeps its own).
  double DroppedPower = 0;
};

/// Protection of a run that waits in slow mode while other commands run.
struct RunControl {
  bool Running = false;           ///< a Run is on the call stack
  bool EndRequested = false;      ///< a command changed what the run reads: unwind now
  bool RestartRequested = false;  ///< Run was pressed during the run: start again after unwinding
};

struct Workbench {
  Scene scene;
  EditorWords words;
  SimTables sim;
  RunControl run;
  UndoHistory history;   ///< the experiment's steps for Undo and Redo, and its clean point
  LightGroups groups;    ///< beams and fans placed this session; never saved
  EditingState editing;  ///< band, moves of several, measuring, the copy of several
};

}  // namespace scene
