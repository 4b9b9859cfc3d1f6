# Writes IN to OUT as a text for the Windows ZIP, which Notepad on every Windows from XP on reads
# whole: Markdown (IN ends in .md) rendered as plain text by pandoc, with FILTER, 100 columns
# wide; any other text as it is; then UTF-8 with a byte-order mark, without which Notepad takes
# the text for the system's code page, and CR LF line ends.
# The links between the texts name them as the ZIP holds them (LINKS, as for doc-links.cmake);
# an Italian text (IN ends in .it.md) is rendered in Italian where the filter writes words.
# usage: cmake -DIN=file -DOUT=file [-DPANDOC=pandoc -DFILTER=plain-text.lua -DLINKS=pairs]
#              -P plain-text.cmake
include(${CMAKE_CURRENT_LIST_DIR}/doc-links.cmake)
if(IN MATCHES "\\.md$")
    file(READ "${IN}" markdown)
    numo_rewrite_links(markdown "${LINKS}")
    file(WRITE "${OUT}.md" "${markdown}")
    if(IN MATCHES "\\.it\\.md$")
        set(language it)
    else()
        set(language en)
    endif()
    execute_process(COMMAND ${PANDOC} --from=gfm --to=plain --columns=100 --lua-filter=${FILTER}
                            --metadata=lang=${language} --output=${OUT}.plain ${OUT}.md
                    RESULT_VARIABLE status)
    file(REMOVE "${OUT}.md")
    if(NOT status EQUAL 0)
        file(REMOVE "${OUT}.plain")
        message(FATAL_ERROR "pandoc ${IN}: ${status}")
    endif()
    file(READ "${OUT}.plain" text)
    file(REMOVE "${OUT}.plain")
else()
    file(READ "${IN}" text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${OUT}" "${byte_order_mark}${text}")
