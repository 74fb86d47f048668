# The version resource and manifest of a shipped program. The version number
# comes from project(VERSION) alone: it reaches the resources through a
# generated header and the installer through makensis's command line.
set(QUILLON_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillon_version.h.in
               ${QUILLON_GENERATED_DIR}/quillon_version.h @ONLY)

# Adds `rc_file` (which includes version_info.rc and names <target>.manifest)
# to the program `target`.
function(quillon_program_identity target rc_file)
  set(QUILLON_MANIFEST_NAME ${target})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/program.manifest.in
                 ${QUILLON_GENERATED_DIR}/${target}.manifest @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
  target_include_directories(${target} PRIVATE ${QUILLON_GENERATED_DIR}
                                               ${PROJECT_SOURCE_DIR}/packaging)
  # windres does not report the files a resource script names, so a changed
  # manifest or version would not rebuild the resources by itself.
  set_property(SOURCE ${rc_file} APPEND PROPERTY OBJECT_DEPENDS
               ${QUILLON_GENERATED_DIR}/${target}.manifest
               ${QUILLON_GENERATED_DIR}/quillon_version.h
               ${PROJECT_SOURCE_DIR}/packaging/version_info.rc)
endfunction()
