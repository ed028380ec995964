file(REMOVE_RECURSE
  "libwolkenhainer_core.a"
)
