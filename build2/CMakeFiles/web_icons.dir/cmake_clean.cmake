file(REMOVE_RECURSE
  "CMakeFiles/web_icons"
  "generated/web-icons/icon-152.png"
  "generated/web-icons/icon-167.png"
  "generated/web-icons/icon-180.png"
  "generated/web-icons/icon-192.png"
  "generated/web-icons/icon-512.png"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/web_icons.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
