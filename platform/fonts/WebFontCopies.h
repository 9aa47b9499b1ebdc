#pragma once
// Installed fonts that also come as web copies (.woff, .woff2) beside their TrueType or OpenType files.

namespace pindrel {

/// Leaves web copies of fonts out of this process's font configuration. Where a family is installed both
/// ways, font matching may pick the compressed web copy, which is then decompressed at every start; the
/// plain file draws the same glyphs. To be called before the first font is used; does nothing where the
/// system's configuration cannot be loaded.
void leaveOutWebFontCopies();

} // namespace pindrel
