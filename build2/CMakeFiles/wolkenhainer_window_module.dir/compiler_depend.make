# Empty compiler generated dependencies file for wolkenhainer_window_module.
# This may be replaced when dependencies are built.
