# Puts the page together in one file: its HTML with the style sheet, the emscripten program (which
# carries its WebAssembly inside), the WebAssembly of its build without SIMD as base64, the page's
# scripts, one after another in the order given, and its views (NAME.html's markup and NAME.css's
# style), written into it in place of their markers.
# cmake -DSOURCE=dir -DSCRIPTS=first.js,second.js -DVIEWS=First,Second -DPROGRAM=program.js
#       -DPLAIN_PROGRAM=program-plain.js -DOUTPUT=page.html -DVERSION=x.y -P AssemblePage.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE}/Page.html page)
file(READ ${SOURCE}/Page.css style)
string(REPLACE "," ";" scripts "${SCRIPTS}")
set(script "")
foreach(name ${scripts})
    file(READ ${SOURCE}/${name} part)
    string(APPEND script "${part}\n")
endforeach()
set(views "")
string(REPLACE "," ";" view_names "${VIEWS}")
foreach(name ${view_names})
    file(READ ${SOURCE}/${name}.html part)
    string(APPEND views "${part}")
    file(READ ${SOURCE}/${name}.css part)
    string(APPEND style "${part}")
endforeach()
file(READ ${PROGRAM} program)

# The two builds differ only in their WebAssembly: the build without SIMD is carried as that alone, and
# the one script that loads either is handed it in place of its own.
set(embedded "data:application/octet-stream;base64,[A-Za-z0-9+/=]+")
file(READ ${PLAIN_PROGRAM} plain)
string(REGEX MATCH "${embedded}" plain_data "${plain}")
string(REGEX MATCH "${embedded}" simd_data "${program}")
if(plain_data STREQUAL "" OR simd_data STREQUAL "")
    message(FATAL_ERROR "The programs do not carry their WebAssembly as base64 (SINGLE_FILE)")
endif()
string(REPLACE "${plain_data}" "" plain_rest "${plain}")
string(REPLACE "${simd_data}" "" simd_rest "${program}")
string(REPLACE "WolkenhainerProgramPlain" "WolkenhainerProgram" plain_rest "${plain_rest}")
if(NOT plain_rest STREQUAL simd_rest)
    message(FATAL_ERROR "The programs with and without SIMD differ in more than their WebAssembly: "
        "the page cannot load both through one script")
endif()
string(REGEX REPLACE "^data:[^,]*," "" plain_program "${plain_data}")

# Inside a script element only "</script" would end it early; JavaScript reads "<\/" as "</".
foreach(part program script)
    string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()

foreach(marker STYLE VIEWS PROGRAM PLAIN_PROGRAM SCRIPT VERSION)
    string(FIND "${page}" "@${marker}@" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Page.html lacks the marker @${marker}@")
    endif()
endforeach()
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@VIEWS@" "${views}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
# The programs last: their text is large and holds no markers of ours.
string(REPLACE "@PLAIN_PROGRAM@" "${plain_program}" page "${page}")
string(REPLACE "@PROGRAM@" "${program}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
