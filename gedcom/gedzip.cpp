// The archive's GEDCOM text, held in one buffer from the zip module.
#include "gedcom/gedzip.h"

#include <cstdlib>
#include <cstring>

#include "gedcom/zip_module.h"
#include "platform/module.h"

namespace {
// Owned here, null when no text is held; it goes to std::free, so the module's buffer must come
// from malloc.
uint8_t* held = nullptr;

const ZipServices* Services() {
  return ModuleServicesOnce<ZipServices>(WALLCHART_ZIP_MODULE, WALLCHART_ZIP_MODULE_PATH, WALLCHART_ZIP_ENTRY);
}
}  // namespace

bool IsZipArchive(const uint8_t* data, size_t size) {
  return size >= 4 && data[0] == 'P' && data[1] == 'K' &&
         ((data[2] == 3 && data[3] == 4) || (data[2] == 5 && data[3] == 6));
}

GedzipResult GedzipRead(const uint8_t* data, size_t size, size_t limit, const uint8_t** text, size_t* length) {
  // The earlier text goes first, so its pointer is dead even when this call fails.
  GedzipRelease();
  const ZipServices* zip = Services();
  if (!zip) return kGedzipUnreadable;
  uint8_t* bytes = nullptr;
  size_t n = 0;
  char error[160];
  switch (zip->read_entry(data, size, "gedcom.ged", limit, &bytes, &n, error, sizeof error)) {
    case kZipRead: break;
    case kZipNoEntry: return kGedzipNoGedcom;
    case kZipTooLarge: return kGedzipTooLarge;
    case kZipUnreadable: return kGedzipUnreadable;
  }
  // Reached only after kZipRead: on a failure held stays null, and text and length are left
  // unwritten.
  held = bytes;
  *text = bytes;
  *length = n;
  return kGedzipRead;
}

void GedzipRelease() {
  std::free(held);
  // Makes a repeated release harmless, since freeing null does nothing.
  held = nullptr;
}
