# Test registration shared by the native and the Windows build trees.
#
# ZEDE_TESTS_RUNNABLE tells whether this tree's test programs can run here.
# It is OFF only for a Windows tree whose Wine cannot start on this machine:
# the tests are still built (so they keep compiling) but not registered.
set(ZEDE_TESTS_RUNNABLE ON)

if(CMAKE_CROSSCOMPILING)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # Debian's wine wrapper picks the 32-bit loader whenever wine32 is
    # installed, even where the kernel cannot start it; name the 64-bit one.
    find_program(ZEDE_WINE NAMES wine64 wine HINTS /usr/lib/wine REQUIRED)
    set(wine_env WINELOADER=${ZEDE_WINE})
    set(wine_arch win64)
  else()
    find_program(ZEDE_WINE wine REQUIRED)
    # Where the kernel starts no 32-bit code, qemu-user runs 32-bit Wine
    # (see scripts/wine32.sh); Wine then needs the whole 32-bit address
    # space reserved up front. The setting means nothing to a native start.
    set(wine_env QEMU_RESERVED_VA=0xffff0000)
    set(wine_arch win32)
  endif()
  find_program(ZEDE_WINESERVER wineserver REQUIRED)

  # A private Wine prefix for this build tree, created by the build itself:
  # the first start of a fresh prefix races with the programs started in it.
  set(ZEDE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  # wine-start.sh: a GoogleTest run Wine failed to start is started again.
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${ZEDE_WINEPREFIX} WINEDEBUG=-all ${wine_env}
    ${CMAKE_CURRENT_LIST_DIR}/wine-start.sh ${ZEDE_WINE})

  execute_process(COMMAND env ${wine_env} ${ZEDE_WINE} --version
    RESULT_VARIABLE wine_status
    OUTPUT_VARIABLE wine_version OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(NOT wine_status EQUAL 0)
    set(ZEDE_TESTS_RUNNABLE OFF)
    message(WARNING "${ZEDE_WINE} does not start on this machine (for 32-bit "
      "Wine: the kernel runs no 32-bit programs). The tests of this tree are "
      "built but not registered with ctest.")
    add_custom_target(wine_prefix)
  else()
    # A prefix made by another Wine version is upgraded on its next start,
    # which races the same way; naming the stamp after the version makes the
    # build boot the prefix again after an upgrade of Wine.
    string(MAKE_C_IDENTIFIER "${wine_version}" wine_version)
    set(stamp ${ZEDE_WINEPREFIX}/.initialised-${wine_arch}-${wine_version})

    # mscoree and mshtml disabled: otherwise the boot offers to install Mono
    # and Gecko, a modal dialog as soon as a display is around.
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND env WINEPREFIX=${ZEDE_WINEPREFIX} WINEARCH=${wine_arch} WINEDEBUG=-all
              WINEDLLOVERRIDES=mscoree,mshtml= ${wine_env} ${ZEDE_WINE} wineboot -i
      # A crashing test must fail, not wait for a click on the crash dialog
      # (there is one as soon as a display is around); the backtrace still
      # goes to the test's output.
      COMMAND env WINEPREFIX=${ZEDE_WINEPREFIX} WINEDEBUG=-all ${wine_env} ${ZEDE_WINE}
              reg add HKCU\\Software\\Wine\\WineDbg /v ShowCrashDialog /t REG_DWORD /d 0 /f
      COMMAND env WINEPREFIX=${ZEDE_WINEPREFIX} ${ZEDE_WINESERVER} -w
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      COMMENT "Initialising the Wine prefix of this build tree"
      VERBATIM)
    # Courier New and Arial, the editor's default faces, are not installed
    # here: Debian's metric-compatible Liberation faces stand in for them, so
    # that what the tests measure and draw is what Windows would.
    set(fonts_stamp ${ZEDE_WINEPREFIX}/.fonts-liberation)
    set(replacements "HKCU\\Software\\Wine\\Fonts\\Replacements")
    set(wine_in_prefix env WINEPREFIX=${ZEDE_WINEPREFIX} WINEDEBUG=-all ${wine_env} ${ZEDE_WINE})
    add_custom_command(
      OUTPUT ${fonts_stamp}
      COMMAND ${wine_in_prefix} reg add ${replacements} /v "Courier New" /t REG_SZ /d "Liberation Mono" /f
      COMMAND ${wine_in_prefix} reg add ${replacements} /v "Arial" /t REG_SZ /d "Liberation Sans" /f
      COMMAND env WINEPREFIX=${ZEDE_WINEPREFIX} ${ZEDE_WINESERVER} -w
      COMMAND ${CMAKE_COMMAND} -E touch ${fonts_stamp}
      DEPENDS ${stamp}
      COMMENT "Liberation faces for Courier New and Arial in the Wine prefix"
      VERBATIM)
    # Without a window manager (Xvfb has none) Wine waits up to two seconds
    # for one whenever a window it lets the manager handle is hidden or
    # destroyed: every dialog a test closes cost that. A desktop's manager
    # answers at once; here Wine handles the windows itself and nothing waits.
    set(unmanaged_stamp ${ZEDE_WINEPREFIX}/.unmanaged-windows)
    add_custom_command(
      OUTPUT ${unmanaged_stamp}
      COMMAND ${wine_in_prefix} reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f
      COMMAND env WINEPREFIX=${ZEDE_WINEPREFIX} ${ZEDE_WINESERVER} -w
      COMMAND ${CMAKE_COMMAND} -E touch ${unmanaged_stamp}
      DEPENDS ${stamp}
      COMMENT "Windows handled by Wine itself in the Wine prefix"
      VERBATIM)
    add_custom_target(wine_prefix ALL DEPENDS ${stamp} ${fonts_stamp} ${unmanaged_stamp})

    # The session's virtual display: a number of this build tree's own, so
    # that two trees can run their tests at the same time.
    string(MD5 tree_hash "${CMAKE_BINARY_DIR}")
    string(SUBSTRING "${tree_hash}" 0 3 tree_hash)
    math(EXPR display_number "100 + 0x${tree_hash} % 800" OUTPUT_FORMAT DECIMAL)
    set(ZEDE_TEST_DISPLAY ":${display_number}")
    set(session env WINEPREFIX=${ZEDE_WINEPREFIX} WINEDEBUG=-all ${wine_env}
      ${CMAKE_CURRENT_LIST_DIR}/wine-session.sh)
    add_test(NAME wine_session_start
      COMMAND ${session} start ${ZEDE_WINE} ${ZEDE_WINESERVER} ${ZEDE_TEST_DISPLAY})
    add_test(NAME wine_session_stop
      COMMAND ${session} stop ${ZEDE_WINE} ${ZEDE_WINESERVER} ${ZEDE_TEST_DISPLAY})
    set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 120)
    set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)
  endif()
