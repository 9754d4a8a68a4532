/*
 * Turns BMP files, TGA files and 32-bit pixel arrays into 16-bit device textures. Each loader
 * checks the header, records the name and size, releases any old surfaces, then creates a
 * system-memory staging surface and a managed texture surface through CreateTexture or
 * CreateTextureWithAlpha, which pick their format pair from the device's list on first use. Pixels
 * are converted under a scoped SurfaceLock with a ChannelPacker built from the staging format's
 * masks. The lock's block closes before FinishLoad copies staging into the texture surface, drops
 * staging and stamps m_lastUse. BMP channels pass through g_textureGamma, and near-magenta pixels
 * become the transparent texel 0.
 */
#include "render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/BmpHeader.h"
#include "engine/FileStream.h"
#include "engine/MemFile.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "render/3dDevice.h"
#include "render/DrawQueues.h"
#include "render/TextureSurfaces.h"

using namespace platform;

PixelFormatDesc g_colorKeyFormat;
PixelFormatDesc g_compressedColorKeyFormat;
PixelFormatDesc g_alphaFormat;
PixelFormatDesc g_compressedAlphaFormat;

int32_t g_isLowResTexture = 0;
int32_t g_isLowResSprite = 0;
int32_t g_useCompressedTexture = 0;
int32_t g_singleDecal = 0;

namespace {

// Brightens with exponent 1/1.3: i = 128 gives 256 × 0.5^0.769 ≈ 150.2, stored as 150; i = 0 stays
// 0, and i = 255 gives about 255.25, which the clamp keeps at 255.
std::array<uint8_t, 256> BuildGamma() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double v = 256.0 * std::pow(i / 256.0, 1.0 / 1.3);
    table[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
  }
  return table;
}

// Packs the first character into bits 0-7 and the last into bits 24-31, the order in which the
// result is compared with f.fourCC.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
         static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// One enumeration: a 16-bit format with alpha whose alpha mask is not
// `otherAlpha` fills both slots (the last one wins); the compressed format
// fills only its slot and ends the walk.
void ChoosePair(uint32_t otherAlpha, uint32_t fourCC, PixelFormatDesc* plain,
                PixelFormatDesc* compressed) {
  for (const PixelFormatDesc& f : g_3dDevice.DirectDraw()->EnumTextureFormats()) {
    // Luminance and bump-map formats are never picked, whatever their other flags.
    if ((f.flags & (DDPF_LUMINANCE | DDPF_BUMPLUMINANCE | DDPF_BUMPDUDV)) != 0) continue;
    if ((f.flags & DDPF_FOURCC) != 0) {
      // A compressed format with any other code is skipped and the walk goes on.
      if (f.fourCC != fourCC) continue;
      *compressed = f;
      return;
    }
    // The colour-key pass gives 0xF000 and the alpha pass 0x8000, so each pass skips formats whose
    // alpha mask equals the one it was given; when nothing matches, both slots keep what they
    // held.
    if ((f.flags & DDPF_RGB) != 0 && (f.flags & DDPF_ALPHAPIXELS) != 0 && f.bitCount == 16 &&
        f.alpha != otherAlpha) {
      *plain = f;
      *compressed = f;
    }
  }
}

// Set after one walk even if no format matched, so each walk runs at most once per program; they
// stay false while DirectDraw() is null, so a later call can still choose.
bool g_colorKeyChosen = false;
bool g_alphaChosen = false;

// Handed to CreateTextureSurfaces for its failure messages; the three texts cover the staging
// surface, the texture surface and the interface query.
constexpr SurfaceFailureTexts kColorKeyTexts{"Create tmp Surface Fail", "Create Surface Fail",
                                             "QueryInterface Failed"};
constexpr SurfaceFailureTexts kAlphaTexts{
    "Error Create Tmp Surface in CTexture :: CreateTextureWithAlpha()",
    "Error Create Surface in CTexture :: CreateTextureWithAlpha()",
    "Error Query interface in CTexture :: CreateTextureWithAlpha()"};

// The largest side a file may claim; the display makes nothing larger.
constexpr int32_t kMaxImageSide = 4096;

// Little-endian: bytes 0x00, 0x01 give 256.
uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A null name fails before LoadFile is called.
bool OpenWhole(const char* name, CMemFile* file) { return name != nullptr && file->LoadFile(name); }

// ---- BMP ----

