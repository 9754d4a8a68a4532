/*
 * Implements CPixelRC's pixel work on the locked back buffer, converting colours through m_layout.
 * Glyphs are blended over one background averaged from four samples. Run-coded images are decoded
 * run by run: each source row is drawn once and copied to the remaining rows of its scale.
 * Screenshots become a 24-bit BMP built in memory. Thumbnails are captured by
 * CRC::CaptureThumbnail into m_thumbnailRows bottom first, saved as headerless BGR bytes and drawn
 * back from either. Drawing routines need a lock (CanDraw); SaveScreenshot takes and releases its
 * own.
 */
#include "render/PixelRC.h"

#include <algorithm>

#include "engine/BitmapRes.h"
#include "engine/FileStream.h"
#include "platform/DebugLog.h"
#include "platform/FileOperations.h"
#include "platform/FileSystem.h"
#include "render/3dDevice.h"
#include "render/Font.h"

namespace {

// The 14-byte BMP file header followed by the 40-byte info header.
constexpr int kScreenshotHeaderBytes = 54;
// With lowerBandOnly, glyph rows above m_height minus this many rows are skipped.
constexpr int kLowerBandRows = 117;

namespace pixelrc {
Rgb8 Blend(Rgb8 color, Rgb8 background, int a) {
  // One rounding over the sum: with a = 128, k = g = 100 it gives (12800 + 12700) / 255 = 100.
  const auto mix = [a](int k, int g) { return (k * a + g * (255 - a)) / 255; };
  return {mix(color.red, background.red), mix(color.green, background.green), mix(color.blue, background.blue)};
}
}  // namespace pixelrc

// Glyphs divide the two terms separately.
Rgb8 GlyphBlend(Rgb8 color, Rgb8 background, int a) {
  // With a = 128, k = g = 100 this gives 50 + 49 = 99, one less than Blend.
  const auto mix = [a](int k, int g) { return k * a / 255 + g * (255 - a) / 255; };
  return {mix(color.red, background.red), mix(color.green, background.green), mix(color.blue, background.blue)};
}

// Data bytes per pixel of a run: opacity plus three colour bytes for blend, one 16-bit pixel for
// copy, one opacity byte for shade, and none for skip or unknown codes.
int RunDataBytes(uint8_t code) {
  switch (code) {
    case kRleBlend:
      return 4;
    case kRleCopy:
      return 2;
    case kRleShade:
      return 1;
    default:
      return 0;
  }
}

// Writes the low byte first; `out` must already hold at + bytes entries.
void PutLe(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

// The reference background and the run colour of shaded runs. The alpha
// drawing fixes both and knows only skip and shade runs.
struct CPixelRC::RleState {
  Rgb8 background;
  Rgb8 color;
  bool alphaOnly = false;
  // Keeps the alpha-only warning to one log line per image drawn.
  bool warned = false;
};

int CPixelRC::TargetWidth() const {
  // Uses the back buffer's size only while it exists and is locked, otherwise the view size.
  return m_backBuffer != nullptr && m_backBuffer->IsLocked() ? m_backBuffer->Width() : m_width;
}

int CPixelRC::TargetHeight() const {
  return m_backBuffer != nullptr && m_backBuffer->IsLocked() ? m_backBuffer->Height() : m_height;
}

Rgb8 CPixelRC::SampleNearest(int x, int y) const {
  // An empty surface has nothing to sample and gives black.
  if (TargetWidth() <= 0 || TargetHeight() <= 0) return {};
  return m_layout.Expand(At(std::clamp(x, 0, TargetWidth() - 1), std::clamp(y, 0, TargetHeight() - 1)));
}

// ---- glyphs

void CPixelRC::DrawGlyph(int x, int y, const uint8_t* glyph, int columns, Rgb8 color, bool lowerBandOnly) {
  if (!CanDraw()) return;
  // Four samples 6 pixels apart from the glyph's top-left corner; their average, taken by shifting
  // the sum right by 2, is the single background every glyph pixel blends over.
  static constexpr int kSamples[4][2] = {{0, 0}, {6, 0}, {0, 6}, {6, 6}};
  Rgb8 sum;
  for (const auto& [dx, dy] : kSamples) {
    const Rgb8 s = SampleNearest(x + dx, y + dy);
    sum = {sum.red + s.red, sum.green + s.green, sum.blue + s.blue};
  }
  const Rgb8 background{sum.red >> 2, sum.green >> 2, sum.blue >> 2};
  // The band is measured from the view height, not the locked surface's.
  const int bandTop = m_height - kLowerBandRows;
  for (int r = 0; r < kGlyphRows; ++r) {
    if (lowerBandOnly && y + r < bandTop) continue;
    for (int c = 0; c < columns; ++c) {
      // Glyphs are column-major, so column c, row r sits at c * 18 + r; zero opacity leaves the
      // pixel untouched.
      const int a = glyph[c * kGlyphRows + r];
      if (a == 0 || !OnTarget(x + c, y + r)) continue;
      const Rgb8 p = GlyphBlend(color, background, a);
      At(x + c, y + r) = m_layout.Pack(p.red, p.green, p.blue);
    }
  }
}

void CPixelRC::DrawJamoGlyph(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  // Out-of-range indices draw nothing; the same holds for each glyph set below.
  if (index < 0 || index >= kJamoGlyphCount) return;
  DrawGlyph(x, y, JamoGlyphs[index], kWideGlyphColumns, {red, green, blue}, lowerBandOnly);
}

void CPixelRC::DrawHangulGlyph(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  if (index < 0 || index >= kHangulGlyphCount) return;
  DrawGlyph(x, y, HangulGlyphs[index], kWideGlyphColumns, {red, green, blue}, lowerBandOnly);
}

void CPixelRC::DrawHanjaGlyph(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  if (index < 0 || index >= kHanjaGlyphCount) return;
  DrawGlyph(x, y, HanjaGlyphs[index], kWideGlyphColumns, {red, green, blue}, lowerBandOnly);
}

// Only the character's advance width of its 15 columns is drawn.
void CPixelRC::DrawAsciiGlyph(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  if (index < 0 || index >= kAsciiGlyphCount) return;
  // A width of 0, or a negative one read from the file, draws nothing; widths above 15 are cut to
  // 15.
  const int columns = std::clamp<int>(AsciiWidths[index], 0, kAsciiGlyphColumns);
  DrawGlyph(x, y, AsciiGlyphs[index], columns, {red, green, blue}, lowerBandOnly);
}

void CPixelRC::DrawJamoGlyph2(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  DrawJamoGlyph(x, y, index, red, green, blue, lowerBandOnly);
}

void CPixelRC::DrawHangulGlyph2(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  DrawHangulGlyph(x, y, index, red, green, blue, lowerBandOnly);
}

void CPixelRC::DrawHanjaGlyph2(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  DrawHanjaGlyph(x, y, index, red, green, blue, lowerBandOnly);
}

void CPixelRC::DrawAsciiGlyph2(int x, int y, int index, int red, int green, int blue, bool lowerBandOnly) {
  DrawAsciiGlyph(x, y, index, red, green, blue, lowerBandOnly);
}

// ---- run-coded images

void CPixelRC::DrawRleImage(int x, int y, const CBitmapRes* image, int scale) {
  if (image == nullptr || image->GetRows().empty() || !CanDraw()) return;
  RleState state;
  // The centre pixel is the reference background of shaded runs until a blend run replaces it.
  state.background = SampleNearest(x + image->GetWidth() / 2, y + image->GetHeight() / 2);
  DrawRle(x, y, image, scale, state);
}

void CPixelRC::DrawRleImageAlpha(int x, int y, const CBitmapRes* image, uint32_t color, int scale) {
  if (image == nullptr || image->GetRows().empty() || !CanDraw()) return;
  RleState state;
  state.background = SampleNearest(x + image->GetWidth() / 2, y + image->GetHeight() / 2);
  // The colour is taken as 0xRRGGBB; bits above the low 24 are ignored.
  state.color = {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                 static_cast<int>(color & 0xFF)};
  state.alphaOnly = true;
  DrawRle(x, y, image, scale, state);
}

// Each source row is drawn into the first of its `scale` destination rows
// that lies on the surface and copied to the others. Drawing stops at the
// first row that would reach the bottom.
void CPixelRC::DrawRle(int x, int y, const CBitmapRes* image, int scale, RleState& state) {
  // Scales below 1 draw at actual size.
  scale = std::max(scale, 1);
  const auto& rows = image->GetRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // 64-bit arithmetic keeps large row counts or scales from overflowing. For y = -3 and scale 2,
    // row 0 spans -3..-2 and is skipped, while row 1 spans -1..0 and draws into row 0 alone.
    const int64_t top = y + static_cast<int64_t>(i) * scale;
    const int64_t last = top + scale - 1;
    // Later rows lie lower still, so none of them could fit either.
    if (last >= TargetHeight()) break;
    if (last < 0) continue;
    const int dy = static_cast<int>(std::max<int64_t>(top, 0));
    const int length = DrawRleRow(rows[i], image->GetWidth(), x, dy, scale, state);
    // The row's span is its counted pixels times the scale, starting at x.
    RepeatRow(x, int64_t{length} * scale, dy, static_cast<int>(last));
  }
}

// The pixels the row's runs counted; a run whose header or data the row
// lacks ends it.
int CPixelRC::DrawRleRow(const std::vector<uint8_t>& row, int width, int x, int dy, int scale, RleState& state) {
  size_t at = 0;
  int count = 0;
  int64_t dx = x;
  // A row ends after it has counted the image width or when too few bytes remain for another run
  // header.
  while (count < width && at + kRleRunHeader <= row.size()) {
    const uint8_t code = row[at];
    // The header is the code followed by a little-endian 16-bit pixel count.
    const int n = row[at + 1] | row[at + 2] << 8;
    const size_t bytes = static_cast<size_t>(n) * RunDataBytes(code);
    at += kRleRunHeader;
    // A run whose data is cut short is neither drawn nor counted.
    if (at + bytes > row.size()) break;
    dx = DrawRun(code, n, row.data() + at, dx, dy, scale, state);
    at += bytes;
    count += n;
  }
  return count;
}

// The column after the run. Unknown codes count towards the row but neither
// draw nor move.
int64_t CPixelRC::DrawRun(uint8_t code, int n, const uint8_t* data, int64_t dx, int dy, int scale,
                          RleState& state) {
  const int64_t next = dx + int64_t{n} * scale;
  // The alpha drawing never draws blend or copy runs, but they still move the column so later runs
  // keep their places.
  if (state.alphaOnly && (code == kRleBlend || code == kRleCopy)) {
    if (!state.warned) DebugLog("Only 8bit Opacity format supported");
    state.warned = true;
    return next;
  }
  switch (code) {
    case kRleSkip:
      return next;
    case kRleBlend:
      BlendRun(data, n, dx, dy, scale, state);
      return next;
    case kRleCopy:
      CopyRun(data, n, dx, dy, scale);
      return next;
    case kRleShade:
      ShadeRun(data, n, dx, dy, scale, state);
      return next;
    default:
      // The column stays put, yet DrawRleRow still adds n to the row's count.
      return dx;
  }
}

// Each pixel blends over what lies under it, which becomes the reference
// background of later shaded runs; only the first column of a scaled pixel
// is drawn.
void CPixelRC::BlendRun(const uint8_t* data, int count, int64_t dx, int dy, int scale, RleState& state) {
  for (int k = 0; k < count; ++k, data += 4, dx += scale) {
    // Data is opacity, blue, green, red; the colour is taken even for pixels off the surface, so
    // later shaded runs use the last blend colour read.
    state.color = {data[3], data[2], data[1]};
    if (!OnTarget(dx, dy)) continue;
    uint16_t& pixel = At(static_cast<int>(dx), dy);
    state.background = m_layout.Expand(pixel);
    const Rgb8 p = pixelrc::Blend(state.color, state.background, data[0]);
    pixel = m_layout.Pack(p.red, p.green, p.blue);
  }
}

// The run colour over the reference background, not over the pixel.
void CPixelRC::ShadeRun(const uint8_t* data, int count, int64_t dx, int dy, int scale, const RleState& state) {
  for (int k = 0; k < count; ++k, dx += scale) {
    if (!OnTarget(dx, dy)) continue;
    // Each data byte is one pixel's opacity.
    const Rgb8 p = pixelrc::Blend(state.color, state.background, data[k]);
    At(static_cast<int>(dx), dy) = m_layout.Pack(p.red, p.green, p.blue);
  }
}

// Under clipping a copy run is drawn at actual size inside the clip columns.
void CPixelRC::CopyRun(const uint8_t* data, int count, int64_t dx, int dy, int scale) {
  // Without clipping, pixel k fills columns dx + k * scale up to dx + (k + 1) * scale: at dx = 10
  // and scale 2, k = 1 fills 12 and 13. Only the columns are clipped; the row comes from DrawRle
  // and already lies on the surface.
  const int64_t step = m_clipEnabled != 0 ? 1 : scale;
  const int64_t left = m_clipEnabled != 0 ? std::max(m_clipLeft, 0) : 0;
  const int64_t right = m_clipEnabled != 0 ? std::min(m_clipRight, TargetWidth()) : TargetWidth();
  for (int k = 0; k < count; ++k) {
    // The stored 16-bit pixel is written as it stands, with no conversion through the layout.
    const uint16_t pixel = static_cast<uint16_t>(data[2 * k] | data[2 * k + 1] << 8);
    const int64_t from = std::max<int64_t>(dx + k * step, left);
    const int64_t to = std::min<int64_t>(dx + (k + 1) * step, right);
    for (int64_t c = from; c < to; ++c) At(static_cast<int>(c), dy) = pixel;
  }
}

void CPixelRC::RepeatRow(int x, int64_t length, int fromY, int lastY) {
  // Copies columns left up to right of row fromY into each later row up to lastY, stopping at the
  // surface bottom.
  const int left = std::max(x, 0);
  const int right = static_cast<int>(std::min<int64_t>(x + length, TargetWidth()));
  // A span wholly beside the surface copies nothing.
  if (left >= right) return;
  for (int row = fromY + 1; row <= std::min(lastY, TargetHeight() - 1); ++row) {
    std::copy(&At(left, fromY), &At(left, fromY) + (right - left), &At(left, row));
  }
}

// ---- screenshots

std::vector<uint8_t> CPixelRC::ScreenshotBytes() const {
  const int width = std::max(m_width, 0);
  // A negative view size yields a header with no pixels.
  const int height = std::max(m_height, 0);
  const size_t pixelBytes = static_cast<size_t>(width) * height * 3;
  std::vector<uint8_t> out(kScreenshotHeaderBytes + pixelBytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  // Total file size, then the pixel-data offset and the info header size.
  PutLe(out, 2, static_cast<uint32_t>(pixelBytes + kScreenshotHeaderBytes), 4);
  PutLe(out, 10, kScreenshotHeaderBytes, 4);
  PutLe(out, 14, 40, 4);
  PutLe(out, 18, static_cast<uint32_t>(width), 4);
  // A positive height marks the rows as stored bottom first, matching the loop below.
  PutLe(out, 22, static_cast<uint32_t>(height), 4);
  PutLe(out, 26, 1, 2);
  // One plane and 24 bits per pixel.
  PutLe(out, 28, 24, 2);
  size_t at = kScreenshotHeaderBytes;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x, at += 3) {
      // Pixels outside the locked surface stay black.
      if (!OnTarget(x, y)) continue;
      const Rgb8 p = m_layout.Expand(At(x, y));
      // Bytes go blue, green, red, as 24-bit BMP pixels are stored.
      out[at] = static_cast<uint8_t>(p.blue);
      out[at + 1] = static_cast<uint8_t>(p.green);
      out[at + 2] = static_cast<uint8_t>(p.red);
    }
  }
  return out;
}