endif()

# Properties every test of this tree needs: under Wine, the shared session
# and its display.
if(CMAKE_CROSSCOMPILING AND ZEDE_TESTS_RUNNABLE)
  set(ZEDE_TEST_PROPERTIES FIXTURES_REQUIRED wine_session ENVIRONMENT DISPLAY=${ZEDE_TEST_DISPLAY})
else()
  set(ZEDE_TEST_PROPERTIES)
endif()

# zede_add_test(NAME <name> COMMAND <target or program> [args...] [WORKING_DIRECTORY <dir>])
# add_test for the tests that are not gtest programs (runs of a staged tool,
# say); a target named as COMMAND runs under Wine in the Windows tree.
function(zede_add_test)
  cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
  if(NOT ZEDE_TESTS_RUNNABLE)
    return()
  endif()
  add_test(NAME ${ARG_NAME} ${ARG_UNPARSED_ARGUMENTS})
  if(ZEDE_TEST_PROPERTIES)
    set_tests_properties(${ARG_NAME} PROPERTIES ${ZEDE_TEST_PROPERTIES})
  endif()
endfunction()

# Under Wine the test programs run side by side on one display, and a
# window one of them shows may take the foreground. A program that drives
# another process's windows through the foreground (F7 to the focused
# document, say) runs alone.
set(ZEDE_FOREGROUND_PROGRAMS wren_driver_tests)

# zede_add_gtest(<target> SOURCES ... LIBS ... [PROPERTIES <test properties>...])
# Natively every case is a ctest test of its own. Under Wine, where each
# process start costs a Wine start, the program is one ctest test that runs
# all its cases in one process and leaves its GoogleTest result in
# gtest-results/<target>.xml, which scripts/test.sh counts case by case.
function(zede_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  if(CMAKE_CROSSCOMPILING)
    add_dependencies(${target} wine_prefix)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZEDE_GTEST_PROGRAMS ${target})
  if(NOT ZEDE_TESTS_RUNNABLE)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Seen from Wine, the tree lies on drive Z:.
    string(REPLACE "/" "\\" result "Z:${CMAKE_BINARY_DIR}/gtest-results/${target}.xml")
    add_test(NAME ${target} COMMAND ${target} --gtest_output=xml:${result})
    # A whole program gets the time its cases had together.
    set_tests_properties(${target} PROPERTIES TIMEOUT 1500 ${ZEDE_TEST_PROPERTIES} ${ARG_PROPERTIES})
    if(target IN_LIST ZEDE_FOREGROUND_PROGRAMS)
      set_tests_properties(${target} PROPERTIES RUN_SERIAL TRUE)
    endif()
    return()
  endif()
  # PRE_TEST: listing the tests runs the program, which for the Windows tree
  # needs Wine; at build time that would start Wine from several build jobs
  # at once, at test time ctest does it one program after the other.
  # NO_PRETTY_VALUES: the pretty names of value-parameterised tests embed the
  # printed parameter, for a struct its bytes, pointers included, so a test's
  # name would change from one run to the next.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 300 ${ZEDE_TEST_PROPERTIES} ${ARG_PROPERTIES})
endfunction()

# zede_write_test_manifest(): called once every test program is defined.
# Writes test-programs.txt into the tree: one line per GoogleTest program,
# "<name> TAB <program> TAB <working directory>", the directory being the one
# ctest runs it in. Scripts that run each program whole, all its cases in one
# process, read their list from there, so a new program joins them by
# itself.
function(zede_write_test_manifest)
  get_property(programs GLOBAL PROPERTY ZEDE_GTEST_PROGRAMS)
  set(lines "")
  foreach(target IN LISTS programs)
    get_target_property(dir ${target} BINARY_DIR)
    string(APPEND lines "${target}\t$<TARGET_FILE:${target}>\t${dir}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs.txt CONTENT "${lines}")
endfunction()
