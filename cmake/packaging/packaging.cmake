# What the packages hold besides the programs, and the packages themselves: a .deb and a .tar.gz
# on Linux, a ZIP on Windows. Included by the top CMakeLists.txt after the deliverables, with
# numo_doc_dir set and NUMO_PACKAGE_VERSION read from the build profiles (cmake/version.cmake).
#
# The changelog's newest entry must carry exactly that version and the .deb's Debian revision,
# numo (NUMO_PACKAGE_VERSION-REVISION), so a release that changes a program's version text
# needs its entry, and a new package of the same programs raises the revision.

set(numo_packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(numo_generated_dir ${CMAKE_BINARY_DIR}/packaging)

file(STRINGS ${numo_packaging_dir}/changelog changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^numo \\(([^)]*)-([0-9]+)\\) " changelog_version "${changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL NUMO_PACKAGE_VERSION)
    message(FATAL_ERROR "cmake/packaging/changelog must begin with an entry for numo "
                        "(${NUMO_PACKAGE_VERSION}-REVISION); it begins: ${changelog_head}")
endif()
set(NUMO_DEBIAN_REVISION ${CMAKE_MATCH_2})

set(numo_generated "")
if(WIN32)
    # The station PC's texts, made from the sources at build time: the Windows SysOp's README, the
    # guide and the licence as plain text (cmake/packaging/plain-text.cmake), with the picture
    # the guide shows beside them.
    file(MAKE_DIRECTORY ${numo_generated_dir})
    find_program(NUMO_PANDOC pandoc)
    if(NOT NUMO_PANDOC)
        message(STATUS "pandoc not found (Debian: pandoc): the ZIP's README.txt and sysop.txt "
                       "cannot be made; the programs build and test without them")
    endif()
    # Their links name the files as the ZIP holds them (doc-links.cmake).
    set(numo_doc_links "README.windows.md=README.txt,README.windows.it.md=LEGGIMI.txt")
    string(APPEND numo_doc_links ",sysop.md=sysop.txt,sysop.it.md=sysop.it.txt")
    string(APPEND numo_doc_links ",../LICENSE=LICENSE.txt")
    foreach(pair docs/README.windows.md:README.txt docs/README.windows.it.md:LEGGIMI.txt
                 docs/sysop.md:sysop.txt docs/sysop.it.md:sysop.it.txt LICENSE:LICENSE.txt)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 target)
        if(source MATCHES "\\.md$" AND NOT NUMO_PANDOC)
            install(CODE "message(FATAL_ERROR \"${target} needs pandoc (Debian: pandoc)\")")
            continue()
        endif()
        add_custom_command(OUTPUT ${numo_generated_dir}/${target}
            COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/${source}
                    -DOUT=${numo_generated_dir}/${target} -DPANDOC=${NUMO_PANDOC}
                    -DFILTER=${numo_packaging_dir}/plain-text.lua "-DLINKS=${numo_doc_links}"
                    -P ${numo_packaging_dir}/plain-text.cmake
            DEPENDS ${CMAKE_SOURCE_DIR}/${source} ${numo_packaging_dir}/plain-text.cmake
                    ${numo_packaging_dir}/plain-text.lua ${numo_packaging_dir}/doc-links.cmake
                    VERBATIM)
        list(APPEND numo_generated ${numo_generated_dir}/${target})
        install(FILES ${numo_generated_dir}/${target} DESTINATION ${numo_doc_dir})
    endforeach()
    install(FILES docs/report-sample.png docs/report-sample.it.png DESTINATION ${numo_doc_dir})
    install(DIRECTORY examples/station/ DESTINATION ${numo_doc_dir}/sample)
