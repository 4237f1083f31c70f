# Cross-building for 32-bit Windows with Debian's MinGW-w64, as the 64-bit file does.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(szlg_mingw_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# With link-time optimisation, the 32-bit linker finds the standard library's inline functions
# defined twice (multiple definition of std::vector<unsigned>::_M_check_len, ...) between our
# objects and a GoogleTest built without it.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
