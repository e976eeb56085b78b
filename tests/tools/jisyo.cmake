# Included by tests/tools/CMakeLists.txt: the SKK-to-jisyo converter's tests.
target_sources(ruk_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/jisyo_test.cpp)
target_link_libraries(ruk_tests PRIVATE jisyo_lib)
# The generated dictionary is checked where the build puts it, when it exists.
target_compile_definitions(ruk_tests PRIVATE RUK_DATA_DIR="${RUK_DATA_DIR}")
