// Module loading with dlopen: the program's own folder first, then its
// lib/wallchart folder, then the build's path.
#include "platform/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

ModuleResult LoadModule(const char* fileName, const char* buildPath, const char* entryName, void** entry, char* error,
                        size_t errorCapacity) {
  char path[4096];
  bool found = false;
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) {
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    size_t at = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    // Beside the program, else in the lib folder beside its bin folder, as
    // make install puts them.
    if (slash && at + std::strlen(fileName) < sizeof path) {
      std::snprintf(path + at, sizeof path - at, "%s", fileName);
      found = access(path, F_OK) == 0;
    }
    if (!found && slash && at + std::strlen(fileName) + 20 < sizeof path) {
      std::snprintf(path + at, sizeof path - at, "../lib/wallchart/%s", fileName);
      found = access(path, F_OK) == 0;
    }
  }
  if (!found) {
    std::snprintf(path, sizeof path, "%s", buildPath);
    found = access(path, F_OK) == 0;
  }
  if (!found) return kModuleMissing;
  // Lazy binding: binding every symbol of the module's libraries up front
  // costs tens of milliseconds; a missing library still fails here.
  void* module = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    std::snprintf(error, errorCapacity, "%s", dlerror());
    return kModuleUnloadable;
  }
  *entry = dlsym(module, entryName);
  return *entry ? kModuleLoaded : kModuleNoEntry;
}

void* LoadModuleOnce(ModuleOnce& module, const char* fileName, const char* buildPath, const char* entryName) {
  if (module.tried) return module.entry;
  module.tried = true;
  char reason[120];
  if (LoadModule(fileName, buildPath, entryName, &module.entry, reason, sizeof reason) != kModuleLoaded)
    module.entry = nullptr;
  return module.entry;
}
