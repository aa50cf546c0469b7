#pragma once

#include <QtGlobal>

#include <array>

// The report archive (.r08a): the pages of one run exactly as generated,
// with the description of the run, closed by a SHA-256 digest. Written by
// ArchiveWriter, read by ArchiveReader; docs/archive.md describes it byte
// by byte for other programs. Every number is little-endian.
//
//   header    magic (8 bytes), format version (u32), file length (u64)
//   sections  DESC FONT STYL NAME TEXT IMAG PAGE, each: tag (4 ASCII
//             bytes), payload length (u32), payload
//   digest    SHA-256 of every byte before it (32 bytes)
//
// The header and the digest are the envelope, the same in every version: a
// reader checks them before it looks at the version, so that a damaged
// file is told from a newer one.
namespace r08::archive_format {

// Like PNG's: a high byte, the name, and the line endings and end-of-file
// character that a text-mode copy would change.
inline constexpr std::array<char, 8> kMagic{'\x89', 'R', '0', '8', '\r', '\n', '\x1a', '\n'};
inline constexpr quint32 kVersion = 1;
// The file name's suffix, without the dot.
inline constexpr char kFileSuffix[] = "r08a";
inline constexpr qsizetype kHeaderBytes = 8 + 4 + 8;
inline constexpr qsizetype kDigestBytes = 32;
inline constexpr qsizetype kSectionHeaderBytes = 4 + 4;
inline constexpr qsizetype kItemBytes = 24;
inline constexpr qsizetype kStyleBytes = 24;

// The sections of version 1, each once, in this order.
inline constexpr char kDescriptionTag[] = "DESC";
inline constexpr char kFontsTag[] = "FONT";
inline constexpr char kStylesTag[] = "STYL";
inline constexpr char kNamesTag[] = "NAME";
inline constexpr char kTextsTag[] = "TEXT";
inline constexpr char kImagesTag[] = "IMAG";
inline constexpr char kPagesTag[] = "PAGE";

// Bits of a font's flags byte.
inline constexpr quint8 kFontBold = 1;
inline constexpr quint8 kFontItalic = 2;
inline constexpr quint8 kFontUnderline = 4;

// Bits of a style's flags byte.
inline constexpr quint8 kStyleClip = 1;
inline constexpr quint8 kStylePen = 2;
inline constexpr quint8 kStyleBrush = 4;

// The most names and styles a model holds: their indexes are 16 bits.
inline constexpr quint32 kMaxSharedEntries = 65535;

} // namespace r08::archive_format
