# Empty custom commands generated dependencies file for icons.
# This may be replaced when dependencies are built.
