// The entry point of wallchart-zip.so, over libzip: the archive opened from
// the bytes in memory, so that a file and standard input are read alike.
#include "gedcom/zip_module.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>

namespace {
// The text is copied, cut to the capacity, because libzip's string lives only as long as its error
// object.
ZipResult Unreadable(zip_error_t* e, char* error, size_t capacity) {
  std::snprintf(error, capacity, "%s", zip_error_strerror(e));
  return kZipUnreadable;
}

ZipResult ReadEntry(const uint8_t* data, size_t n, const char* name, size_t limit, uint8_t** text, size_t* length,
                    char* error, size_t errorCapacity) {
  zip_error_t e;
  zip_error_init(&e);
  // The 0 leaves the bytes with the caller, so they must stay in place until the archive is
  // discarded.
  zip_source_t* source = zip_source_buffer_create(data, n, 0, &e);
  if (!source) return Unreadable(&e, error, errorCapacity);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &e);
  if (!archive) {
    // A failed open leaves the source with us; after a successful one the archive owns it and
    // frees it.
    zip_source_free(source);
    ZipResult r = Unreadable(&e, error, errorCapacity);
    zip_error_fini(&e);
    return r;
  }
  ZipResult result = kZipRead;
  zip_stat_t stat;
  zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_NOCASE);
  if (index < 0) {
    result = kZipNoEntry;
  } else if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    result = Unreadable(zip_get_error(archive), error, errorCapacity);
  } else if (stat.size > limit) {
    result = kZipTooLarge;
  } else {
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(stat.size + 1));  // one more, for an empty entry
    zip_file_t* file = bytes ? zip_fopen_index(archive, index, 0) : nullptr;
    zip_uint64_t got = 0;
    // One read may give fewer bytes than asked for; an early end or an error leaves got short of
    // the size, which the check below turns into a failure.
    while (file && got < stat.size) {
      zip_int64_t r = zip_fread(file, bytes + got, stat.size - got);
      if (r <= 0) break;
      got += static_cast<zip_uint64_t>(r);
    }
    if (!file || got != stat.size) {
      result = file ? Unreadable(zip_file_get_error(file), error, errorCapacity)
                    : Unreadable(zip_get_error(archive), error, errorCapacity);
      // Only a complete read hands the malloc'ed buffer over; otherwise text and length stay
      // untouched.
      std::free(bytes);
    } else {
      *text = bytes;
      *length = got;
    }
    if (file) zip_fclose(file);
  }
  zip_discard(archive);
  zip_error_fini(&e);
  return result;
}

const ZipServices kServices = {sizeof(ZipServices), ReadEntry};
}  // namespace

// A caller built with a ZipServices of another size gets null instead of a table it would misread.
extern "C" __attribute__((visibility("default"))) const ZipServices* wallchart_zip(size_t size) {
  return size == sizeof(ZipServices) ? &kServices : nullptr;
}
