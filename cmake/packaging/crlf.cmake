# Writes IN to OUT with CR LF line ends (the Windows ZIP's text files, for the station PC's
# editor). usage: cmake -DIN=file -DOUT=file -P crlf.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
