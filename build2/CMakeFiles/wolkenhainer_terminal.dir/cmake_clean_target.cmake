file(REMOVE_RECURSE
  "libwolkenhainer_terminal.a"
)
