# Empty dependencies file for make_icons.
# This may be replaced when dependencies are built.
