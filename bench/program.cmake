# The program's playback and recording rates in its real windows (needs an X
# server; bench/table.py runs it under a private one), beside the render tool.
if(KELVANO_APP)
  add_executable(bench_program ${CMAKE_CURRENT_LIST_DIR}/ProgramBench.cpp)
  target_link_libraries(bench_program PRIVATE app ${KV_GL_WINDOW} benchmark::benchmark)
  target_include_directories(bench_program PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(bench_program PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KV_BENCH_DIR="${CMAKE_CURRENT_BINARY_DIR}" KV_RENDER_TOOL="$<TARGET_FILE:kelvano-render>")
  add_dependencies(bench_program kelvano-render)
  kv_link_data_folders(bench_program)
endif()
