# The page: the program and the emulated PC built with emscripten into one self-contained HTML file
# (build-web/wolkenhainer.html) that runs from a file, from any static web space and without a network.
# The generated font and title sources come from the native build's converters (WOLKEN_GENERATED_DIR).

set(WOLKEN_GENERATED_DIR "" CACHE PATH "The native build's generated sources (StandardFont.cpp, TitleImage.cpp, web-icons/)")
if(NOT EXISTS "${WOLKEN_GENERATED_DIR}/StandardFont.cpp" OR NOT EXISTS "${WOLKEN_GENERATED_DIR}/TitleImage.cpp"
   OR NOT EXISTS "${WOLKEN_GENERATED_DIR}/web-icons/icon-512.png")
    message(FATAL_ERROR "WOLKEN_GENERATED_DIR must name the native build's generated sources (make web sets it)")
endif()

# Built for speed (the Release build's -O3): -Oz saved 3 % of the packed WebAssembly but made the silent
# games ten times slower and a frame 1.6 times as costly (docs/performance.md).
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -fexceptions)

# The core as the native build has it, without libpng: the page writes its PNG files itself.
file(GLOB WEB_CORE_SOURCES CONFIGURE_DEPENDS
    platform/*.cpp platform/counting/*.cpp game/*.cpp screen/*.cpp vga/*.cpp
    frontend/shared/*.cpp frontend/headless/*.cpp frontend/render/*.cpp
    lesson/run/*.cpp lesson/class/*.cpp lesson/shared/*.cpp)
list(FILTER WEB_CORE_SOURCES EXCLUDE REGEX
    "frontend/render/(Png|Screenshot)\\.cpp$|frontend/shared/CountingThreads\\.cpp$|platform/counting/CountingPool\\.cpp$")
# The silent games' counting in its plain build, on the page's one thread. The page is built without
# WebAssembly's SIMD, for every browser (Safari before iPadOS 16.4 compiles no module with it): a build with
# it was no faster (docs/performance.md) and doubled the download.
list(APPEND WEB_CORE_SOURCES platform/counting/portable/WordCounterChoice.cpp platform/counting/portable/OneThreadPool.cpp)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS frontend/web/*.cpp)

set(WEB_EXPORTS "_WebCheckAddress,_WebIsHeadless,_WebRun,_WebStopRun,_WebKeyDown,_WebScreenRows,_WebNarration,_WebWaitsForKey,_WebTable,_WebReport,_WebRunSeed,\
_WebRepeatQuery,_WebResultCode,_WebClassClear,_WebClassAddLines,_WebClassAddTable,_WebClassProblems,_WebClassReport,\
_WebClassTable,_malloc,_free")
# The class's replays in slices (frontend/web/WebMain.cpp).
string(APPEND WEB_EXPORTS ",_WebClassReplay,_WebClassProgress,_WebClassStopReplay")
# The screen reader's held texts, read-out, description and text view (frontend/web/Narrator.h, TextView.h).
string(APPEND WEB_EXPORTS ",_WebSpeakingUntil,_WebReadOut,_WebDescription,_WebTextView")
# The QR codes the page shows (lesson/shared/QrCode.h).
string(APPEND WEB_EXPORTS ",_WebQrCodeSvg")
# The worksheet for the address (lesson/run/Worksheet.h).
string(APPEND WEB_EXPORTS ",_WebWorksheet")
add_executable(wolkenhainer_page ${WEB_CORE_SOURCES} ${WEB_SOURCES}
    ${WOLKEN_GENERATED_DIR}/StandardFont.cpp ${WOLKEN_GENERATED_DIR}/TitleImage.cpp)
target_include_directories(wolkenhainer_page PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(wolkenhainer_page PRIVATE WOLKEN_VERSION="${PROJECT_VERSION}")
# Its script (wolkenhainer-program.js) and its WebAssembly (wolkenhainer-program.wasm), which the page
# carries packed (tools/AssemblePage.cmake).
set_target_properties(wolkenhainer_page PROPERTIES OUTPUT_NAME wolkenhainer-program SUFFIX ".js")
# The program's loop blocks; Asyncify lets the page's waits set its call stack aside and resume it.
# The program leaves through an exception (its exit code), which needs emscripten's exception support.
target_link_options(wolkenhainer_page PRIVATE
    -fexceptions
    -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=[WebWait]" -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE=1 -sEXPORT_NAME=WolkenhainerProgram -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    "-sEXPORTED_FUNCTIONS=[${WEB_EXPORTS}]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS]")

# The scripts the page carries from elsewhere (frontend/web/libraries, from npm at the versions its lockfile
# pins: scripts/setup.sh web), made plain scripts and small, their licence kept; they run before the page's own.
# The QR Code generator draws the page's QR codes and the program's (frontend/web/WebQrEncoding.cpp).
find_program(TERSER terser REQUIRED)
set(QRCODEGEN_MODULE ${CMAKE_SOURCE_DIR}/frontend/web/libraries/node_modules/nayuki-qr-code-generator/index.js)
if(NOT EXISTS ${QRCODEGEN_MODULE})
    message(FATAL_ERROR "The page's libraries are not installed (scripts/setup.sh web installs them)")
endif()
set(PAGE_LIBRARIES ${CMAKE_BINARY_DIR}/libraries/qrcodegen.min.js)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/libraries/qrcodegen.min.js
    COMMAND ${CMAKE_COMMAND} -DINPUT=${QRCODEGEN_MODULE} -DNAME=qrcodegen -DOUTPUT=${CMAKE_BINARY_DIR}/libraries/qrcodegen.js
        -P ${CMAKE_SOURCE_DIR}/tools/PageLibrary.cmake
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${CMAKE_BINARY_DIR}/libraries/qrcodegen.js
        --compress --mangle --comments /Copyright/ -o ${CMAKE_BINARY_DIR}/libraries/qrcodegen.min.js
    DEPENDS ${QRCODEGEN_MODULE} ${CMAKE_SOURCE_DIR}/tools/PageLibrary.cmake
    COMMENT "Making the QR Code generator a small script of the page")
# ZXing's QR reader, which the class's camera reads codes with: only that part of the library
# (frontend/web/libraries/QrReader.js), bundled and minified by esbuild as the page's global ZXingQR.
set(LIBRARIES_DIR ${CMAKE_SOURCE_DIR}/frontend/web/libraries)
list(APPEND PAGE_LIBRARIES ${CMAKE_BINARY_DIR}/libraries/qr-reader.min.js)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/libraries/qr-reader.min.js
    COMMAND ${LIBRARIES_DIR}/node_modules/esbuild/bin/esbuild ${LIBRARIES_DIR}/QrReader.js --bundle --minify --format=iife
        --global-name=ZXingQR --legal-comments=none --log-level=warning
        "--banner:js=/* The QR reader of ZXing for JS (@zxing/library 0.21.3), Apache License 2.0 */"
        --outfile=${CMAKE_BINARY_DIR}/libraries/qr-reader.min.js
    DEPENDS ${LIBRARIES_DIR}/QrReader.js ${LIBRARIES_DIR}/package-lock.json
    COMMENT "Bundling ZXing's QR reader for the page" VERBATIM)
