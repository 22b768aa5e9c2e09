#include "plot/ui/display_list.h"

#include <algorithm>
#include <cmath>

namespace maravel {
namespace {

// Logical pixels a float keeps to a few hundredths of a pixel; a point
// further off, still finite, is kept as a double.
constexpr double kFloatReach = 1e6;
// Points handed to the target at once when drawing a polyline again.
constexpr std::size_t kReplayChunk = std::size_t{1} << 16;

// A point that is no number stays one; a finite one must not become infinite.
bool FitsFloat(double user, double logical) {
  // A non-finite logical value fits only if the user value was already non-finite: NaN in stays
  // NaN, but a finite x mapped to infinity makes the polyline wide.
  if (!std::isfinite(logical)) return !std::isfinite(user);
  // For example, a logical 2e6 is past kFloatReach and sends the whole polyline to doubles.
  return std::abs(logical) <= kFloatReach;
}

}  // namespace

bool DisplayList::Room(std::size_t bytes) {
  if (!m_complete) return false;
  // Written as a subtraction so that a huge `bytes` cannot overflow the sum. Once it fails, every
  // later call returns false at once until CutBackTo restores an earlier completeness.
  if (bytes > m_max_bytes - m_bytes) {
    m_complete = false;
    return false;
  }
  m_bytes += bytes;
  return true;
}

DisplayList::Op DisplayList::Make(Kind kind, Rgb color, int width, double a, double b, double c,
                                  double d) {
  Op op;
  op.kind = kind;
  op.color = color;
  // Op keeps the width in 16 bits: 0 becomes 1 and 70000 becomes 65535.
  op.width = static_cast<std::uint16_t>(std::clamp(width, 1, 0xffff));
  op.a = a;
  op.b = b;
  op.c = c;
  op.d = d;
  return op;
}

void DisplayList::Add(const Op& op) { m_ops.push_back(op); }

// Searches the few fonts linearly, so a repeated font returns its first index instead of adding a
// duplicate.
std::size_t DisplayList::FontIndex(std::string_view font) {
  for (std::size_t i = 0; i < m_fonts.size(); ++i) {
    if (m_fonts[i] == font) return i;
  }
  m_fonts.emplace_back(font);
  return m_fonts.size() - 1;
}

void DisplayList::AddPolyline(PlotPoint start, std::span<const PlotPoint> points,
                              const LogicalMapping& to, Rgb color, int width) {
  // Counts the start point too: three points give a count of 4, which is 8 stored numbers.
  const std::size_t count = points.size() + 1;
  Op op = Make(Kind::kPolyline, color, width);
  op.count = count;
  // Checking stops at the first point that does not fit; a single far point makes the whole
  // polyline wide.
  bool fits = FitsFloat(start.x, to.X(start.x)) && FitsFloat(start.y, to.Y(start.y));
  for (const PlotPoint& p : points) {
    if (!fits) break;
    fits = FitsFloat(p.x, to.X(p.x)) && FitsFloat(p.y, to.Y(p.y));
  }
  op.wide = !fits;
  // The cost depends on the storage chosen: 4 points cost sizeof(Op) plus 32 bytes as floats or
  // plus 64 as doubles. Without room, nothing is stored.
  if (!Room(sizeof(Op) + count * 2 * (fits ? sizeof(float) : sizeof(double)))) return;
  if (fits) {
    // `first` is the index of the start point's x in whichever vector holds the points.
    op.first = m_floats.size();
    m_floats.push_back(static_cast<float>(to.X(start.x)));
    m_floats.push_back(static_cast<float>(to.Y(start.y)));
    for (const PlotPoint& p : points) {
      m_floats.push_back(static_cast<float>(to.X(p.x)));
      m_floats.push_back(static_cast<float>(to.Y(p.y)));
    }
  } else {
    // A wide polyline keeps the mapping in a–d, so Replay can rebuild the user scale it was drawn
    // at.
    op.a = to.ox;
    op.b = to.oy;
    op.c = to.sx;
    op.d = to.sy;
    op.first = m_doubles.size();
    m_doubles.push_back(start.x);
    m_doubles.push_back(start.y);
    for (const PlotPoint& p : points) {
      m_doubles.push_back(p.x);
      m_doubles.push_back(p.y);
    }
  }
  Add(op);
}

void DisplayList::AddBox(double x1, double y1, double x2, double y2, const LogicalMapping& to,
                         Rgb color, int width) {
  if (!Room(sizeof(Op))) return;
  Add(Make(Kind::kBox, color, width, to.X(x1), to.Y(y1), to.X(x2), to.Y(y2)));
}

void DisplayList::AddFilledBox(double x1, double y1, double x2, double y2, const LogicalMapping& to,
                               Rgb color) {
  if (!Room(sizeof(Op))) return;
  Add(Make(Kind::kFilledBox, color, 1, to.X(x1), to.Y(y1), to.X(x2), to.Y(y2)));
}

void DisplayList::AddPoint(double x, double y, const LogicalMapping& to, Rgb color, int width) {
  if (!Room(sizeof(Op))) return;
  Add(Make(Kind::kPoint, color, width, to.X(x), to.Y(y)));
}

void DisplayList::AddCircle(double cx, double cy, double radius, const LogicalMapping& to,
                            Rgb color, int width) {
  if (!Room(sizeof(Op))) return;
  Add(Make(Kind::kCircle, color, width, to.X(cx), to.Y(cy), radius * to.sx));
}

void DisplayList::AddText(double x, double y, std::string_view text, const LogicalMapping& to,
                          Rgb color, std::string_view font) {
  // The budget counts the text's bytes but not its font name, which FontIndex may add.
  if (!Room(sizeof(Op) + text.size())) return;
  Op op = Make(Kind::kText, color, 1, to.X(x), to.Y(y));
  op.first = m_texts.size();
  // For text, `first` indexes m_texts and `count` holds the font index.
  op.count = FontIndex(font);
  m_texts.emplace_back(text);
  Add(op);
}

DisplayList::Mark DisplayList::MarkNow() const {
  // The mark also holds the background and completeness, so cutting back restores those as well.
  return Mark{m_ops.size(), m_floats.size(), m_doubles.size(), m_texts.size(),
              m_bytes,      m_background,    m_complete};
}

void DisplayList::CutBackTo(const Mark& mark) {
  // A mark past the current sizes means the list was cut back below it meanwhile; the list is then
  // left unchanged but incomplete.
  if (mark.ops > m_ops.size() || mark.floats > m_floats.size() || mark.doubles > m_doubles.size() ||
      mark.texts > m_texts.size()) {
    m_complete = false;
    return;
  }
  m_ops.resize(mark.ops);
  m_floats.resize(mark.floats);
  m_doubles.resize(mark.doubles);
  m_texts.resize(mark.texts);
  m_bytes = mark.bytes;
  m_background = mark.background;
  // This can make a list complete again if it became incomplete only after the mark.
  m_complete = mark.complete;
}

void DisplayList::Replay(PlotSurface& target,
                         const std::function<void(const std::string&)>& set_font) const {
  // One buffer is reused for every polyline's chunks.
  std::vector<PlotPoint> chunk;
  const double left = target.ScaleLeft();
  const double top = target.ScaleTop();
  const double width = target.ScaleWidth();
  const double height = target.ScaleHeight();
  for (const Op& op : m_ops) {
    // Each op sets its own draw width, text included, so nothing depends on the width the target
    // had before.
    target.SetDrawWidth(op.width);
    switch (op.kind) {
      case Kind::kPolyline: {
        // In the user scale it was drawn at, which maps it onto the same
        // logical pixels.
        if (op.wide) {
          // Inverts the mapping. With ox 10, sx 2 and a target scale of left 0 and width 800, this
          // sets left 10 and width 400, so user x 30 lands on logical (30 − 10) · 2 = 40.
          target.SetUserScale(op.a + left / op.c, op.b + top / op.d, width / op.c, height / op.d);
        }
        auto point = [&](std::size_t i) {
          const std::size_t at = op.first + 2 * i;
          return op.wide ? PlotPoint{m_doubles[at], m_doubles[at + 1]}
                         : PlotPoint{m_floats[at], m_floats[at + 1]};
        };
        const PlotPoint start = point(0);
        target.MoveTo(start.x, start.y);
        // Point 0 went to MoveTo, so chunks start at 1, and each chunk continues from where the
        // last ended. A count of 100000 draws 65536 points and then 34463. A count of 1 only
        // moves.
        for (std::size_t i = 1; i < op.count;) {
          const std::size_t n = std::min(kReplayChunk, op.count - i);
          chunk.clear();
          for (std::size_t k = 0; k < n; ++k) chunk.push_back(point(i + k));
          target.DrawPolyline(chunk, op.color);
          i += n;
        }
        // Puts back the logical-pixel scale that Replay requires for the ops after this one.
        if (op.wide) target.SetUserScale(left, top, width, height);
        break;
      }
      case Kind::kBox:
        target.DrawBox(op.a, op.b, op.c, op.d, op.color);
        break;
      case Kind::kFilledBox:
        target.FillBox(op.a, op.b, op.c, op.d, op.color);
        break;
      case Kind::kPoint:
        target.DrawPoint(op.a, op.b, op.color);
        break;
      case Kind::kCircle:
        target.DrawCircle(op.a, op.b, op.c, op.color);
        break;
      case Kind::kText:
        target.SetForeColor(op.color);
        // Without a set_font callback, texts print in whatever font the target already has.
        if (set_font) set_font(m_fonts[op.count]);
        target.MoveTo(op.a, op.b);
        target.PrintText(m_texts[op.first]);
        break;
    }
  }
}

}  // namespace maravel
