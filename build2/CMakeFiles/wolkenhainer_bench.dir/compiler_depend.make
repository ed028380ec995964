# Empty compiler generated dependencies file for wolkenhainer_bench.
# This may be replaced when dependencies are built.
