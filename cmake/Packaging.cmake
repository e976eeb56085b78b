# The Debian package: `cpack -G DEB` in a build tree (a release build for
# distribution) makes ruk_VERSION_ARCH.deb of what `cmake --install` installs
# under /usr, less the developer tools. Its dependencies come from
# dpkg-shlibdeps: what the program links is required, what the window module
# links (SDL2) only recommended, since the terminal works without it.

# Builds without the program (the web page's) install and package nothing.
if(NOT TARGET ruk)
  return()
endif()

# The package's documentation: the licences of the program and its data, the
# changelog and the manual, compressed as Debian wants them.
set(RUK_DOC_DIR ${CMAKE_BINARY_DIR}/share/doc/ruk)
set(RUK_MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man1/ruk.1.gz)
add_custom_command(
  OUTPUT ${RUK_MAN_PAGE} ${RUK_DOC_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1 ${RUK_DOC_DIR}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/docs/ruk.1 ${RUK_MAN_PAGE}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog ${RUK_DOC_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/ruk.1 ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual and the changelog"
  VERBATIM)
add_custom_target(ruk_docs ALL DEPENDS ${RUK_MAN_PAGE} ${RUK_DOC_DIR}/changelog.gz)
install(FILES ${RUK_MAN_PAGE} DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${RUK_DOC_DIR}/changelog.gz DESTINATION share/doc/ruk)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ruk developers")
set(CPACK_PACKAGE_CONTACT "ruk developers <ruk@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen Japanese text editor with its own kana-kanji input")
# The extended description: CPack puts the summary before it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"ruk edits Shift-JIS text of up to 16,000 bytes on a 640x200 one-bit
screen that it draws itself, with 16x16 kanji and 8x8 half-width
characters. Romaji become kana on the status row and Space converts them
to kanji from its own dictionary, which learns the words chosen.

It runs in a terminal of 80x12 or more, or in a window on a desktop. The
package holds the Shinonome 16-dot kanji font and a dictionary made from
the SKK dictionaries.")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of the default component; the developer tools stay out.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ruk)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS OFF)
# CPack's own dependency step would require every library of every file;
# the project's step runs dpkg-shlibdeps itself, at packaging time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(RUK_CPACK_CONFIG ${CMAKE_BINARY_DIR}/CPackDependencies.cmake)
file(GENERATE OUTPUT ${RUK_CPACK_CONFIG} CONTENT
"set(RUK_PROGRAM \"$<TARGET_FILE:ruk>\")
set(RUK_WINDOW_MODULE \"$<$<TARGET_EXISTS:ruk_window_module>:$<TARGET_FILE:ruk_window_module>>\")
include(\"${PROJECT_SOURCE_DIR}/cmake/PackageDependencies.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${RUK_CPACK_CONFIG})
include(CPack)
