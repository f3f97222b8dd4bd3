# ovx_library(<name> [LINK <targets>...])
# One static library per source folder, named ovx_<name>, built from every .cpp and .h
# directly in the calling folder. The include root is src/, so headers are included as
# "platform/IniFile.h".
function(ovx_library name)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(ovx_${name} STATIC ${srcs})
    # Most of a file's compile time goes to the headers it includes (Qt's above all): a
    # unity build compiles the library's files together, in batches, and reads them once
    # a batch.
    set_target_properties(ovx_${name} PROPERTIES UNITY_BUILD ${OVX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
    target_include_directories(ovx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(ovx_${name} PUBLIC ${A_LINK})
  else()
    add_library(ovx_${name} INTERFACE)
    target_include_directories(ovx_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(ovx_${name} INTERFACE ${A_LINK})
  endif()
endfunction()

# ovx_test(<folder> [CORE|QT] [LINK <targets>...])
# One test program per folder of tests/, test_<folder>, from every .cpp in it. Each
# GoogleTest case becomes one CTest test and runs in its own process with its own
# temporary per-user, data and program folders (see tests/support/TestMain.cpp).
# CORE gives the test an event loop (QCoreApplication) and no widgets; QT gives it
# the program's application object on the offscreen platform.
function(ovx_test folder)
  cmake_parse_arguments(A "CORE;QT" "" "LINK" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${folder} ${srcs})
  # Compiled in batches like the libraries. A test's fixture often lives in an anonymous
  # namespace, which GCC reports for every file it reads as included (all of a batch's).
  set_target_properties(test_${folder} PROPERTIES UNITY_BUILD ${OVX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  if(OVX_UNITY_BUILD)
    target_compile_options(test_${folder} PRIVATE -Wno-subobject-linkage)
  endif()
  if(A_QT)
    target_link_libraries(test_${folder} PRIVATE ovx_testmain_qt)
  elseif(A_CORE)
    target_link_libraries(test_${folder} PRIVATE ovx_testmain_core)
  else()
    target_link_libraries(test_${folder} PRIVATE ovx_testmain)
  endif()
  target_link_libraries(test_${folder} PRIVATE ${A_LINK} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${folder} PRIVATE
    OVX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${folder}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 900)
endfunction()

# ovx_bench(<folder> LINK <targets>...): one Google Benchmark program per folder of bench/.
function(ovx_bench folder)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(bench_${folder} ${srcs})
  target_link_libraries(bench_${folder} PRIVATE ${A_LINK} benchmark::benchmark_main)
endfunction()

# ovx_compile_apart(<file>...): files of the calling folder that a unity build compiles on
# their own, not together with the other files of their target: they define a file-local
# name that another file of the target defines too, or include a system header that
# cannot share a unit with another.
function(ovx_compile_apart)
  foreach(f ${ARGN})
    set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
