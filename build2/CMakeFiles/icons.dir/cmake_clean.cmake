file(REMOVE_RECURSE
  "CMakeFiles/icons"
  "icons/128x128/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/16x16/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/22x22/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/24x24/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/256x256/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/32x32/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/48x48/apps/org.wolkenhainer.Wolkenhainer.png"
  "icons/64x64/apps/org.wolkenhainer.Wolkenhainer.png"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/icons.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
