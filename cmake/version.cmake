# The one version of the whole distribution, read from the build profiles, so that a program's
# new version text is the only edit a release needs. Included by the top CMakeLists.txt before
# project(), which takes NUMO_RELEASE as the project's version.
#
# NUMO_PACKAGE_VERSION names the programs it holds: the newest program's release number, then
# "+", a program's short name and its version text, for each program
# (1.6.1+itwin1.6.1w+enwin1.6.1ew+itdos1.6). numo-report --version, the manual pages' footers
# and the packages show it; the .deb adds the Debian revision of the changelog's newest entry.

function(numo_profile_version short out)
    file(STRINGS ${CMAKE_SOURCE_DIR}/src/build/profile_${short}.cpp line REGEX "\\.versionText = ")
    string(REGEX REPLACE ".*\\.versionText = \"([^\"]*)\".*" "\\1" version "${line}")
    if(version STREQUAL "")
        message(FATAL_ERROR "src/build/profile_${short}.cpp names no .versionText")
    endif()
    set(${out} "${version}" PARENT_SCOPE)
endfunction()

set(NUMO_RELEASE 0)
set(numo_program_versions "")
foreach(short it_win en_win it_dos)
    numo_profile_version(${short} version)
    string(REGEX MATCH "^[0-9.]*[0-9]" number "${version}")
    if(number VERSION_GREATER NUMO_RELEASE)
        set(NUMO_RELEASE ${number})
    endif()
    string(REPLACE "_" "" name ${short})
    string(APPEND numo_program_versions "+${name}${version}")
endforeach()
set(NUMO_PACKAGE_VERSION "${NUMO_RELEASE}${numo_program_versions}")
