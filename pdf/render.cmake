# The chart reader and renderer libraries, included by the top level before
# the program's core. wallchart-pdf links the renderer; wallchart loads it
# as the module wallchart-render.so only for ".PDF"/".PNG" output, so that
# the program itself does not load cairo and fontconfig at every start.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CHART_RENDER_DEPS REQUIRED IMPORTED_TARGET cairo cairo-ft cairo-pdf fontconfig libpng)

# Code page 437 tables, numbers as texts and files (names, the atomic
# writer, the whole-file reader), shared by the program, the chart renderer
# and the tests.
add_library(wallchart_cp437 STATIC ${CMAKE_SOURCE_DIR}/platform/cp437.cpp ${CMAKE_SOURCE_DIR}/platform/numbers.cpp
  ${CMAKE_SOURCE_DIR}/platform/files.cpp)

# The byte-stream reader stands alone: no drawing, no system headers.
add_library(wallchart_printer_reader STATIC ${CMAKE_SOURCE_DIR}/pdf/printer_reader.cpp)

# What the program needs around the drawing: the chart's facts for the
# cover and labels, and the page geometry.
add_library(wallchart_chart_facts STATIC ${CMAKE_SOURCE_DIR}/pdf/chart_facts.cpp ${CMAKE_SOURCE_DIR}/pdf/chart_layout.cpp)
target_link_libraries(wallchart_chart_facts wallchart_printer_reader wallchart_cp437)

# The HTML view needs no drawing library: the program writes it itself.
# Its style sheet and script are kept as files of their own and built in.
set(chart_view_inc ${CMAKE_BINARY_DIR}/generated/pdf/chart_view_assets.inc)
add_custom_command(OUTPUT ${chart_view_inc}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/pdf/chart_view.css -DOUT=${chart_view_inc}.css
    -DNAME=kChartViewStyle -P ${CMAKE_SOURCE_DIR}/pdf/embed_text.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/pdf/chart_view.js -DOUT=${chart_view_inc}.js
    -DNAME=kChartViewScript -P ${CMAKE_SOURCE_DIR}/pdf/embed_text.cmake
  COMMAND ${CMAKE_COMMAND} -E cat ${chart_view_inc}.css ${chart_view_inc}.js > ${chart_view_inc}
  DEPENDS ${CMAKE_SOURCE_DIR}/pdf/chart_view.css ${CMAKE_SOURCE_DIR}/pdf/chart_view.js
    ${CMAKE_SOURCE_DIR}/pdf/embed_text.cmake
  VERBATIM)
add_library(wallchart_chart_html STATIC ${CMAKE_SOURCE_DIR}/pdf/chart_html.cpp ${chart_view_inc})
target_include_directories(wallchart_chart_html PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(wallchart_chart_html wallchart_chart_facts wallchart_cp437)

add_library(wallchart_chart_render STATIC ${CMAKE_SOURCE_DIR}/pdf/chart_render.cpp)
target_link_libraries(wallchart_chart_render wallchart_chart_facts wallchart_printer_reader wallchart_cp437
  PkgConfig::CHART_RENDER_DEPS)

# The libraries above also go into the module.
set_target_properties(wallchart_cp437 wallchart_printer_reader wallchart_chart_facts wallchart_chart_render
  PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The module beside wallchart: only its entry point is visible, the static
# libraries inside it stay its own.
add_library(wallchart-render MODULE ${CMAKE_SOURCE_DIR}/pdf/render_module.cpp)
target_link_libraries(wallchart-render PRIVATE wallchart_chart_render)
target_link_options(wallchart-render PRIVATE -Wl,--exclude-libs,ALL)
# Every symbol resolved at link time; not under the sanitizers, whose run
# time the program brings (clang links none into a module).
if(NOT WALLCHART_SANITIZE)
  target_link_options(wallchart-render PRIVATE -Wl,-z,defs)
endif()
set_target_properties(wallchart-render PROPERTIES PREFIX "" SUFFIX ".so"
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS wallchart-render LIBRARY DESTINATION ${WALLCHART_MODULE_DESTINATION})
