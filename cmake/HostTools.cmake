# A WebAssembly build cannot run the generators it builds, so it takes them
# from a native build tree (RUK_HOST_TOOLS, its tools/ folder): the same
# sjis_texts, romaji_table and cp932_table targets, imported.
set(RUK_HOST_TOOLS "${CMAKE_SOURCE_DIR}/build/debug/tools" CACHE PATH
    "tools/ folder of a native build holding sjis_texts_tool, romaji_table_tool and cp932_table_tool")
foreach(tool sjis_texts romaji_table cp932_table)
  set(location ${RUK_HOST_TOOLS}/${tool}_tool)
  if(NOT EXISTS ${location})
    message(FATAL_ERROR "${location} is missing: build the native generators first "
                        "(cmake --build build/debug --target sjis_texts romaji_table cp932_table)")
  endif()
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${location})
endforeach()
