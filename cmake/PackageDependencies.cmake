# Run by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends from what
# the program links and its Recommends from what the window module links, as
# dpkg-shlibdeps finds them. RUK_PROGRAM and RUK_WINDOW_MODULE name the built
# files; an empty module means a build without the window.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
# dpkg-shlibdeps reads the package's name from a debian/control.
file(WRITE ${work}/debian/control "Source: ruk\n\nPackage: ruk\nArchitecture: any\n")
set(arguments -O -e${RUK_PROGRAM})
if(RUK_WINDOW_MODULE)
  list(APPEND arguments -dRecommends -e${RUK_WINDOW_MODULE})
endif()
execute_process(COMMAND dpkg-shlibdeps ${arguments}
                WORKING_DIRECTORY ${work}
                OUTPUT_VARIABLE substvars ERROR_VARIABLE complaints
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed (install dpkg-dev): ${complaints}")
endif()
foreach(field Depends Recommends)
  if(substvars MATCHES "shlibs:${field}=([^\n]*)")
    string(TOUPPER ${field} upper)
    set(CPACK_DEBIAN_PACKAGE_${upper} "${CMAKE_MATCH_1}")
  endif()
endforeach()
