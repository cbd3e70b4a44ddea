# The import's modules: wallchart-icu.so (ICU's transliterator and Hebrew
# calendar) and wallchart-zip.so (libzip, for GEDZIP archives). wallchart
# loads each only when a file needs it, so that the usual run loads neither
# library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICU_DEPS REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(ZIP_DEPS REQUIRED IMPORTED_TARGET libzip)

function(wallchart_import_module target source library)
  add_library(${target} MODULE ${CMAKE_SOURCE_DIR}/gedcom/${source})
  target_link_libraries(${target} PRIVATE ${library})
  # Every symbol resolved at link time; not under the sanitizers, whose run
  # time the program brings.
  if(NOT WALLCHART_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION ${WALLCHART_MODULE_DESTINATION})
endfunction()

wallchart_import_module(wallchart-icu icu_module.cpp PkgConfig::ICU_DEPS)
wallchart_import_module(wallchart-zip zip_module.cpp PkgConfig::ZIP_DEPS)
