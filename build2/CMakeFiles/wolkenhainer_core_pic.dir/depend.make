# Empty dependencies file for wolkenhainer_core_pic.
# This may be replaced when dependencies are built.
