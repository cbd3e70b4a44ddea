# The chart reader and renderer libraries, included by the top level before
# the program's core so that wallchart (".PDF"/".PNG" output) and
# wallchart-pdf link the same renderer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CHART_RENDER_DEPS REQUIRED IMPORTED_TARGET cairo cairo-ft cairo-pdf fontconfig)

# Code page 437 tables, shared by the terminal, the chart renderer and the tests.
add_library(wallchart_cp437 STATIC ${CMAKE_SOURCE_DIR}/platform/cp437.cpp)

# The byte-stream reader stands alone: no drawing, no system headers.
add_library(wallchart_printer_reader STATIC ${CMAKE_SOURCE_DIR}/pdf/printer_reader.cpp)

add_library(wallchart_chart_render STATIC ${CMAKE_SOURCE_DIR}/pdf/chart_render.cpp
  ${CMAKE_SOURCE_DIR}/pdf/chart_facts.cpp ${CMAKE_SOURCE_DIR}/pdf/safe_output.cpp)
target_link_libraries(wallchart_chart_render wallchart_printer_reader wallchart_cp437
  PkgConfig::CHART_RENDER_DEPS)