// Sizes, palette and pixel rows must lie inside the file before anything is
// written.
bool CheckBmp(const BmpHeader& h, int64_t fileSize, const char* name) {
  // Sides from 1 to kMaxImageSide pass; zero or negative sides, including the negative height of a
  // top-down BMP, are refused.
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxImageSide || h.height > kMaxImageSide) {
    DebugLogf("Bad BMP size %d x %d in CTexture :: LoadTextureImage : %s", h.width, h.height, name);
    return false;
  }
  // Other depths load no pixels, so the texture keeps whatever the new surface holds.
  if (h.bitCount != 8 && h.bitCount != 24) return true;  // nothing is read
  if (h.bitCount == 8 &&
      (h.clrUsed > 256 || kBmpHeadersSize + int64_t{h.PaletteCount()} * 4 > fileSize)) {
    DebugLogf("Bad BMP palette of %u colours in CTexture :: LoadTextureImage : %s", h.clrUsed, name);
    return false;
  }
  // The last row read ends at offBits + Stride × height; 64-bit arithmetic keeps a large offBits
  // from wrapping past the check.
  if (int64_t{h.offBits} + int64_t{h.Stride()} * h.height > fileSize) {
    DebugLogf("BMP pixel data past the end of the file in CTexture :: LoadTextureImage : %s", name);
    return false;
  }
  return true;
}

struct Bgr {
  uint8_t blue, green, red;
};

// Palette entries are blue, green, red, unused; indices past the file's
// colours are black.
std::vector<Bgr> ReadPalette(CMemFile& file, uint32_t count) {
  // CheckBmp has already kept count at 256 or less and inside the file.
  std::vector<uint8_t> raw(size_t{count} * 4);
  file.Read(raw.data(), static_cast<uint32_t>(raw.size()));
  // Always 256 entries, so every possible index byte finds an entry even when the file has fewer
  // colours.
  std::vector<Bgr> palette(256, Bgr{0, 0, 0});
  for (uint32_t i = 0; i < count; ++i) palette[i] = Bgr{raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2]};
  return palette;
}

// Near-magenta: (255, 0, 255) and (254, 3, 254) both match, while (253, 0, 255) does not.
bool IsColorKey(const Bgr& p) {
  return p.red >= 254 && p.green <= 3 && p.blue >= 254;
}

class BmpWriter {
 public:
  // Keeps a reference to the lock, so a writer must not outlive the SurfaceLock it was built from.
  BmpWriter(const SurfaceLock& lock, ChannelPacker packer) : m_lock(lock), m_packer(packer) {}
  bool transparent = false;

  void Put(int x, int y, const Bgr& p) {
    // Keyed pixels write texel 0 instead of being packed, and mark the texture transparent for
    // LoadTextureImage.
    if (IsColorKey(p)) {
      m_lock.Row(y)[x] = 0;
      transparent = true;
      return;
    }
    // Every other pixel is gamma-corrected per channel and packed fully opaque.
    m_lock.Row(y)[x] = m_packer.Pack(g_textureGamma[p.red], g_textureGamma[p.green],
                                     g_textureGamma[p.blue], 255);
  }

 private:
  const SurfaceLock& m_lock;
  ChannelPacker m_packer;
};

// Rows are stored bottom-up; at half size texel (x, y) takes the pixel
// (2x, 2y) counted from the top-left.
void ReadBmpPixels(CMemFile& file, const BmpHeader& h, int step, int width, int height,
                   BmpWriter& out) {
  const std::vector<Bgr> palette =
      h.bitCount == 8 ? ReadPalette(file, h.PaletteCount()) : std::vector<Bgr>{};
  std::vector<uint8_t> row(h.Stride());
  for (int y = 0; y < height; ++y) {
    // Texel row y reads file row height − 1 − y·step: with height 64 and step 2, y = 0 reads row
    // 63 (the top of the image) and y = 1 reads row 61.
    const int fileRow = h.height - 1 - y * step;
    // Seeks from the file start for each row, since at half size every second row is skipped.
    file.Seek(static_cast<int32_t>(h.offBits + static_cast<uint32_t>(fileRow) * h.Stride()), 0);
    // A short read stops the fill; the rows below keep what the surface held.
    if (!file.Read(row.data(), static_cast<uint32_t>(row.size()))) return;
    for (int x = 0; x < width; ++x) {
      // Source column: at step 2, texel 10 reads pixel 20. A 24-bit pixel is three bytes in blue,
      // green, red order.
      const size_t sx = static_cast<size_t>(x) * step;
      out.Put(x, y,
              h.bitCount == 8 ? palette[row[sx]]
                              : Bgr{row[sx * 3], row[sx * 3 + 1], row[sx * 3 + 2]});
    }
  }
}

