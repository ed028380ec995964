# Puts the page together in one file: its HTML with the style sheet, the emscripten program (which
# carries its WebAssembly inside), the libraries' scripts (in a script element of their own, before) and
# the page's, one after another in the order given, and its views (NAME.html's markup and NAME.css's
# style), written into it in place of their markers.
# cmake -DSOURCE=dir -DSCRIPTS=first.js,second.js -DVIEWS=First,Second -DLIBRARIES=/path/lib.js,...
#       -DPROGRAM=program.js -DOUTPUT=page.html -DVERSION=x.y -P AssemblePage.cmake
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

# Inside a script element only "</script" would end it early; JavaScript reads "<\/" as "</".
foreach(part program libraries script)
    string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()

foreach(marker STYLE VIEWS PROGRAM LIBRARIES SCRIPT VERSION)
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
# The program last: its text is large and holds no markers of ours.
string(REPLACE "@PROGRAM@" "${program}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