// No file is written when the screen cannot be read.
bool CPixelRC::SaveScreenshot(const char* fileName) {
  // The lock is dropped before any file work, so a failed open or write never leaves the back
  // buffer locked.
  if (fileName == nullptr || !LockBackBuffer()) return false;
  const std::vector<uint8_t> bytes = ScreenshotBytes();
  UnlockBackBuffer();
  CFileStream file;
  if (!file.Open(fileName, CFileStream::kCreate)) {
    DebugLog("open failed");
    return false;
  }
  const bool written = file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  file.Close();
  if (!written) DebugLogf("SaveScreenshot: write failed: %s", fileName);
  return written;
}

// ---- thumbnails

bool CPixelRC::SaveThumbnail(const char* fileName) {
  platform::FileOperations files;
  return SaveThumbnail(fileName, files);
}

bool CPixelRC::SaveThumbnail(const char* fileName, platform::FileOperations& files) {
  // Only a full 180-row capture is saved.
  if (m_thumbnailRows.size() != kThumbnailHeight) {
    DebugLog("SaveThumbnail: no picture captured");
    return false;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(kThumbnailFileBytes);
  for (const std::vector<uint16_t>& row : m_thumbnailRows) {
    for (int x = 0; x < kThumbnailWidth; ++x) {
      // A row shorter than 220 pixels is padded with pixel 0.
      const Rgb8 p = m_layout.Expand(x < static_cast<int>(row.size()) ? row[x] : 0);
      bytes.insert(bytes.end(), {static_cast<uint8_t>(p.blue), static_cast<uint8_t>(p.green),
                                 static_cast<uint8_t>(p.red)});
    }
  }
  // Whole or not at all, as the save files are, and never through a link.
  if (fileName == nullptr || !files.WriteAtomic(fileName, bytes.data(), bytes.size())) {
    DebugLogf("SaveThumbnail: cannot write %s", fileName != nullptr ? fileName : "(null)");
    return false;
  }
  return true;
}

// The first stored row is the bottom one.
void CPixelRC::DrawThumbnailRows(int x, int y, const RowList& rows) {
  for (size_t k = 0; k < rows.size() && k < kThumbnailHeight; ++k) {
    // Row k lands at y + 179 - k: the first stored row at the bottom, row 179 at y.
    const int dy = y + kThumbnailHeight - 1 - static_cast<int>(k);
    const std::vector<uint16_t>& row = rows[k];
    for (int c = 0; c < static_cast<int>(row.size()) && c < kThumbnailWidth; ++c) Put(x + c, dy, row[c]);
  }
}

bool CPixelRC::LoadThumbnail(int x, int y, const char* fileName) {
  if (!CanDraw()) return false;
  // Without a file name the last capture is drawn instead, if there is one.
  if (fileName == nullptr) {
    if (m_thumbnailRows.empty()) return false;
    DrawThumbnailRows(x, y, m_thumbnailRows);
    return true;
  }
  std::vector<uint8_t> bytes(kThumbnailFileBytes);
  platform::File file;
  // A file shorter than the full 220 x 180 x 3 bytes fails and draws nothing.
  if (!file.OpenRead(fileName) || file.Read(bytes.data(), kThumbnailFileBytes) != kThumbnailFileBytes) {
    DebugLogf("LoadThumbnail: cannot read %s", fileName);
    return false;
  }
  RowList rows(kThumbnailHeight, std::vector<uint16_t>(kThumbnailWidth));
  const uint8_t* p = bytes.data();
  for (std::vector<uint16_t>& row : rows) {
    for (uint16_t& pixel : row) {
      // File bytes run blue, green, red.
      pixel = m_layout.Pack(p[2], p[1], p[0]);
      p += 3;
    }
  }
  DrawThumbnailRows(x, y, rows);
  return true;
}

// The capture keeps its rows bottom first, as the thumbnail file does.
platform::Result CRC::CaptureThumbnail() {
  using namespace platform;
  const std::shared_ptr<Display>& display = g_3dDevice.DirectDraw();
  Surface* back = g_3dDevice.RenderTarget();
  SurfaceDesc desc;
  desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  desc.width = kThumbnailWidth;
  desc.height = kThumbnailHeight;
  std::shared_ptr<Surface> small;
  // Failing here leaves the previous capture in m_thumbnailRows.
  if (display == nullptr || back == nullptr || Failed(display->CreateSurface(desc, &small))) {
    DebugLog("Create tmp Surface Fail");
    return E_FAIL;
  }
  const Rect whole{0, 0, m_width, m_height};
  // A failed blit is only logged; the capture goes on with whatever the small surface holds.
  if (Failed(small->Blt(nullptr, *back, &whole))) DebugLog("Blt Error");
  // Cleared before the lock, so a failed lock leaves no capture and SaveThumbnail refuses to save.
  m_thumbnailRows.clear();
  LockedBits bits;
  if (Failed(small->Lock(&bits))) {
    DebugLog("CaptureThumbnail: lock failed");
    return E_FAIL;
  }
  // The small surface's bottom row is stored first.
  for (int y = kThumbnailHeight - 1; y >= 0; --y) {
    const uint16_t* row = small->Row(y);
    m_thumbnailRows.emplace_back(row, row + kThumbnailWidth);
  }
  small->Unlock();
  return 1;
}