// ---- TGA ----

constexpr int kTgaHeaderSize = 18;

struct TgaHeader {
  uint8_t idLength = 0;
  uint8_t colorMapType = 0;
  uint8_t imageType = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t pixelDepth = 0;

  // Any depth other than 32 is read as three bytes per pixel.
  size_t PixelSize() const { return pixelDepth == 32 ? 4 : 3; }
};

// Reads the full 18-byte header, which leaves the file at the image ID field; width and height are
// little-endian at offsets 12 and 14.
bool ReadTgaHeader(CMemFile& file, TgaHeader* h) {
  uint8_t b[kTgaHeaderSize];
  if (!file.Read(b, sizeof b)) return false;
  h->idLength = b[0];
  h->colorMapType = b[1];
  h->imageType = b[2];
  h->width = LoadU16(b + 12);
  h->height = LoadU16(b + 14);
  h->pixelDepth = b[16];
  return true;
}

class TgaReader {
 public:
  TgaReader(CMemFile& file, const TgaHeader& h, ChannelPacker packer)
      : m_file(file), m_pixelSize(h.PixelSize()), m_packer(packer) {}

  // Pixels are blue, green, red and, at 32 bits, alpha.
  bool ReadTexels(uint16_t* out, size_t count) {
    // The buffer is reused across calls and grows to the largest request.
    m_buffer.resize(count * m_pixelSize);
    if (!m_file.Read(m_buffer.data(), static_cast<uint32_t>(m_buffer.size()))) return false;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = m_buffer.data() + i * m_pixelSize;
      // 24-bit pixels get alpha 255.
      out[i] = m_packer.Pack(p[2], p[1], p[0], m_pixelSize == 4 ? p[3] : 255);
    }
    return true;
  }

  bool ReadRawRow(uint16_t* row, int width) { return ReadTexels(row, static_cast<size_t>(width)); }

  // Packets fill the row; what a packet holds past the row's end is read
  // and dropped.
  bool ReadPackedRow(uint16_t* row, int width) {
    // The low seven bits of each packet head give 1 to 128 pixels, and the top bit marks a run of
    // one repeated pixel: head 0x83 repeats the next pixel 4 times, while head 0x02 is followed by
    // 3 literal pixels.
    int filled = 0;
    while (filled < width) {
      uint8_t head = 0;
      if (!m_file.Read(&head, 1)) return false;
      const int count = (head & 0x7F) + 1;
      // Clips the packet at the row's end: with 10 texels left, a 128-pixel packet keeps only 10.
      const int kept = std::min(count, width - filled);
      // Sized to the whole packet so a raw packet's overshoot is still consumed and the file stays
      // on the next packet head.
      m_packet.resize(static_cast<size_t>(count));
      if ((head & 0x80) != 0) {
        if (!ReadTexels(m_packet.data(), 1)) return false;
        std::fill_n(row + filled, kept, m_packet[0]);
      } else {
        if (!ReadTexels(m_packet.data(), m_packet.size())) return false;
        std::copy_n(m_packet.begin(), kept, row + filled);
      }
      filled += kept;
    }
    return true;
  }

 private:
  CMemFile& m_file;
  size_t m_pixelSize;
  ChannelPacker m_packer;
  std::vector<uint8_t> m_buffer;
  std::vector<uint16_t> m_packet;
};

}  // namespace

// Powers of two from 8 to 256 only; 4 and 512 fail.
bool IsTextureSide(int32_t side) {
  return side == 8 || side == 16 || side == 32 || side == 64 || side == 128 || side == 256;
}

const std::array<uint8_t, 256> g_textureGamma = BuildGamma();

void ChooseColorKeyFormats() {
  if (g_colorKeyChosen || g_3dDevice.DirectDraw() == nullptr) return;
  ChoosePair(0xF000, FourCC('D', 'X', 'T', '1'), &g_colorKeyFormat, &g_compressedColorKeyFormat);
  g_colorKeyChosen = true;
}

void ChooseAlphaFormats() {
  if (g_alphaChosen || g_3dDevice.DirectDraw() == nullptr) return;
  ChoosePair(0x8000, FourCC('D', 'X', 'T', '3'), &g_alphaFormat, &g_compressedAlphaFormat);
  g_alphaChosen = true;
}

CTexture::CTexture() {
  static std::atomic<uint64_t> s_created{0};
  // Post-increment gives 0, 1, 2 and so on in creation order; the atomic keeps the numbers
  // distinct across threads.
  m_serial = s_created++;
}

