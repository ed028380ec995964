file(REMOVE_RECURSE
  "libwolkenhainer_window.a"
)
