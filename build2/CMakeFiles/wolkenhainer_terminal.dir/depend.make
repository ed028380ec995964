# Empty dependencies file for wolkenhainer_terminal.
# This may be replaced when dependencies are built.
