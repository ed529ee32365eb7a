# Test code is compiled without optimisation: it runs briefly, while the code under test keeps
# its optimisation, and the test programs are the larger half of the build.
function(zv_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# zv_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [PCH_FROM <target>])
# One GoogleTest executable per unit, registered with CTest and run headless.
function(zv_add_test)
  cmake_parse_arguments(T "" "NAME;PCH_FROM" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zv_test_support)
  # moc only where a test declares its own QObject: it saves a compile step per test program.
  set(_needs_moc OFF)
  foreach(_src ${T_SOURCES})
    file(READ ${_src} _content)
    if(_content MATCHES "Q_OBJECT")
      set(_needs_moc ON)
    endif()
  endforeach()
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ${_needs_moc})
  zv_test_compile_options(${T_NAME})
  if(T_PCH_FROM)
    target_precompile_headers(${T_NAME} REUSE_FROM ${T_PCH_FROM})
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# zv_add_bench(NAME <name> SOURCES <files...> LIBS <targets...>)
function(zv_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Headers that nearly every unit of a layer reads, parsed once per target instead of once per
# file. CORE for targets on Qt Core only, GUI for those on Qt Gui, WIDGETS above.
set(ZV_PCH_CORE <algorithm> <cstdint> <cstring> <functional> <memory> <string> <vector> <QByteArray>
    <QList> <QString>)
set(ZV_PCH_GUI ${ZV_PCH_CORE} <QColor> <QImage> <QPainter> <QPainterPath> <QRegion> <QTransform>)
set(ZV_PCH_WIDGETS ${ZV_PCH_GUI} <QApplication> <QWidget>)

function(zv_use_pch target level)
  if(ZV_PCH AND level)
    target_precompile_headers(${target} PRIVATE ${ZV_PCH_${level}})
  endif()
endfunction()

# zv_add_library(<target> <folder> [PCH CORE|GUI|WIDGETS] LIBS <targets...>)
# One library per source folder; every .cpp of the folder (not of sub-folders) belongs to it,
# so adding a unit needs no edit here. Static, or shared where ZV_SHARED_LIBS asks for it
# (the test builds, where every test program would otherwise link its own copy of the tree).
function(zv_add_library target folder)
  cmake_parse_arguments(L "" "PCH" "LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
  file(GLOB _hdrs CONFIGURE_DEPENDS ${folder}/*.h)
  if(_srcs)
    if(ZV_SHARED_LIBS)
      add_library(${target} SHARED ${_srcs} ${_hdrs})
    else()
      add_library(${target} STATIC ${_srcs} ${_hdrs})
    endif()
    target_include_directories(${target} PUBLIC ${folder})
    target_link_libraries(${target} PUBLIC ${L_LIBS})
    zv_use_pch(${target} "${L_PCH}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${folder})
    target_link_libraries(${target} INTERFACE ${L_LIBS})
  endif()
endfunction()

# zv_add_folder_tests(<folder> [PCH CORE|GUI|WIDGETS] LIBS <targets...>)
# Every tests/<folder>/*Test.cpp becomes its own test program. The programs of a folder share
# one precompiled header (GoogleTest and the layer's Qt headers), built once in a small target
# that is compiled exactly as they are.
function(zv_add_folder_tests folder)
  cmake_parse_arguments(F "" "PCH" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Test.cpp)
  string(REPLACE "/" "_" _prefix ${folder})
  set(_pch_from "")
  if(ZV_PCH AND F_PCH AND _tests)
    set(_pch_from ${_prefix}_test_pch)
    add_library(${_pch_from} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/PchAnchor.cpp)
    target_link_libraries(${_pch_from} PRIVATE ${F_LIBS} zv_test_support)
    set_target_properties(${_pch_from} PROPERTIES AUTOMOC OFF)
    zv_test_compile_options(${_pch_from})
    target_precompile_headers(${_pch_from} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${ZV_PCH_${F_PCH}})
  endif()
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    zv_add_test(NAME ${_prefix}_${_name} SOURCES ${_t} LIBS ${F_LIBS} PCH_FROM "${_pch_from}")
  endforeach()
endfunction()

# zv_add_folder_benches(<folder> LIBS <targets...>)
function(zv_add_folder_benches folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Bench.cpp)
  foreach(_b ${_benches})
    get_filename_component(_name ${_b} NAME_WE)
    zv_add_bench(NAME ${_name} SOURCES ${_b} LIBS ${F_LIBS})
  endforeach()
endfunction()
