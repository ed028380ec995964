# Empty dependencies file for wolkenhainer_core.
# This may be replaced when dependencies are built.
