# Empty dependencies file for make_title.
# This may be replaced when dependencies are built.
