# Run by CPack after it has built the .deb: the package once more, by dpkg-deb from the same
# files, with what CPack cannot write. Its control file gains Static-Built-Using, the source
# packages of the C and C++ libraries linked into the static programs with their exact versions
# (read when the build was configured), so that a fix to either shows that NUMO needs a rebuild.
# dpkg-deb then writes the members in name order, owned by root, every date the sources' date
# (source-date.cmake): two builds of the same sources give the same package.
set(NUMO_SOURCE_DIR ${CPACK_NUMO_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
numo_source_date(date)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --raw-extract ${package}: ${status}")
    endif()
    if(CPACK_NUMO_STATIC_BUILT_USING)
        # (CPack ends the file with an empty line, which would end the paragraph.)
        file(READ ${tree}/DEBIAN/control control)
        string(REGEX REPLACE "\n+$" "\n" control "${control}")
        file(WRITE ${tree}/DEBIAN/control
             "${control}Static-Built-Using: ${CPACK_NUMO_STATIC_BUILT_USING}\n")
    endif()
    numo_clamp_dates(${tree} ${date})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${date}
                            dpkg-deb --root-owner-group -Zxz --build ${tree} ${package}
                    OUTPUT_QUIET RESULT_VARIABLE status)
    file(REMOVE_RECURSE ${tree})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --build ${package}: ${status}")
    endif()
endforeach()
