/*
 * Builds anti-aliased coverage masks from rectangles, circles, rings, even-odd polygons and
 * rendered text, then blurs, shifts or merges them and paints them onto straight-alpha RGBA images
 * in a flat colour or a vertical gradient. Shapes go through Sampled, which counts inside hits on
 * a grid of subsamples per pixel within the shape's clipped bounding box. Text goes through glyph
 * cells from the platform renderer, whose ink is added into the mask. Painting blends each pixel
 * source-over, with coverage scaling the colour's alpha. Further helpers resize images by
 * opacity-weighted area means, ordered-dither channels to fewer bits and decode UTF-8 for the text
 * functions.
 */
#include "tools/lib/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/GlyphRenderer.h"

namespace slvtools {
namespace {

// Sixteen subsamples per pixel, so coverage comes in steps of 1/16.
constexpr int kSamples = 4;  // per axis, for the shapes' edges

// Coverage of each pixel by a shape given as an inside test, sampled on a
// 4 x 4 grid inside the pixel; only the shape's bounding box is visited.
template <class Inside>
Mask Sampled(int width, int height, float x0, float y0, float x1, float y1, Inside inside) {
  Mask mask(width, height);
  // The box is widened to whole pixels and clipped to the mask. For example, x0 = -2.3 and x1 =
  // 5.2 on a width of 4 give columns 0 to 3. A box wholly outside leaves every pixel at zero.
  const int left = std::max(0, static_cast<int>(std::floor(x0))), right = std::min(width, static_cast<int>(std::ceil(x1)));
  const int top = std::max(0, static_cast<int>(std::floor(y0))), bottom = std::min(height, static_cast<int>(std::ceil(y1)));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Subsamples sit at the centres of a 4 x 4 grid, so for pixel 3 they fall at 3.125,
          // 3.375, 3.625 and 3.875.
          hits += inside(static_cast<float>(x) + (sx + 0.5f) / kSamples, static_cast<float>(y) + (sy + 0.5f) / kSamples);
        }
      }
      // For example, 6 hits out of 16 give a coverage of 0.375.
      mask.At(x, y) = static_cast<float>(hits) / (kSamples * kSamples);
    }
  }
  return mask;
}

// Rounds first and then clamps, so 255.6 becomes 255 and -0.4 becomes 0.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Negative sizes become 0. The vector value-initialises, so a new mask has zero coverage
// everywhere.
Mask::Mask(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_cover(static_cast<size_t>(m_width) * m_height) {}

// Returning 0 outside lets blur, shift and merge treat anything past the edge as empty.
float Mask::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0.0f;
  return m_cover[static_cast<size_t>(y) * m_width + x];
}

// Running sum over a window of 2r+1 values: each step adds the value entering on the right and
// drops the one leaving on the left. Results go to a separate row because the window still reads
// the old values. With radius 1, the row [0,1,0] becomes [1/3,1/3,1/3]. Near the edges, coverage
// leaks out as zeros.
void Mask::BoxRows(int radius) {
  std::vector<float> row(static_cast<size_t>(m_width));
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < m_height; ++y) {
    float* line = &m_cover[static_cast<size_t>(y) * m_width];
    float sum = 0;
    for (int x = -radius; x <= radius; ++x) sum += Get(x, y);
    for (int x = 0; x < m_width; ++x) {
      row[x] = sum * scale;
      sum += Get(x + radius + 1, y) - Get(x - radius, y);
    }
    std::copy(row.begin(), row.end(), line);
  }
}

// Element (x,y) moves to index x*height+y and the sizes swap, so the next row passes run down the
// columns.
void Mask::Transpose() {
  std::vector<float> out(m_cover.size());
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) out[static_cast<size_t>(x) * m_height + y] = m_cover[static_cast<size_t>(y) * m_width + x];
  }
  m_cover.swap(out);
  std::swap(m_width, m_height);
}

// Three horizontal passes, a transpose, three passes that are now vertical, and a transpose back
// to the original layout. A radius of 0 or below leaves the mask as it is.
void Mask::Blur(int radius) {
  if (radius <= 0) return;
  for (int pass = 0; pass < 3; ++pass) BoxRows(radius);
  Transpose();
  for (int pass = 0; pass < 3; ++pass) BoxRows(radius);
  Transpose();
}

// Content moves by +dx,+dy. Vacated pixels read 0 through Get, and pixels pushed past the edge are
// dropped.
void Mask::Shift(int dx, int dy) {
  Mask moved(m_width, m_height);
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) moved.At(x, y) = Get(x - dx, y - dy);
  }
  m_cover.swap(moved.m_cover);
}

