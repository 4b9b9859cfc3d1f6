# Run by CPack after it has built the ZIP: the ZIP written once more (zip-rewrite.py), without
# the access and change times CPack takes from the staged files, which differ from build to
# build, and in name order, every entry dated the sources' date (source-date.cmake).
set(NUMO_SOURCE_DIR ${CPACK_NUMO_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
numo_source_date(date)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        execute_process(COMMAND ${CPACK_NUMO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/zip-rewrite.py
                                ${package} ${date}
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "zip-rewrite.py ${package}: ${status}")
        endif()
    endif()
endforeach()
