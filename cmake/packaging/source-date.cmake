# The one date every file of a package carries, so that two builds of the same sources give the
# same package byte for byte: SOURCE_DATE_EPOCH when the environment sets it (as Debian's build
# tools do), else the date of the newest commit of the sources, else that of the changelog's
# newest entry (sources without their history). Included by the packages' CPack scripts.
#
# in:  NUMO_SOURCE_DIR   out: NUMO_SOURCE_DATE (seconds since 1970)
function(numo_source_date out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    execute_process(COMMAND git -C ${NUMO_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND date MATCHES "^[0-9]+$")
        set(${out} "${date}" PARENT_SCOPE)
        return()
    endif()
    # The trailer line of the newest entry: " -- NAME <MAIL>  Mon, 04 Jan 2027 12:00:00 +0000".
    file(STRINGS ${NUMO_SOURCE_DIR}/cmake/packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- [^>]*>  " "" stamp "${trailer}")
    execute_process(COMMAND date -u -d "${stamp}" +%s
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT date MATCHES "^[0-9]+$")
        message(FATAL_ERROR "no date for the package: no SOURCE_DATE_EPOCH, no git history and "
                            "no date in the changelog's newest entry (${trailer})")
    endif()
    set(${out} "${date}" PARENT_SCOPE)
endfunction()

# DIR: every file, link and folder under it (DIR too) dated DATE.
function(numo_clamp_dates dir date)
    execute_process(COMMAND find ${dir} -exec touch -h -d @${date} {} +
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot date the files of ${dir}: ${status}")
    endif()
endfunction()
