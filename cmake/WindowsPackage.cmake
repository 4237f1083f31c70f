# What a Windows user gets: one folder that runs as it is (the two programs, the Qt libraries and
# plugins they load, the compiler's run-time libraries that Qt's libraries load, a note in Polish
# and the licence), packed as a zip and as an installer that also makes a Start-menu entry and
# opens .szlg files with the editor. cpack --config build-win64/szlg/CPackConfig.cmake makes
# both; tools/windows.sh --package runs it.

# Qt's own libraries and plugins, from the Qt the editor was linked against.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
foreach(library Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${library}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# Qt's own texts in the user's language. The Qt built for Windows has no translations of its own;
# the host's (Debian's qt6-translations-l10n) are the same files for every system.
file(GLOB szlg_qt_translations ${QT_HOST_PATH}/share/qt6/translations/qtbase_*.qm)
if(NOT szlg_qt_translations)
  message(FATAL_ERROR "No Qt translations in ${QT_HOST_PATH}/share/qt6/translations: install qt6-translations-l10n")
endif()
install(FILES ${szlg_qt_translations} DESTINATION translations)

# Our programs link the C++ run-time statically; Qt's libraries load the compiler's DLLs.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${runtime}")
  endif()
  install(FILES ${runtime_path} DESTINATION .)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/app/windows/CZYTAJ.txt.in CZYTAJ.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/CZYTAJ.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . OPTIONAL)

set(CPACK_PACKAGE_NAME szlg)
set(CPACK_PACKAGE_VENDOR ${SZLG_VENDOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Szlagierownik DataBase Editor")
set(CPACK_PACKAGE_FILE_NAME szlg-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Szlagierownik)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Szlagierownik)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Every program and library leaves its symbols behind (from 58 to 25 MB).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/WindowsStrip.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageName.cmake)
set(CPACK_STRIP_COMMAND ${CMAKE_STRIP})

# A 64-bit installer, into the 64-bit Program Files, for every user of the machine, in Polish
# alone, from a script of our own (nsis/NSIS.template.in): its Start-menu entries, the
# question before replacing an installed version and the removal of every key it wrote. Its
# licence page shows LICENSE, with the line ends that Windows' text box reads.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Szlagierownik DataBase Editor ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Szlagierownik DataBase Editor")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/resources/mainicon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/resources/mainicon.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME szlg-editor.exe)
# .szlg files open with the editor. Backslashes and quotes are escaped twice: once for this file,
# once for CPackConfig.cmake, which holds the commands as they are. The uninstaller takes the type back only while it is still
# ours, not when another program has claimed the extension since.
set(szlg_file_type Szlagierownik.Baza)
string(CONCAT CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "WriteRegStr SHCTX 'Software\\\\Classes\\\\.szlg' '' '${szlg_file_type}'\n"
  "WriteRegStr SHCTX 'Software\\\\Classes\\\\${szlg_file_type}' '' 'Baza wersów Szlagierownika'\n"
  "WriteRegStr SHCTX 'Software\\\\Classes\\\\${szlg_file_type}\\\\DefaultIcon' '' '$INSTDIR\\\\szlg-editor.exe,0'\n"
  "WriteRegStr SHCTX 'Software\\\\Classes\\\\${szlg_file_type}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\szlg-editor.exe\\\" \\\"%1\\\"'\n"
  "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'\n")
string(CONCAT CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "ReadRegStr $0 SHCTX 'Software\\\\Classes\\\\.szlg' ''\n"
  "StrCmp $0 '${szlg_file_type}' 0 +2\n"
  "DeleteRegKey SHCTX 'Software\\\\Classes\\\\.szlg'\n"
  "DeleteRegKey SHCTX 'Software\\\\Classes\\\\${szlg_file_type}'\n"
  "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'\n")

set(CPACK_GENERATOR ZIP NSIS)
include(CPack)
