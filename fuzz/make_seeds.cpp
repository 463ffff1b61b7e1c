// Writes the seed corpus of the fuzz targets: a project of every instrument
// kind, a full scene, scenes that exercise the run's hard cases, the line-end
// and separator variants the reader accepts, and damaged files that stop it;
// each project also as a JSON experiment (format 2), with beams and fans kept
// as groups and damaged documents beside them.
// Usage: lumivex_fuzz_seeds DIR
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "project/project_file.h"
#include "project/project_json.h"
#include "scene/light_group_links.h"
#include "scene/scene.h"

namespace {

scene::Scene Empty() {
  scene::Scene s;
  s.Scale = 1;
  return s;
}

template <class List, class Rec>
void Add(List& list, const Rec& r) {
  if (!list.Full()) list.Items[list.Count++] = r;
}

template <class Rec>
Rec Colored(Rec r, int red, int green, int blue) {
  r.Red = red, r.Green = green, r.Blue = blue;
  return r;
}

scene::TLightRec Light(float x1, float y1, float x2, float y2) {
  scene::TLightRec r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.IndexMultiple = 1;
  return Colored(r, 255, 255, 0);
}

scene::TQuadrateRec Quadrate(float x1, float y1, float x2, float y2, float n) {
  scene::TQuadrateRec r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.RefractiveIndex = n;
  return Colored(r, 0, 128, 255);
}

scene::TTriangleRec Triangle(float x1, float y1, float x2, float y2, float x3, float y3, float n) {
  scene::TTriangleRec r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.X3 = x3, r.Y3 = y3, r.RefractiveIndex = n;
  return Colored(r, 0, 255, 128);
}

scene::TLensRec Lens(float x1, float y1, float x2, float y2, float f) {
  scene::TLensRec r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.FocalLength = f;
  return Colored(r, 255, 255, 255);
}

scene::TSphereMirrorRec Arc(float cx, float cy, float radius, float start, float end) {
  scene::TSphereMirrorRec r;
  r.CenterX = cx, r.CenterY = cy, r.Radius = radius, r.StartAngle = start, r.EndAngle = end;
  scene::UpdateMirrorEnds(r);
  return Colored(r, 200, 200, 200);
}

scene::TPlaneMirrorRec Segment(float x1, float y1, float x2, float y2) {
  scene::TPlaneMirrorRec r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
  return Colored(r, 255, 0, 0);
}

scene::TRemarkRec Remark(float x, float y, const std::string& text) {
  scene::TRemarkRec r;
  r.X1 = x, r.Y1 = y, r.X2 = x + 8 * static_cast<float>(text.size()), r.Y2 = y + 16;
  r.Text = text, r.FontSize = 10, r.FontName = "MS Sans Serif";
  return Colored(r, 255, 255, 255);
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

/// The file with one line replaced.
std::string WithLine(const std::string& bytes, size_t line, const std::string& text) {
  std::vector<std::string> lines = Lines(bytes);
  if (line < lines.size()) lines[line] = text;
  return Join(lines, "\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int failures = 0;
  auto put = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out << bytes;
    if (!out) ++failures;
  };
  auto save = [&](const std::string& name, const scene::Scene& s) {
    put(name, project::WriteProject(s, '.').Bytes);
    const std::string stem = name.substr(0, name.rfind('.'));
    put(stem + ".json", project::WriteProjectJson(s, {}).Bytes);
  };

  save("empty.lmx", Empty());

  // One project per kind, each with a light aimed at its instrument.
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(100, 300, 150, 300));
    Add(s.Lights, Light(400, 500, 400, 450));
    save("lights.lmx", s);
    Add(s.Quadrates, Quadrate(300, 200, 500, 400, 1.5f));
    save("quadrate.lmx", s);
  }
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(100, 320, 150, 310));
    Add(s.Triangles, Triangle(300, 400, 500, 400, 400, 227, 1.5f));
    save("triangle.lmx", s);
  }
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(100, 250, 150, 250));
    Add(s.Lights, Light(100, 300, 150, 300));
    Add(s.ConvergingLenses, Lens(400, 200, 400, 400, 100));
    save("converging_lens.lmx", s);
    s.DivergingLenses = s.ConvergingLenses;
    s.ConvergingLenses.Count = 0;
    save("diverging_lens.lmx", s);
  }
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(100, 280, 150, 280));
    Add(s.ConvexMirrors, Arc(500, 300, 100, 2.0f, 4.2f));
    save("convex_mirror.lmx", s);
    s.ConcaveMirrors = s.ConvexMirrors;
    s.ConvexMirrors.Count = 0;
    s.ConcaveMirrors.Items[0] = Arc(300, 300, 150, -1.0f, 1.0f);
    save("concave_mirror.lmx", s);
  }
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(100, 100, 150, 150));
    Add(s.PlaneMirrors, Segment(400, 300, 400, 500));
    save("plane_mirror.lmx", s);
  }
  {
    scene::Scene s = Empty();
    Add(s.Lines, Segment(10, 10, 790, 590));
    Add(s.Remarks, Remark(50, 50, "  a remark with blanks  "));
    Add(s.Remarks, Remark(50, 80, "second"));
    save("lines_remarks.lmx", s);
  }

  // Every list full, at scale 2 with the origin in the middle.
  {
    scene::Scene s = Empty();
    s.OriginX = 400, s.OriginY = 300, s.Scale = 2;
    for (int i = 0; i < project::kLinesMaxPerKind; ++i) {
      const float o = static_cast<float>(i) * 19.7f;
      Add(s.Lights, Light(5, 10 + o, 20, 12 + o));
      Add(s.Quadrates, Quadrate(30 + o, 30, 45 + o, 60, 1.1f + 0.01f * static_cast<float>(i)));
      Add(s.Triangles, Triangle(30 + o, 100, 45 + o, 100, 37 + o, 80, 1.7f));
      Add(s.ConvergingLenses, Lens(30 + o, 150, 30 + o, 190, 40));
      Add(s.DivergingLenses, Lens(30 + o, 210, 35 + o, 250, 60));
      Add(s.ConvexMirrors, Arc(40 + o, 300, 10, 0.5f, 3.0f));
      Add(s.ConcaveMirrors, Arc(40 + o, 350, 12, 3.5f, 6.0f));
      Add(s.PlaneMirrors, Segment(30 + o, 400, 40 + o, 430));
      Add(s.Lines, Segment(30 + o, 450, 40 + o, 460));
      Add(s.Remarks, Remark(30 + o, 500, "r" + std::to_string(i)));
    }
    s.Intro = "A full scene.\r\nEvery list holds thirty instruments.";
    save("full.lmx", s);
  }

  // More lights and blocks than the line format holds: format 2 only.
  {
    scene::Scene s = Empty();
    for (int i = 0; i <= project::kLinesMaxPerKind; ++i) {
      const float o = static_cast<float>(i) * 18;
      Add(s.Lights, Light(5, 10 + o, 20, 12 + o));
      Add(s.Quadrates, Quadrate(300 + o / 4, 10 + o, 310 + o / 4, 20 + o, 1.5f));
    }
    put("more_than_30.json", project::WriteProjectJson(s, {}).Bytes);
  }

  // Instruments without extent, and arcs that are not proper arcs.
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(200, 200, 200, 200));
    Add(s.Lights, Light(100, 300, 300, 300));
    Add(s.Lights, Light(300, 100, 300, 300));
    Add(s.Quadrates, Quadrate(300, 300, 300, 300, 1.5f));
    Add(s.Quadrates, Quadrate(400, 250, 400, 350, 1.5f));
    Add(s.Triangles, Triangle(350, 300, 350, 300, 350, 300, 1.5f));
    Add(s.Triangles, Triangle(320, 300, 340, 300, 360, 300, 1.5f));
    Add(s.ConvergingLenses, Lens(300, 300, 300, 300, 100));
    Add(s.DivergingLenses, Lens(300, 300, 300, 300, 0));
    Add(s.ConvexMirrors, Arc(300, 300, 0, 0, 3));
    Add(s.ConcaveMirrors, Arc(300, 300, 50, 4, 1));
    Add(s.ConcaveMirrors, Arc(300, 300, 50, 2, 2));
    Add(s.PlaneMirrors, Segment(300, 300, 300, 300));
    save("degenerate.lmx", s);
  }

  // A ray bouncing between two facing mirrors until the step cap ends it.
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(400, 300, 401, 300));
    Add(s.PlaneMirrors, Segment(600, 100, 600, 500));
    Add(s.PlaneMirrors, Segment(200, 500, 200, 100));
    save("trapped.lmx", s);
  }

  // Total reflection inside a block, and a light on a lens's axis.
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(350, 300, 360, 290));
    Add(s.Quadrates, Quadrate(200, 200, 600, 400, 1.5f));
    save("total_reflection.lmx", s);
  }
  {
    scene::Scene s = Empty();
    Add(s.Lights, Light(100, 300, 200, 300));
    Add(s.ConvergingLenses, Lens(400, 200, 400, 400, 100));
    Add(s.DivergingLenses, Lens(600, 250, 600, 350, 80));
    save("lens_axis.lmx", s);
  }

  // Origin, scale and a two-line introduction; then the same with the
  // decimal comma and with the other line ends the reader accepts.
  {
    scene::Scene s = Empty();
    s.OriginX = 400, s.OriginY = 300, s.Scale = 3;
    Add(s.Lights, Light(100, 100, 200, 150));
    Add(s.Quadrates, Quadrate(300, 200, 500, 400, 1.3f));
    Add(s.ConvexMirrors, Arc(650, 300, 80, 2.5f, 3.8f));
    s.Intro = "First line\r\nSecond line";
    const std::string bytes = project::WriteProject(s, '.').Bytes;
    put("scaled_intro.lmx", bytes);
    put("decimal_comma.lmx", project::WriteProject(s, ',').Bytes);
    put("cr_only.lmx", Join(Lines(bytes), "\r"));
    put("lf_only.lmx", Join(Lines(bytes), "\n"));
    std::string noFinal = Join(Lines(bytes), "\r\n");
    noFinal.resize(noFinal.size() - 2);
    put("no_final_line_end.lmx", noFinal);

    // Hand-edited variants: counts of lines and remarks as decimals, a font
    // size with a fraction, and files that must stop the reading.
    scene::Scene r = Empty();
    Add(r.Lines, Segment(1, 2, 3, 4));
    Add(r.Lines, Segment(5, 6, 7, 8));
    Add(r.Remarks, Remark(10, 10, "size"));
    const std::string text = project::WriteProject(r, '.').Bytes;
    put("decimal_counts.lmx", WithLine(WithLine(text, 11, "2.0"), 12, "1.9"));
    put("font_size_fraction.lmx", WithLine(text, 16 + 14 + 5, "12.9"));
    put("bad_count_31.lmx", WithLine(bytes, 1, "31"));
    put("bad_count_negative.lmx", WithLine(bytes, 2, "-1"));
    put("bad_count_float.lmx", WithLine(bytes, 1, "2.0"));
    put("bad_scale_zero.lmx", WithLine(bytes, 15, "0"));
    put("bad_magic.lmx", WithLine(bytes, 0, "Lumivex V1.0 quorvel"));
    put("bad_field.lmx", WithLine(bytes, 20, "x"));
    std::vector<std::string> head = Lines(bytes);
    head.resize(22);
    put("truncated.lmx", Join(head, "\r\n"));
  }

  // A fan of three lights and a beam of two kept as groups, and documents
  // that a JSON reader must refuse whole.
  {
    scene::Scene s = Empty();
    scene::LightGroups groups;
    for (int j = 0; j < 3; ++j) Add(s.Lights, Light(100, 300, 160, 320 - 20.0f * j));
    Add(s.Lights, Light(300, 100, 300, 150));
    Add(s.Lights, Light(340, 100, 340, 150));
    Add(s.PlaneMirrors, Segment(500, 200, 520, 400));
    const auto link = [&](scene::GroupShape shape, std::vector<int32_t> members) {
      scene::LightGroup& g = groups.Items[groups.Count++];
      g.Layout.Shape = shape;
      g.Layout.Count = static_cast<int32_t>(members.size());
      for (size_t j = 0; j < members.size(); ++j) {
        g.Index[j] = members[j];
        g.Written[j] = s.Lights.Items[members[j]];
      }
    };
    link(scene::GroupShape::Fan, {0, 1, 2});
    link(scene::GroupShape::ParallelBeam, {3, 4});
    const std::string doc = project::WriteProjectJson(s, groups).Bytes;
    put("groups.json", doc);
    const auto replaced = [&](const std::string& from, const std::string& to) {
      std::string out = doc;
      if (const size_t at = out.find(from); at != std::string::npos)
        out.replace(at, from.size(), to);
      return out;
    };
    put("bad_version.json", replaced("\"version\": 2", "\"version\": 3"));
    put("bad_kind.json", replaced("\"plane mirror\"", "\"thick lens\""));
    put("bad_field.json", replaced("\"indexMultiple\"", "\"brightness\""));
    put("bad_member.json", replaced("[3,4]", "[3,5]"));
    put("bad_number.json", replaced("[500,200]", "[500,1e39]"));
    put("truncated.json", doc.substr(0, doc.size() / 2));
  }

  if (failures != 0) {
    std::fprintf(stderr, "%d seed files could not be written to %s\n", failures, dir.c_str());
    return 1;
  }
  return 0;
}
