# Empty compiler generated dependencies file for wolkenhainer_page_logic.
# This may be replaced when dependencies are built.
