# The guides and read-mes link each other by their names in the repository (sysop.it.md); a
# package holds them under other names (sysop.it.md.gz in the .deb, sysop.it.txt in the ZIP),
# so each link is written for the form it is read in. LINKS pairs each name in the sources with
# its name in the package, "sysop.md=sysop.md.gz,sysop.it.md=sysop.it.md.gz"; a link that names
# its file as its text, [sysop.md](sysop.md), gets the new name in both places.
#
# As a script: cmake -DIN=file -DOUT=file -DLINKS=pairs [-DGZIP=ON] -P doc-links.cmake
# (GZIP: compressed as gzip.cmake compresses). Included: numo_rewrite_links.

function(numo_rewrite_links text_var links)
    set(text "${${text_var}}")
    string(REPLACE "," ";" links "${links}")
    foreach(pair IN LISTS links)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 from)
        list(GET pair 1 to)
        string(REPLACE "[${from}](${from})" "[${to}](${to})" text "${text}")
        string(REPLACE "](${from})" "](${to})" text "${text}")
        string(REPLACE "](${from}#" "](${to}#" text "${text}")
    endforeach()
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    file(READ "${IN}" text)
    numo_rewrite_links(text "${LINKS}")
    if(GZIP)
        file(WRITE "${OUT}.plain" "${text}")
        execute_process(COMMAND gzip -9 -n -c "${OUT}.plain" OUTPUT_FILE "${OUT}"
                        RESULT_VARIABLE status)
        file(REMOVE "${OUT}.plain")
        if(NOT status EQUAL 0)
            file(REMOVE "${OUT}")
            message(FATAL_ERROR "gzip ${IN}: ${status}")
        endif()
    else()
        file(WRITE "${OUT}" "${text}")
    endif()
endif()
