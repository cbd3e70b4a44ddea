# The module wallchart-icu.so: ICU's transliterator (and whatever else the
# import takes from ICU) behind one entry point, loaded by wallchart only
# when a file holds text that needs it, so that the usual run does not load
# ICU at all.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICU_DEPS REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
add_library(wallchart-icu MODULE ${CMAKE_SOURCE_DIR}/gedcom/icu_module.cpp)
target_link_libraries(wallchart-icu PRIVATE PkgConfig::ICU_DEPS)
# Every symbol resolved at link time; not under the sanitizers, whose run
# time the program brings.
if(NOT WALLCHART_SANITIZE)
  target_link_options(wallchart-icu PRIVATE -Wl,-z,defs)
endif()
set_target_properties(wallchart-icu PROPERTIES PREFIX "" SUFFIX ".so"
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS wallchart-icu LIBRARY DESTINATION bin)
