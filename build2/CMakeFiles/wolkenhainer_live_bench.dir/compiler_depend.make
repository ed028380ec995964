# Empty compiler generated dependencies file for wolkenhainer_live_bench.
# This may be replaced when dependencies are built.