// Nulls sort first, then names, then creation serials, so two textures loaded under the same name
// are still distinct keys under this order.
bool TextureOrder::operator()(const CTexture* a, const CTexture* b) const {
  if (a == b) return false;
  if (a == nullptr || b == nullptr) return a == nullptr;
  if (const int c = a->m_name.compare(b->m_name); c != 0) return c < 0;
  return a->m_serial < b->m_serial;
}

CTexture::~CTexture() { ReleaseSurfaces(); }

void CTexture::ReleaseSurfaces() {
  // CreateTextureSurfaces sets m_texture together with the two surfaces, so all three are dropped
  // together.
  m_texture = nullptr;
  m_surface.reset();
  m_staging.reset();
}

Result CTexture::CreateSurfaces(const PixelFormatDesc& plain, const PixelFormatDesc& compressed,
                                const SurfaceFailureTexts& texts) {
  // m_desc keeps the staging description: system memory, the plain format, and sides clamped to
  // INT32_MAX.
  m_desc = SurfaceDesc{};
  m_desc.caps = DDSCAPS_SYSTEMMEMORY | DDSCAPS_TEXTURE;
  m_desc.width = static_cast<int>(std::min<uint32_t>(m_width, INT32_MAX));
  m_desc.height = static_cast<int>(std::min<uint32_t>(m_height, INT32_MAX));
  m_desc.format = plain;
  // The texture surface copies the size but is driver-managed, and it takes the compressed slot
  // when g_useCompressedTexture is set; staging always keeps the plain format that the loaders
  // pack into.
  SurfaceDesc texture = m_desc;
  texture.caps = DDSCAPS_TEXTURE;
  texture.caps2 = DDSCAPS2_TEXTUREMANAGE;
  texture.format = g_useCompressedTexture != 0 ? compressed : plain;
  return CreateTextureSurfaces(m_desc, texture, texts, &m_staging, &m_surface, &m_texture);
}

Result CTexture::CreateTexture() {
  ChooseColorKeyFormats();
  return CreateSurfaces(g_colorKeyFormat, g_compressedColorKeyFormat, kColorKeyTexts);
}

Result CTexture::CreateTextureWithAlpha() {
  ChooseAlphaFormats();
  return CreateSurfaces(g_alphaFormat, g_compressedAlphaFormat, kAlphaTexts);
}

Result CTexture::FinishLoad() {
  // Needs a filled m_staging; afterwards only m_surface and m_texture remain, and the result is
  // always S_OK.
  UploadStaging(*m_surface, *m_staging);
  m_staging.reset();
  m_lastUse = NowMs();
  return S_OK;
}

Result CTexture::LoadTextureImage(const char* fName) {
  CMemFile file;
  if (!OpenWhole(fName, &file)) {
    DebugLog("File Open Error In HRESULT\tCTexture :: LoadTextureImage(const char *fName)");
    return E_FAIL;
  }
  BmpHeader h;
  if (!ReadBmpHeader(file, &h)) {
    DebugLogf("BMP header cut short in CTexture :: LoadTextureImage : %s", fName);
    return E_FAIL;
  }
  // All checks run before any field changes, so a rejected file leaves the texture as it was.
  if (!CheckBmp(h, file.GetSize(), fName)) return E_FAIL;
  m_name = fName;
  m_width = static_cast<uint32_t>(h.width);
  m_height = static_cast<uint32_t>(h.height);
  m_bitsPerPixel = 32;
  // A side outside the list only logs; the load goes on at the file's size.
  if (!IsTextureSide(h.width)) {
    DebugLog("텍스쳐 가로크기가 부적절합니다.(적절한크기(256,128,64,32,16,8)");
  }
  if (!IsTextureSide(h.height)) {
    DebugLog("텍스쳐 세로 크기가 부적절합니다.(적절한크기(256,128,64,32,16,8)");
  }
  // The lines above do not say which file; a data maker needs to.
  if (!IsTextureSide(h.width) || !IsTextureSide(h.height)) {
    DebugLogf("texture %s is %d x %d", fName, static_cast<int>(h.width), static_cast<int>(h.height));
  }
  ReleaseSurfaces();
  // Halving happens before the surfaces are made: 256 × 128 becomes 128 × 64, and an odd side of
  // 65 becomes 32.
  const int step = g_isLowResTexture != 0 ? 2 : 1;
  m_width /= step;
  m_height /= step;
  if (Failed(CreateTexture())) {
    DebugLog("error Create texture surface");
    return E_FAIL;
  }
  {
    SurfaceLock lock(*m_staging);
    // Cleared before the lock is checked, so a failed lock leaves the texture marked opaque.
    m_hasTransparency = 0;
    if (!lock.Locked()) return E_FAIL;
    // Depths other than 8 and 24 skip the pixel read but still reach FinishLoad.
    if (h.bitCount == 8 || h.bitCount == 24) {
      BmpWriter writer(lock, ChannelPacker(MasksOf(m_staging->Format())));
      ReadBmpPixels(file, h, step, static_cast<int>(m_width), static_cast<int>(m_height), writer);
      m_hasTransparency = writer.transparent ? 1 : 0;
    }
  }
  return FinishLoad();
}

