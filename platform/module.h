// Loadable modules of the program's own: found beside the running program
// or in ../lib/wallchart from its folder, else at the path the build gave;
// never through the environment.
#pragma once
#include <cstddef>

enum ModuleResult { kModuleLoaded, kModuleMissing, kModuleUnloadable, kModuleNoEntry };

// Loads fileName from beside the program or its lib folder (or buildPath
// when nothing of that name is there) and finds entryName in it. On kModuleUnloadable, error
// holds the system's reason.
ModuleResult LoadModule(const char* fileName, const char* buildPath, const char* entryName, void** entry, char* error,
                        size_t errorCapacity);

// A module loaded at most once: its entry, or nullptr when it could not be
// loaded (it is not tried again). For the modules whose callers keep a
// fallback or a message of their own.
struct ModuleOnce {
  bool tried = false;
  void* entry = nullptr;
};
void* LoadModuleOnce(ModuleOnce& module, const char* fileName, const char* buildPath, const char* entryName);

// The table of services of a module whose entry, given the size of the
// table its caller was built with, hands the table out (nullptr when the
// module refuses that size). Loaded and asked at most once; one module to
// a table type.
template <typename Services>
const Services* ModuleServicesOnce(const char* fileName, const char* buildPath, const char* entryName) {
  static ModuleOnce module;
  static const Services* services = nullptr;
  if (module.tried) return services;
  void* entry = LoadModuleOnce(module, fileName, buildPath, entryName);
  services = entry ? reinterpret_cast<const Services* (*)(size_t)>(entry)(sizeof(Services)) : nullptr;
  return services;
}
