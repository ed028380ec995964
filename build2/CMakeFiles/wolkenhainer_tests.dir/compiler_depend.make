# Empty compiler generated dependencies file for wolkenhainer_tests.
# This may be replaced when dependencies are built.
