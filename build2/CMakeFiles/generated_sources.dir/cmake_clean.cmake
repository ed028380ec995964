file(REMOVE_RECURSE
  "CMakeFiles/generated_sources"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/generated_sources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
