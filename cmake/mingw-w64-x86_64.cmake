# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix-thread compilers, which
# std::thread and std::mutex need), linked statically so that an .exe runs without MinGW's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(szlg_mingw_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
