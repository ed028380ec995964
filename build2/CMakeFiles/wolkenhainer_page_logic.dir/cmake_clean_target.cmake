file(REMOVE_RECURSE
  "libwolkenhainer_page_logic.a"
)
