# Empty dependencies file for make_font.
# This may be replaced when dependencies are built.
