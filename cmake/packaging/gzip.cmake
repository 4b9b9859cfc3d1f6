# Compresses IN to OUT as Debian wants it: best compression, no name or time stamp inside.
# usage: cmake -DIN=file -DOUT=file.gz -P gzip.cmake
execute_process(COMMAND gzip -9 -n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "gzip ${IN}: ${status}")
endif()