Result CTexture::LoadTgaTextureImage(const char* strPathname) {
  CMemFile file;
  TgaHeader h;
  if (!OpenWhole(strPathname, &file) || !ReadTgaHeader(file, &h)) return E_FAIL;
  // Only type 2 (raw true-colour) and type 10 (run-length true-colour) without a colour map are
  // taken.
  if (h.colorMapType != 0 || (h.imageType != 2 && h.imageType != 10)) return E_FAIL;
  // Skips the image ID from the current position (origin 1), which leaves the file at the pixel
  // data.
  file.Seek(h.idLength, 1);
  m_name = strPathname;
  m_bitsPerPixel = h.pixelDepth;
  // TGA textures are always marked transparent and use the alpha format, whatever their depth.
  m_hasTransparency = 1;
  m_alphaFormat = 1;
  m_width = h.width;
  m_height = h.height;
  ReleaseSurfaces();
  if (Failed(CreateTextureWithAlpha())) {
    DebugLog(
        "Error Create alpha texture surface in CTexture :: LoadTgaTextureImage(const char "
        "*strPathname)");
    return E_FAIL;
  }
  bool complete = false;
  {
    SurfaceLock lock(*m_staging);
    if (!lock.Locked()) return E_FAIL;
    TgaReader reader(file, h, ChannelPacker(MasksOf(m_staging->Format())));
    complete = true;
    // Rows go to the surface in file order, starting at surface row 0; the loop stops at the first
    // short read.
    for (int y = 0; complete && y < h.height; ++y) {
      complete = h.imageType == 2 ? reader.ReadRawRow(lock.Row(y), h.width)
                                  : reader.ReadPackedRow(lock.Row(y), h.width);
    }
  }
  // A partial image releases the new surfaces instead of uploading half a texture.
  if (!complete) {
    ReleaseSurfaces();
    return E_FAIL;
  }
  return FinishLoad();
}

Result CTexture::CreateFromArgb(const uint32_t* pixels, int32_t width, int32_t height) {
  ReleaseSurfaces();
  // Negative sizes become 0.
  m_width = static_cast<uint32_t>(std::max(width, 0));
  m_height = static_cast<uint32_t>(std::max(height, 0));
  m_bitsPerPixel = 32;
  m_hasTransparency = 1;
  m_alphaFormat = 1;
  const int step = g_isLowResSprite != 0 ? 2 : 1;
  m_width /= step;
  m_height /= step;
  // The fields above are already set when a null pointer or a failed surface makes this return.
  if (pixels == nullptr || Failed(CreateTextureWithAlpha())) {
    DebugLog("error Create alpha texture surface");
    return E_FAIL;
  }
  {
    SurfaceLock lock(*m_staging);
    if (!lock.Locked()) return E_FAIL;
    const ChannelPacker packer(MasksOf(m_staging->Format()));
    // Texel (x, y) reads source pixel (x·step + offset, y·step + offset): at step 2, texel (0, 0)
    // takes pixel (1, 1); at step 1 the offset is 0 and pixels map one to one.
    const int offset = step - 1;  // half size takes the odd pixels
    for (uint32_t y = 0; y < m_height; ++y) {
      // Source rows are width pixels apart: with width 64 and step 2, texel row 0 starts at pixel
      // 64.
      const uint32_t* src = pixels + (static_cast<size_t>(y) * step + offset) * width;
      for (uint32_t x = 0; x < m_width; ++x) {
        const uint32_t v = src[x * step + offset];
        // Red comes from bits 24-31, green from 16-23, blue from 8-15 and alpha from 0-7, in the
        // packer's red, green, blue, alpha order.
        lock.Row(static_cast<int>(y))[x] =
            packer.Pack(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
      }
    }
  }
  return FinishLoad();
}
