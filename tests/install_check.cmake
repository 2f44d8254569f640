# Installs the build into a scratch prefix, checks that the program with its command, its desktop
# entry, its icon and its AppStream data land in the usual places and agree with each other, and
# validates the entry and the AppStream data.
#   cmake -DBUILD_DIR=… -DPREFIX=… -DBINDIR=bin -DLIBEXECDIR=libexec -DDATADIR=share
#         -DVALIDATE=… -DAPPSTREAMCLI=… -P install_check.cmake
cmake_minimum_required(VERSION 3.25)

# Installing writes the build's install manifest; the one from the user's own install is kept.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
    file(READ "${manifest}" kept_manifest)
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE installed OUTPUT_VARIABLE install_log ERROR_VARIABLE install_log)

set(written "")
if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" written)
endif()
if(DEFINED kept_manifest)
    file(WRITE "${manifest}" "${kept_manifest}")
else()
    file(REMOVE "${manifest}")
endif()
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${install_log}")
endif()

set(program "${PREFIX}/${LIBEXECDIR}/matrix-class/Project1")
set(command "${PREFIX}/${BINDIR}/matrix-class")
set(entry "${PREFIX}/${DATADIR}/applications/matrix-class.desktop")
set(icon "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/matrix-class.svg")
set(metainfo "${PREFIX}/${DATADIR}/metainfo/org.example.matrix_class.metainfo.xml")
set(manual "${PREFIX}/${DATADIR}/man/man1/matrix-class.1.gz")
set(copyright "${PREFIX}/${DATADIR}/doc/matrix-class/copyright")
foreach(file IN ITEMS "${program}" "${command}" "${entry}" "${icon}" "${metainfo}" "${manual}"
        "${copyright}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The manifest, which the README's uninstall reads, lists the link and the program alike.
foreach(file IN ITEMS "${program}" "${command}")
    if(NOT file IN_LIST written)
        message(FATAL_ERROR "install_manifest.txt does not list ${file}")
    endif()
endforeach()

# The command is a link that reaches the program file from wherever the prefix is.
if(NOT IS_SYMLINK "${command}")
    message(FATAL_ERROR "${command} is not a link")
endif()
file(READ_SYMLINK "${command}" target)
if(IS_ABSOLUTE "${target}")
    message(FATAL_ERROR "${command} links to the absolute path ${target}")
endif()
file(REAL_PATH "${command}" reached)
file(REAL_PATH "${program}" program_path)
if(NOT reached STREQUAL program_path)
    message(FATAL_ERROR "${command} leads to ${reached}, not to ${program_path}")
endif()

file(READ "${entry}" desktop)
foreach(wanted IN ITEMS "Type=Application" "Name=Класс матрица" "Exec=matrix-class"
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

# AppStream reports errors with a non-zero status; warnings are marked "W:", infos "I:".
if(NOT APPSTREAMCLI OR NOT EXISTS "${APPSTREAMCLI}")
    message(FATAL_ERROR "appstreamcli not found; Debian has it in appstream")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}"
    RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR report MATCHES "(^|\n)[EW]:")
    message(FATAL_ERROR "appstreamcli validate:\n${report}")
endif()
file(READ "${metainfo}" appstream)
if(NOT appstream MATCHES "<launchable type=\"desktop-id\">matrix-class.desktop</launchable>")
    message(FATAL_ERROR "the AppStream data does not launch the desktop entry matrix-class.desktop")
endif()
message(STATUS "installed and valid: ${command} -> ${program}, ${entry}, ${icon}, ${metainfo}")