string(JOIN "," PAGE_LIBRARY_LIST ${PAGE_LIBRARIES})

# The page's scripts, in the order they run in: each later one may use what the earlier ones set up.
set(PAGE_SCRIPTS Gunzip.js Page.js LessonData.js KeyHelp.js ScreenText.js ResultCode.js ClassView.js ClassLink.js QrView.js ClassCamera.js OptionsFromAddress.js)
list(TRANSFORM PAGE_SCRIPTS PREPEND ${CMAKE_SOURCE_DIR}/frontend/web/page/ OUTPUT_VARIABLE PAGE_SCRIPT_FILES)
string(JOIN "," PAGE_SCRIPT_LIST ${PAGE_SCRIPTS})
# Views of their own: NAME.html goes where Page.html has @VIEWS@, NAME.css after Page.css.
set(PAGE_VIEWS ClassView QrView)
set(PAGE_VIEW_FILES "")
foreach(view ${PAGE_VIEWS})
    list(APPEND PAGE_VIEW_FILES ${CMAKE_SOURCE_DIR}/frontend/web/page/${view}.html ${CMAKE_SOURCE_DIR}/frontend/web/page/${view}.css)
endforeach()
string(JOIN "," PAGE_VIEW_LIST ${PAGE_VIEWS})
set(PAGE_PARTS ${CMAKE_SOURCE_DIR}/frontend/web/page/Page.html ${CMAKE_SOURCE_DIR}/frontend/web/page/Page.css
    ${PAGE_SCRIPT_FILES} ${PAGE_VIEW_FILES} ${PAGE_LIBRARIES})
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/wolkenhainer.html
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/frontend/web/page -DSCRIPTS=${PAGE_SCRIPT_LIST} -DVIEWS=${PAGE_VIEW_LIST}
        -DLIBRARIES=${PAGE_LIBRARY_LIST}
        -DPROGRAM=$<TARGET_FILE:wolkenhainer_page> -DWASM=${CMAKE_BINARY_DIR}/wolkenhainer-program.wasm
        -DOUTPUT=${CMAKE_BINARY_DIR}/wolkenhainer.html
        -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/tools/AssemblePage.cmake
    DEPENDS wolkenhainer_page ${PAGE_PARTS} ${CMAKE_SOURCE_DIR}/tools/AssemblePage.cmake
    COMMENT "Putting the page together in one file")
# The teachers' guide beside it, as the page's bar links it.
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/lehrkraefte.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/lehrkraefte.html ${CMAKE_BINARY_DIR}/lehrkraefte.html
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/lehrkraefte.html
    COMMENT "The teachers' guide beside the page")
add_custom_target(page ALL DEPENDS ${CMAKE_BINARY_DIR}/wolkenhainer.html ${CMAKE_BINARY_DIR}/lehrkraefte.html)

# The same page as a web app for a web space (build-web/site/): index.html, its manifest, its icons (from
# the native build, as the font and the title) and the service worker that keeps it for use offline.
set(SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB SITE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/frontend/web/site/*)
file(GLOB SITE_ICONS ${WOLKEN_GENERATED_DIR}/web-icons/icon-*.png)
add_custom_command(
    OUTPUT ${SITE}/index.html ${SITE}/service-worker.js ${SITE}/manifest.json ${SITE}/lehrkraefte.html
    COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR}/wolkenhainer.html -DSOURCE=${CMAKE_SOURCE_DIR}/frontend/web/site
        -DICONS=${WOLKEN_GENERATED_DIR}/web-icons -DGUIDE=${CMAKE_SOURCE_DIR}/docs/lehrkraefte.html -DOUTPUT=${SITE}
        -P ${CMAKE_SOURCE_DIR}/tools/AssembleSite.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/wolkenhainer.html ${SITE_PARTS} ${SITE_ICONS} ${CMAKE_SOURCE_DIR}/tools/AssembleSite.cmake
        ${CMAKE_SOURCE_DIR}/docs/lehrkraefte.html
    COMMENT "Putting the page together as a web app")
add_custom_target(site ALL DEPENDS ${SITE}/index.html)
# The page is put together by its own target only: otherwise both would write it at once in a parallel build
# and the site could read it half written.
add_dependencies(site page)
