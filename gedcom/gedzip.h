// GEDZIP input: an input that starts as a zip archive does is the archive
// of a GEDCOM file and its media; its gedcom.ged entry, read through the
// module wallchart-zip.so (loaded at the first archive), is the GEDCOM text.
#pragma once
#include <cstddef>
#include <cstdint>

enum GedzipResult {
  kGedzipRead,
  kGedzipNoGedcom,    // the archive holds no gedcom.ged
  kGedzipTooLarge,    // gedcom.ged is larger than the limit
  kGedzipUnreadable,  // not a readable archive, or the module cannot be loaded
};

// Whether data begins with a zip archive's signature (a file's header, or
// the end of an empty archive).
bool IsZipArchive(const uint8_t* data, size_t size);

// Reads gedcom.ged of the archive data[0..size) into memory held here until
// GedzipRelease or the next call: *text and *length.
GedzipResult GedzipRead(const uint8_t* data, size_t size, size_t limit, const uint8_t** text, size_t* length);
void GedzipRelease();