else()
    # The SysOp's README and the guides, their links naming the files as this folder holds them
    # (doc-links.cmake). Debian wants a document over 4 KB compressed (gzip -9n); the picture
    # the guides show stays beside them, so that their links hold.
    set(numo_doc_links sysop.md=sysop.md.gz,sysop.it.md=sysop.it.md.gz)
    foreach(pair docs/README.linux.md:README.md docs/sysop.md:sysop.md docs/sysop.it.md:sysop.it.md)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 target)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${source})
        file(SIZE ${CMAKE_SOURCE_DIR}/${source} size)
        if(size GREATER 4096)
            set(target ${target}.gz)
            set(compress ON)
        else()
            set(compress OFF)
        endif()
        add_custom_command(OUTPUT ${numo_generated_dir}/doc/${target}
            COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/${source}
                    -DOUT=${numo_generated_dir}/doc/${target} "-DLINKS=${numo_doc_links}"
                    -DGZIP=${compress} -P ${numo_packaging_dir}/doc-links.cmake
            DEPENDS ${CMAKE_SOURCE_DIR}/${source} ${numo_packaging_dir}/doc-links.cmake VERBATIM)
        list(APPEND numo_generated ${numo_generated_dir}/doc/${target})
        install(FILES ${numo_generated_dir}/doc/${target} DESTINATION ${numo_doc_dir})
    endforeach()
    install(FILES docs/report-sample.png docs/report-sample.it.png DESTINATION ${numo_doc_dir})
    # Every manual page in docs/man (English) and docs/man/it (Italian, where Debian puts a
    # translation: man/it/man1), its footer naming the version (@NUMO_VERSION@ in the source),
    # gzipped; in each language, each program's name finds the page numo(1).
    set(NUMO_VERSION ${NUMO_PACKAGE_VERSION})
    file(MAKE_DIRECTORY ${numo_generated_dir}/doc)
    foreach(language IN ITEMS en it)
        if(language STREQUAL en)
            set(pages_dir docs/man)
            set(man_dir ${CMAKE_INSTALL_MANDIR}/man1)
        else()
            set(pages_dir docs/man/${language})
            set(man_dir ${CMAKE_INSTALL_MANDIR}/${language}/man1)
        endif()
        set(out_dir ${numo_generated_dir}/man-${language})
        file(MAKE_DIRECTORY ${out_dir}/pages ${out_dir}/gz ${out_dir}/links)
        file(GLOB numo_man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pages_dir}/*.1)
        foreach(source IN LISTS numo_man_pages)
            get_filename_component(name ${source} NAME)
            configure_file(${source} ${out_dir}/pages/${name} @ONLY)
            add_custom_command(OUTPUT ${out_dir}/gz/${name}.gz
                COMMAND ${CMAKE_COMMAND} -DIN=${out_dir}/pages/${name}
                        -DOUT=${out_dir}/gz/${name}.gz -P ${numo_packaging_dir}/gzip.cmake
                DEPENDS ${out_dir}/pages/${name} ${numo_packaging_dir}/gzip.cmake VERBATIM)
            list(APPEND numo_generated ${out_dir}/gz/${name}.gz)
            install(FILES ${out_dir}/gz/${name}.gz DESTINATION ${man_dir})
        endforeach()
        foreach(deliverable IN LISTS NUMO_DELIVERABLES)
            if(EXISTS ${CMAKE_SOURCE_DIR}/${pages_dir}/${deliverable}.1)
                continue()  # a program with a page of its own
            endif()
            file(CREATE_LINK numo.1.gz ${out_dir}/links/${deliverable}.1.gz SYMBOLIC)
            install(FILES ${out_dir}/links/${deliverable}.1.gz DESTINATION ${man_dir})
        endforeach()
    endforeach()

    # A package with a Debian revision keeps its changelog under Debian's name.
    add_custom_command(OUTPUT ${numo_generated_dir}/changelog.Debian.gz
        COMMAND ${CMAKE_COMMAND} -DIN=${numo_packaging_dir}/changelog
                -DOUT=${numo_generated_dir}/changelog.Debian.gz -P ${numo_packaging_dir}/gzip.cmake
        DEPENDS ${numo_packaging_dir}/changelog ${numo_packaging_dir}/gzip.cmake VERBATIM)
    list(APPEND numo_generated ${numo_generated_dir}/changelog.Debian.gz)
    install(FILES ${numo_generated_dir}/changelog.Debian.gz ${numo_packaging_dir}/copyright
            DESTINATION ${numo_doc_dir})
    # Each finding of lintian that stays, with the reason: the static programs' tag depends on
    # how they are linked.
    if(numo_static_link STREQUAL "-static-pie")
        set(numo_static_lintian_tag shared-library-lacks-prerequisites)
    else()
        set(numo_static_lintian_tag statically-linked-binary)
    endif()
    # The processor's own findings follow those of every build.
    set(numo_overrides_sources ${numo_packaging_dir}/lintian-overrides.in)
    if(EXISTS ${numo_packaging_dir}/lintian-overrides-${CMAKE_SYSTEM_PROCESSOR}.in)
        list(APPEND numo_overrides_sources
             ${numo_packaging_dir}/lintian-overrides-${CMAKE_SYSTEM_PROCESSOR}.in)
    endif()
    set(numo_overrides "")
    foreach(source IN LISTS numo_overrides_sources)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(READ ${source} part)
        string(APPEND numo_overrides "${part}")
    endforeach()
    file(CONFIGURE OUTPUT ${numo_generated_dir}/lintian-overrides CONTENT "${numo_overrides}" @ONLY)
    install(FILES ${numo_generated_dir}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME numo)
    # The sample station, and the SysOp's routine: the nightly report (systemd) and the log's
    # rotation (logrotate).
    install(DIRECTORY examples/station examples/systemd examples/logrotate
            DESTINATION ${numo_doc_dir}/examples)
endif()
add_custom_target(numo_package_files ALL DEPENDS ${numo_generated})

# The .deb's Static-Built-Using: the source package of each C and C++ library the static
# programs link in, with its exact version, as dpkg knows them on the build machine. A library
# of a cross compiler (libc6-dev-arm64-cross) is built from another source package
# (cross-toolchain-base) that records the library's own source in its Built-Using: that one,
# glibc or gcc-12 with its version, is what the programs hold.
function(numo_static_built_using out)
    set(${out} "" PARENT_SCOPE)
    if(NOT NUMO_STATIC)
        return()
    endif()
    find_program(NUMO_DPKG_QUERY dpkg-query)
    if(NOT NUMO_DPKG_QUERY)
        message(STATUS "dpkg-query not found: the .deb names no Static-Built-Using")
        return()
    endif()
    set(sources "")
    foreach(library libc.a libstdc++.a libgcc.a libgcc_eh.a)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            message(FATAL_ERROR "the compiler does not find ${library} for the static programs")
        endif()
        file(REAL_PATH ${path} path)
        execute_process(COMMAND ${NUMO_DPKG_QUERY} -S ${path}
                        OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "no Debian package holds ${path}, which the programs link in")
        endif()
        # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a": the package with its architecture,
        # which names one package where several architectures are installed.
        string(REGEX REPLACE ": /.*" "" package "${owner}")
        string(REGEX REPLACE ",.*" "" package "${package}")
        string(REGEX REPLACE ":.*" "" name "${package}")
        set(format "\${source:Package}|\${source:Version}|\${Built-Using}")
        execute_process(COMMAND ${NUMO_DPKG_QUERY} -W --showformat=${format} ${package}
                        OUTPUT_VARIABLE fields RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-query -W ${package}: ${status}")
        endif()
        string(REPLACE "|" ";" fields "${fields}")
        list(GET fields 0 source)
        list(GET fields 1 version)
        list(GET fields 2 built_using)
        if(name MATCHES "^(.*)-[a-z0-9]+-cross$")
            # The same library's package for the build machine names the source to look for.
            execute_process(COMMAND ${NUMO_DPKG_QUERY} -W "--showformat=\${source:Package}\n"
                                    ${CMAKE_MATCH_1}
                            OUTPUT_VARIABLE native RESULT_VARIABLE status ERROR_QUIET)
            string(REGEX REPLACE "\n.*" "" native "${native}")
            if(status EQUAL 0 AND built_using MATCHES "(^|, )${native} \\(= ([^)]*)\\)")
                set(source ${native})
                set(version ${CMAKE_MATCH_2})
            endif()
        endif()
        list(APPEND sources "${source} (= ${version})")
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)
    list(JOIN sources ", " joined)
    message(STATUS "Static-Built-Using: ${joined}")
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

set(CPACK_PACKAGE_NAME numo)
set(CPACK_PACKAGE_VENDOR "NUMO developers")
set(CPACK_PACKAGE_CONTACT "NUMO developers <qq0aaa@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "station information PG for packet-radio mailboxes")
# The long description, as Debian wants it: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "NUMO answers radio users' questions about a packet-radio mailbox
station. The station's host program (TSTHWIN or TSTHOST) starts it as a
PG once per command a connected user types; NUMO answers from the
station's own files: today's or a given day's connections, a call sign's
connection history and count, the user register (records and searches by
name, home BBS, city or locator), the station card, the host's PG list,
the server list, free memory and disk space, the date and time, and its
own version. Every answer is code page 437 with CR LF line ends.

The package holds the three PG programs, built from the same sources:
numo-it-win (Italian, for TSTHWIN), numo-en-win (English, for TSTHWIN)
and numo-it-dos (Italian, for the TSTHOST layout); numo-report, the
SysOp's usage report, which writes the station's connections and NUMO's
runs as one HTML page of charts and tables; the SysOp guide, manual pages
and a sample station to try them on.")
set(CPACK_PACKAGE_VERSION ${NUMO_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NUMO_DEBIAN_REVISION})
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
if(WIN32)
    # Its one folder, the install's (numo_bin_dir, numo_doc_dir), takes the release number
    # alone: numo-1.6.1 (stage.cmake).
    set(CPACK_GENERATOR ZIP)
    set(CPACK_NUMO_ZIP_FOLDER numo-${NUMO_RELEASE})
    # Written again in name order without the build's access and change times (zip-finish.cmake).
    find_program(NUMO_PYTHON NAMES python3 REQUIRED)
    set(CPACK_NUMO_PYTHON ${NUMO_PYTHON})
    set(CPACK_POST_BUILD_SCRIPTS ${numo_packaging_dir}/zip-finish.cmake)
    set(CPACK_PACKAGE_FILE_NAME numo-${NUMO_PACKAGE_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    set(CPACK_GENERATOR DEB TGZ)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/numo")
    # Static programs: nothing to depend on, but the record of what they hold (deb-finish.cmake).
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    numo_static_built_using(CPACK_NUMO_STATIC_BUILT_USING)
    set(CPACK_POST_BUILD_SCRIPTS ${numo_packaging_dir}/deb-finish.cmake)
endif()
# The staged files made the same for the same sources (stage.cmake): the programs stripped,
# as Debian strips them or with the sources' date in a Windows program, every file dated so.
set(CPACK_STRIP_FILES OFF)
set(CPACK_NUMO_STRIP ${CMAKE_STRIP})
set(CPACK_NUMO_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${numo_packaging_dir}/stage.cmake)
include(CPack)