// Taking the maximum rather than the sum keeps overlaps at or below 1. Only this mask's area is
// visited.
void Mask::Add(const Mask& other) {
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) At(x, y) = std::max(At(x, y), other.Get(x, y));
  }
}

Mask RectMask(int width, int height, float x, float y, float w, float h) {
  return Sampled(width, height, x, y, x + w, y + h,
                 [&](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

Mask CircleMask(int width, int height, float cx, float cy, float radius) {
  return Sampled(width, height, cx - radius, cy - radius, cx + radius, cy + radius, [&](float px, float py) {
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
  });
}

// The inner radius is clamped at 0, so a thickness beyond the radius gives a full disc. Squared
// distances avoid a square root.
Mask RingMask(int width, int height, float cx, float cy, float radius, float thickness) {
  const float inner = std::max(radius - thickness, 0.0f);
  return Sampled(width, height, cx - radius, cy - radius, cx + radius, cy + radius, [&](float px, float py) {
    const float d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    return d <= radius * radius && d >= inner * inner;
  });
}

// Even-odd rule.
Mask PolygonMask(int width, int height, const std::vector<Point>& points) {
  // Fewer than three points enclose nothing, so the mask is empty.
  if (points.size() < 3) return Mask(width, height);
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Sampled(width, height, x0, y0, x1, y1, [&](float px, float py) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is tested too. An edge counts
    // when it straddles py and its crossing lies right of px. Horizontal edges fail the straddle
    // test, so they never divide by zero.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  });
}

// For advances 7, 8 and 9 with spacing 2, the sum is 7+2+8+2+9+2 = 30, and the trailing spacing is
// removed to give 28.
int TextWidth(const TextStyle& style, const std::u32string& text) {
  platform::GlyphRenderer renderer;
  if (!renderer.Open(style.fontPath, style.size)) return 0;
  int width = 0;
  for (char32_t c : text) width += renderer.Advance(c) + style.spacing;
  return text.empty() ? 0 : width - style.spacing;
}

bool TextMask(const TextStyle& style, const std::u32string& text, int x, int y, Align align, Mask* mask) {
  platform::GlyphRenderer renderer;
  if (!renderer.Open(style.fontPath, style.size)) return false;
  const int width = TextWidth(style, text);
  // Centre alignment uses integer division, so an odd width puts the extra pixel right of x.
  int pen = align == Align::Left ? x : align == Align::Center ? x - width / 2 : x - width;
  // Each glyph is rendered into a cell around its pen position, wide and
  // tall enough for any ink of the face at this size.
  const int margin = style.size, columns = 4 * style.size, rows = 3 * style.size, baseline = 2 * style.size;
  for (char32_t c : text) {
    int advance = 0;
    // Cells are column-major (col*rows + r). The pen sits at column margin and the baseline at row
    // baseline, which the next lines map back to y.
    const std::vector<uint8_t> cell = renderer.Render(c, columns, rows, margin, baseline, &advance);
    for (int col = 0; col < columns; ++col) {
      for (int r = 0; r < rows; ++r) {
        const int px = pen - margin + col, py = y - baseline + r;
        const uint8_t ink = cell[static_cast<size_t>(col) * rows + r];
        if (ink == 0 || px < 0 || py < 0 || px >= mask->Width() || py >= mask->Height()) continue;
        // Ink adds up and is capped at 1, so overlapping glyphs saturate. mask must point to a
        // mask.
        mask->At(px, py) = std::min(1.0f, mask->At(px, py) + ink / 255.0f);
      }
    }
    pen += advance + style.spacing;
  }
  return true;
}

// Straight-alpha over: oa = sa + da(1 - sa), and each colour is weighted by its alpha before
// dividing by oa. A fully opaque colour at coverage 0.5 over an opaque pixel gives the halfway
// colour.
void BlendPixel(RgbaImage& image, int x, int y, Rgba color, float coverage) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0.0f) return;
  Rgba& d = image.At(x, y);
  const float sa = color.a / 255.0f * std::min(coverage, 1.0f), da = d.a / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  // Both sides transparent; this return avoids dividing by zero.
  if (oa <= 0.0f) return;
  const auto mix = [&](uint8_t s, uint8_t dst) { return Channel((s * sa + dst * da * (1.0f - sa)) / oa); };
  d = Rgba{mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), Channel(oa * 255.0f)};
}

// Both ends are the same colour, so the rows passed make no difference.
void Paint(RgbaImage& image, const Mask& mask, Rgba color) { PaintGradient(image, mask, 0, 1, color, color); }

void PaintGradient(RgbaImage& image, const Mask& mask, int y0, int y1, Rgba top, Rgba bottom) {
  // The span is at least 1, so y1 <= y0 divides safely. With y0 = 10 and y1 = 30, row 20 gets t =
  // 0.5, and rows above y0 get `top`.
  const float span = static_cast<float>(std::max(y1 - y0, 1));
  for (int y = 0; y < image.height; ++y) {
    const Rgba color = Mix(top, bottom, std::clamp(static_cast<float>(y - y0) / span, 0.0f, 1.0f));
    for (int x = 0; x < image.width; ++x) BlendPixel(image, x, y, color, mask.Get(x, y));
  }
}

Rgba Mix(Rgba a, Rgba b, float t) {
  // Computed in float, so mixing 0 toward 200 at t = 0.25 gives 50.
  const auto lerp = [t](uint8_t u, uint8_t v) { return Channel(u + (v - u) * t); };
  return Rgba{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

namespace {

// How much of source cell [cell, cell + 1) lies in [from, to).
float Overlap(int cell, float from, float to) {
  // For example, cell 2 within [1.5, 2.25) gives min(2.25, 3) - max(1.5, 2) = 0.25.
  return std::max(0.0f, std::min(to, static_cast<float>(cell + 1)) - std::max(from, static_cast<float>(cell)));
}

// Colours are weighted by area times alpha, so transparent pixels do not darken the mean. Alpha is
// that opacity sum divided by the area.
Rgba MeanOver(const RgbaImage& image, float x0, float x1, float y0, float y1) {
  float sum[4] = {0, 0, 0, 0}, area = 0;
  const int lastX = std::min(static_cast<int>(std::ceil(x1)), image.width);
  const int lastY = std::min(static_cast<int>(std::ceil(y1)), image.height);
  for (int y = static_cast<int>(y0); y < lastY; ++y) {
    for (int x = static_cast<int>(x0); x < lastX; ++x) {
      const float weight = Overlap(x, x0, x1) * Overlap(y, y0, y1);
      const Rgba p = image.At(x, y);
      const float opaque = weight * p.a;
      sum[0] += opaque * p.r;
      sum[1] += opaque * p.g;
      sum[2] += opaque * p.b;
      sum[3] += opaque;
      area += weight;
    }
  }
  if (sum[3] <= 0 || area <= 0) return Rgba{0, 0, 0, 0};
  return Rgba{Channel(sum[0] / sum[3]), Channel(sum[1] / sum[3]), Channel(sum[2] / sum[3]), Channel(sum[3] / area)};
}

}  // namespace

RgbaImage Resampled(const RgbaImage& image, int width, int height) {
  RgbaImage out(width, height);
  // Source pixels per output pixel. Going from 100 to 40 gives 2.5, so output x = 1 averages [2.5,
  // 5.0).
  const float sx = static_cast<float>(image.width) / static_cast<float>(width);
  const float sy = static_cast<float>(image.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out.At(x, y) = MeanOver(image, static_cast<float>(x) * sx, static_cast<float>(x + 1) * sx,
                              static_cast<float>(y) * sy, static_cast<float>(y + 1) * sy);
    }
  }
  return out;
}

void Dither(RgbaImage& image, int bits, bool alpha) {
  constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // step is one output level and mask keeps the top bits. With bits = 5, step is 8 and mask is
  // 0xF8.
  const int step = 1 << (8 - bits);
  const auto mask = static_cast<uint8_t>(0xFF << (8 - bits));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The Bayer value from 0 to 15 is scaled to an offset from 0 to step-1. Value 100 at entry
      // 12 gives 100 + 6 = 106, and 106 & 0xF8 = 104.
      const int offset = kBayer[y % 4][x % 4] * step / 16;
      // The cap at 255 stops bright values wrapping past the top level.
      const auto level = [&](uint8_t v) { return static_cast<uint8_t>(std::min(v + offset, 255) & mask); };
      Rgba& p = image.At(x, y);
      // Magenta is the bitmap textures' transparent colour: dithered, it
      // would no longer be.
      if (!alpha && p.r == 255 && p.g == 0 && p.b == 255) continue;
      p = Rgba{level(p.r), level(p.g), level(p.b), alpha ? level(p.a) : p.a};
    }
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    // The lead byte gives the count of continuation bytes. Stray bytes from 0x80 to 0xBF count as
    // single bytes.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // 0x3F >> extra keeps the lead's payload bits. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    // A sequence cut off by the end of the text, or a continuation byte without the 10 prefix,
    // fails.
    bool ok = i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = c << 6 | (next & 0x3F);
    }
    // On failure the partly built value is discarded. The lead byte is emitted as itself, and
    // decoding resumes at the next byte.
    out.push_back(ok ? c : b);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

}  // namespace slvtools
