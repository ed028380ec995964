# Turns a library's ES module into a plain script for the page, whose scripts share one global scope:
# the module's one export, `export default NAME;` at its end, goes, and NAME stays the script's global.
# cmake -DINPUT=index.js -DNAME=qrcodegen -DOUTPUT=qrcodegen.js -P PageLibrary.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${INPUT} library)
set(export_line "export default ${NAME};")
string(FIND "${library}" "${export_line}" at REVERSE)
if(at EQUAL -1)
    message(FATAL_ERROR "${INPUT} lacks \"${export_line}\": the page cannot carry it as a script")
endif()
string(SUBSTRING "${library}" ${at} -1 rest)
string(STRIP "${rest}" rest)
if(NOT rest STREQUAL export_line)
    message(FATAL_ERROR "${INPUT} goes on after \"${export_line}\": the page cannot carry it as a script")
endif()
string(SUBSTRING "${library}" 0 ${at} library)
file(WRITE ${OUTPUT} "${library}")
