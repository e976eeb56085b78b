# ruk_sjis_texts(<target> <input.txt> <header-name>)
#
# The texts the program shows are Shift-JIS bytes, but the sources stay UTF-8 so
# that they can be read. Each input file lists named texts in UTF-8; at build time
# tools/sjis_texts turns them into a header of constexpr Shift-JIS byte arrays,
# which <target> can include as "<header-name>".
function(ruk_sjis_texts target input header)
  set(out_dir ${CMAKE_BINARY_DIR}/generated)
  set(out ${out_dir}/${header})
  add_custom_command(
    OUTPUT ${out}
    COMMAND sjis_texts ${CMAKE_CURRENT_SOURCE_DIR}/${input} ${out}
    DEPENDS sjis_texts ${CMAKE_CURRENT_SOURCE_DIR}/${input}
    COMMENT "Converting ${input} to Shift-JIS"
    VERBATIM)
  get_filename_component(stem ${header} NAME_WE)
  add_custom_target(${target}_${stem} DEPENDS ${out})
  add_dependencies(${target} ${target}_${stem})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
