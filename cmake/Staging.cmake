# Staging: the build copies what it delivers into out/, so that out/wren is a
# Windows installation that runs as it is (from Wine or a copied folder) and
# out/linux/bin holds the native tools. ZEDE_STAGE_DIR, ZEDE_STAGE_BIN and the
# ZEDE_STAGE switch come from the top-level CMakeLists.
#
#   zede_stage_program(<target> [DEST <subdir>])
#       Copies the built program or DLL beside the other programs, or into
#       <subdir> of the installation (plug-ins go to a folder of their own).
#   zede_stage_files([BESIDE_PROGRAMS | DEST <subdir>] FILES <file>...)
#       Copies data files (relative names are taken from the calling
#       directory) into the installation, by default into its top folder.
#   zede_stage_windows_layout()
#
# In the native tree the same calls say what `cmake --install` puts where:
# programs staged beside the others go to bin/, files staged beside them to
# share/zede/, where the programs look for them.
#       The parts of the Windows installation that belong to no one target:
#       the empty proc folder and the bundled examples.

# Each zede_stage_files call needs a target name of its own; a counter spares
# the callers from inventing one.
set_property(GLOBAL PROPERTY ZEDE_STAGE_FILES_COUNT 0)

function(zede_stage_program target)
  cmake_parse_arguments(ARG "" "DEST" "" ${ARGN})
  if(NOT WIN32 AND NOT DEFINED ARG_DEST)
    install(TARGETS ${target} RUNTIME DESTINATION bin)
  endif()
  if(NOT ZEDE_STAGE)
    return()
  endif()
  if(DEFINED ARG_DEST)
    set(dest ${ZEDE_STAGE_DIR}/${ARG_DEST})
  else()
    set(dest ${ZEDE_STAGE_BIN})
  endif()
  set(copy
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dest}/)
  # POST_BUILD keeps the staged copy current when only this target is built.
  add_custom_command(TARGET ${target} POST_BUILD ${copy} VERBATIM)
  # A POST_BUILD step does not run again when nothing relinks, so a deleted
  # out/ would stay empty after a full build; this cheap step repairs it.
  add_custom_target(stage_${target} ALL ${copy} DEPENDS ${target} VERBATIM)
endfunction()

function(zede_stage_files)
  cmake_parse_arguments(ARG "BESIDE_PROGRAMS" "DEST" "FILES" ${ARGN})
  if(NOT WIN32 AND ARG_BESIDE_PROGRAMS)
    install(FILES ${ARG_FILES} DESTINATION share/zede)
  endif()
  if(NOT ZEDE_STAGE)
    return()
  endif()
  if(NOT ARG_FILES)
    message(FATAL_ERROR "zede_stage_files: no FILES given")
  endif()
  if(ARG_BESIDE_PROGRAMS AND DEFINED ARG_DEST)
    message(FATAL_ERROR "zede_stage_files: BESIDE_PROGRAMS and DEST exclude each other")
  endif()
  if(ARG_BESIDE_PROGRAMS)
    set(dest ${ZEDE_STAGE_BIN})
  elseif(DEFINED ARG_DEST)
    set(dest ${ZEDE_STAGE_DIR}/${ARG_DEST})
  else()
    set(dest ${ZEDE_STAGE_DIR})
  endif()
  _zede_stage_copies(${dest} "" ${ARG_FILES})
endfunction()

# Copies each file (relative names resolved against <base>, or the calling
# directory when <base> is empty) to <dest>, keeping its path below <base>.
# The copies are real build outputs: a changed source file or a deleted
# staged file is copied again on the next build.
function(_zede_stage_copies dest base)
  set(outputs)
  foreach(file IN LISTS ARGN)
    get_filename_component(src ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(base)
      file(RELATIVE_PATH rel ${base} ${src})
    else()
      get_filename_component(rel ${src} NAME)
    endif()
    set(out ${dest}/${rel})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      DEPENDS ${src}
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  get_property(count GLOBAL PROPERTY ZEDE_STAGE_FILES_COUNT)
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY ZEDE_STAGE_FILES_COUNT ${count})
  add_custom_target(stage_files_${count} ALL DEPENDS ${outputs})
endfunction()

function(zede_stage_windows_layout)
  if(NOT ZEDE_STAGE)
    return()
  endif()
  # Processor descriptions are looked for in proc/ beside the program; the
  # folder has to exist even before any description is delivered.
  # Folders are not declared as build outputs: a clean would then try to
  # remove them while they still hold staged files.
  add_custom_target(stage_layout ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEDE_STAGE_DIR}/proc ${ZEDE_STAGE_DIR}/examples
    VERBATIM)

  # CONFIGURE_DEPENDS: an example added later is picked up without a manual
  # re-run of cmake.
  file(GLOB_RECURSE examples CONFIGURE_DEPENDS
    LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/examples/*)
  if(examples)
    _zede_stage_copies(${ZEDE_STAGE_DIR}/examples ${CMAKE_SOURCE_DIR}/examples ${examples})
  endif()
endfunction()
