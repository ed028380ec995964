# Puts the page together as a web app for a web space: the single page as index.html with the links of
# a web app (manifest, icons, the home screen's settings) and the start of its service worker, the
# manifest, the icons and the service worker, which carries a fingerprint of everything else, so that
# every new build is a new worker to the browsers that have the old one.
# cmake -DPAGE=wolkenhainer.html -DSOURCE=frontend/web/site -DICONS=dir -DOUTPUT=site -P AssembleSite.cmake
# (ICONS holds icon-SIZE.png for every size the head and the manifest name.)
cmake_minimum_required(VERSION 3.25)

set(ICON_SIZES 152 167 180 192 512)

file(READ ${PAGE} page)
file(READ ${SOURCE}/SiteHead.html head)
file(READ ${SOURCE}/SiteStart.js start)
foreach(end "</head>" "</body>")
    string(FIND "${page}" "${end}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} lacks ${end}")
    endif()
endforeach()
string(REPLACE "</head>" "${head}</head>" page "${page}")
string(REPLACE "</body>" "<script>\n${start}</script>\n</body>" page "${page}")

file(MAKE_DIRECTORY ${OUTPUT}/icons)
file(WRITE ${OUTPUT}/index.html "${page}")
file(COPY_FILE ${SOURCE}/Manifest.json ${OUTPUT}/manifest.json ONLY_IF_DIFFERENT)
set(files "index.html" "manifest.json")
foreach(size ${ICON_SIZES})
    file(COPY_FILE ${ICONS}/icon-${size}.png ${OUTPUT}/icons/icon-${size}.png ONLY_IF_DIFFERENT)
    list(APPEND files "icons/icon-${size}.png")
endforeach()

# The fingerprint: of every file the worker keeps, in order.
set(fingerprints "")
foreach(name ${files})
    file(SHA256 ${OUTPUT}/${name} each)
    string(APPEND fingerprints "${each} ${name}\n")
endforeach()
string(SHA256 build "${fingerprints}")
string(SUBSTRING "${build}" 0 16 build)

set(listed "")
foreach(name ${files})
    string(APPEND listed "'${name}', ")
endforeach()
string(REGEX REPLACE ", $" "" listed "${listed}")
file(READ ${SOURCE}/ServiceWorker.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE ${OUTPUT}/service-worker.js "${worker}")
