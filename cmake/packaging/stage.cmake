# Run by CPack on the staged files of every package before it is built: the programs stripped
# as Debian strips them (no compiler .comment or .note left) or, in the ZIP, with the sources'
# date as the time stamp a Windows program carries; the ZIP's one folder named for the release
# alone; every file dated the sources' date (source-date.cmake). So a package depends neither on
# when nor on where it was built.
set(NUMO_SOURCE_DIR ${CPACK_NUMO_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
numo_source_date(date)

set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(CPACK_NUMO_ZIP_FOLDER)
    file(GLOB_RECURSE programs "${stage}/*.exe")
    set(options "")
else()
    file(GLOB programs "${stage}/usr/bin/*" "${stage}/bin/*")  # the .deb, the .tar.gz
    set(options --strip-all --remove-section=.comment --remove-section=.note)
endif()
foreach(program IN LISTS programs)
    # The linker's and strip's time stamp of a Windows program is SOURCE_DATE_EPOCH where set.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${date}
                            ${CPACK_NUMO_STRIP} ${options} ${program}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "strip ${program}: ${status}")
    endif()
endforeach()

if(CPACK_NUMO_ZIP_FOLDER)
    # The install puts everything in one folder; the SysOp types its name at a command prompt,
    # so it is the release number alone (numo-1.6.1), not the whole distribution's version.
    file(GLOB folders LIST_DIRECTORIES true "${stage}/*")
    if(NOT folders STREQUAL "${stage}/${CPACK_NUMO_ZIP_FOLDER}")
        list(LENGTH folders count)
        if(NOT count EQUAL 1 OR NOT IS_DIRECTORY "${folders}")
            message(FATAL_ERROR "the ZIP's files are not in one folder: ${folders}")
        endif()
        file(RENAME "${folders}" "${stage}/${CPACK_NUMO_ZIP_FOLDER}")
    endif()
endif()
numo_clamp_dates(${stage} ${date})
