file(REMOVE_RECURSE
  "libwolkenhainer_core_pic.a"
)
