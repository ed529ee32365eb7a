# Test code is compiled without optimisation: it runs briefly, while the code under test keeps
# its optimisation, and the test programs are the larger half of the build.
function(zv_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# zv_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [PCH_FROM <target>])
# One GoogleTest executable per unit, registered with CTest as one test and run headless.
function(zv_add_test)
  cmake_parse_arguments(T "" "NAME;PCH_FROM" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zv_test_support)
  # moc only where a test declares its own QObject: it saves a compile step per test program.
  set(_needs_moc OFF)
  set(_offscreen_args "")
  foreach(_src ${T_SOURCES})
    file(READ ${_src} _content)
    if(_content MATCHES "Q_OBJECT")
      set(_needs_moc ON)
    endif()
    if(_content MATCHES "TEST(_F|_P)?\\([A-Za-z0-9_]*XcbTest,")
      set(_offscreen_args "--gtest_filter=-*XcbTest.*")
    endif()
  endforeach()
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ${_needs_moc})
  zv_test_compile_options(${T_NAME})
  if(T_PCH_FROM)
    target_precompile_headers(${T_NAME} REUSE_FROM ${T_PCH_FROM})
  endif()
  # One test process per program, not per test case: starting a sanitized program with its
  # libraries costs more than most of its tests, and a failure still names the test in the output.
  # Suites named *XcbTest need a real window system (keys pressed on the X server, windows taking
  # the focus): they run apart, as <program>_xcb with the label "xcb", under Qt's xcb platform on
  # the X server that DISPLAY names; the offscreen run leaves them out.
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${_offscreen_args})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(_offscreen_args)
    add_test(NAME ${T_NAME}_xcb COMMAND ${T_NAME} "--gtest_filter=*XcbTest.*")
    set_tests_properties(${T_NAME}_xcb PROPERTIES LABELS xcb RUN_SERIAL ON
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  endif()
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

# One precompiled header per level, built once in a small target and reused by every target of
# that level: targets differ only in include paths and macros the headers never read, which the
# compiler allows. A per-target header would cost more than it saves in our small folders.
# zv_pch_target(<name> <level> [LIBS <targets...>] HEADERS <headers...>)
function(zv_pch_target name level)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  if(NOT TARGET ${name})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchAnchor.cpp)
    set(_qt Qt6::Core)
    if(level STREQUAL "GUI")
      set(_qt Qt6::Gui)
    elseif(level STREQUAL "WIDGETS")
      set(_qt Qt6::Widgets)
    endif()
    target_link_libraries(${name} PRIVATE ${_qt} ${P_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  endif()
endfunction()

function(zv_use_pch target level)
  if(ZV_PCH AND level)
    zv_pch_target(zv_pch_${level} ${level} HEADERS ${ZV_PCH_${level}})
    target_precompile_headers(${target} REUSE_FROM zv_pch_${level})
  endif()
endfunction()

# A whole folder in one unit takes gigabytes to compile: at most one such unit per 4 GiB of memory.
cmake_host_system_information(RESULT _zv_memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _zv_unity_jobs "${_zv_memory_mib} / 4096")
if(_zv_unity_jobs LESS 1)
  set(_zv_unity_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS zv_unity=${_zv_unity_jobs})

# zv_add_library(<target> <folder> [PCH CORE|GUI|WIDGETS] [NO_UNITY] LIBS <targets...>)
# One library per source folder; every .cpp of the folder (not of sub-folders) belongs to it,
# so adding a unit needs no edit here. Static, or shared where ZV_SHARED_LIBS asks for it
# (the test builds, where every test program would otherwise link its own copy of the tree).
# With ZV_UNITY the folder's files are compiled in batches, by default all in one (names private to
# a file must then differ across the folder); NO_UNITY keeps them apart.
function(zv_add_library target folder)
  cmake_parse_arguments(L "NO_UNITY" "PCH" "LIBS" ${ARGN})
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
    if(ZV_UNITY AND NOT L_NO_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZV_UNITY_BATCH}
                                                 JOB_POOL_COMPILE zv_unity)
      # A unit that includes its own moc output must stay alone.
      foreach(_src ${_srcs})
        file(STRINGS ${_src} _moc REGEX "#include \".*\\.moc\"")
        if(_moc)
          set_source_files_properties(${_src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
    zv_use_pch(${target} "${L_PCH}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${folder})
    target_link_libraries(${target} INTERFACE ${L_LIBS})
  endif()
endfunction()

# zv_add_folder_tests(<folder> [PCH CORE|GUI|WIDGETS] LIBS <targets...>)
# Every tests/<folder>/*Test.cpp becomes its own test program. Test programs of one level share
# one precompiled header (GoogleTest and the level's Qt headers).
function(zv_add_folder_tests folder)
  cmake_parse_arguments(F "" "PCH" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Test.cpp)
  string(REPLACE "/" "_" _prefix ${folder})
  set(_pch_from "")
  if(ZV_PCH AND F_PCH AND _tests)
    set(_pch_from zv_test_pch_${F_PCH})
    if(NOT TARGET ${_pch_from})
      zv_pch_target(${_pch_from} ${F_PCH} LIBS GTest::gtest GTest::gmock
                    HEADERS <gtest/gtest.h> <gmock/gmock.h> ${ZV_PCH_${F_PCH}})
      zv_test_compile_options(${_pch_from})
    endif()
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
