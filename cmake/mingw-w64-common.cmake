# The part of the MinGW-w64 toolchain files that both word sizes share; szlg_mingw_triple names
# the target.
set(CMAKE_C_COMPILER ${szlg_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${szlg_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${szlg_mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${szlg_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
