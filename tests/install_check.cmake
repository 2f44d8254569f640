# Installs the build into a scratch prefix, checks that the program, its desktop entry and its
# icon land in the usual places and agree with each other, and validates the entry.
#   cmake -DBUILD_DIR=… -DPREFIX=… -DBINDIR=bin -DDATADIR=share -DVALIDATE=… -P install_check.cmake
cmake_minimum_required(VERSION 3.25)

# Installing writes the build's install manifest; the one from the user's own install is kept.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
    file(READ "${manifest}" kept_manifest)
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE installed OUTPUT_VARIABLE install_log ERROR_VARIABLE install_log)

if(DEFINED kept_manifest)
    file(WRITE "${manifest}" "${kept_manifest}")
else()
    file(REMOVE "${manifest}")
endif()
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${install_log}")
endif()

set(program "${PREFIX}/${BINDIR}/Project1")
set(entry "${PREFIX}/${DATADIR}/applications/matrix-class.desktop")
set(icon "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/matrix-class.svg")
foreach(file IN ITEMS "${program}" "${entry}" "${icon}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

file(READ "${entry}" desktop)
foreach(wanted IN ITEMS "Type=Application" "Name=Класс матрица" "Exec=Project1"
        "Icon=matrix-class" "Terminal=false")
    if(NOT desktop MATCHES "(^|\n)${wanted}\n")
        message(FATAL_ERROR "the desktop entry lacks the line \"${wanted}\"")
    endif()
endforeach()
string(REGEX MATCH "\nCategories=([^\n]*)" categories "${desktop}")
set(categories ";${CMAKE_MATCH_1}")
foreach(category IN ITEMS Education Math)
    if(NOT categories MATCHES ";${category};")
        message(FATAL_ERROR "the desktop entry is not in the category ${category}")
    endif()
endforeach()

file(READ "${icon}" svg)
if(NOT svg MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"[^>]*viewBox=\"0 0 64 64\"")
    message(FATAL_ERROR "the icon is not a square SVG drawing")
endif()

if(NOT VALIDATE OR NOT EXISTS "${VALIDATE}")
    message(FATAL_ERROR "desktop-file-validate not found; Debian has it in desktop-file-utils")
endif()
# The validator reports errors with a non-zero status, and hints and warnings as bare output.
execute_process(COMMAND "${VALIDATE}" "${entry}"
    RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${report}")
endif()
message(STATUS "installed and valid: ${program}, ${entry}, ${icon}")
