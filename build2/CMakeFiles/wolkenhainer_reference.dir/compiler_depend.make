# Empty compiler generated dependencies file for wolkenhainer_reference.
# This may be replaced when dependencies are built.
