# Empty custom commands generated dependencies file for generated_sources.
# This may be replaced when dependencies are built.
