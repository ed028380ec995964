# Empty dependencies file for wolkenhainer.
# This may be replaced when dependencies are built.
