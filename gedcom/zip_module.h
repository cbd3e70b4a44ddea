// Reading a GEDZIP archive (the zip of a GEDCOM file and its media) with
// libzip, as a loadable module of its own (wallchart-zip.so), so that
// wallchart loads libzip only when its input is an archive. One C entry
// point, found by name, gives a table of functions; the size lets the
// module refuse a caller built otherwise.
#pragma once
#include <cstddef>
#include <cstdint>

#define WALLCHART_ZIP_MODULE "wallchart-zip.so"
#define WALLCHART_ZIP_ENTRY "wallchart_zip"

enum ZipResult { kZipRead, kZipNoEntry, kZipTooLarge, kZipUnreadable };

struct ZipServices {
  size_t size;
  // Finds the entry named name (case ignored, at the top of the archive)
  // in the archive's directory of data[0..n) and reads it whole (stored or
  // deflated) into memory from malloc, which the caller frees: *text and
  // *length. An entry larger than limit is not read. On kZipUnreadable,
  // error holds libzip's reason.
  ZipResult (*read_entry)(const uint8_t* data, size_t n, const char* name, size_t limit, uint8_t** text, size_t* length,
                          char* error, size_t errorCapacity);
};

extern "C" {
typedef const ZipServices* (*ZipEntry)(size_t size);
// nullptr when size is not sizeof(ZipServices).
const ZipServices* wallchart_zip(size_t size);
}
