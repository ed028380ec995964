# Puts the page together in one file: its HTML with the style sheet, the emscripten program's script,
# its WebAssembly packed with gzip as base64 (which the page unpacks: Gunzip.js), the libraries' scripts
# (in a script element of their own, before) and the page's, one after another in the order given, and its
# views (NAME.html's markup and NAME.css's style), written into it in place of their markers.
# cmake -DSOURCE=dir -DSCRIPTS=first.js,second.js -DVIEWS=First,Second -DLIBRARIES=/path/lib.js,...
#       -DPROGRAM=program.js -DWASM=program.wasm -DOUTPUT=page.html -DVERSION=x.y -P AssemblePage.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE}/Page.html page)
file(READ ${SOURCE}/Page.css style)
string(REPLACE "," ";" scripts "${SCRIPTS}")
set(script "")
set(libraries "")
string(REPLACE "," ";" library_files "${LIBRARIES}")
foreach(library ${library_files})
    file(READ ${library} part)
    string(APPEND libraries "${part}\n")
endforeach()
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
# gzip without a name or a time in its frame, so that the same program is the same page.
file(SIZE ${WASM} program_bytes)
execute_process(COMMAND gzip -9 -n -c ${WASM} OUTPUT_FILE ${OUTPUT}.wasm.gz RESULT_VARIABLE failed)
if(NOT failed EQUAL 0)
    message(FATAL_ERROR "gzip could not pack ${WASM}")
endif()
execute_process(COMMAND base64 -w 0 ${OUTPUT}.wasm.gz OUTPUT_VARIABLE program_code RESULT_VARIABLE failed)
file(REMOVE ${OUTPUT}.wasm.gz)
if(NOT failed EQUAL 0)
    message(FATAL_ERROR "base64 could not write the packed ${WASM}")
endif()

# Inside a script element only "</script" would end it early; JavaScript reads "<\/" as "</".
foreach(part program libraries script)
    string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()

foreach(marker STYLE VIEWS PROGRAM PROGRAM_BYTES PROGRAM_CODE LIBRARIES SCRIPT VERSION)
    string(FIND "${page}" "@${marker}@" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Page.html lacks the marker @${marker}@")
    endif()
endforeach()
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@VIEWS@" "${views}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@LIBRARIES@" "${libraries}" page "${page}")
string(REPLACE "@PROGRAM_BYTES@" "${program_bytes}" page "${page}")
# The program last: its text is large and holds no markers of ours.
string(REPLACE "@PROGRAM@" "${program}" page "${page}")
string(REPLACE "@PROGRAM_CODE@" "${program_code}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
