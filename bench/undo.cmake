# Undo and Redo of a drag of every object of the crowded scene at 1x, 2x and
# 4x its objects, through the headless view; the scenes are written into the
# build folder when the program starts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
kv_bench(bench_undo SOURCES ${CMAKE_CURRENT_LIST_DIR}/UndoBench.cpp LIBS editor)
target_compile_definitions(bench_undo PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  KV_BENCH_DIR="${CMAKE_CURRENT_BINARY_DIR}" KV_PYTHON="${Python3_EXECUTABLE}")
