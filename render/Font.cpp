/*
 * Holds the program-wide glyph and width tables and fills them from font files read through
 * CFileStream. ClassifyWideChar maps a two-byte code page 949 character to the table and index
 * that the glyph drawing uses. Loading Hangul also fills the jamo table from the resource
 * directory, and the ASCII loader reads widths only after a complete glyph block.
 */
#include "render/Font.h"

#include "engine/AppShell.h"
#include "engine/FileStream.h"
#include "platform/DebugLog.h"

uint8_t HangulGlyphs[kHangulGlyphCount][kWideGlyphBytes];
uint8_t HanjaGlyphs[kHanjaGlyphCount][kWideGlyphBytes];
uint8_t JamoGlyphs[kJamoGlyphCount][kWideGlyphBytes];
uint8_t AsciiGlyphs[kAsciiGlyphCount][kAsciiGlyphBytes];
int32_t AsciiWidths[kAsciiGlyphCount];

namespace {

// Reads at most `count` bytes of the file into the table; what the file
// lacks stays as it was.
bool ReadTable(const char* fileName, void* table, int32_t count) {
  CFileStream file;
  // A null name fails without touching the table; once the file opens the result is true, however
  // few bytes it held.
  if (fileName == nullptr || !file.Open(fileName, CFileStream::kRead)) return false;
  file.Read(table, count);
  return true;
}

// The widths lie in the file as little-endian int32.
bool ReadWidths(CFileStream& file) {
  uint8_t bytes[kAsciiWidthFileBytes];
  const int32_t got = file.Read(bytes, kAsciiWidthFileBytes);
  // Only whole four-byte entries are decoded, so a 10-byte tail fills widths 0 and 1 and leaves
  // the rest unchanged.
  for (int i = 0; i < got / 4; ++i) {
    const uint8_t* p = bytes + 4 * i;
    // The top byte goes through uint32_t so that shifting it by 24 cannot overflow a signed int.
    AsciiWidths[i] = static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
  }
  return got == kAsciiWidthFileBytes;
}

}  // namespace

bool LoadHangulFont(const char* fileName) {
  const bool loaded = ReadTable(fileName, HangulGlyphs, kHangulFontBytes);
  if (!loaded) DebugLogf("LoadHangulFont: cannot open %s", fileName != nullptr ? fileName : "(null)");
  const std::string jamo = GetResDirectory() + "font\\jamo.fnt";
  // A missing jamo file is only logged; the result reports the Hangul file alone.
  if (!ReadTable(jamo.c_str(), JamoGlyphs, kJamoFontBytes)) DebugLog("font\\jamo.fnt 가 없습니다");
  return loaded;
}

std::string HangulFontName(int number) { return g_resRoot + "font\\slvfont" + std::to_string(number) + ".dat"; }

bool LoadHanjaFont(const char* fileName) {
  const bool loaded = ReadTable(fileName, HanjaGlyphs, kHanjaFontBytes);
  if (!loaded) DebugLogf("LoadHanjaFont: cannot open %s", fileName != nullptr ? fileName : "(null)");
  return loaded;
}

bool LoadAsciiFont(const char* fileName) {
  CFileStream file;
  if (fileName == nullptr || !file.Open(fileName, CFileStream::kRead)) {
    DebugLogf("LoadAsciiFont: cannot open %s", fileName != nullptr ? fileName : "(null)");
    return false;
  }
  // A short glyph block skips the widths, yet the call still succeeds because the file opened.
  if (file.Read(AsciiGlyphs, kAsciiGlyphFileBytes) == kAsciiGlyphFileBytes) ReadWidths(file);
  return true;
}

WideGlyph ClassifyWideChar(uint8_t lead, uint8_t trail) {
  // Trails below 0xA1 give a negative column and end as kNone. For example lead 0xB1, trail 0xA3
  // gives Hangul index 1 * 94 + 2 = 96.
  const int column = trail - kTrailFirst;
  if (lead == kJamoLead) {
    if (column >= 0 && column < kJamoGlyphCount) return {GlyphSet::kJamo, column};
  } else if (lead >= kHangulLeadFirst && lead <= kHangulLeadLast) {
    const int index = (lead - kHangulLeadFirst) * kTrailsPerLead + column;
    if (index >= 0 && index < kHangulGlyphCount) return {GlyphSet::kHangul, index};
  } else if (lead >= kHanjaLeadFirst && lead <= kHanjaLeadLast) {
    const int index = (lead - kHanjaLeadFirst) * kTrailsPerLead + column;
    if (index >= 0 && index < kHanjaGlyphCount) return {GlyphSet::kHanja, index};
  }
  return {};
}
