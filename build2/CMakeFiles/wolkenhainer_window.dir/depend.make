# Empty dependencies file for wolkenhainer_window.
# This may be replaced when dependencies are built.
